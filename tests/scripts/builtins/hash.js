// Entries keep the order in which their keys first came.
var h = {}; h.set('b', 1); h.set('a', 2); h.set('b', 3); [h.keys(), h.get('b'), h.toString()];  // gives [["b","a"],3,"{b:3,a:2}"]
var h = {a: 1, b: 'x', c: {d: 'y'}}; h.toString();               // gives {a:1,b:"x",c:{'d':"y"}}
var h = {a: 1, b: 2, c: 3}; [h.delete('b'), h.delete('zz'), h.keys()];  // gives [true,false,["a","c"]]
var h = {a: 1, b: 2}; h.delete('a'); h.set('a', 5); h.keys();   // gives ["b","a"]
var h = {a: 1}; [h.has('a'), h.has('b'), h.get('b'), h.clear(), h.toString(), h.keys()];  // gives [true,false,undefined,undefined,"{}",[]]
var h = {}; h.set(true, 1); [h.get('true'), h.has(true), h.keys()];  // gives [1,true,["true"]]
var h = {}; h.set('x', [1]).push(2); h.get('x');                // gives [1,2]
var h = {}; for (var i = 0; i < 1000; i++) h.set('k' + i, i); var s = 0; for (var i = 0; i < 1000; i++) s += h.get('k' + i); [h.keys().length, s, h.keys()[999]];  // gives [1000,499500,"k999"]
var h = {}; h.set(1, 'x');                                      // raises 2425
var h = {}; h.get([1]);                                         // raises 2425
var h = {}; h.frob();                                           // raises 2347
var h = {}; h.gc();                                             // raises 2347
var h = {}; h.get();                                            // raises 2450
var h = {}; h.get('a', 'b');                                    // raises 2450
var h = {}; h.forEach();                                        // raises 2450
var h = {}; h.forEach(1, 2, 3);                                 // raises 2455
var h = {a: 1}; Object.keys(h);                                 // gives ["a"]

// A Hash that holds a function under a method's name calls it with this bound to the Hash.
var h = {n: 5, get: function (k) { return k + this.n; }}; h.get(1);  // gives 6
var h = {get: 7}; h.set('x', 1); h.get('x');                    // gives 1

// forEach hands each callback the value, the key and the Hash.
var out = [], holder;
function collect(v, k, hash) { out.push(k + '=' + v + '/' + hash.keys().length); }
out = []; var h = {a: 1, b: 2}; h.forEach(collect); out;    // gives ["a=1/2","b=2/2"]
function with_this(v, k, hash) { out.push(this.tag + k); }
out = []; var h = {a: 1}; h.forEach(with_this, {tag: 'T'}); out;  // gives ["Ta"]
function two(v, k) { }
function defaulted(v, k, hash = 1) { }
var h = {a: 1}; h.forEach(two);                                 // raises 2430
var h = {a: 1}; h.forEach(defaulted);                           // raises 2445
var h = {a: 1}; h.forEach(5);                                   // raises 2430

// The callback may change the Hash it walks.
function grow(v, k, hash) { out.push(k); if (hash.keys().length < 5) hash.set(k + 'x', 0); }
out = []; var h = {a: 1}; h.forEach(grow); out;             // gives ["a","ax","axx","axxx","axxxx"]
function wipe(v, k, hash) { out.push(k); hash.clear(); }
out = []; var h = {a: 1, b: 2}; h.forEach(wipe); [out, h.toString()];  // gives [["a"],"{}"]
function drop_next(v, k, hash) { out.push(k); hash.delete('b'); }
out = []; var h = {a: 1, b: 2, c: 3}; h.forEach(drop_next); out;  // gives ["a","c"]
function drop_self(v, k, hash) { out.push(v.n); holder = null; }
out = []; holder = {a: {n: 1}, b: {n: 2}}; holder.forEach(drop_self); out;  // gives [1,2]

// A Hash holds at most 65535 entries.
var h = {}; for (var i = 0; i < 65535; i++) h.set('e' + i, i); [h.keys().length, h.get('e65534')];  // gives [65535,65534]
var h = {}; for (var i = 0; i < 65535; i++) h.set('e' + i, i); h.set('e0', 'again'); h.set('one more', 1);  // raises 1435

// A stored method may drop its Hash, or take itself out of it, while it runs.
holder = {n: 3, f: function () { holder = null; return this.n; }}; holder.f();  // gives 3
holder = {n: 4, f: function () { this.delete('f'); this.clear(); return this.n; }}; [holder.f(), holder.toString()];  // gives [undefined,"{}"]
