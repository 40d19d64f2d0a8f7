// openDb reads its texts before it loads the library or connects.
openDb(0, 5, server);                                   // raises 6005
openDb(0, hiredis, 5);                                  // raises 6006
openDb(0, hiredis, '127.0.0.1:6379');                   // raises 6010
openDb(0, hiredis, 'redis://127.0.0.1');                // raises 6015
openDb(0, hiredis, server + '/0');                      // raises 6020
openDb(0, hiredis, server + '?timeout=1');              // raises 6020
openDb(0, hiredis, server + 'x');                       // raises 6020
openDb(0, hiredis, 'redis://127.0.0.1/1');              // raises 6025
openDb(0, hiredis, 'redis://127.0.0.1/');               // raises 6025
openDb(0, hiredis, 'redis://127.0.0.1' + String.fromCharCode(0) + 'x/' + server.split('/')[3]);  // raises 6015

// The library: one path, or two separated by ';', blanks around them ignored.
openDb(0, '', server);                                  // raises 1170
openDb(0, '   ', server);                               // raises 1170
openDb(0, '/nowhere/libhiredis.so', server);            // raises 1175
openDb(0, hiredis + String.fromCharCode(0) + '.old', server);  // raises 1175
openDb(0, hiredis + ';', server);                       // raises 1170
openDb(0, '  ' + hiredis + '  ', server);               // gives DB_Connection
openDb(0, hiredis + ';' + hiredis, server);             // gives DB_Connection
try { openDb(0, '', server); } catch (e) {}; openDb(0, hiredis, server);  // gives DB_Connection
var db = openDb(0, hiredis, server); openDb(0, 5, server);         // raises 6005
var db = openDb(0, hiredis, server); openDb(0, 'nothing', server);  // gives DB_Connection
var db = openDb(0, hiredis, server); [db instanceof Connection, db instanceof Object, typeof db];  // gives [true,true,"object"]

// Sixteen connections at most; closing one makes room.
var all = []; for (var i = 0; i < 16; i++) all[i] = openDb(0, hiredis, server); openDb(no, such, thing);  // raises 6000
var all = []; for (var i = 0; i < 16; i++) all[i] = openDb(0, hiredis, server); closeDb(all[3]); openDb(0, hiredis, server);  // gives DB_Connection
var all = []; for (var i = 0; i < 16; i++) { all[i] = openDb(0, hiredis, server); closeDb(all[i]); }; openDb(0, hiredis, server);  // gives DB_Connection

// closeDb, and what is left of a closed connection.
closeDb('db');                                          // raises 6035
var db = openDb(0, hiredis, server); closeDb(db, 'ignored');       // gives undefined
var db = openDb(0, hiredis, server); closeDb(db); closeDb(db);     // raises 6035
var db = openDb(0, hiredis, server); closeDb(db); redis_command(db, 'PING');  // raises 6235
var db = openDb(0, hiredis, server); closeDb(db); db;              // gives DB_Connection
var db = openDb(0, hiredis, server); var ok = 0; try { redis_command(5, 'PING'); } catch (e) { ok = 1; }; [ok, redis_command(db, 'PING')];  // gives [1,true]
