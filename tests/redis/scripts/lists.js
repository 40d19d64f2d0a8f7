var db = fresh();
redis_command(db, 'RPUSH ids 1 2 3');
function range(n, text) { var all = []; for (var i = 0; i < n; i++) all[i] = text + i; return all; }
var binds; function cut(x) { binds[binds.length - 1].pop(); return x; }
var ran = 0; function run() { ran = 99; return 'X'; } function two(a, b) { return a + '-' + b; }

// redis_execute: a head, and a template filled from each bind.
redis_execute(db, 'RPUSH l', '%1', range(120, 'v')); redis_command(db, 'LLEN l');  // gives 120
redis_execute(db, 'RPUSH l', '%1', range(120, 'a b ')); redis_command(db, 'LRANGE l 119 -1');  // gives ["a b 119"]
redis_execute(db, 'RPUSH l', '"%1"', range(3, 'x'));    // raises 6305
redis_execute(db, 'MSET', 'k:%1 %2', [[1, 'a'], [2, '']]); redis_command(db, 'MGET k:1 k:2');  // gives ["a",""]
redis_execute(db, 'RPUSH l', '%1', ['50%', '"q"', '\\', '']); redis_command(db, 'LRANGE l 0 -1');  // gives ["50%",""q"","\",""]
redis_execute(db, 'SET', 'k %1 x', ['v']);             // raises 6205
redis_execute(db, 5, '%1', [1]);                        // raises 6320
redis_execute(db, 'RPUSH l', 'x', [1]);                 // raises 6305
redis_execute(db, 'RPUSH l', '%1', 5);                  // raises 6310
redis_execute(db, 'RPUSH l', '%1', []);                 // raises 6315
redis_execute(db, 'RPUSH l', '%1 %2', [1]);             // raises 6325
redis_execute(db, 'RPUSH l', '%1', [1, [2]]);           // raises 6295
redis_execute(db, 'RPUSH l', '%1', [[1], 2]);           // raises 6290
redis_execute(db, 'RPUSH l', '%2', [[1]]);              // raises 6291
redis_execute(db, 'RPUSH l', '%0', [[1]]);              // raises 6291
var t = '%1'; for (var i = 0; i < 32; i++) t = t + ' %1'; redis_execute(db, 'RPUSH l', t, ['a b']);  // raises 6060
var t = '%1'; for (var i = 0; i < 31; i++) t = t + ' %1'; redis_execute(db, 'RPUSH l', t, ['a b']); redis_command(db, 'LLEN l');  // gives 32
redis_execute('db', 'RPUSH l', '%1', [1]);              // raises 6300

// redis_delete and redis_keys over plain patterns, with binds.
redis_command(db, 'MSET u:1 a u:2 b u:3 c'); redis_delete(db, 'u:[ids]'); redis_command(db, 'EXISTS u:1 u:2 u:3');  // gives 0
redis_command(db, 'MSET u:1 a u:2 b'); redis_delete(db, 'u:%1', [[1]]); redis_command(db, 'EXISTS u:1 u:2');  // gives 1
redis_command(db, 'MSET u:1 a u:2 b'); redis_delete(db, 'u:%1', [1, 2]); redis_command(db, 'EXISTS u:1 u:2');  // gives 0
redis_execute(db, 'MSET', '%1 x', range(100, 'a b:')); redis_delete(db, '%1', range(100, 'a b:')); redis_command(db, 'DBSIZE');  // gives 1
redis_delete(db, 'u:[none]');                           // gives undefined
redis_command(db, 'RPUSH k:l a'); redis_keys(db, 'k:%1', ['a b:c', 'l']);  // gives ["k:a b:c","k:l"]
redis_keys(db, '[%1]:x', [['ids']]);                    // gives ["1:x","2:x","3:x"]
redis_keys(db, '{[%1]}:x', [[[1, 'a"b']]]);             // gives ["1:x","a"b:x"]
redis_keys(db, '{%1}:x', ['a" + "b']);                  // gives ["a" + "b:x"]
redis_keys(db, '{10-%1}:{0-%1}:{%1*2}:{[%1]}', [-5, -0.5]);  // gives ["15:5:-10:-5","10.5:0.5:-1:-0.5"]
redis_keys(db, 'k:{if (1) 0-%1; else 0}:{while (0) 0-%1; 3}:{two(%2)}:{two(0, %2)}', [[5, [6, 7]]]);  // gives ["k:-5:3:6-7:0-6"]
redis_keys(db, 'k:{if (%1) "yes"; else "no"}:{%2.a}', [[[0], {a: 'x'}], [[1, 0], {a: 'y'}]]);  // gives ["k:yes:x","k:yes:y"]
redis_keys(db, 'k:{-%1}', [5]);                         // raises 1125
redis_keys(db, 'k:{%1}', [1234567.1, 1234567.4, 0.1 + 0.2, -0.0, 1e400]);  // gives ["k:1234567.1","k:1234567.4","k:0.30000000000000004","k:-0","k:inf"]
redis_keys(db, '{%1}:{%1.length}:{[0, %1]}', [[['a', 'b']], [[]]]);  // gives ["a:2:0","a:2:a","a:2:b","b:2:0","b:2:a","b:2:b"]
redis_keys(db, 'k:{String(%1 != %1)}:{typeof %1}', [1e400 - 1e400]);  // gives ["k:true:number"]
redis_keys(db, 'k:{`a%1`}', ['${run()}']);              // raises 6550
redis_keys(db, 'k:{String(/x%1/.test("xy"))}', [['/']]);  // raises 6555
var got; try { redis_delete(db, 'k:{`a%1`}', ['`+run()+`']); } catch (e) { got = e.name; } [got, ran];  // gives ["6510",0]
binds = [['a'], ['b']]; redis_command(db, 'SET k:a 1'); var got; try { redis_delete(db, 'k:{cut(%1)}', binds); } catch (e) { got = e.name; } [got, redis_command(db, 'EXISTS k:a')];  // gives ["6475",1]
binds = [['a']]; redis_keys(db, 'k:{[cut(%1), %1]}', binds);  // raises 6475
redis_keys(db, 'k:{function later() { return %1; } later()}', [5, 6]); var got; try { later(); } catch (e) { got = e.name; } got;  // gives 6475
redis_keys(db, '[%1]:x', ['ids$0']);                    // gives []
redis_command(db, 'SET user:ab x'); redis_command(db, 'SET %1 y', ['user:a\rb']); redis_delete(db, 'user:{%1}', ['a\rb']); redis_command(db, 'KEYS user:*');  // gives ["user:ab"]
redis_command(db, 'SET user:a x'); var got; try { redis_delete(db, 'user:{redis_command(db, "INCR tried"); %1}:{/%1/}', ['a']); } catch (e) { got = e.name; } [got, redis_command(db, 'MGET tried user:a')];  // gives ["6510",[null,"x"]]
redis_keys(db, '{%1}x', ['b' + String.fromCharCode(0)]);  // raises 6465
redis_keys(db, 'k:%1');                                 // raises 6525
redis_delete(db, 'k:%1');                               // raises 6485
redis_keys(db, 'k:1', [1]);                             // raises 6530
redis_delete(db, 'k:1', [1]);                           // raises 6490
redis_keys(db, 'k:%1', 1);                              // raises 6535
redis_delete(db, 'k:%1', 1);                            // raises 6495
redis_keys(db, 'k:%1', []);                             // raises 6540
redis_delete(db, 'k:%1', []);                           // raises 6500
redis_keys(db, 'k:%1%2', [1]);                          // raises 6545
redis_delete(db, 'k:%1%2', [1]);                        // raises 6505
redis_keys(db, 'k:%1', [1, [2]]);                       // raises 6550
redis_delete(db, 'k:%1', [1, [2]]);                     // raises 6510
redis_keys(db, 'k:%1', [[1], 2]);                       // raises 6555
redis_delete(db, 'k:%1', [[1], 2]);                     // raises 6515
redis_keys(db, 'k:%2', [[1]]);                          // raises 6475
redis_keys('db', 'k');                                  // raises 6520
redis_delete('db', 'k');                                // raises 6480
redis_command(db, 'RPUSH k:l a'); redis_delete(db, 'k:l'); redis_command(db, 'EXISTS k:l');  // gives 0

// redis_lremove takes out the first occurrence of each value.
redis_command(db, 'RPUSH l a b a c'); redis_lremove(db, 'l', 'a'); redis_command(db, 'LRANGE l 0 -1');  // gives ["b","a","c"]
redis_command(db, 'RPUSH l a b a c'); redis_lremove(db, 'l', ['a', 'a', 'c']); redis_command(db, 'LRANGE l 0 -1');  // gives ["b"]
redis_command(db, 'RPUSH l a b c'); try { redis_lremove(db, 'l', ['a', 'b', 3]); } catch (e) {}; redis_command(db, 'LRANGE l 0 -1');  // gives ["c"]
redis_command(db, 'RPUSH l "a b" "%s"'); redis_lremove(db, 'l', ['a b', '%s']); redis_command(db, 'LLEN l');  // gives 0
var long = 'x'; for (var i = 0; i < 12; i++) long = long + long; redis_lremove(db, 'l', long);  // raises 6570
var long = 'x'; for (var i = 0; i < 3071; i++) long = long + 'x'; redis_lremove(db, 'l', long);  // raises 6570
redis_lremove(db, '', 'a');                             // raises 6570
redis_lremove(db, 'l', 5);                              // raises 6570
redis_command(db, 'SET s x'); redis_lremove(db, 's', 'x');  // raises 6205
redis_lremove(5, 'l', 'a');                             // raises 6565

// redis_linsert keeps a list in byte order.
redis_command(db, 'RPUSH l a c e'); redis_linsert(db, 'l', ['b', 'd', 'f', 'a']); redis_command(db, 'LRANGE l 0 -1');  // gives ["a","b","c","d","e","f"]
redis_linsert(db, 'l', ['c', 'a', 'b']); redis_command(db, 'LRANGE l 0 -1');  // gives ["a","b","c"]
redis_command(db, 'RPUSH l a'); redis_linsert(db, 'l', ['0', '00']); redis_command(db, 'LRANGE l 0 -1');  // gives ["0","00","a"]
redis_command(db, 'RPUSH l a c'); redis_linsert(db, 'l', ['b', 'b']); redis_command(db, 'LRANGE l 0 -1');  // gives ["a","b","b","c"]
redis_command(db, 'RPUSH l a a c c e'); redis_linsert(db, 'l', ['d', 'b', 'b']); redis_command(db, 'LRANGE l 0 -1');  // gives ["a","a","b","b","c","c","d","e"]
redis_command(db, 'RPUSH l a'); redis_linsert(db, 'l', 'a'); redis_command(db, 'LRANGE l 0 -1');  // gives ["a"]
redis_linsert(db, 'l', range(40, 'a b ')); redis_command(db, 'LLEN l');  // gives 40
redis_command(db, 'RPUSH l a z'); redis_linsert(db, 'l', 'm m'); redis_command(db, 'LRANGE l 0 -1');  // gives ["a","m m","z"]
redis_command(db, 'SET s x'); redis_linsert(db, 's', 'y');   // raises 6560
var other = openDb(0, hiredis, server); redis_command(db, 'SET s x'); try { redis_linsert(db, 's', 'y'); } catch (e) {}; redis_command(other, 'SET s z'); redis_command(db, ['MULTI', 'SET t 1', 'EXEC']);  // gives [true,true,[undefined]]
redis_command(db, 'MULTI'); var code; try { redis_linsert(db, 'l', 'a'); } catch (e) { code = e.name; }; [code, redis_command(db, 'EXEC')];  // gives ["6560",[[]]]
var big = 'y'; for (var i = 0; i < 16; i++) big = big + big; var code; redis_command(db, 'RPUSH l a z'); try { redis_linsert(db, 'l', ['b', big.substring(0, 65000)]); } catch (e) { code = e.name; }; [code, redis_command(db, 'LRANGE l 0 -1')];  // gives ["6070",["a","b","z"]]
redis_linsert(db, 'l', 5);                              // raises 6580
redis_linsert(db, 'l', ['a', 5]);                       // raises 6580
redis_linsert(db, '', 'a');                             // raises 6580
redis_linsert(5, 'l', 'a');                             // raises 6575
