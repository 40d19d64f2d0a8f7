// A Hash of many keys: filling, reading, updating and walking.
function main(n) {
  var h = {};
  for (var i = 0; i < n; i++) h['k' + i] = i;
  var sum = 0;
  for (var round = 0; round < 5; round++) {
    for (var i = 0; i < n; i++) sum = (sum + h['k' + (i * 7) % n]) % 1000003;
  }
  for (var i = 0; i < n; i += 2) h['k' + i] = h['k' + i] + 1;
  var count = 0, ones = 0;
  for (var key in h) {
    count++;
    if (h[key] % 3 == 1) ones++;
  }
  console.log(sum);
  console.log(count);
  console.log(ones);
  console.log(h['missing'] == undefined);
}
