// Growth: Arrays built with push and with a[a.length] = x.
function main(n) {
  var a = [], b = [];
  for (var i = 0; i < n; i++) {
    a.push(i % 100);
    b[b.length] = i % 10;
  }
  var sum = 0;
  for (var i = 0; i < n; i++) sum = (sum + a[i] + b[i]) % 1000003;
  console.log(sum);
}
