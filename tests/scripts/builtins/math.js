// Math gives NaN for what is not a number, and Integers where it rounds.
[Math.abs(-3), Math.abs(-2.5), Math.abs('x'), Math.abs(-2147483648)];  // gives [3,2.5,NaN,-2147483648]
var n = -4; [Math.abs(n), n];                                  // gives [4,-4]
[Math.floor(-1.5), Math.trunc(-1.5), Math.ceil(-1.5), Math.round(-2.5), Math.round(2.5)];  // gives [-2,-1,-1,-3,3]
[Math.round(0.49999999999999994), Math.round(-0.5), Math.round(-1.5), Math.round(2147483646.5)];  // gives [0,-1,-2,2147483647]
[Math.ceil(null), Math.floor(7), Math.ceil(1e10), Math.round(parseFloat('nan')), Math.floor('1')];  // gives [0,7,-2147483648,-2147483648,NaN]
typeof Math.floor(2.5);                                        // gives number
[Math.pow(2, 10), Math.pow(2, 0.5), Math.pow(2.0, 2), Math.pow(2, 31)];  // gives [1024,1.4142135624,4.0,-2147483648]
[Math.pow(-8, 0.5), Math.pow(-2, -1), Math.pow(0, -1), Math.pow(5, 0), Math.pow('2', 2)];  // gives [NaN,NaN,0,1,NaN]
[Math.pow(2, -1), Math.pow(4, -2), Math.pow(3, 1)];            // gives [0.5,0.0625,3]
[Math.max(1, 1.0), Math.max(1.0, 1), Math.min(3, -2.5, 7), Math.max(4), Math.min(1, 'a')];  // gives [1,1.0,-2.5,4,NaN]
Math.max();                                                    // raises 2120
Math.abs(1, 2);                                                // raises 2120
Math.sqrt(4);                                                  // raises 2115
var Math = 3; Math.abs(-1);                                    // gives 1

// random is uniform in [0, 1): a thousand draws stay inside and spread over both halves.
function draws() { var low = 0, bad = 0; for (var i = 0; i < 1000; i++) { var r = Math.random(); if (r < 0.5) low++; if (r < 0 || r >= 1) bad++; } return [bad, low > 400 && low < 600]; }
draws();                                                       // gives [0,true]
Math.floor(Math.random() * 1) + Math.floor(Math.random() * 1);  // gives 0
typeof Math.random();                                          // gives number
