// Float arithmetic: a Mandelbrot set and a row of springs, each counted in whole numbers.
function mandelbrot(size) {
  var inside = 0;
  for (var y = 0; y < size; y++) {
    var ci = y * 2.0 / size - 1.0;
    for (var x = 0; x < size; x++) {
      var cr = x * 3.0 / size - 2.0;
      var zr = 0.0, zi = 0.0, i = 0;
      while (i < 50 && zr * zr + zi * zi <= 4.0) {
        var t = zr * zr - zi * zi + cr;
        zi = 2.0 * zr * zi + ci;
        zr = t;
        i++;
      }
      if (i == 50) inside++;
    }
  }
  return inside;
}

function springs(n, steps) {
  var x = [], v = [];
  for (var i = 0; i < n; i++) {
    x[i] = 1.0 + i * 0.01;
    v[i] = 0.0;
  }
  var dt = 0.01, crossings = 0;
  for (var s = 0; s < steps; s++) {
    for (var i = 0; i < n; i++) {
      var k = 1.0 + i * 0.1;
      var before = x[i];
      v[i] = v[i] - k * x[i] * dt;
      x[i] = x[i] + v[i] * dt;
      if (before > 0.0 && x[i] <= 0.0) crossings++;
    }
  }
  return crossings;
}

function main(n) {
  console.log(mandelbrot(n));
  console.log(springs(100, n * 5));
}
