// Growth: charAt at every position of a String.
function main(n) {
  var s = '';
  for (var i = 0; i < n / 10; i++) s += 'abcdefghij';
  var count = 0;
  for (var i = 0; i < s.length; i++) {
    if (s.charAt(i) == 'e') count++;
  }
  console.log(count);
}
