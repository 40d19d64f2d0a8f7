// Growth: Strings two steps into containers, built with each of the forms that grow them.
function main(n) {
  var page = {body: {html: '<ul>'}};
  var M = [['<ul>']];
  var N = {x: {y: '<ul>'}};
  for (var i = 0; i < n; i++) {
    page.body.html = page.body.html + '<li>' + i + '</li>';
    M[0][0] = `${M[0][0]}<li>${i}</li>`;
    N.x.y = N.x.y.concat('<li>', i, '</li>');
  }
  console.log(page.body.html.length + M[0][0].length + N.x.y.length);
  console.log(page.body.html.slice(-24));
}
