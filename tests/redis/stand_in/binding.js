// A library without all four functions binds nothing, and a later openDb tries again.
openDb(0, partial, 'redis://stand-in/1');              // raises 1180
openDb(0, standin + ';' + partial, 'redis://stand-in/1');  // raises 1180
openDb(0, partial + ';' + standin, 'redis://stand-in/1');  // raises 1180
try { openDb(0, partial, 'redis://stand-in/1'); } catch (e) {}; openDb(0, standin, 'redis://stand-in/1');  // gives DB_Connection
openDb(0, partial + ' ; ' + standin, 'redis://refuse/1');  // raises 1180
openDb(0, standin + ';  ' + standin + '  ', 'redis://stand-in/1');  // gives DB_Connection
