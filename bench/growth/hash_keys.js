// Growth: a Hash filled with n keys, then each key read back.
function main(n) {
  var h = {};
  for (var i = 0; i < n; i++) h['key' + i] = i;
  var sum = 0;
  for (var i = 0; i < n; i++) sum = (sum + h['key' + i]) % 1000003;
  console.log(sum);
}
