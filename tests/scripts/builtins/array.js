// Building, searching and joining.
[1, 2].concat([3], [4, 5]);                                    // gives [1,2,3,4,5]
var k = ['a']; k[3] = 'b'; k['x'] = 'c'; [0].concat(k);        // gives [0,"a","b","c"]
[1].concat(5);                                                 // raises 2505
[1].concat();                                                  // raises 2575
[7, 8].at(0);                                                  // raises 2505
[7, 8].flat();                                                 // raises 2570
['a', 'b'].keys();                                             // gives [0,1]
[1, 2, 3].reverse();                                           // gives [3,2,1]
var a = [1, 2]; a.reverse(); a;                                // gives [2,1]
[[1, 2.0, 'b', 2].indexOf(2), [1, 2.0].indexOf(2.0), [1, 2].indexOf(2, -1), [1, 2, 3].indexOf(1, 99)];  // gives [1,1,1,-1]
[['a', 'b'].indexOf('b'), ['a'].indexOf('A'), [parseFloat('nan')].indexOf(parseFloat('nan'))];  // gives [1,-1,-1]
[1].indexOf(true);                                             // raises 2510
[1].indexOf(NaN);                                              // raises 2510
[1].indexOf(1, '0');                                           // raises 2500
[1].lastIndexOf([1]);                                          // raises 2515
[[1, 2, 1].lastIndexOf(1), [1, 2, 1].lastIndexOf(1, 1), [1, 2, 3].lastIndexOf(1, -100), [1, 2, 3].lastIndexOf(2, -100)];  // gives [2,0,0,-1]
[[1, 'a', [2, 'b']].join(), [1, 2].join(' - '), [].join(), ['あ', 'い'].join('・')];  // gives ["1,a,[2,b]","1 - 2","","あ・い"]
[1].join(1);                                                   // raises 2525
[1, 2].join(',', 1);                                           // raises 2580
[[1, 'a'].toString(), [].toString()];                          // gives ["[1,a]","[]"]

// Adding and removing.
var a = [1, 2, 3]; [a.pop(), a.shift(), a];                    // gives [3,1,[2]]
[[].pop(), [].shift()];                                        // gives [undefined,undefined]
function last() { return [[5, 6]].pop(); }
last();                                                        // gives [5,6]
var a = [3]; [a.push(4, 5), a.unshift(1, 2), a];               // gives [3,5,[1,2,3,4,5]]
var a = []; for (var i = 0; i < 100; i++) a.unshift(i); [a.length, a[0], a[99]];  // gives [100,99,0]
var a = ['a', 'b', 'c']; [a.splice(1), a];                     // gives [["b","c"],["a"]]
var a = ['a', 'b', 'c']; [a.splice(1, 1, 'x'), a];             // gives [undefined,["a","x","c"]]
var a = [1, 2, 3, 4]; a.splice(-3, 2, 'x', 'y', 'z'); a;       // gives [1,"x","y","z",4]
var a = [1, 2]; a.splice(0, 99); a;                            // gives []
var a = [1, 2]; a.splice(1, -5, 'x'); a;                       // gives [1,"x",2]
var a = [1, 2]; [a.splice(5), a];                              // gives [[],[1,2]]
[1].splice(0, 0);                                              // raises 2535
[1].splice(0, '1');                                            // raises 2530
[1].splice('0');                                               // raises 2500

// Copies of part of an Array: nested containers are copied one level deep.
[[1, 2, 3].slice(1), [1, 2, 3].slice(-2, -1), [1, 2, 3].slice(2, 1), [1, 2, 3].slice()];  // gives [[2,3],[2],[],[1,2,3]]
var h = {a: 1}; var b = [h].slice(); b[0].z = 2; [h, b];       // gives [{'a':1},[{'a':1,'z':2}]]
[1].slice(0.5);                                                // raises 2500
var a = [1, 2, 3, 4, 5]; a.copyWithin(0, 3); a;                // gives [4,5,3,4,5]
var a = [1, 2, 3, 4, 5]; a.copyWithin(2, 0); a;                // gives [1,2,1,2,3]
var a = [1, 2, 3]; a.copyWithin(-1, 0, 1); a;                  // gives [1,2,1]
var a = [1, 2, 3]; a.fill(0, 1); a;                            // gives [1,0,0]
var a = [1, 2, 3]; a.fill('x', -1, 99); a;                     // gives [1,2,"x"]
[[1, 2].includes(2.0), [1, 2].includes(1, 1), [].includes(1), [1].includes(true), ['a'].includes('a')];  // gives [true,false,false,false,true]

// sort: by text by default, stable with a comparator.
[10, 9, 1].sort();                                             // gives [1,10,9]
['b', 'a', 'B', 'ab'].sort();                                  // gives ["B","a","ab","b"]
[3, 1, 2].sort(function (a, b) { return a - b; });             // gives [1,2,3]
[3, 1, 2].sort(function (a, b) { return b - a + 0.5; });       // gives [3,2,1]
[[2, 'x'], [1, 'y'], [2, 'z'], [1, 'w']].sort(function (a, b) { return a[0] - b[0]; });  // gives [[1,"y"],[1,"w"],[2,"x"],[2,"z"]]
[3, 1, 2].sort(function (a, b) { return 'x'; });               // gives [3,1,2]
[3, 1, 2].sort(function (a, b) { });                           // raises 2540
[3, 1].sort(function (a) { return 0; });                       // raises 2550
[3, 1].sort(5);                                                // raises 2545
var a = [3, 1, 2]; var b = a; a.sort(); b;                     // gives [1,2,3]

// A comparator that misbehaves leaves every element in place once.
function chaos(a, b) { return Math.random() < 0.5 ? -1 : 1; } var a = []; for (var i = 0; i < 200; i++) a.push(i); a.sort(chaos); a.sort(); a.slice(0, 5);  // gives [0,1,10,100,101]
var a = [5, 4, 3, 2, 1]; function thrower(x, y) { if (x == 2 || y == 2) throw 'no'; return x - y; } try { a.sort(thrower); } catch (e) {} a.sort(); a;  // gives [1,2,3,4,5]
var shared = []; function grower(x, y) { shared.push(9); shared.pop(); shared.sort(); return x - y; }
function shrinker(x, y) { shared.splice(0); return x - y; }
shared = [5, 4, 3]; shared.sort(grower);                      // gives [3,4,5]
shared = [5, 4, 3]; shared.sort(shrinker);                    // gives [3,4,5]

// Keyed arrays: an Array becomes one when an element is stored beyond its end.
var k = ['a', 'b']; k[5] = 'c'; k.push('d'); k;               // gives [0:"a",1:"b",5:"c",6:"d"]
var k = ['a', 'b']; k[5] = 'c'; k.unshift('x'); k;            // gives [0:"x",1:"a",2:"b",6:"c"]
var k = ['a']; k[2] = 'c'; k['n'] = 'b'; [k.keys(), Object.keys(k)];  // gives [[0,2,n],[0,2,n]]
var k = ['a']; k[2] = 'c'; k['n'] = 'b'; [k.pop(), k.shift(), k.toString(), k.pop(), k.pop()];  // gives ["b","a","[2:c]","c",undefined]
var k = ['a']; k[2] = 'c'; [k.indexOf('c'), k.indexOf('a', 1), k.lastIndexOf('c', 1), k.lastIndexOf('c', -1), k.join('+')];  // gives [2,-1,-1,2,"a+c"]
var k = ['a']; k[2] = 'c'; k.concat([1]);                     // gives ["a","c",1]
var k = ['a']; k[2] = 'c'; k.reverse();                       // raises 2565
var k = ['a']; k[2] = 'c'; k.sort(1, 2);                      // raises 2560
var k = ['a']; k[2] = 'c'; k.push();                          // raises 2555
var k = ['a']; k[2] = 'c'; k.frob();                          // raises 2552
var k = ['a']; k[2] = 'c'; k.concat(1);                       // raises 2505
