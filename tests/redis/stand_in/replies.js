// What no real client library and server show, through a stand-in library that answers each
// command as it names: a map of odd length, stored values that GET and LRANGE never give, a reply
// that does not come while the connection stays, and a library that cannot make a context.
var db = openDb(0, standin, 'redis://stand-in/1');

redis_command(db, 'MAP s:a');                          // raises 6145

// Stored values of the newer kinds.
redis_get(db, 'dbl');                                  // gives [[1.5]]
redis_get(db, 'map');                                  // raises 6180
record_hash(db, 'map', 0);                             // raises 6190
var got; record_map(db, 'map', 'got = %$'); got;       // gives {k:"v"}
redis_keys(db, 'x:[dbls]');                            // gives ["x:1.5","x:2"]
redis_aggregate(db, '{["dbl", "dbl2"]}', {sum: 'value'});  // gives [["","",3.0]]
redis_aggregate(db, '{["map"]}', {count: 1});          // raises 6370
redis_get(db, '{["a", "dbl"]}:{["x", "y"]}', [1, 'value']);  // gives [["x","a:x"],["y","a:y"],["x",1.5],["y",1.5]]

// A reply that never comes among others: the same error, and the connection keeps in step.
function then_reply(call) { var code; try { call(); } catch (e) { code = e.name; } return [code, redis_command(db, 'REPLY i:7')]; }
then_reply(function () { redis_get(db, '{["a", "drop", "b"]}'); });  // gives ["6065",7]
var m; try { record_hash(db, '{["a", "drop", "b"]}', 0); } catch (e) { m = e.message; } m.substring(m.indexOf(') : ') + 4);  // gives redis関数のcommandエラー(GET drop)
redis_aggregate(db, '{["dbl", "dbl", "drop", "c"]}', {sum: 'value'});  // raises 6065

openDb(0, standin, 'redis://null/1');                  // raises 6030
