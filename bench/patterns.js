// Patterns over log lines: matching with groups, testing, replacing and splitting.
function make_line(i) {
  var status = 200;
  if (i % 13 == 0) status = 404;
  return '10.0.' + (i % 256) + '.' + (i % 7) + ' - - [29/Dec/2026:10:' + (i % 60) +
      ':00] "GET /item/' + i + ' HTTP/1.1" ' + status + ' ' + (i * 37) % 5000;
}

function main(n) {
  var lines = [];
  for (var i = 0; i < n; i++) lines[i] = make_line(i);
  var request = /^(\d+)\.(\d+)\.(\d+)\.(\d+) .*"GET ([^ ]+) HTTP\/1\.1" (\d+) (\d+)$/;
  var sevens = /item\/\d*7 /;
  var missing = 0, bytes = 0, seven = 0, fields = 0, digits = 0;
  for (var i = 0; i < n; i++) {
    var line = lines[i];
    var m = line.match(request);
    if (m) {
      if (m[6] == '404') missing++;
      bytes = (bytes + Number(m[7]) + Number(m[4])) % 1000003;
    }
    if (sevens.test(line)) seven++;
    fields += line.split(/ +/).length;
    digits += line.replace(/ HTTP\/1\.\d/, '').length;
  }
  console.log(missing);
  console.log(bytes);
  console.log(seven);
  console.log(fields);
  console.log(digits);
}
