// Number literals and texts.
[0x1F, 0x1f, .5, .5e2, 1.5e3, 12, 1.];            // gives [31,31,0.5,50.0,1500.0,12,1.0]
[2147483647, -2147483648, 4294967296, 2.5];       // gives [2147483647,-2147483648,4294967296.0,2.5]
[1.14 == Number('1.14'), 0.1 + 0.2 == 0.3];       // gives [true,false]
3.14159265358979323846;                           // gives 3.1415926536
[0xFFFFFFFF, 3000000000];                         // gives [-1,3000000000.0]
Integer('-3.7');                                  // gives -3
Integer('5e9');                                   // gives 5000000000.0
[Integer(-3.7), Float(3.7), Float('12'), Integer()];  // gives [-3,3.7,12.0,0]
Integer(true);                                    // raises 1410
Integer(1, 2);                                    // raises 1020
[Integer('1.5x'), Integer('+7'), Float('-2')];   // gives [1,7,-2.0]
Integer('1e');                                    // raises 1405
Integer('.e3');                                   // raises 1405

// Text forms.
[3.0, 0.1, -2.5, 1e-11];                          // gives [3.0,0.1,-2.5,0.0]
[[], {}];                                         // gives [[],{}]
var k = []; k[3] = 1; k;                          // gives [3:1]
['a"b', 'c'];                                     // gives ["a"b","c"]
String([1, 'a', {b: 2}]);                         // gives [1,"a",{'b':2}]
String('x');                                      // gives x
'a' + 1 + 1.5 + 2.0 + true + null;                // gives a11.52.0truenull

// Literals: each evaluation makes its own containers.
function f() { var a = []; a[a.length] = 1; return a.length; }
[f(), f(), f()];                                  // gives [1,1,1]
function g() { var h = {l: [1]}; h.l[1] = 2; return h.l[1] + h.l[0]; }
[g(), g()];                                       // gives [3,3]

// Elements and members.
var a = [1, 2, 3]; a[3];                          // raises 2032
var a = [1, 2, 3]; var b = a; a[a.length] = 4; [typeof a, b.length, b[3]];  // gives ["object",4,4]
var a = [1, 2]; a[10] = 1; [a[0], a[1], a[10]];   // gives [1,2,1]
var a = []; a[16777216] = 1;                      // raises 2032
var s = 'éé'; [s[1], s[2], s[5]];                 // gives ["é",undefined,undefined]
var h = {x: 1}; [h['x'], h.x, h.y, h];          // gives [1,1,undefined,{'x':1}]
true.length;                                      // gives 4
var a = [1]; a.length = 0; a;                     // gives [1]
var s = 'abc'; s[1] = 'x'; s;                     // gives abc
var a = [1]; a.length += 1;                       // raises 2250
const c = [1]; c[0] = 2; c;                       // gives [2]
const c = [1, 2]; for (const i in c) c[i] = 0; c; // gives [0,0]
var h = {}; var t = h[h.q = 'k']; h;             // gives {q:"k"}
var h = {}; h.a.b = 1;                            // raises 2035

// Templates.
var v = 'x'; `${v}`;                              // gives x
`a\${v}`;                                         // gives a\${v}
`${v`;                                            // raises 2010
