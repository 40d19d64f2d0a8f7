// n GETs sent one by one: the mark for redis_get.
function main(n, library, address) {
  var db = openDb(0, library, address);
  var total = 0;
  for (var i = 0; i < n; i++) total += redis_command(db, 'GET item:' + i).length;
  console.log(total);
}
