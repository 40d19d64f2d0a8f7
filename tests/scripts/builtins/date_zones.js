// Dates in zones east and west of UTC, with and without daylight saving. The fields of a Date
// follow the zone's rules at that date; its UTC fields and offset are those at its own instant.
function fields(d) { return [d.getHours(), d.getUTCHours(), d.getUTCDate(), d.getTimezoneOffset(), d.toISOString()]; }
function utc_minus_local(y, m, d) { return (Date.UTC(y, m, d) - new Date(y, m, d).getTime()) / 60000; }
function outcome(f) { try { return f(); } catch (e) { return Integer(e.message.substr(11, 4)); } }

// The last Date is 3000-12-31 23:59:59.999 UTC, whatever the zone: each zone below gives the same.
function upper_end() {
  return [Date.UTC(3000, 11, 31, 15, 0, 0), Date.UTC(3000, 11, 31, 23, 59, 59, 999), new Date(32535215999999.0).toISOString(),
    outcome(function () { return Date.UTC(3000, 11, 31, 24); }),
    outcome(function () { return new Date(32535216000000.0); }),
    outcome(function () { return Date.parse('Jan 1 3001 00:00:00 GMT'); }),
    outcome(function () { return new Date(0).setTime(32535216000000.0); }),
    outcome(function () { return new Date(32535215999000.0).setSeconds(60); })];
}

// The first Date, whose local year is 1969 west of UTC: every setter that keeps its instant gives
// it, the second before is refused, and the refused setter changes nothing.
var first;
function lower_end() {
  first = new Date(0);
  return [first.setHours(first.getHours()), first.setMinutes(first.getMinutes(), 0), first.setSeconds(0, 0),
    first.setDate(first.getDate()), first.setMonth(first.getMonth()), first.setFullYear(first.getFullYear()),
    first.setMilliseconds(0), outcome(function () { return first.setSeconds(-1, 5); }), first.getTime()];
}

// env TZ=Asia/Tokyo
fields(new Date(2024, 4, 1, 8, 0, 0));                         // gives [8,23,30,-540,"2024-04-30T23:00:00.000Z"]
fields(new Date(2024, 0, 1, 12, 0, 0));                        // gives [12,3,1,-540,"2024-01-01T03:00:00.000Z"]
var d = new Date(2024, 4, 1, 9, 0, 0, 7); [d.toISOString(), d.toUTCString(), d.toDateString(), d.toTimeString()];  // gives ["2024-05-01T00:00:00.007Z","Wed, 01 May 2024 00:00:00 GMT","Wed May 01 2024","09:00:00 GMT+0900"]
new Date(2024, 4, 1, 9, 0, 0).toString();                      // gives Wed May 01 2024 09:00:00 GMT+0900 (GMT+09:00)
[utc_minus_local(2024, 0, 1), utc_minus_local(2024, 6, 1)];    // gives [540.0,540.0]
[new Date('Wed, 01 May 2024 03:30:45 GMT'), new Date('Wed May 01 2024 12:00:00 GMT+0900'), new Date('May 1 2024 12:00:00 +0100')];  // gives [2024-05-01 12:30:45,2024-05-01 12:00:00,2024-05-01 20:00:00]
[new Date(0), new Date(1970, 0, 1, 9, 0, 0).getTime()];        // gives [1970-01-01 09:00:00,0.0]
new Date(1970, 0, 1, 8, 59, 59);                               // raises 5500
new Date(2999, 11, 31, 23, 59, 59).toISOString();              // gives 2999-12-31T14:59:59.000Z
upper_end();                                                   // gives [32535183600000.0,32535215999999.0,"3000-12-31T23:59:59.000Z",5500,5500,5500,5500,5500]
lower_end();                                                   // gives [0.0,0.0,0.0,0.0,0.0,0.0,0.0,5500,0.0]
var d = new Date(3000, 11, 31, 23, 0, 0); d.setHours(32); [d, d.getFullYear(), d.toISOString(), outcome(function () { return new Date(3000, 11, 31, 23, 0, 0).setHours(33); })];  // gives [3001-01-01 08:00:00,3001,"3000-12-31T23:00:00.000Z",5500]

// env TZ=Asia/Kolkata
fields(new Date(2024, 4, 1, 3, 0, 0));                         // gives [3,21,30,-330,"2024-04-30T21:30:00.000Z"]
var d = new Date(2024, 4, 1, 3, 0, 0); [d.toString(), d.toTimeString(), d.getUTCMinutes()];  // gives ["Wed May 01 2024 03:00:00 GMT+0530 (GMT+05:30)","03:00:00 GMT+0530",30]
[utc_minus_local(2024, 0, 1), Date.parse('Wed, 01 May 2024 00:00:00 GMT') - Date.parse('2024-05-01 00:00:00')];  // gives [330.0,19800000.0]
lower_end();                                                   // gives [0.0,0.0,0.0,0.0,0.0,0.0,0.0,5500,0.0]
upper_end();                                                   // gives [32535183600000.0,32535215999999.0,"3000-12-31T23:59:59.000Z",5500,5500,5500,5500,5500]

// env TZ=America/New_York
fields(new Date(2024, 6, 1, 12, 0, 0));                        // gives [12,16,1,240,"2024-07-01T16:00:00.000Z"]
fields(new Date(2024, 0, 1, 12, 0, 0));                        // gives [12,17,1,300,"2024-01-01T17:00:00.000Z"]
fields(new Date(2024, 6, 1, 22, 0, 0));                        // gives [22,2,2,240,"2024-07-02T02:00:00.000Z"]
[utc_minus_local(2024, 0, 1), utc_minus_local(2024, 6, 1)];    // gives [-300.0,-240.0]
var d = new Date(2024, 6, 1, 12, 0, 0); [d.toString(), d.toTimeString(), d.toUTCString()];  // gives ["Mon Jul 01 2024 12:00:00 GMT-0400 (GMT-04:00)","12:00:00 GMT-0400","Mon, 01 Jul 2024 16:00:00 GMT"]
new Date(2024, 0, 1).toString();                               // gives Mon Jan 01 2024 00:00:00 GMT-0500 (GMT-05:00)
[new Date('2024-07-01T12:00:00'), new Date('Mon, 01 Jul 2024 16:00:00 GMT'), new Date('Jan 1 2024 17:00:00 UTC'), new Date('1 Jul 2024 18:00:00 +02:00')];  // gives [2024-07-01 12:00:00,2024-07-01 12:00:00,2024-01-01 12:00:00,2024-07-01 12:00:00]

// Crossing into and out of daylight saving moves the offset, not the fields.
var d = new Date(2024, 2, 9, 12, 0, 0); d.setDate(11); [d, d.getUTCHours(), d.getTimezoneOffset()];  // gives [2024-03-11 12:00:00,16,240]
var d = new Date(2024, 10, 2, 12, 0, 0); var t = d.getTime(); d.setTime(t + 2 * 86400000); [d, d.getUTCHours()];  // gives [2024-11-04 11:00:00,16]
var d = new Date(2024, 2, 10, 1, 30, 0); d.setHours(d.getHours() + 1); [d, d.getUTCHours()];  // gives [2024-03-10 03:30:00,7]
// Every field that runs over carries on the local clock before the zone's offset applies; a time
// shown twice is the earlier instant, and every setter, setMilliseconds too, reads it so.
[new Date(2024, 10, 3, 0, 120, 0), new Date(2024, 10, 3, 0, 0, 7200), new Date(2024, 10, 3, 0, 0, 0, 7200000), new Date(2024, 10, 3, 1, 30).toISOString()];  // gives [2024-11-03 02:00:00,2024-11-03 02:00:00,2024-11-03 02:00:00,"2024-11-03T05:30:00.000Z"]
var d = new Date(2024, 10, 2, 12, 0, 0); var e = new Date(d.getTime()); var f = new Date(d.getTime()); d.setSeconds(172800); e.setMinutes(0, 172800); f.setHours(0, 720, 172800); [d, e, f, d.getUTCHours()];  // gives [2024-11-04 12:00:00,2024-11-04 12:00:00,2024-11-04 12:00:00,17]
var d = new Date(2024, 2, 11, 12, 0, 0); d.setHours(12, 0, -172800); [d, new Date(2024, 2, 9, 0, 0, 0, 95400000), new Date(2024, 2, 10, 0, 0, 9000), d.getUTCHours()];  // gives [2024-03-09 12:00:00,2024-03-10 03:30:00,2024-03-10 03:30:00,17]
[new Date(2024, 10, 3, 1, 30).getTimezoneOffset(), new Date(2024, 11, 1).getTimezoneOffset(), new Date(2024, 10, 3, 1, 30).getTimezoneOffset()];  // gives [240,300,240]
var d = new Date(1730615400000.0); var t = d.getTimezoneOffset(); d.setMilliseconds(5); [t, d.getTimezoneOffset(), d.toISOString()];  // gives [300,240,"2024-11-03T05:30:00.005Z"]
[new Date(0), new Date(0).getTimezoneOffset(), new Date(3000, 11, 31, 18, 59, 59).toISOString(), outcome(function () { return new Date(3000, 11, 31, 19, 0, 0); })];  // gives [1969-12-31 19:00:00,300,"3000-12-31T23:59:59.000Z",5500]
lower_end();                                                   // gives [0.0,0.0,0.0,0.0,0.0,0.0,0.0,5505,0.0]
first = new Date(0); first.setHours(20); [first, first.toISOString(), outcome(function () { return first.setDate(30); }), first];  // gives [1969-12-31 20:00:00,"1970-01-01T01:00:00.000Z",5505,1969-12-31 20:00:00]
upper_end();                                                   // gives [32535183600000.0,32535215999999.0,"3000-12-31T23:59:59.000Z",5500,5500,5500,5500,5500]
