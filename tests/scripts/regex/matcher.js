// The matcher, through exec: m gives the matched text and its start, or null.
function m(re, s) { var r = re.exec(s); return r === null ? null : [r[0], r['index']]; }
function rep(text, count) { var all = ''; for (var i = 0; i < count; i++) all += text; return all; }

// Quantifiers: greedy and lazy, the first occurrence of the rest after a leading star.
[m(/a*/, 'bbb'), m(/a+?/, 'aaa'), m(/a+?/y, 'aaa'), m(/a?b/, 'aaab'), m(/a*b/, 'aaab')];  // gives [["",0],["a",0],["a",0],["ab",2],["aaab",0]]
[m(/a{2,3}/, 'aaaa'), m(/a{2,3}?/, 'aaaa'), m(/a{2}/, 'a'), m(/x\d+y/, 'x12x345y'), m(/\d*?5/, '12345')];  // gives [["aaa",0],["aa",0],null,["x345y",3],["12345",0]]
[m(/.+b/, 'aabab'), m(/.*?b/, 'aabab'), m(/ab+c/, 'abbbc'), m(/(?:ab)+c/, 'xababc'), m(/(?:a*)*b/, 'aab')];  // gives [["aabab",0],["aab",0],["abbbc",0],["ababc",1],["aab",0]]
[m(/\s+/, 'a \t\nb'), m(/\S+/, '  ab '), m(/\w+/, '--a_1--'), m(/\W/, 'ab!'), m(/\D+/, '12ab3')];  // gives [[" \t\n",1],["ab",2],["a_1",2],["!",2],["ab",2]]
// ? and ?? take one repetition at most of a group or an alternation too; a group that matches
// nothing at one place may match something at a later one.
[m(/(?:a)?b/, 'aaab'), m(/(?:ab)??c/, 'ababc'), m(/(?:a|b)?c/, 'abc'), m(/z*(?:a*)?c/, 'zaaac')];  // gives [["ab",2],["abc",2],["bc",1],["zaaac",0]]

// Anchors, boundaries and the dot.
[m(/$/m, 'a\nb'), m(/$/, 'a\nb'), m(/^b/m, '\nb'), m(/^b/, '\nb'), m(/a$|b/, 'ab')];  // gives [["",1],["",3],["b",1],null,["b",1]]
[m(/\bb/, 'ab b'), m(/\Bb/, 'b ab'), m(/a.c/, 'a\nc abc'), m(/a.c/s, 'a\nc'), m(/a[^]c/, 'a\nc')];  // gives [["b",3],["b",3],["abc",4],["a\nc",0],["a\nc",0]]
// Inside a match the end of the subject is a place like any other; only the start that a caller
// gives may not be the end.
[m(/^\d+$/, '5'), m(/a+$/, 'ba'), m(/x(a*)/, 'x'), m(/a(?=b*)/, 'a'), m(/a+\b/, 'ba'), m(/(?<=^)b/, 'b')];  // gives [["5",0],["a",1],["x",0],["a",0],["a",1],["b",0]]
[m(/^(\d+)(?:\.(\d{1,2}))?$/, '12'), '5'.replace(/^\d+$/, 'n'), 'a,b,'.split(/,(?=\w*)/), 'ab'.search(/b(?=$)/)];  // gives [["12",0],"n",["a","b",""],1]
var e = /$/g; e.lastIndex = 1; [m(e, 'a'), e.lastIndex, m(e, 'a'), e.lastIndex];  // gives [null,0,["",1],1]

// Classes, case folding, escapes.
[m(/[a-c]+/, 'xxbcay'), m(/[^a-c]+/, 'abxyc'), m(/[\d.]+/, 'v1.25'), m(/[a-c]/i, 'XBA'), m(/AB/i, 'xaB')];  // gives [["bca",2],["xy",2],["1.25",1],["B",1],["aB",1]]
[m(/\x61/i, 'a'), m(/\x41/i, 'a'), m(/\u00e9/, 'café'), m(/[あ-ん]+/, 'xあいう'), m(/\t\n/, 'a\t\n')];  // gives [null,["a",0],["é",3],["あいう",1],["\t\n",1]]
// Wide classes are searched in sorted runs: ranges in any order, negated, with class escapes,
// under flag i; a NUL among their members is a member like any other.
[m(/[一-龥]+/, 'ab漢字x'), m(/[^一-龥]+/, '漢字ab字'), m(/[x-~a-w0-9]+/, 'AB{a0~C'), m(/[^\sa-zA-Z]+/, 'ab 12-x'), m(/[a-z0-9_.]+/i, '-Ab.9-')];  // gives [["漢字",2],["ab",2],["{a0~",2],["12-",3],["Ab.9",1]]
['漢字 と 文字'.split(/[^一-龥]+/), /^[一-龥ぁ-ん]+$/.test('漢字かな'), /[a-z\x00A-Z]/.test('B'), /[a-z\x00A-Z]/.test('b')];  // gives [["漢字","文字"],true,true,true]

// Alternatives: the earliest start wins, the earlier alternative on a tie.
[m(/a|ab/, 'xab'), m(/cat|dog/, 'a dog, a cat'), m(/b|a/, 'ab'), m(/(?:x|y)+z/, 'xyxz')];  // gives [["a",1],["dog",2],["a",0],["xyxz",0]]

// Groups and backreferences.
[m(/(a)\1/, 'aa'), m(/(a*)\1b/, 'b'), m(/(\w)\1/, 'abccd'), m(/(a)(?:b)?/, 'ab')];  // gives [["aa",0],null,["cc",2],["ab",0]]
/(\d+)-(?<m>\d+)/.exec('a12-34');  // gives [0:"12-34",index:1,input:"a12-34",indices:[0:[1,6],1:[1,3],2:[4,6],groups:[m:"34"],length:3],1:"12",2:"34"]
/a|(b)/.exec('b');                 // gives [0:"b",index:0,input:"b",indices:[0:[0,1],groups:undefined,length:1]]

// Assertions are tested after the required repetitions, before the run is extended.
[m(/a+(?=b)/, 'aab'), m(/a(?!b)/, 'abac'), m(/(?<=\$)\d+/, 'ab$12'), m(/(?<!x)b/, 'xbab'), m(/\d(?=x)/, '1y2x')];  // gives [["a",1],["a",2],["12",3],["b",3],["2",2]]
// A lookbehind of a fixed width looks only that far back: alternatives of two widths, counts, ^.
[m(/(?<=ab|c)d/, 'xabd'), m(/(?<=c|ab)d/, 'abd'), m(/(?<=\d{2})x/, '1x22x'), m(/(?<=^a)b/, 'cab'), m(/(?<=^a)b/, 'ab'), m(/(?<!a.)c/, 'abcxdc')];  // gives [["d",3],["d",2],["x",4],null,["b",1],["c",5]]
'a$1 $22 3'.match(/(?<=\$)\d+/g);  // gives ["1","22"]

// Captures stay right beyond 65535 units.
var long = rep('x', 70000) + 'ab12';
/(a)(b)(\d+)/.exec(long)['indices'];  // gives [0:[70000,70004],1:[70000,70001],2:[70001,70002],3:[70002,70004],groups:undefined,length:4]
/(x)\1y|(a)b/.exec(long)['index'];     // gives 70000

// exec, test and lastIndex.
var g = /a/g; [m(g, 'aXa'), g.lastIndex, m(g, 'aXa'), g.lastIndex, m(g, 'aXa'), g.lastIndex];  // gives [["a",0],1,["a",2],3,null,0]
var y = /a/y; [m(y, 'aab'), m(y, 'aab'), m(y, 'aab'), y.lastIndex];  // gives [["a",0],["a",1],null,0]
// y holds the match to its start, not the searches inside it.
[m(/a*?(b)/y, 'aab'), m(/x(?:a*?(b))/y, 'xab'), m(/a+?b/y, 'xab')];  // gives [["aab",0],["xab",0],null]
var p = /b/; p.lastIndex = 7; [m(p, 'ab'), p.lastIndex];  // gives [["b",1],7]
var q = /b/; q.lastIndex = 7; [m(q, 'xx'), q.lastIndex];  // gives [null,0]
var r = /b/g; r.lastIndex = -3; [m(r, 'ab'), r.Index];  // gives [["b",1],2]
[/a*/.test('bbb'), /a/.test('bab'), /A/i.test('a'), /x/.test('a')];  // gives [false,true,true,false]
/a/.exec(5);          // raises 5042
/a/.test(null);       // raises 5045
/a/.exec('');         // raises 4800
/a/.test('');         // raises 4800
/a/.exe('a')[0];      // gives a
/a/.run('a');         // raises 5070
/a/.exec();           // raises 5075
/a/.toString(1);      // raises 5075
/a/.size;             // raises 5080
var n = 0; try { /a/.exec(1); } catch (e) { n = e.name; }; n;  // gives 5042

// Properties and the text form.
var f = /x/gimsuy; [f.flags, f.global, f.ignoreCase, f.multiline, f.sticky, f.dotAll, f.unicode];  // gives ["imgys",true,true,true,true,true,true]
[/x/.flags, /x/u.flags, /x/.global, /x/.unicode, String(/a\d/m), /x/gimsuy.toString()];  // gives [null,null,false,true,"/a\d/m","/X/imgys"]

// A pattern too long for the stack fails with 1400 where the stack runs out, and never crashes.
var deep = RegExp(rep('a?', 30000) + 'b'); var got = 'none'; try { got = deep.test(rep('a', 20) + 'b'); } catch (e) { got = e.name; }; got === true || got === false || got === '1400';  // gives true

// The groups of a match hold what that match captured, not what a later attempt left.
['b12 3'.match(/b\w*(\d)/)[1], 'x12 3'.match(/x\d+(\d)/)[1], 'ab1 2'.match(/a\w*?(\d)/)[1]];  // gives ["2","2","1"]

// exec and test keep the last subject's units; a String that grows is another subject.
var s = 'ab'; var re = /b/g; var first = re.exec(s)['index']; s += 'cb'; [first, re.exec(s)['index'], re.exec(s)];  // gives [1,3,null]
var s = ''; var hits = ''; for (var i = 0; i < 4; i++) { s += 'a'; hits += /aaa/.test(s) ? 'y' : 'n'; }; hits;  // gives nnyy
[/a/i.exec('xA')[0], /a/.exec('xA'), /A/i.exec('xa')[0]];  // gives ["A",null,"a"]

// A NUL is a unit like any other: in the subject, the pattern's text and its classes, and at the
// ends, which are known by position.
var z = String.fromCharCode(0); var c = RegExp('[' + z + '-' + String.fromCharCode(31) + ']'); var w = RegExp('[' + z + '-' + String.fromCharCode(0x7FFF) + ']'); [/^[a-z]+$/.test('bob' + z + 'x'), /b$/.test('b' + z), /^b/m.test(z + 'b'), c.test(z), c.test('A'), RegExp('[^' + z + '-' + String.fromCharCode(31) + ']').test(z), /[\d\x00]/.test(z), /[\d]/.test(z), /a\x00b/.test('a' + z + 'b'), /\W/.test(z), w.test(z), w.test('a'), RegExp('[^' + z + '-~]+').test(z + 'a')];  // gives [false,false,false,true,false,false,true,false,true,true,true,true,false]
var z = String.fromCharCode(0); [RegExp('a' + z + 'b').test('xa' + z + 'b'), RegExp('[^' + z + ']').test(z), RegExp('[' + z + 'b]').test(z), encodeURIComponent(RegExp('a' + z + 'b').source), encodeURIComponent(RegExp('[' + z + '-' + String.fromCharCode(2) + ']').source), encodeURIComponent(/[a\x00]/.exec('b' + z + 'a')['input']), /[a\x00]/.exec('b' + z)['index']];  // gives [true,false,true,"a%00b","%5B%00%01%02%5D","b%00a",1]
