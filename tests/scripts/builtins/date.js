// Dates in UTC; date_zones.js has the other zones.
// env TZ=UTC

// Numeric texts: a time is required, a zone after it is ignored.
[new Date('2024-05-01T12:30:45'), new Date('2024/05/01 12:30:45'), new Date('20240501 12:30:45'), new Date(' 2024-5-1 12:30:45')];  // gives [2024-05-01 12:30:45,2024-05-01 12:30:45,2024-05-01 12:30:45,2024-05-01 12:30:45]
[new Date('2024-05-01T12:30:45.5').getMilliseconds(), new Date('2024-05-01T12:30:45.123'), new Date('2024-05-01T12:30:45 .12')];  // gives [5,2024-05-01 12:30:45.123,2024-05-01 12:30:45.012]
[new Date('2024-05-01T12:30 '), new Date('2024-05-01T12:30Z'), new Date('2024-05-01T12 '), new Date('2024-05-01T12:30:45+09:00')];  // gives [2024-05-01 12:30:00,2024-05-01 12:30:00,2024-05-01 12:00:00,2024-05-01 12:30:45]
[new Date('2024-13-01T00:00:00'), new Date('2024-02-30 00:00:00'), new Date('2024-01-01 24:00:00')];  // gives [2025-01-01 00:00:00,2024-03-01 00:00:00,2024-01-02 00:00:00]
new Date('2024-05-01');                                        // raises 5515
new Date('2024-05-01T12:30');                                  // raises 5515
new Date('2024-05-01T12:30:4x');                               // raises 5515
new Date('2024-05-01T12:30:45.5x');                            // raises 5515
new Date('2024.05.01 12:00:00');                               // raises 5515
new Date('1969-12-31T23:59:59');                               // raises 5505
new Date('2024-00-01T00:00:00');                               // raises 5505

// Texts with names: GMT and UTC read the time as universal time.
[new Date('Wed, 01 May 2024 03:30:45 GMT'), new Date('May 1, 2024 12:00:00'), new Date('1 May 2024 12:00:00'), new Date('Wed May 01 2024 12:00:00 GMT+0900')];  // gives [2024-05-01 03:30:45,2024-05-01 12:00:00,2024-05-01 12:00:00,2024-05-01 03:00:00]
[new Date('Sept 3 2024 10:00:00'), new Date('Thu, 2 January 2025 10:00:00.25 UTC-02:30'), new Date('01 Jun 99 01:02:03')];  // gives [2024-09-03 10:00:00,2025-01-02 12:30:00.025,1999-06-01 01:02:03]
new Date('may 1 2024 12:00:00');                               // raises 5510
new Date('Wed May 01 2024 12:00:00 GMT+0900 (GMT+09:00)');    // raises 5510
new Date('Wed 01 Xyz 2024 12:00:00');                          // raises 5510
new Date('May 1 2024');                                        // raises 5510
new Date('01 Jun 24 01:02:03');                                // raises 5505

// Numbers and fields.
[new Date(1500).getTime(), new Date(1500.9).getMilliseconds(), new Date(0), new Date(2024, 4, 1), new Date(99, 0, 1)];  // gives [1000.0,0,1970-01-01 00:00:00,2024-05-01 00:00:00,1999-01-01 00:00:00]
[new Date(2024, 0, 1, 25, 61, 61, 1500), new Date(2024, 0, 1, 0, 0, 0, 7).getMilliseconds()];  // gives [2024-01-02 02:02:02.500,7]
new Date(true);                                                // gives undefined
new Date(-1000);                                               // raises 5500
new Date(33000000000000);                                      // raises 5500
new Date(0).setTime(1e308 * 10 - 1e308 * 10);                 // raises 5500
new Date(24, 0, 1);                                            // raises 5505
new Date(2024, 0, 0);                                          // raises 5505
new Date(2024, -1);                                            // raises 5520
new Date(3001, 0);                                             // raises 5520
new Date(2024, '1');                                           // raises 5520
Date(2024, 0, 1, 0, 0, 0, 0, 0);                               // raises 5525
Date(2024, 4, 1);                                              // gives 2024-05-01 00:00:00
typeof new Date();                                             // gives object
var d = new Date(); var t = d.getTime(); [t > 1.7e12, d instanceof Date];  // gives [true,true]

// The statics.
[Date.UTC(2024, 0, 1), Date.UTC(2024), Date.parse('2024-01-01T00:00:01.5'), Date.now() % 1000];  // gives [1704067200000.0,1704067200000.0,1704067201005.0,0.0]
Date.parse(5);                                                 // raises 5530
Date.parse('1969-01-01 00:00:00');                             // raises 5505
Date.parse('3001-01-01 00:00:00');                             // raises 5500
Date.UTC();                                                    // raises 2090
Date.UTC(1, 2, 3, 4, 5, 6, 7, 8);                              // raises 2093
Date.now(1);                                                   // raises 2090
Date.later();                                                  // raises 2085

// Getters, and years beyond 2106 where the instant needs more than 32 bits.
var d = new Date(2024, 4, 5, 6, 7, 8, 9); [d.getFullYear(), d.getMonth(), d.getDate(), d.getDay(), d.getHours(), d.getMinutes(), d.getSeconds(), d.getMilliseconds()];  // gives [2024,4,5,0,6,7,8,9]
var d = new Date(2024, 4, 5, 6, 7, 8, 9); [d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), d.getUTCDay(), d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds(), d.getUTCMilliseconds(), d.getTimezoneOffset()];  // gives [2024,4,5,0,6,7,8,9,0]
var d = new Date(2999, 11, 31, 23, 59, 59); [d.getTime(), new Date(d.getTime()), d.toISOString()];  // gives [32503679999000.0,2999-12-31 23:59:59,"2999-12-31T23:59:59.000Z"]
var d = new Date(2200, 0, 1); d.setTime(d.getTime() + 86400000); [d, d.getDay(), Date.UTC(2200, 0, 2) == d.getTime()];  // gives [2200-01-02 00:00:00,4,true]
var d = new Date(2106, 1, 7, 6, 28, 15); var e = new Date(2106, 1, 7, 6, 28, 16); [d.getTime(), e.getTime(), e.toISOString(), new Date(e.getTime() + 1000)];  // gives [4294967295000.0,4294967296000.0,"2106-02-07T06:28:16.000Z",2106-02-07 06:28:17]
new Date(2024, 0, 1).getYear();                                // raises 5575
new Date(2024, 0, 1).getDate(1);                               // raises 5580
new Date(2024, 0, 1).setHours(1, 2, 3, 4, 5);                  // raises 5585
new Date(2024, 0, 1).setDate();                                // raises 5580

// Setters change the Date in place and give its new time.
var d = new Date(2024, 0, 31, 10, 20, 30); var t = d.setMonth(1); [d, t];  // gives [2024-03-02 10:20:30,1709374830000.0]
var d = new Date(2024, 0, 31, 10, 20, 30); d.setHours(25); d;   // gives 2024-02-01 01:20:30
var d = new Date(2024, 0, 31, 10, 20, 30, 5); d.setHours(1, 2, 3, 4); d;  // gives 2024-01-31 01:02:03.004
var d = new Date(2024, 0, 31); d.setFullYear(2025, 1, 29); d;  // gives 2025-03-01 00:00:00
var d = new Date(2024, 0, 31); d.setDate(15); d.setMinutes(90, 5); d.setSeconds(7, 8); d;  // gives 2024-01-15 01:30:07.008
var d = new Date(2024, 0, 31); var e = d; d.setDate(2); e;      // gives 2024-01-02 00:00:00
var d = new Date(2024, 0, 31, 1, 2, 3, 400); [d.setMilliseconds(5), d];  // gives [1706662923005.0,2024-01-31 01:02:03.005]
var d = new Date(2024, 0, 31); [d.setTime(1500), d, d.getMilliseconds()];  // gives [1000.0,1970-01-01 00:00:01,0]
var d = new Date(2024, 0, 31); d.setTime(2.5e12); d;           // gives 2049-03-22 04:26:40
var d = new Date(2024, 0, 31); d.setHours(10, 0, 0, 1000);     // raises 5550
var d = new Date(2024, 0, 31); d.setMilliseconds(-1);          // raises 5565
var d = new Date(2024, 0, 31); d.setFullYear(1969);            // raises 5505
var d = new Date(2024, 0, 31); d.setDate(0);                   // raises 5505
var d = new Date(2024, 0, 31); d.setMonth(-1);                 // raises 5505
var d = new Date(2024, 0, 31); d.setDate('1');                 // raises 5545
var d = new Date(2024, 0, 31); d.setFullYear(2024.0);          // raises 5535
var d = new Date(2024, 0, 31); d.setMonth(1, null);            // raises 5540
var d = new Date(2024, 0, 31); d.setMinutes('1');              // raises 5555
var d = new Date(2024, 0, 31); d.setSeconds(1, 1000);          // raises 5560
var d = new Date(2024, 0, 31); d.setTime('0');                 // raises 5570
var d = new Date(2024, 0, 31); d.setTime(-1000);               // raises 5500
var d = new Date(2024, 0, 31); d.setHours(-24 * 20000);        // raises 5500
var d = new Date(2024, 0, 31); try { d.setFullYear(1969); } catch (e) {} d;  // gives 2024-01-31 00:00:00
var d = new Date(2024, 0, 31); var m; try { d.setMinutes(1, 2, 3000); } catch (e) { m = e.message; } m;  // gives EVAL ERROR 5555 (case.js:2:57) : Dateのメソッド setMinutes 引数不正

// Text forms.
var d = new Date(2024, 4, 1, 9, 0, 0, 7); [d.toDateString(), d.toISOString(), d.toJSON(), d.toUTCString(), d.toTimeString()];  // gives ["Wed May 01 2024","2024-05-01T09:00:00.007Z","2024-05-01T09:00:00.007Z","Wed, 01 May 2024 09:00:00 GMT","09:00:00 GMT+0000"]
new Date(2024, 4, 5, 9, 0, 0).toString();                      // gives Sun May 05 2024 09:00:00 GMT+0000 (GMT+00:00)
[String(new Date(2024, 4, 1, 12, 30, 45)), `${new Date(2024, 4, 1, 12, 30, 45, 7)}`, [new Date(2024, 4, 1)]];  // gives ["2024-05-01 12:30:45","2024-05-01 12:30:45.007",[2024-05-01 00:00:00]]
