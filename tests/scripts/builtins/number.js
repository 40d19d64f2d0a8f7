// parseInt and parseFloat read what they can; nothing they are given is an error.
[parseInt(' -0x1F '), Number.parseInt('0x1F', 16), Number.parseInt('12', 258), Number.parseInt('12', 37)];  // gives [-31,0,1,NaN]
[parseInt(''), parseInt('4294967297'), parseInt('+17abc'), parseInt('z', 36), parseInt('\t42\t')];  // gives [NaN,1,17,35,42]
[parseInt(12.7), parseInt(null), Number.parseInt('11', '2'), Number.parseInt('ff', 16), parseInt('-')];  // gives [12,NaN,NaN,255,NaN]
[parseFloat('3.5abc'), parseFloat(' 2e3 '), parseFloat('abc'), Number.parseFloat('-.5')];  // gives [3.5,2000.0,NaN,-0.5]
Number.parseInt('1', 2, 3);                                    // raises 2135
Number.parseFloat('1', 2);                                     // raises 2130
Number.parseInt();                                             // raises 2130
Number.isNaN(1);                                               // raises 2125

// isInteger looks ten decimals deep.
[Number.isInteger(2), Number.isInteger(2.0), Number.isInteger(2.00000000001), Number.isInteger(2.5)];  // gives [true,true,true,false]
[Number.isInteger('2'), Number.isInteger(1e300), Number.isInteger(null), Number.isInteger(-0.0000000001)];  // gives [false,true,false,false]
[Number.isInteger(parseFloat('nan')), Number.isInteger(parseFloat('inf')), Number.isInteger(parseFloat('-inf'))];  // gives [false,false,false]
