// The String methods that take patterns.
function rep(text, count) { var all = ''; for (var i = 0; i < count; i++) all += text; return all; }
function refs(count) { var all = ''; for (var i = 0; i < count; i++) all += '$1'; return all; }

// replace: plain text once, a pattern once, with $n and $<name> when the pattern has groups.
['a-b-c'.replace('-', '+'), 'abc'.replace('', 'x'), 'abc'.replace('z', 'x'), 'abc'.replace('b', '$&')];  // gives ["a+b-c","xabc","abc","a$&c"]
['John Smith'.replace(/(\w+)\s(\w+)/, '$2, $1'), 'abc'.replace(/b/, '$1'), 'abc'.replace(/x*/, '-')];  // gives ["Smith, John","a$1c","abc"]
['2024-05'.replace(/(?<y>\d+)-(?<m>\d+)/, '$<m>/$<y>'), 'ab'.replace(/(?<y>b)/, '[$<zz>]'), 'ab'.replace(/(?<y>b)/, '[$<y]')];  // gives ["05/2024","a[$<zz>]","a[$<y]"]
['aXbxc'.replace(/x/i, '_'), 'ab'.replace(/(b)/, '\\$1'), 'ab'.replace(/(b)/, '$$1'), 'ab'.replace(/(b)/, '$1$')];  // gives ["a_bxc","a\$1","a$b","ab$"]
'abc'.replace(/(b)/, '$11');     // raises 2717
'abc'.replace(/(b)/, '$2');      // raises 2717
'abc'.replace(/(b)/, '$0');      // raises 2717
'abc'.replace(/b/, 1);           // raises 2720
'abc'.replace(1, 'x');           // raises 2725
''.replace(/a/, 'b');            // raises 4800
''.replace('a', 'b');            // gives
'ab'.replace(/(b)/, refs(255)).length;  // gives 256
'ab'.replace(/(b)/, refs(256));  // raises 2716
RegExp(rep('(a)', 129)).source.length;  // gives 387
(rep('a', 129)).replace(RegExp(rep('(a)', 129)), 'x');  // raises 2717
(rep('a', 129)).replace(RegExp(rep('(a)', 128)), '$128').length;  // gives 2
'ab'.replace(/(b)/, '$<' + rep('n', 201) + '>');  // raises 2718

// replaceAll: every occurrence; a pattern must have the g flag.
['aaa'.replaceAll('a', ''), 'abab'.replaceAll(/b/g, ''), 'abc'.replaceAll(/x/g, 'y'), 'a.b.c'.replaceAll('.', '-')];  // gives ["","aa","abc","a-b-c"]
['ab'.replaceAll('', '-'), 'a1b22'.replaceAll(/(\d+)/g, '<$1>'), 'aaa'.replaceAll(/a*/g, 'x'), 'x'.replaceAll(/x/g, '')];  // gives ["-a-b-","a<1>b<22>","x",""]
'abab'.replaceAll(/b/, 'c');     // raises 2732
'abab'.replaceAll(/b/g, null);   // raises 2730
'abab'.replaceAll([1], 'c');     // raises 2735

// split: plain text, characters, or a pattern with its captures.
['a,b,c'.split(','), ''.split(','), 'a,b,c'.split(',', 2), 'a,b'.split(',', 0), 'abc'.split()];  // gives [["a","b","c"],[""],["a","b"],[],["abc"]]
['abc'.split(''), ''.split(''), 'a,b'.split(';'), 'あいう'.split('', 2), 'a1b'.split(1)];  // gives [["a","b","c"],[],["a,b"],["あ","い"],["a","b"]]
['a1b2c'.split(/(\d)/), 'aXbxc'.split(/x/i), 'abc'.split(/x*/), 'a1b2c'.split(/\d/, 2), 'a1b2c'.split(/(\d)/, 2)];  // gives [["a","1","b","2","c"],["a","b","c"],["abc"],["a","b"],["a","1"]]
'a,b'.split(',', '1');           // raises 2740
''.split(/,/);                   // raises 4800

// search and match: a text is compiled as a pattern.
['abc'.search(/c/), 'abc'.search('b'), 'abc'.search(/x*/), 'a.c'.search('.'), 'abc'.search(/z/)];  // gives [2,1,-1,0,-1]
['abc'.match(), 'abc'.match(/z/), 'abab'.match(/b/g), 'ab'.match(/x*/g), 'aBab'.match(/b/gi)];  // gives [[""],null,["b","b"],["",""],["B","b"]]
'a12-34'.match(/(\d+)-(\d+)/);   // gives [0:"12-34",index:1,input:"a12-34",indices:[0:[1,6],1:[1,3],2:[4,6],groups:undefined,length:3],1:"12",2:"34"]
'xay'.match('a');                // gives [0:"a",index:1,input:"xay",indices:[0:[1,2],groups:undefined,length:1]]
'abc'.search('');                // raises 4800
'abc'.match('(');                // raises 4640
var re = /b/g; re.lastIndex = 2; ['abab'.match(re), 'abab'.search(re), re.lastIndex];  // gives [["b","b"],1,2]

// matchAll: every match with its groups.
['a1b2'.matchAll(/(\d)/g), 'ab'.matchAll('b'), 'ab'.matchAll(/x/g), 'a-b'.matchAll(/(?<x>\w)/g)];  // gives [[["1","1"],["2","2"]],[["b"]],[],[["a","a"],["b","b"]]]
'ab'.matchAll(/b/);              // raises 2745
''.matchAll(/b/);                // raises 4800

// Multibyte text comes back whole.
var j = rep('日本語', 400); [j.replace(/本/g, 'x') === '日x語' + rep('日本語', 399), j.replaceAll(/本/g, 'x') === rep('日x語', 400), j.split(/本/).length, j.match(/日+/)[0]];  // gives [true,true,401,"日"]
var k = rep('あ', 1000); [k.match(/あ+/)[0] === k, k.split(/い/)[0] === k, k.replaceAll(/あ/g, 'いい') === rep('いい', 1000)];  // gives [true,true,true]

// A NUL is a character like any other: nothing after it is lost or hidden, and a subject that
// begins with one is no empty subject.
var z = String.fromCharCode(0); var s = 'a' + z + 'bc'; [encodeURIComponent(s.replace(/a/, 'X')), encodeURIComponent(s.replaceAll(/b/g, 'X')), encodeURIComponent(s.split(/b/).join('|')), s.search(/c/), s.search('c'), s.match(/c/)['index'], encodeURIComponent(s.match(/[^a]+/g)[0]), s.matchAll(/[bc]/g).length];  // gives ["X%00bc","a%00Xc","a%00%7Cc",3,3,3,"%00bc",2]
var z = String.fromCharCode(0); [encodeURIComponent((z + 'x').replace(/x/, 'y')), z.search(/x/), (z + z).split(/x/).length, encodeURIComponent((z + 'a').match(/./)[0]), (z + 'a').matchAll(/a/g).length, encodeURIComponent((z + 'ab').replace(/(b)/, '[$1' + z + ']'))];  // gives ["%00y",-1,1,"%00",1,"%00a%5Bb%00%5D"]
