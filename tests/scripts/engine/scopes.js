// Truth and the logical operators.
[1 && 'a', 0 || 'b', 1 ? 'c' : 'd'];              // gives [true,true,"c"]

// let, var and blocks.
function lets() { var r = []; { let x = 1; { let x = 2; r[r.length] = x; } r[r.length] = x; } return r; }
lets();                                           // gives [2,1]
function vars() { var x = 5; var x; return x; }
vars();                                           // gives undefined
function loopLets() { var n = 0; for (var i = 0; i < 100000; i++) { let y = i; if (y < 0) break; n++; continue; } return n; }
loopLets();                                       // gives 100000

// Loops.
var r = []; for (var c of 'aé') r[r.length] = c; r.length;  // gives 3
var r = []; for (var i in [7, 8]) r[r.length] = i; r;   // gives [0,1]
var r = []; for (var k in {p: 1, q: 2}) r[r.length] = k; r;  // gives ["p","q"]
var k = 9; for (var k in {}) k = 1; k;            // gives 9
var r = 0; for (let v of [1, 2]) { v = v * 2; r += v; } r;  // gives 6
for (const v of [1, 2]) { v = 3; }                // raises 2320
var n = 0; do { n++; } while (n < 3); n;          // gives 3
var n = 0; while (true) { if (++n > 4) break; } n;  // gives 5

// break leaves a call into the caller's loop.
function stop() { break; }
var n = 0; for (var i = 0; i < 10; i++) { n = i; stop(); } n;  // gives 0

// try, throw and finally.
function thrower() { throw 'x'; }
var got; try { thrower(); } catch (e) { got = e; } got;  // gives x
var u = 1; try { throw undefined; } catch (e) { u = e; } u;  // gives undefined
var l = []; try { try { throw 1; } finally { l[l.length] = 'f'; } } catch (e) { l[l.length] = e; } l;  // gives ["f",1]
var l = []; function twice() { try { try { return 1; } finally { l[l.length] = 1; } } finally { l[l.length] = 2; } }
twice(); l;                                       // gives [1,2]
function caught() { try { thrower(); } catch (e) { } var s = 0; for (var x of [1, 2]) s += x; return s; }
caught();                                         // gives 3
function inner() { try { return 1; } catch (e) { } }
function pending() { try { throw 'p'; } finally { inner(); } }
pending();                                        // throws p
function local() { var l = [1, 2]; try { return l; } finally { l = 0; } }
local();                                          // gives [1,2]
var e = Error('m', 12); [e.name, e.message];      // gives ["12","m"]
Error(12);                                        // raises 2360
function indexing() { try { [][1]; } catch (e) { return e.message; } }
indexing();                                          // gives EVAL ERROR 2032 (shared.js:20:31) : インデックス不正

// A let in the header of a for belongs to that loop alone.
function forLets() { let x = 1; var n = 0; for (let x = 0; x < 2; x++) n++; for (let x = 5; x < 6; x++) n += x; return [n, x]; }
forLets();                                        // gives [7,1]

// switch.
function sw(x) { switch (x) { case 1: return 'a'; case 2: var b = 1; case 3: return 'c'; } return 'none'; }
[sw(1), sw(2), sw(3), sw(4), sw('1')];            // gives ["a","c","c","none","none"]
var l = []; for (var i = 0; i < 2; i++) { switch (i) { case 0: try { break; } finally { l[l.length] = 'f'; } } l[l.length] = i; } l;  // gives ["f",0,1]

// Recursion.
function deep(n) { if (n == 0) return 0; return deep(n - 1) + 1; }
deep(5000);                                       // gives 5000
function runaway(n) { return runaway(n + 1); }
function overflow(f) { try { f(); } catch (e) { return e.name; } }
overflow(function () { runaway(0); });           // gives 1400
overflow(function () { var a = [1]; a[1] = a; String(a); });  // gives 1400
