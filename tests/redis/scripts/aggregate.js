var db = fresh();
redis_command(db, 'RPUSH three 1 2 3'); redis_command(db, 'RPUSH two 1 2'); redis_command(db, 'RPUSH four 1 2 3 9');
redis_command(db, 'MSET s:1 1 s:2 2 s:3 3 f:1 1 f:2 2.5 bad:1 1 bad:2 abc a:1 1 a:2 2');
redis_command(db, 'MSET neg:1 -2147483640 neg:2 -2147483645 big:1 2000000000 big:2 2000000000');
redis_command(db, 'MSET e:1 1e3 e:2 2.0000000001 x:p 1 x:q 1');
redis_command(db, 'RPUSH pq p q'); redis_command(db, 'RPUSH regions north south'); redis_command(db, 'RPUSH items a b');
redis_command(db, 'MSET sale:north:a 10 sale:north:b 5 sale:south:a 7');
redis_command(db, 'RPUSH gs "x)(y" y'); redis_command(db, 'SET "g:x)(y" 1'); redis_command(db, 'SET g:y 2');

// Counts, sums, averages, maxima and minima over all keys.
redis_aggregate(db, 's:[three]', {count: 1});                        // gives [["","",3]]
redis_aggregate(db, 's:[none]', {count: 1});                         // gives [["","",0]]
redis_aggregate(db, 's:[three]', {count: 1, sum: 'value', max: 'value'});  // gives [["","",[3,6,3]]]
redis_aggregate(db, 's:[three]', {sum: 'value'});                    // gives [["","",6]]
redis_aggregate(db, 'f:[two]', {sum: 'value'});                      // gives [["","",3.5]]
redis_aggregate(db, 'e:[two]', {sum: 'value'});                      // gives [["","",1002]]
redis_aggregate(db, 'big:[two]', {sum: 'value'});                    // gives [["","",4000000000.0]]
redis_aggregate(db, 's:[four]', {sum: 'value', count: 1});           // gives [["","",[6,4]]]
redis_aggregate(db, 'bad:[two]', {sum: 'value'});                    // raises 6355
redis_aggregate(db, 'bad:[two]', {max: 'value'});                    // raises 6360
redis_aggregate(db, 'bad:[two]', {min: 'value'});                    // raises 6365
redis_aggregate(db, 'a:[two]', {average: 'value'});                  // gives [["","",1.5]]
redis_aggregate(db, 'nope:[two]', {average: 'value'});               // gives [["","",0.0]]
redis_aggregate(db, 'nope:[two]', {max: 'value', min: 'value'});     // gives [["","",[-2147483632,2147483632]]]
redis_aggregate(db, 's:[three]', {max: 'value', min: 'value'});      // gives [["","",[3,1]]]
redis_aggregate(db, 'neg:[two]', {max: 'value', min: 'value'});      // gives [["","",[-2147483640,-2147483645]]]
redis_aggregate(db, 's:[three]', {total: 'value', total_count: 1});  // gives [["","",[3,6]]]
redis_aggregate(db, '{["three"]}', {count: 1});                      // raises 6370

// Rows by key columns, groups by group columns.
redis_aggregate(db, 'x:[pq]', {key: 1, count: 1});                   // gives [["p","",1],["q","",1]]
redis_aggregate(db, 'x:[none]', {key: 1, count: 1});                 // gives []
redis_aggregate(db, 's:[three]', {key: 'value', count: 1});          // gives [["1","",1],["2","",1],["3","",1]]
redis_aggregate(db, 'sale:[regions]:[items]', {group: 1, sum: 'value'});  // gives [["","(north)(south)",[15,7]]]
redis_aggregate(db, 'sale:[regions]:[items]', {key: 2, group: 1, sum: 'value'});  // gives [["a","(north)(south)",[10,7]],["b","(north)(south)",[5,0]]]
redis_aggregate(db, 'sale:[regions]:[items]', {key: '-2', group: 1, count: 1, sum: 'value'});  // gives [["b","(north)(south)",[[1,5],[1,0]]],["a","(north)(south)",[[1,10],[1,7]]]]
redis_aggregate(db, 'sale:[regions]:[items]', {group: [1, 2], sum: 'value'});  // gives [["","(north:a)(north:b)(south:a)(south:b)",[10,5,7,0]]]
redis_aggregate(db, 'sale:[regions]:[items]', {group: 1, sum: 'value', total_count: 1, total: 'value'}, ['south', 'east']);  // gives [["","(south)(east)",[7,0,4,22]]]
redis_aggregate(db, 'sale:[regions]:[items]', {group: [1, 2], count: 1}, [['north', 'b'], 'south:a']);  // gives [["","(north:b)(south:a)",[1,1]]]
redis_aggregate(db, 'g:[gs]', {group: 1, sum: 'value'});             // gives [["","(x)(y)(y)",[1,2]]]

// What the Hash of measures may hold.
redis_aggregate(db, 's:[three]', {foo: 1});                          // raises 6390
redis_aggregate(db, 's:[three]', {key: 1});                          // raises 6435
redis_aggregate(db, 's:[three]', {count: 1}, ['a']);                 // raises 6410
redis_aggregate(db, 's:[three]', {group: 1, count: 1}, 5);           // raises 6405
redis_aggregate(db, 's:[three]', {group: 1, count: 1}, [5]);         // raises 6420
redis_aggregate(db, 's:[three]', {group: 1, count: 1}, [[5]]);       // raises 6415
redis_aggregate(db, 's:[three]', {sum: 'nothing'});                  // raises 6105
redis_aggregate(db, 's:[three]', [1]);                               // raises 6400
redis_aggregate(db, 's:1', {count: 1});                              // raises 6435
redis_aggregate(db, 's:1', {count: 1}, ['a']);                       // raises 6410
redis_aggregate('db', 's:1', {count: 1});                            // raises 6395
