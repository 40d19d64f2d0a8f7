// Addition and joining.
1 + 2;                           // gives 3
2147483647 + 1;                  // gives -2147483648
1 + 2.5;                         // gives 3.5
0.1 + 0.2;                       // gives 0.3
1 + 2 + 'a' + 1 + 2.0 + true;    // gives 3a12.0true
undefined + null;                // gives undefinednull
1 + true;                        // raises 2240
null + 1;                        // raises 2240
'a' + [1];                       // raises 2240
var s = 'a'; var t = s + 'b' + 'c'; s + t;  // gives aabc
var s = 'abcdefghij'; s += s; s += s; s += s; [s.length, s.slice(70)];  // gives [80,"abcdefghij"]
var h = {t: 'abcdefghij'}; h.t += h.t; h.t += h.t; h.t += h.t; h.t.length;  // gives 80

// The other arithmetic works on doubles and truncates at the end of a chain.
[7 / 2, -7 / 2, 7 / 2.0, -7 % 3, 7 % -3, 7.5 % 2];  // gives [3,-3,3.5,2,-2,1.5]
[7 / 2 * 2, 7 / 2 / 0.5, 100000 * 100000, 1 % 0];   // gives [6,7.0,-2147483648,-2147483648]
[-2147483648 / -1, -2147483648 % -1, -2147483648 - 1];  // gives [-2147483648,0,-2147483648]
[46340 * 46340, 46341 * 46341, -46341 * 46341, -7 % -3, 7 % 3, -7 / -2, 5 % -1];  // gives [2147395600,-2147483648,-2147483648,-1,1,3,0]
['10' - 4, '10.0' - 4, '1e3' * 1, '' - 1];          // gives [6,6.0,1000,-1]
[2 ** 3 ** 2, 2 ** -1, 2.0 ** -1];                  // gives [512,0,0.5]
1.0 % 0;                         // gives nan
1 / 0;                           // raises 2330
1.5 / 0.0;                       // raises 2330
'x' - 1;                         // raises 2305
null * 1;                        // raises 2310

// Bits.
[1 | 2 | 4, 6 & 3, 6 ^ 3, ~-1, 0xFFFFFFFF & 255];   // gives [7,2,5,0,255]
[-8 >> 1, -8 >>> 1, 1 << 33, 1 >>> 32, 4 >>> 33, -1 >>> 0];  // gives [-4,2147483644,2,0,2,-1]
1.5 & 1;                         // raises 2257
1 | '1';                         // raises 2260
1.0 << 1;                        // raises 2265
1 << 1.0;                        // raises 2270
1 << -1;                         // raises 2275
~'1';                            // raises 2280

// Comparisons.
['' == 0, '1.0' == 1, '1a' == 1, '1a' != 1, 'b' > 'a', 'B' < 'a'];  // gives [true,true,false,true,true,true]
['10' < '9', '10' < 9, 'é' > 'z', 1 == 1.0, 2.5 >= 2];  // gives [true,false,true,true,true]
[null == undefined, null == null, NaN == NaN, [1] == [1], true == 1];  // gives [false,true,true,false,false]
var a = [1]; [a <= a, a < a, a != a];               // gives [true,true,false]
[1 === 1.0, 'a' + 'b' === 'ab', 0.0 === -0.0, '1' !== 1];  // gives [false,true,true,true]
var n = 1.0 % 0; [n === n, n == n, n < 1];          // gives [false,false,false]

// Truth.
[!0, !'', ![], !{}, !NaN, !0.0, !null];             // gives [true,true,true,true,true,true,true]
[!1, !'0', ![0], !{a: 0}, !(1.0 % 0), !Error('')];  // gives [false,false,false,false,false,false]
[1 && 'a', 0 || 'a', 0 || '', 1 ? 'a' : 'b'];       // gives [true,true,false,"a"]
var n = 0; 0 && n++; 1 || n++; n;                   // gives 0
(1, 2, 3);                       // gives 3

// Precedence.
[1 + 2 * 3, 10 - 2 - 3, 10 - 2 + 3, 1 << 1 + 1, 1 < 2 == 2 < 3, 1 | 2 ^ 3 & 1];  // gives [7,5,11,4,true,3]
[0 ? 1 : 0 ? 2 : 3, 1 ? 0 ? 1 : 2 : 3, !typeof 1, 1 - -1];  // gives [3,2,false,2]
var x = 1, y = 1; [x++ + ++y, x--, --y, x, y];      // gives [3,2,1,1,1]

// typeof and instanceof.
function Point() { this.x = 1; }
[typeof nothing, typeof true, typeof null, typeof NaN, typeof 1.5];  // gives ["undefined","boolean","object","symbol","number"]
[typeof '', typeof {}, typeof [], typeof Point, typeof new Point()];  // gives ["string","object","object","function","Point"]
[5 instanceof Number, 5 instanceof Integer, null instanceof Object, [] instanceof Array];  // gives [true,false,true,true]
[new Point instanceof Point, new Point instanceof Hash, {} instanceof Point, Point instanceof Function];  // gives [true,true,false,true]

// A text built onto the String that its target holds grows where it stands when nobody else holds
// that String, and otherwise gives what a new String would.
function wrap(x) { return '<' + x + '>'; }
function note(x) { L += x; return x; }
function swap() { G = 'z'; return 'f'; }
var s = 'a' + 'b'; for (var i = 0; i < 3; i++) { s = s + '<' + i; s = `${s}>${i}`; s = s.concat('.', i); } s;  // gives ab<0>0.0<1>1.1<2>2.2
g = 'a' + 'b'; for (var i = 0; i < 3; i++) { g = g + i; g = `${g}-`; g = g.concat('.'); } g;  // gives ab0-.1-.2-.
var h = {t: 'a' + 'b'}; h.t = h.t + 1; h.t = `${h.t}2`; h.t = h.t.concat(3); h.t;  // gives ab123
var a = ['a' + 'b']; a[0] = a[0] + 1; a[0] = `${a[0]}2`; a[0] = a[0].concat(3); a;  // gives ["ab123"]
var s = 'x' + ''; s = s + 1 + -2.5 + 2.0 + (0.1 + 0.2) + undefined + null + true + NaN; s;  // gives x1-2.52.00.3undefinednulltrueNaN
var s = 'x' + ''; var o = {k: 'v'}; s = `${s}${1}${2.0}${undefined}${[1, 'a', [2.5]]}${o}${[]}`; s;  // gives x12.0undefined[1,a,[2.5]]{'k':"v"}[]
var s = 'x' + ''; s = s.concat(1, 2.0, null, [1, 'a'], {k: 'v', n: [1]}, ['b']); s;  // gives x12.0null[1,a]{'k':"v",'n':[1]}[b]
var s = 'x' + ''; s = s.concat(new Date(0) < 1, /a+/g, Error('m', 7)); s;  // gives xfalse/a+/g7:m
var s = 'ab' + ''; s = s + s + s; s;  // gives ababab
var s = 'ab' + ''; s = `${s}${s}-${s}`; s;  // gives abab-ab
var s = 'ab' + ''; s = s.concat(s, [s]); s;  // gives abab[ab]
G = 'a' + ''; seen = []; function look() { seen[seen.length] = G; return 'b'; } G = G + look() + look(); G = `${G}${look()}`; G = G.concat(look()); [G, seen];  // gives ["abbbb",["a","a","abb","abbb"]]
G = 'a' + ''; G = G + swap() + G; var r = [G]; G = 'a' + ''; G = `${G}${swap()}${G}`; r[1] = G; G = 'a' + ''; G = G.concat(swap(), G); r[2] = G; r;  // gives ["afz","afz","zfz"]
G = 'a' + ''; function grow() { G += 'y'; return 'f'; } G = G + grow() + G; G = `${G}${grow()}${G}`; G;  // gives afayfafayy
G = 'a' + ''; function keep() { kept = [G]; return 'f'; } G = G + keep(); var k = kept; G = `${G}${keep()}`; G = G.concat(keep()); [G, k, kept];  // gives ["afff",["a"],["aff"]]
var s = 'a' + 'b'; var t = s; s = s + 'x'; var u = s; s = `${s}y`; var v = s; s = s.concat('z'); [s, t, u, v];  // gives ["abxyz","ab","abx","abxy"]
var s = 'a' + 'b'; var a = [s]; var h = {k: s}; s = s + 1; s = `${s}2`; s = s.concat(3); [s, a[0], h.k];  // gives ["ab123","ab","ab"]
var p = {b: {h: 'a' + ''}}; var M = [['m' + '']]; var A = ['c' + '']; var j = 1; var k = p.b.h; for (var i = 0; i < 2; i++) { p.b.h = p.b.h + i; M[0][0] = `${M[0][0]}${i}`; A[j - 1] = A[j - 1].concat(i); } [p.b.h, M, A, k];  // gives ["a01",[["m01"]],["c01"],"a"]
var s = 'a' + 'b'; var a = [s, s]; s = null; a[0] = a[0] + 'x'; a[1] = `${a[1]}y`; a;  // gives ["abx","aby"]
var s = 'a' + 'b'; var t = 'x' + s; var u = s + 'x'; s = 'y' + s; s = `-${s}`; [s, t, u];  // gives ["-yab","xab","abx"]
var s = 'a' + 'b'; var t = (s = s + 'x') + (s = s + 'y'); [s, t];  // gives ["abxy","abxabxy"]
var s = 'a' + ''; var t = s; s = (s + 'x'); s = t.length ? `${s}y` : s + 'n'; s = (0, s.concat('z')); [s, t, (s = s + '!') + s];  // gives ["axyz","a","axyz!axyz!"]
var s = 1; s = s + 1 + 2; var t = '1' + ''; t = t + 1 + 2; var u = 1.5; u = u + 2 + 'x' + 3; [s, t, u];  // gives [4,"112","3.5x3"]
var s = 'a' + ''; s = s + 'b' + [1];  // raises 2240
L = ''; var s = 'a' + ''; try { s = s + note(1) + {} + note(2); } catch (e) {} [s, L];  // gives ["a","1"]
L = ''; var s = 'a' + ''; try { s = `${s}${note(1)}${nosuch(0)}${note(2)}`; } catch (e) {} [s, L];  // gives ["a","1"]
var s = 'a' + ''; s = s.concat();  // raises 2825
L = ''; var s = 'a' + ''; try { s = s.concat(note(1), [wrap], note(2)); } catch (e) { L += e.name; } [s, L];  // gives ["a","122520"]
const c = 'a' + ''; c = c + 'b';  // raises 2320
const c = 'a' + ''; c = c.concat('b');  // raises 2320
var s = '$' + '{'; s = s + '1}'; s = `${s}${s}`; s = s.concat('\${2}'); [s, `${s}`];  // gives ["${1}${1}${2}","${1}${1}${2}"]
var s = 'a' + ''; eval('t = 1'); var u = s + 'z'; try { eval('t = nosuch()'); } catch (e) {} var v = `${s}w`; var x = `${t = 2}`; s = s.concat('k'); [s, u, v];  // gives ["ak","az","aw"]
var s = 'x'.repeat(1073741824); s = s + s;  // raises 1400
var s = 'x'.repeat(1073741824); s = `${s}${s}`;  // raises 1400
var s = 'x'.repeat(1073741824); s = s.concat('', [s]);  // raises 1400
