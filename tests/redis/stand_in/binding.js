// A library without all four functions binds nothing, and a later openDb tries again.
openDb(0, partial, server);                            // raises 1180
openDb(0, hiredis + ';' + partial, server);            // raises 1180
openDb(0, partial + ';' + hiredis, server);            // raises 1180
try { openDb(0, partial, server); } catch (e) {}; openDb(0, hiredis, server);  // gives DB_Connection
openDb(0, partial + ' ; ' + hiredis, 'redis://127.0.0.1/1');  // raises 1180
