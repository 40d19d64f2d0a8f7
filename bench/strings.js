// Strings: building with +=, splitting, joining and searching.
function build(n) {
  var s = '';
  for (var i = 0; i < n; i++) s += 'item' + i + ',';
  return s;
}

function count_hits(text, word) {
  var hits = 0;
  var at = text.indexOf(word);
  while (at >= 0) {
    hits++;
    at = text.indexOf(word, at + 1);
  }
  return hits;
}

function main(n) {
  var text = build(n);
  var parts = text.split(',');
  var total = 0, upper = 0;
  for (var i = 0; i < parts.length; i++) {
    var part = parts[i];
    total += part.length;
    if (part.substring(0, 5) == 'item7') upper += part.toUpperCase().charCodeAt(1);
  }
  var joined = parts.join('; ');
  console.log(total);
  console.log(upper);
  console.log(count_hits(text, 'item7'));
  console.log(joined.length);
  console.log(joined.lastIndexOf('item1'));
  console.log(text.charAt(n) + text.substring(n, n + 6) + text.slice(3, 9));
}
