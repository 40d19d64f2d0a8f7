// Growth: a String built with s += t.
function main(n) {
  var s = '';
  for (var i = 0; i < n; i++) s += 'ab' + i % 10;
  console.log(s.length);
}
