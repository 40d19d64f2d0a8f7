// Integer loops over arrays: a sieve, running sums and a matrix product.
function sieve(n) {
  var flags = [];
  for (var i = 0; i <= n; i++) flags[i] = 1;
  var count = 0;
  for (var p = 2; p <= n; p++) {
    if (flags[p] == 1) {
      count++;
      if (p <= n / p) {
        for (var m = p * p; m <= n; m += p) flags[m] = 0;
      }
    }
  }
  return count;
}

function running_sums(n) {
  var a = [];
  for (var i = 0; i < n; i++) a[i] = (i * 7 + 3) % 1000;
  for (var i = 1; i < n; i++) a[i] = (a[i] + a[i - 1]) % 1000003;
  var sum = 0;
  for (var i = 0; i < n; i += 3) sum = (sum + a[i]) % 1000003;
  return sum;
}

function matrix_product(n) {
  var a = [], b = [], c = [];
  for (var i = 0; i < n * n; i++) {
    a[i] = i % 17;
    b[i] = i % 13;
    c[i] = 0;
  }
  for (var i = 0; i < n; i++) {
    for (var j = 0; j < n; j++) {
      var sum = 0;
      for (var k = 0; k < n; k++) sum += a[i * n + k] * b[k * n + j];
      c[i * n + j] = sum;
    }
  }
  var total = 0;
  for (var i = 0; i < n * n; i++) total = (total + c[i]) % 1000003;
  return total;
}

function main(n) {
  console.log(sieve(n));
  console.log(running_sums(n));
  console.log(matrix_product(n / 2000));
}
