var db = fresh();
redis_command(db, 'SET k:1 A'); redis_command(db, 'SET k:2 B'); redis_command(db, 'RPUSH ks 1 2');
redis_command(db, 'RPUSH ids 1 2 1'); redis_command(db, 'SET user:1:name ann'); redis_command(db, 'SET user:2:name bob');
redis_command(db, 'RPUSH a x y'); redis_command(db, 'RPUSH b 1 2');
redis_command(db, 'RPUSH grp p q'); redis_command(db, 'RPUSH mp 7'); redis_command(db, 'RPUSH mq 8 9');
redis_command(db, 'RPUSH alist v'); redis_command(db, 'SET n 5'); redis_command(db, 'SET x:1 10');
redis_command(db, 'SET x:2 20'); redis_command(db, 'SET x:3 30');

// The keys of a pattern, in expansion order: the first expanded part varies slowest.
redis_keys(db, 'k:1');                                  // gives ["k:1"]
redis_keys(db, 'user:[ids]:name');                      // gives ["user:1:name","user:2:name"]
redis_keys(db, '[a]:[b]');                              // gives ["x:1","x:2","y:1","y:2"]
redis_get(db, ['[a]:[b]', 1], 1);                       // gives [["1"],["1"],["2"],["2"]]
redis_get(db, ['[a]:[b]', '-1'], [1]);                  // gives [["2"],["2"],["1"],["1"]]
redis_get(db, ['[a]:[b]', ['-1', 0]], 1);               // raises 6105
redis_get(db, ['[b]:[a]', '+1'], [1]);                  // gives [["x"],["x"],["y"],["y"]]
redis_get(db, ['[b]:[a]', ['-1', '-0']], [1]);          // raises 6105
redis_keys(db, '[grp]:[m$0]');                          // gives ["p:7","q:8","q:9"]
var z = String.fromCharCode(0); redis_execute(db, 'RPUSH l' + z + 'st', '%1', ['a']); [redis_keys(db, 'x:[l' + z + 'st]'), redis_get(db, ['y:[l' + z + 'st]']).length];  // gives [["x:a"],1]
redis_keys(db, '[m$1]:[grp]');                          // raises 6440
redis_get(db, '[m$1]:[grp]');                           // raises 6170
redis_keys(db, 'a:[m$9');                               // raises 6450
redis_keys(db, 'a:[m$x]');                              // raises 6085
redis_keys(db, '{[1,2,3]}:x');                          // gives ["1:x","2:x","3:x"]
redis_keys(db, "{'a'}:x");                              // gives ["a:x"]
redis_keys(db, '{[2.5, "b"]}:{1 + 1}');                 // gives ["2.5:2","b:2"]
var pre = 'q'; redis_keys(db, '{pre + 1}:x');           // gives ["q1:x"]
redis_keys(db, '{null}:x');                             // raises 6100
redis_keys(db, '{[null]}:x');                           // raises 6095
var e = '{'; for (var i = 0; i < 128; i++) e = e + '1;'; redis_keys(db, e + ' }');  // raises 6090
var e = '{'; for (var i = 0; i < 127; i++) e = e + '1;'; redis_keys(db, e + '1}');   // gives ["1"]
redis_keys(db, '{}');                                   // raises 6100
redis_keys(db, 'k:[none]');                             // gives []
redis_keys(db, '{[]}:k');                               // gives []
var m = []; for (var i = 0; i < 1000; i++) m[i] = i; redis_execute(db, 'RPUSH many', '%1', m); redis_keys(db, '[many]:[many]:[many]:[many]:[none]');  // gives []
redis_keys(db, '{["n"]}:[$0]:[none]');                 // raises 6080
redis_keys(db, '[n]');                                  // raises 6080
redis_get(db, 'x:[n]');                                 // raises 6080
redis_keys(db, 'a:[b]x');                               // raises 6455
redis_keys(db, 'a:{1}x');                               // raises 6465
redis_keys(db, 'a:{1');                                 // raises 6460
redis_keys(db, 'a b');                                  // raises 6470
redis_keys(db, 'a:b ');                                 // raises 6470
redis_get(db, 'a b');                                   // raises 6135
redis_get(db, '  k:1  ');                               // gives [["A"]]
redis_get(db, 'a:[b]x');                                // raises 6115
redis_get(db, 'a:[b');                                  // raises 6110
redis_get(db, 'a:{1');                                  // raises 6120
redis_get(db, 'a:{1}x');                                // raises 6125
redis_get(db, '');                                      // raises 6135
redis_get(db, []);                                      // raises 6135
redis_get(db, 5);                                       // raises 6135
redis_keys(db, 'k::');                                  // gives ["k::"]

// redis_get: rows of columns, the stored value being column 0.
redis_get(db, 'k:[ks]');                                // gives [["A"],["B"]]
redis_get(db, 'k:[ks]', [1, 'value']);                  // gives [["1","A"],["2","B"]]
redis_get(db, 'k:[ks]', ['value', 'VALUE', 'Values', 1]);  // gives [["A","A","A","1"],["B","B","B","2"]]
redis_get(db, 'k:[ks]', '0');                           // raises 6105
redis_get(db, 'k:[ks]', '+value');                      // raises 6105
redis_get(db, 'k:[ks]', 0);                             // raises 6105
redis_get(db, 'k:[ks]', -2);                            // raises 6105
redis_get(db, 'k:[ks]', 2);                             // raises 6105
redis_get(db, 'k:[ids]');                               // gives [["A"],["B"]]
redis_get(db, 'nope:[ks]');                             // gives [[null],[null]]
redis_get(db, 'grp');                                   // raises 6180
redis_get(db, 'k:[none]');                              // gives []
redis_get(db, 'n');                                     // gives [["5"]]
redis_get(db, 'x:{[3, 1]}', [1, 'value']);                // gives [["3","30"],["1","10"]]
redis_get(db, ['x:{[3, 1, 2]}', '+1'], [1, 'value']);     // gives [["1","10"],["2","20"],["3","30"]]

// record_hash: keys from a column, values stored or from a column.
record_hash(db, 'user:[ids]:name', 1);                  // gives {1:"ann",2:"bob"}
record_hash(db, 'user:[ids]:name', ['value', 1]);       // gives {ann:"1",bob:"2"}
record_hash(db, 'user:[ids]:name', [1, 'value']);         // gives {1:"ann",2:"bob"}
record_hash(db, 'user:[ids]:name', [1, 2]);             // gives {1:"name",2:"name"}
record_hash(db, 'user:[ids]:name', 0);                  // gives {user:"ann",user:"bob"}
record_hash(db, 'user:[ids]:name', 7);                  // raises 6190
record_hash(db, 'user:[ids]:name', [1, 2, 3]);          // raises 6200
record_hash(db, 'user:[ids]:name', '1');                // raises 6200
record_hash(db, 'nope:[ids]', ['value', 1]);            // raises 6190
record_hash(db, 'grp', 0);                              // raises 6190
record_hash(db, 'k:[none]', 1);                         // gives {}

// record_map: %# the columns, %$ the stored value, %n the text of part n.
var total = 0; record_map(db, 'x:[ids]', 'total += parseInt(%$)'); total;     // gives 30
var total = 0; record_map(db, 'x:{[1,2,3]}', 'total += parseInt(%$)'); total; // gives 60
var seen = ''; record_map(db, 'k:[ks]', 'seen += %1 + %$ + %#[0] + "%"'); seen;  // gives 1Ak%2Bk%
record_map(db, 'k:[ks]', 'x');                          // gives x
var t = 0; record_map(db, 'k:[none]', 't = 1'); t;      // gives 0
record_map(db, 'k:[ks]', 5);                            // raises 6345
record_map(db, 'k:[ks]', 'a = %x');                     // raises 6335
record_map(db, 'grp', '1');                             // raises 6330
var c = 0; record_map(db, 'k:[ks]', 'c += 1; typeof _v__a__l_'); [c, typeof _v__a__l_];  // gives [2,"undefined"]
