// Growth: a template literal evaluated in a loop.
function main(n) {
  var total = 0;
  for (var i = 0; i < n; i++) {
    var line = `row ${i}: ${i % 7}`;
    total += line.length;
  }
  console.log(total);
}
