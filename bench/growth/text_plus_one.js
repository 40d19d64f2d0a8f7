// Growth: a String built with s = s + t.
function main(n) {
  var s = '';
  for (var i = 0; i < n; i++) s = s + 'x';
  console.log(s.length);
}
