// The newer client's layouts, through a stand-in library that answers each command as it names.
var db = openDb(0, standin, 'redis://stand-in/1');

redis_command(db, 'REPLY d:2.5');                      // gives 2.5
redis_command(db, 'REPLY i:7');                        // gives 7
redis_command(db, 'REPLY i:-5000000000');              // gives -5000000000.0
redis_command(db, 'REPLY s:abc');                      // gives abc
redis_command(db, 'REPLY ok');                         // gives true
redis_command(db, 'REPLY n');                          // gives null
redis_command(db, 'REPLY b');                          // raises 6220
redis_command(db, 'REPLY e:ERR');                      // raises 6205
redis_command(db, 'BIGNUM');                           // raises 6215
redis_command(db, 'VERB');                             // raises 6210
redis_command(db, 'SET');                              // raises 6220
redis_command(db, 'DROP');                             // raises 6065
redis_command(db, 'ARRAY s:a i:1 d:0.5 ok n');         // gives ["a",1,0.5,undefined,null]
redis_command(db, 'ARRAY b');                          // raises 6140
redis_command(db, 'ARRAY e:x');                        // raises 6140
redis_command(db, 'MAP s:a i:1 s:b s:x s:c ok');       // gives {a:1,b:"x",c:undefined}
redis_command(db, 'MAP s:a');                          // raises 6145
redis_command(db, 'MAP i:1 i:2');                      // raises 6150
redis_command(db, 'MAP s:a b');                        // raises 6155
redis_command(db, 'NESTED');                           // gives [{'a':[1]}]
var inner = redis_command(db, 'NESTED')[0]['a']; inner;  // gives [1]

// Every data text arrives whole as one word, an empty one too.
redis_command(db, 'ARGS %1 %2 x%1', [['a b', '']]);    // gives [["a b","","xa b"]]
redis_command(db, 'ARGS %1', [String.fromCharCode(97, 0, 98)])[0][0].length;  // gives 3
redis_command(db, 'ARGS ' + String.fromCharCode(97, 0, 98))[0].length;  // gives 3
redis_command(db, 'ARGS %% x');                        // raises 6255
redis_command(db, 'ARGS %1 "%1"', ['%n%s']);           // gives [["%n%s","%1"]]
redis_command(db, 'ARGS "50%" \'%s\' "" a"b c"d');      // gives ["50%","%s","ab cd"]

// Stored values of the newer kinds.
redis_get(db, 'dbl');                                  // gives [[1.5]]
redis_get(db, 'map');                                  // raises 6180
record_hash(db, 'map', 0);                             // raises 6190
var got; record_map(db, 'map', 'got = %$'); got;       // gives {k:"v"}
redis_keys(db, 'x:[dbls]');                            // gives ["x:1.5","x:2"]
redis_aggregate(db, '{["dbl", "dbl2"]}', {sum: 'value'});  // gives [["","",3.0]]
redis_aggregate(db, '{["map"]}', {count: 1});          // raises 6370

// A reply refused or never come among others: the same error, and the connection keeps in step.
function then_reply(call) { var code; try { call(); } catch (e) { code = e.name; } return [code, redis_command(db, 'REPLY i:7')]; }
then_reply(function () { redis_get(db, '{["a", "map", "b"]}'); });   // gives ["6180",7]
then_reply(function () { redis_get(db, '{["a", "drop", "b"]}'); });  // gives ["6065",7]
var m; try { record_hash(db, '{["a", "drop", "b"]}', 0); } catch (e) { m = e.message; } m.substring(m.indexOf(') : ') + 4);  // gives redis関数のcommandエラー(GET drop)
redis_aggregate(db, '{["dbl", "dbl", "drop", "c"]}', {sum: 'value'});  // raises 6065
redis_get(db, '{["a", "dbl"]}:{["x", "y"]}', [1, 'value']);  // gives [["x","a:x"],["y","a:y"],["x",1.5],["y",1.5]]

// Binding and connecting.
closeDb(openDb(0, standin, 'redis://stand-in/2'));     // gives undefined
openDb(0, standin, 'redis://refuse/1');                // raises 6025
openDb(0, standin, 'redis://null/1');                  // raises 6030
