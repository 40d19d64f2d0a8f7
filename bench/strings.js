// Strings: building records with +=, splitting them, searching and joining.
function make_record(i) {
  var s = '';
  for (var k = 0; k < 8; k++) s += 'field' + k + '=' + (i * 7 + k) % 1000 + ';';
  return s;
}

function count_hits(text, word) {
  var hits = 0;
  var at = text.indexOf(word);
  while (at >= 0) {
    hits++;
    at = text.indexOf(word, at + 1);
  }
  return hits;
}

function main(n) {
  var lines = [];
  var values = 0, fives = 0, upper = 0, pieces = 0;
  for (var i = 0; i < n; i++) {
    var record = make_record(i);
    var parts = record.split(';');
    pieces += parts.length;
    for (var j = 0; j < parts.length; j++) {
      var part = parts[j];
      var equals = part.indexOf('=');
      if (equals > 0) values += part.substring(equals + 1).length;
      if (part.charAt(0) == 'f' && part.lastIndexOf('5') > 5) fives++;
    }
    if (i % 100 == 0) upper += record.toUpperCase().charCodeAt(3);
    lines[lines.length] = parts.join(',');
  }
  var text = lines.join('|');
  console.log(pieces);
  console.log(values);
  console.log(fives);
  console.log(upper);
  console.log(text.length);
  console.log(count_hits(text, 'field3=99'));
  console.log(text.charAt(n) + text.substring(n, n + 6) + text.slice(3, 9));
}
