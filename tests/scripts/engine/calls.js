function two(a, b) { return [a, b]; }
function defaults(a, b = 2) { return [a, b]; }
[two(1), two(1, 2, 3), defaults(1), defaults(1, 5)];  // gives [[1,undefined],[1,2],[1,2],[1,5]]
function chained(a, b = a) { return b; }
chained(4);                                       // gives 4
nothing();                                        // raises 2155
[typeof NaN, typeof null];                        // gives ["symbol","object"]
function P() { this.x = 1; }
var p = new P(); [typeof p, p.x, p instanceof P]; // gives ["P",1,true]
function Five() { return 5; }
new Five();                                       // gives 5
new Hash();                                       // raises 2370
var Hash = function (n) { return [n]; }; [Hash(1), new Hash(2), String(3), new String(4), Number('5'), new Number('6'), Integer('7'), new Integer('8'), typeof Date(0), typeof new Date(0)];  // gives [[1],[2],"3","4",5,6,7,8,"object","object"]
console.warn(1);                                  // raises 2140
(5).toString();                                   // gives 5
var un; un.toString();                            // gives undefined
// An error names a place in the code that raised it: a call its own, whatever its receiver, callee
// and arguments entered before; a group or a block its bracket (so an empty comparator its brace).
function placeOf(f) { try { f(); } catch (e) { return e.message.slice(e.message.indexOf('(') + 1, e.message.indexOf(')')); } }
function half() { var h = 2.5; return h; }
[placeOf(function () { (2.5).toFixed(1); }), placeOf(function () { (1)(); }), placeOf(function () { (2.5) + true; })];  // gives ["case.js:2:44","case.js:2:78","case.js:2:108"]
[placeOf(function () { half().toFixed(1); }), placeOf(function () { [half()][0].toFixed(1); }), placeOf(function () { ' a'.trim().nope(half()); }), placeOf(function () { `a`.nope(); })];  // gives ["case.js:2:45","case.js:2:95","case.js:2:142","case.js:2:186"]
[placeOf(function () { ({a: 1}).nope(); }), placeOf(function () { half()(); }), placeOf(function () { [2, 1].sort(function (a, b) {}); }), placeOf(function () { `${(1).nope()}`; })];  // gives ["case.js:2:44","case.js:2:80","case.js:2:138","case.js:2:8"]
var h = {get: function (k) { return 'mine'; }}; h.get('x');  // gives mine
function fn() {} fn.anything();                   // gives undefined
new Array(3);                                     // gives [3]
var a = [[1]]; var b = Array(a); b[0][0][0] = 2; a[0][0];  // gives 1
Number('-12');                                    // gives -12
[Number('1.5'), Number('0x1F'), Number('')];      // gives [1.5,31,0]
Number('12px');                                   // raises 2335
[decodeURIComponent('%41%2F'), decodeURI('%41%2F'), decodeURIComponent('%00'), decodeURI('a%4')];  // gives ["A/","A%2F","%00","a%4"]
decodeURI('%G1');                                 // raises 1510
[encodeURIComponent('a/b c'), encodeURI('a/b c'), encodeURI('é')];  // gives ["a%2Fb%20c","a/b%20c","%C3%A9"]
eval('1 + 2');                                    // gives 3
eval('var made = 7'); made;                       // gives 7
var order = '';
function obj() { order += 'o'; return 5; }
function arg() { order += 'a'; return 1; }
function ordered() { obj().toString(arg()); return order; }
ordered();                                        // gives ao
function third() { order = 'evaluated'; }
function takesTwo(a, b) { return order; }
order = ''; takesTwo(1, 2, third());              // gives
var early = 'global';
function seesGlobal(early = 'x', later = early) { return later; }
seesGlobal(undefined);                            // gives x
var l = [1, 2]; l.sort;                           // raises 2035
var t255 = '1;                                                                                                                                                                                                                                                             ';
t255.length;                                      // gives 255
eval(t255);                                       // gives 1
eval(t255 + ' ');                                 // raises 2357
eval('');                                         // gives
eval(5);                                          // raises 2350
eval('1;' + String.fromCharCode(0) + 'made = 8');  // raises 1015
[Exception('m'), Error('m', 'E1')];               // gives [:m,E1:m]
function Other() { this.a = 1; return {b: 2}; }
var o = new Other(); [typeof o, o];               // gives ["Other",{'b':2}]
new (1 + 1)();                                    // raises 1015
var notFn = 1; new notFn();                       // raises 2370
