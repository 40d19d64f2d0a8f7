var db = fresh();

// Command texts: blanks separate the words; a quoted string with a blank, '%' or a backslash is
// one word, and any other loses its quotes.
redis_command(db, 'SET k "a b"'); redis_command(db, 'GET k');       // gives a b
redis_command(db, "SET k 'a b'"); redis_command(db, 'GET k');       // gives a b
redis_command(db, 'SET k "ab"'); redis_command(db, 'GET k');        // gives ab
redis_command(db, 'SET k a"b c"d'); redis_command(db, 'GET k');     // gives ab cd
redis_command(db, 'SET k ""');                          // raises 6205
redis_command(db, 'SET k "a\\" b"'); redis_command(db, 'GET k');    // gives a\" b
redis_command(db, 'SET k "10%"'); redis_command(db, 'GET k');       // gives 10%
redis_command(db, 'RPUSH l "50%" \'%s\' "" a"b c"d'); redis_command(db, 'LRANGE l 0 -1');  // gives ["50%","%s","ab cd"]
redis_command(db, 'SET k ' + String.fromCharCode(97, 0, 98)); redis_command(db, 'STRLEN k');  // gives 3
redis_command(db, 'SET k "a');                          // raises 6040
redis_command(db, 'SET k 10%');                         // raises 6255
redis_command(db, '');                                  // raises 6225
redis_command(db, 5);                                   // raises 6225
var c = 'RPUSH l'; for (var i = 0; i < 32; i++) c = c + ' "a a"'; redis_command(db, c);  // gives 32
var c = 'RPUSH l'; for (var i = 0; i < 33; i++) c = c + ' "a a"'; redis_command(db, c);  // raises 6060
var c = 'RPUSH l'; for (var i = 0; i < 251; i++) c = c + ' "a a"'; redis_command(db, c);  // raises 6055
var c = 'RPUSH l'; for (var i = 0; i < 7200; i++) c = c + ' abcdefgh'; redis_command(db, c);  // raises 6070

// Replies.
redis_command(db, 'PING');                              // gives true
redis_command(db, 'GET none');                          // gives null
redis_command(db, 'INCRBY n 41'); redis_command(db, 'INCR n');      // gives 42
redis_command(db, 'INCRBY n 5000000000');               // gives 5000000000.0
redis_command(db, 'INCRBY n -2147483648');              // gives -2147483648
redis_command(db, 'RPUSH l a b'); redis_command(db, 'LRANGE l 0 -1');  // gives ["a","b"]
redis_command(db, 'LRANGE none 0 -1');                  // gives []
redis_command(db, 'MULTI'); redis_command(db, 'SET a 1'); redis_command(db, 'INCR a'); redis_command(db, 'EXEC');  // gives [undefined,2]
redis_command(db, 'RPUSH l a'); redis_command(db, 'GET l');         // raises 6205
var ok = 0; try { redis_command(db, 'NOSUCH'); } catch (e) { ok = 1; }; [ok, redis_command(db, 'PING')];  // gives [1,true]

// Lists of commands.
redis_command(db, ['SET a 1', 'GET a', 'GET none']);   // gives [true,"1",null]
redis_command(db, []);                                  // raises 6245
redis_command(db, ['PING', 5]);                         // raises 6250
redis_command(db, ['GET %1']);                          // raises 6255
redis_command(db, ['SET k "a']);                        // raises 6050
redis_command(db, ['SET k% "a']);                       // raises 6255
redis_command(db, ['SET k "a%']);                       // raises 6050
redis_command(db, ['GET a'], [1]);                      // raises 6240

// Binds are data: whatever they hold stays one word, and an empty one is a word too.
redis_command(db, 'SET k %1', ['a b']); redis_command(db, 'GET k');              // gives a b
redis_command(db, 'SET k %1', ['50% "off" \\ \'now\'']); redis_command(db, 'GET k');  // gives 50% "off" \ 'now'
redis_command(db, 'SET k %1', ['%s%s%n']); redis_command(db, 'GET k');           // gives %s%s%n
redis_command(db, 'RPUSH l %1 "%1"', ['%n%s']); redis_command(db, 'LRANGE l 0 -1');  // gives ["%n%s","%1"]
redis_command(db, 'SET %1 %2', [['k', '']]); redis_command(db, 'STRLEN k');       // gives 0
redis_command(db, 'SET k x%1y', ['a b']); redis_command(db, 'GET k');            // gives xa by
redis_command(db, 'SET k %1', [String.fromCharCode(97, 0, 98)]); redis_command(db, 'STRLEN k');  // gives 3
redis_command(db, 'SET k %1', [String.fromCharCode(97, 0, 98)]); redis_command(db, 'GET k').length;  // gives 3
redis_command(db, 'SET k:%1 %2', [[1, 'one'], [2, 'two']]); redis_command(db, 'MGET k:1 k:2');  // gives ["one","two"]
redis_command(db, 'SET k:%1 %1', [1, 2]); redis_command(db, 'GET k:%1', [1, 2]);  // gives ["1","2"]
redis_command(db, 'SET k %1', [[3.0]]); redis_command(db, 'GET k');     // gives 3.0
redis_command(db, 'SET k %1', [[0.125]]); redis_command(db, 'GET k');   // gives 0.125
redis_command(db, 'SET k %1', [[1e-11]]); redis_command(db, 'GET k');   // gives 0.0
redis_command(db, 'SET k %1', [[-7]]); redis_command(db, 'GET k');      // gives -7
redis_command(db, 'SET k %1', [[[1, 'a b', 2.5]]]); redis_command(db, 'GET k');  // gives 1, "a b", 2.5
redis_command(db, 'SET k "%1"', [[1]]);                 // raises 6260
redis_command(db, 'GET k', [1]);                        // raises 6260
redis_command(db, 'GET %1', 5);                         // raises 6265
redis_command(db, 'GET %1', []);                        // raises 6270
redis_command(db, 'GET %1 %2', [1]);                    // raises 6275
redis_command(db, 'GET %1', [1, [2]]);                  // raises 6280
redis_command(db, 'GET %1', [[1], 2]);                  // raises 6285
redis_command(db, 'GET %2', [[1]]);                     // raises 6230
redis_command(db, 'GET %0', [[1]]);                     // raises 6230
redis_command(db, 'GET %1', [[null]]);                  // raises 6165
redis_command(db, 'GET %1', [[[null]]]);                // raises 6160
