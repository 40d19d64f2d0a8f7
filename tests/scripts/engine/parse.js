// Each case is a module of its own, so a parse error is the case's answer.
eval('var;');                                     // raises 1025
eval('function undefined() {}');                  // raises 1040
eval('if (a, b) x;');                             // raises 1075
eval('for (;;) x;');                              // raises 1090
eval('return a, b;');                             // raises 1115
eval('1 +');                                      // raises 1125
eval('a ? b');                                    // raises 1125
eval('[1,,2]');                                   // raises 1070
eval('({1: 2})');                                 // raises 1140
eval('switch (x) { case 1: }');                   // raises 1155
eval('openDb(a, b)');                             // raises 1210
eval('selectHashToFront(1)');                     // raises 1211
eval('eval(a, b)');                               // raises 1220
eval('sendToFront(5)');                           // raises 1230
eval("'abc");                                     // raises 1010
var for2 = 1; for2 + 1;                           // gives 2
var x = 1 /* don't */ + 1;
var y = 1; // it's /* fine
[x, y];                                           // gives [2,1]
