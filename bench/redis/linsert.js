// redis_linsert of n members, in no order, into a list that it keeps in byte order: half of them
// into the empty list, the other half in between.
function main(n, library, address) {
  var db = openDb(0, library, address);
  redis_command(db, 'DEL sorted');
  var first = [], second = [];
  for (var i = 0; i < n; i++) {
    var member = 'm' + (i * 7919) % n;
    if (i % 2 == 0) first[first.length] = member;
    else second[second.length] = member;
  }
  redis_linsert(db, 'sorted', first);
  redis_linsert(db, 'sorted', second);
  console.log(redis_command(db, 'LLEN sorted'));
  console.log(redis_command(db, 'LINDEX sorted 0') + redis_command(db, 'LINDEX sorted -1'));
}
