// Growth: patterns with a lookbehind along a String: matches everywhere, and nowhere.
function main(n) {
  var s = 'ab';
  for (var i = 0; i < n / 10; i++) s += 'ababacabca';
  console.log(s.match(/(?<=a)b/g).length);
  console.log(s.search(/(?<!a)b/));
}
