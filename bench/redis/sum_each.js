// The same count and sum from n GETs sent one by one: the mark for redis_aggregate.
function main(n, library, address) {
  var db = openDb(0, library, address);
  var sum = 0;
  for (var i = 0; i < n; i++) sum += Number(redis_command(db, 'GET item:' + i));
  console.log(n);
  console.log(sum);
}
