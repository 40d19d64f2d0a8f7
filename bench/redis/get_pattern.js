// The same n keys through one key pattern.
function main(list, library, address) {
  var db = openDb(0, library, address);
  var rows = redis_get(db, 'item:[' + list + ']');
  var total = 0;
  for (var i = 0; i < rows.length; i++) total += rows[i][0].length;
  console.log(total);
}
