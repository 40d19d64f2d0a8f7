// Growth: a class of 20,902 characters, the everyday one for CJK text, along a String of words.
function main(n) {
  var s = 'x';
  for (var i = 0; i < n / 10; i++) s += '東京都港区 大阪府北区 ';
  console.log(s.match(/[一-龥]+/g).length);
  console.log(s.search(/[一-龥]+x/));
}
