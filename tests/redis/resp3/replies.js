// Replies of the third protocol, which a COMMAND line of the configuration switches every
// connection to: maps become Hashes and doubles Floats; the kinds that have no script value are
// refused, and the connection stays ready for the next command.
var db = fresh();

redis_command(db, 'HSET h a 1 b 2'); redis_command(db, 'HGETALL h');  // gives {a:"1",b:"2"}
var hello = redis_command(db, 'HELLO 3'); [hello['proto'], hello['modules']];  // gives [3,[]]
redis_command(db, 'ZADD z 1.5 m'); redis_command(db, 'ZSCORE z m');    // gives 1.5
redis_command(db, 'ZADD z 2 m'); redis_command(db, 'ZSCORE z m');      // gives 2.0
redis_command(db, 'ZADD z -inf m'); redis_command(db, 'ZSCORE z m');   // gives -inf
redis_command(db, 'ZADD z 1.5 m 2 n'); redis_command(db, 'ZRANGE z 0 -1 WITHSCORES');  // gives [["m",1.5],["n",2.0]]
redis_command(db, 'GET none');                          // gives null
redis_command(db, 'DEBUG PROTOCOL true');               // raises 6220
redis_command(db, 'SADD s x'); redis_command(db, 'SMEMBERS s');        // raises 6220
redis_command(db, 'DEBUG PROTOCOL bignum');             // raises 6215
redis_command(db, 'INFO server');                       // raises 6210
redis_command(db, 'DEBUG PROTOCOL map');                // raises 6150
redis_command(db, 'CLIENT TRACKINGINFO');               // raises 6155
var code; try { redis_command(db, 'INFO'); } catch (e) { code = e.name; }; [code, redis_command(db, 'PING')];  // gives ["6210",true]

// Inside arrays: the results of a transaction.
redis_command(db, 'HSET h a 1'); redis_command(db, ['MULTI', 'SET a x', 'INCR n', 'ZADD z 0.5 m', 'ZSCORE z m', 'GET none', 'HGETALL h', 'EXEC']);  // gives [true,true,true,true,true,true,true,[undefined,1,1,0.5,null,{'a':"1"}]]
redis_command(db, ['MULTI', 'SADD s x', 'SMEMBERS s', 'EXEC']);   // raises 6140
redis_command(db, ['MULTI', 'DEBUG PROTOCOL false', 'EXEC']);     // raises 6140
redis_command(db, ['MULTI', 'DEBUG PROTOCOL bignum', 'EXEC']);    // raises 6140
redis_command(db, ['MULTI', 'DEBUG PROTOCOL verbatim', 'EXEC']);  // raises 6140
redis_command(db, 'HSET h a 1'); var inner = redis_command(db, ['MULTI', 'HGETALL h', 'EXEC'])[2][0]; redis_command(db, 'FLUSHALL'); inner;  // gives {a:"1"}

// Client-side caching: the invalidations that come between replies are passed by.
redis_command(db, 'SET k 1'); redis_command(db, 'CLIENT TRACKING on'); redis_command(db, 'GET k'); redis_command(openDb(0, hiredis, server), 'SET k 2'); [redis_command(db, 'GET k'), redis_get(db, '{["k", "k"]}')];  // gives ["2",[["2"],["2"]]]
