// Characters: positions count UTF-8 characters, not bytes.
[''.charAt(), 'abc'.charAt(3), 'abc'.charAt(-1), 'abc'.charAt(1.5), 'あい'.charAt(1), 'xé'.charAt(1)];  // gives ["","","","a","い","é"]
['abc'.charCodeAt(5), 'é'.charCodeAt(), 'aあ'.charCodeAt(1), 'abc'.charCodeAt('x')];  // gives [NaN,233,12354,97]
String.fromCodePoint(0x1F600).charCodeAt();                    // raises 1595
['a'.concat(1, null, [1, 'x']), 'あ'.concat('い', 2.5)];       // gives ["a1null[1,x]","あい2.5"]
'ab'.concat();                                                 // raises 2825
var s = 'x'.repeat(9000); s.concat('yz').length;               // gives 9002
'abc'.at(0);                                                   // gives abc0
'abc'.frob();                                                  // raises 2820
'abc'.sub(1);                                                  // gives bc

// Searching.
['abc'.indexOf(''), 'abc'.indexOf('', 10), 'abc'.indexOf('c', -5), 'a1.5'.indexOf(1.5), 'abc'.indexOf('d')];  // gives [0,3,2,1,-1]
['あいうあい'.indexOf('い'), 'あいうあい'.indexOf('い', 2), 'あいう'.indexOf('う', 3), 'anullb'.indexOf(null)];  // gives [1,4,-1,1]
'abc'.indexOf('a', '1');                                       // raises 2700
['abc'.lastIndexOf(''), 'abcabc'.lastIndexOf('c', 4), 'aaa'.lastIndexOf('aa'), 'あいあい'.lastIndexOf('あ'), 'abc'.lastIndexOf('z')];  // gives [3,2,0,2,-1]
['abc'.lastIndexOf('', 1), 'abab'.lastIndexOf('ab', 0), 'abab'.lastIndexOf('ab', -3)];  // gives [1,0,0]
'abc'.lastIndexOf('a', 1.0);                                   // raises 2705
['abc'.includes(''), 'abc'.includes('a', 1), 'abc'.includes('c', 1.9), 'あいう'.includes('う', 2), 'abc'.includes('a', -5)];  // gives [true,false,true,true,true]
'abc'.includes('a', '1');                                      // raises 2780
'abc'.includes(1);                                             // raises 2785
['abc'.startsWith('ab'), 'abc'.startsWith('b', 1), 'あいう'.startsWith('い', 1), 'abc'.startsWith('', 9), 'abc'.startsWith('c', 99)];  // gives [true,true,true,true,false]
'abc'.startsWith('a', null);                                   // raises 2805
'abc'.startsWith(['a']);                                       // raises 2810
['あいう'.endsWith('う'), 'abc'.endsWith('b', 2), 'abc'.endsWith('c', 'x'), 'abc'.endsWith('abcd'), 'abc'.endsWith('', 0)];  // gives [true,true,false,false,true]
'abc'.endsWith(1);                                             // raises 2815
['abc'.includes('c', 4294967298.0), 'abc'.startsWith('a', -4294967296.0), 'abc'.endsWith('c', 4294967296.0), 'abc'.endsWith('c', -1e308 * 10), 'abc'.includes('a', 1e308 * 10 - 1e308 * 10)];  // gives [false,true,true,false,true]

// Parts.
['abcdef'.slice(-2), 'abc'.slice(-5), 'abc'.slice(2, 1), 'abc'.slice(0, -1), 'abc'.slice(5), 'あいう'.slice(1, 2)];  // gives ["ef","abc","","ab","","い"]
'abc'.slice('1');                                              // raises 2715
'abc'.slice('1', 'x');                                         // raises 2710
'abc'.slice();                                                 // raises 2825
['abcdef'.substr(-3, 2), 'abc'.substr(1, 10), 'abc'.substr(0, 1.5), 'abc'.substr(5), 'あいう'.substr(1)];  // gives ["de","bc","","","いう"]
['abcdef'.substring(4, 1), 'abc'.substring(1, undefined), 'abc'.substring(-1), 'あいう'.substring(2, 1), 'abc'.substring(1, 1)];  // gives ["bcd","a","abc","い",""]
'abc'.substring(1, 2, 3);                                      // raises 2830

// Case, padding, trimming and repeating.
['Größe'.toUpperCase(), 'ÀBC'.toLowerCase(), 'MiXeD'.toLowerCase()];  // gives ["GRößE","Àbc","mixed"]
'a'.toUpperCase(1);                                            // raises 2825
['5'.padStart(3, '0'), 'abc'.padEnd(6, '12'), 'abc'.padEnd(2), 'a'.padEnd(3, '') + '|', 'あ'.padStart(4, 'いう')];  // gives ["005","abc121","abc","a  |","いういあ"]
'a'.padEnd('3');                                               // raises 2760
'a'.padEnd(3, 0);                                              // raises 2765
'a'.padStart(3.0);                                             // raises 2770
'a'.padStart(3, null);                                         // raises 2775
'a'.padStart(2147483647, 'xy');                                // raises 1400
[' \t\r\na \n'.trim() + '|', '   '.trim() + '|', ' a '.trimStart() + '|', ' a '.trimEnd() + '|', ' a '.trimLeft() + '|', ' a '.trimRight() + '|'];  // gives ["a|","|","a |"," a|","a |"," a|"]
encodeURIComponent((String.fromCharCode(11) + 'a' + String.fromCharCode(12)).trim());  // gives %0Ba%0C
['ab'.repeat(0), 'ab'.repeat(2.7), 'あ'.repeat(3), ''.repeat(100000000)];  // gives ["","abab","あああ",""]
'ab'.repeat(-1);                                               // raises 2800
'ab'.repeat('2');                                              // raises 2795
'ab'.repeat(2000000000);                                       // raises 1400
// A Float count beyond 32 bits is large, not negative; an infinite one too; NaN is no number.
['ab'.repeat(0.5), ''.repeat(1e10), ''.repeat(2147483648.0), ''.repeat(1e308 * 10)];  // gives ["","","",""]
'ab'.repeat(2147483648.0);                                     // raises 1400
'ab'.repeat(1e308 * 10);                                       // raises 1400
'ab'.repeat(-2147483649.0);                                    // raises 2800
'ab'.repeat(1e308 * 10 - 1e308 * 10);                          // raises 2795
'a'.localeCompare('b');                                        // raises 2787

// A NUL is a character like any other: it is counted, kept, searched and cut as one.
var z = String.fromCharCode(0); [encodeURIComponent('ab'.padEnd(5, z + 'x')), encodeURIComponent('ab'.padStart(5, z + 'é'))];  // gives ["ab%00x%00","%00%C3%A9%00ab"]
var s = 'a' + String.fromCharCode(0) + 'bé'; [s.length, s.toUpperCase().length, s.substring(2), s.slice(-2), s.charAt(2), s.charCodeAt(1), s.indexOf('b'), s.lastIndexOf('é'), s.endsWith('bé'), s.substr(1).length, s[3], s.split('').length];  // gives [5,5,"bé","bé","b",0,2,3,true,4,"é",4]
var s = 'a' + String.fromCharCode(0) + 'b'; [encodeURIComponent(s.toUpperCase()), encodeURIComponent(s.concat(s)), s.startsWith('b', 2), s.includes(String.fromCharCode(0) + 'b'), s.repeat(2).length, encodeURIComponent((String.fromCharCode(0) + ' ').trim())];  // gives ["A%00B","a%00ba%00b",true,true,6,"%00"]
