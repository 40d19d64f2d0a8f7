// Growth: an array with a gap (a keyed array), filled from the top and read by index.
function main(n) {
  var k = [];
  for (var i = n; i > 0; i--) k[i] = i % 100;
  var sum = 0;
  for (var i = 1; i <= n; i++) sum = (sum + k[i]) % 1000003;
  console.log(sum);
}
