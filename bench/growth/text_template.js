// Growth: a String built with a template that starts with the String itself.
function main(n) {
  var s = '<ul>';
  for (var i = 0; i < n; i++) s = `${s}<li>${i}</li>`;
  console.log(s.length);
  console.log(s.slice(-24));
}
