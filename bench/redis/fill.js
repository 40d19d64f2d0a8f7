// Fills the server for the Redis rows: n keys item:i holding numbers, the list ids of their
// numbers, and the lists ids_small and ids_large of n / 4 and n numbers for the growth rows. The
// Redis scripts use morv's own built-ins, so morv alone runs them.
function main(n, library, address) {
  var db = openDb(0, library, address);
  redis_command(db, 'FLUSHALL');
  for (var i = 0; i < n; i++) {
    redis_command(db, 'SET item:' + i + ' ' + (i * 7) % 1000);
    redis_command(db, 'RPUSH ids ' + i);
    redis_command(db, 'RPUSH ids_large ' + i);
    if (i < n / 4) redis_command(db, 'RPUSH ids_small ' + i);
  }
  console.log(redis_command(db, 'DBSIZE'));
}
