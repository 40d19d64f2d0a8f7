// The stored values of many keys, read a batch at a time: the same results and errors as reading
// them key by key, and a connection that keeps in step after an error.
var db = fresh();
function range(n, prefix) { var all = []; for (var i = 0; i < n; i++) all[i] = prefix + i; return all; }
function each(prefix, n) { var rows = []; for (var i = 0; i < n; i++) rows[i] = [redis_command(db, 'GET ' + prefix + i)]; return rows; }
function same(a, b) {
  if (a.length != b.length) return false;
  for (var i = 0; i < a.length; i++) if (a[i].length != b[i].length || a[i][0] !== b[i][0]) return false;
  return true;
}
// The error a call raises, and what the next command gets.
function then_get(call) { var code; try { call(); } catch (e) { code = e.name; } return [code, redis_command(db, 'GET p:2')]; }
redis_execute(db, 'RPUSH ids', '%1', range(700, ''));
var kept = []; for (var i = 0; i < 700; i++) if (i % 3 != 0) kept.push(i);
redis_execute(db, 'MSET', 'p:%1 %1', kept);

// Every third key is missing.
same(redis_get(db, 'p:[ids]'), each('p:', 700));       // gives true
redis_get(db, 'p:[ids]', [1, 'value'])[300];            // gives ["300",null]
redis_aggregate(db, 'p:[ids]', {count: 1, sum: 'value'});  // gives [["","",[700,162867]]]
var h = record_hash(db, 'p:[ids]', 1); [h['299'], h['300'], h['699']];  // gives ["299",null,null]

// Lists composed from a part: each list is read after the GETs of the keys before it.
redis_execute(db, 'RPUSH outer', '%1', ['a', 'b']); redis_execute(db, 'RPUSH la', '%1', range(300, '')); redis_execute(db, 'RPUSH lb', '%1', range(300, 'x')); redis_execute(db, 'MSET', 'q:a:%1 a%1', range(300, '')); redis_execute(db, 'MSET', 'q:b:%1 b%1', range(300, 'x')); var rows = redis_get(db, 'q:[outer]:[l$1]', [1, 2, 'value']); [rows.length, rows[0], rows[299], rows[300], rows[599]];  // gives [600,["a","0","a0"],["a","299","a299"],["b","x0","bx0"],["b","x299","bx299"]]
redis_command(db, 'RPUSH outer a b'); redis_command(db, 'RPUSH la 1 2'); redis_command(db, 'RPUSH lb 3'); redis_command(db, 'CONFIG SET slowlog-log-slower-than 0'); redis_command(db, 'SLOWLOG RESET'); redis_get(db, 'q:[outer]:[l$1]'); var log = redis_command(db, 'SLOWLOG GET 20'); var seen = []; for (var i = log.length - 2; i >= 0; i--) seen.push(log[i][3].join(' ')); seen;  // gives ["LRANGE outer 0 -1","LRANGE la 0 -1","GET q:a:1","GET q:a:2","LRANGE lb 0 -1","GET q:b:3"]

// An error reply in the middle of a batch is the error of its key; the replies after it are read.
redis_command(db, 'RPUSH p:300 x'); then_get(function () { redis_get(db, 'p:[ids]'); });  // gives ["6180","2"]
redis_command(db, 'RPUSH p:300 x'); then_get(function () { record_hash(db, 'p:[ids]', 1); });  // gives ["6190","2"]
redis_command(db, 'RPUSH p:300 x'); then_get(function () { redis_aggregate(db, 'p:[ids]', {count: 1}); });  // gives ["6370","2"]
redis_command(db, 'RPUSH p:300 x'); redis_get(db, 'p:[ids]', 1).length;  // gives 700

// A key too long to send is refused in its turn.
redis_execute(db, 'RPUSH long', '%1', range(300, '')); redis_command(db, "EVAL \"redis.call('RPUSH', 'long', string.rep('b', 65000))\" 0"); redis_execute(db, 'RPUSH long', '%1', range(10, '')); then_get(function () { redis_get(db, 'p:[long]'); });  // gives ["6070","2"]
