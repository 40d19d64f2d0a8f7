// Growth: a String built with s = s.concat(t).
function main(n) {
  var s = '';
  for (var i = 0; i < n; i++) s = s.concat('x');
  console.log(s.length);
}
