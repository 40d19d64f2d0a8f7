// Every refusal of the pattern compiler is a parse error that no script can catch.
function rep(text, count) { var all = ''; for (var i = 0; i < count; i++) all += text; return all; }

/[]/;                  // raises 4600
RegExp('*a');          // raises 4605
RegExp('+');           // raises 4605
RegExp('a*{2}');       // raises 4610
/(a){2}/;              // raises 4620
/\b{2}/;               // raises 4620
/(?<1a>x)/;            // raises 4625
/(?<>x)/;              // raises 4625
/(?<a-b>x)/;           // raises 4625
RegExp('(?<' + rep('n', 201) + '>x)');  // raises 4630
RegExp('(?<' + rep('n', 200) + '>x)').source;  // gives (x)
/(?<name/;             // raises 4635
/(a/;                  // raises 4640
/()/;                  // raises 4640
/(?:)/;                // raises 4640
/(?x)/;                // raises 4640
/a(?=b)*/;             // raises 4645
/(?=a)b/;              // raises 4645
/(a)(?=b)/;            // raises 4645
// An item holds one assertion; a second one on the same item is refused, never dropped.
/^x(?!a)(?!b)[a-z]$/;  // raises 4645
/(?:y|x(?=a)(?!b))/;   // raises 4645
/(?<=\$)\d(?=\.)/;     // raises 4645
/(?<=a)xy(?!b)|z/;     // raises 4645
/a(?<=b)/;             // raises 4650
/(?<=a)(b)/;           // raises 4650
/(?<=a)|b/;            // raises 4650
/(?<=a)(?<!b)c/;       // raises 4650
/(?:z|(?<!a)(?<=b)c)/; // raises 4650
// Assertions on neighbouring items are each tested.
[/x(?<=x)(?=y)y/.test('xy'), /x(?=y)(?<!z)y/.test('xy'), /x(?=y)(?<=z)y/.test('xy'), /x(?!y)(?<=x)y/.test('xy')];  // gives [true,true,false,false]
/a**/;                 // raises 4655
/(ab)*/;               // raises 4660
/\b*/;                 // raises 4660
/a+*/;                 // raises 4665
/(ab)+/;               // raises 4670
/a?+/;                 // raises 4675
/(ab)?/;               // raises 4680
/\B?/;                 // raises 4680
/a\d^/;                // raises 4685
/a$b/;                 // raises 4687
/\c1/;                 // raises 4690
/\xZ1/;                // raises 4695
/\u12/;                // raises 4700
/\u{12345}/;           // raises 4700
/\1(a)/;               // raises 4705
/(a)|\1/;              // raises 4705
RegExp('a\\');         // raises 4710
/\*/;                  // raises 4715
/\-/;                  // raises 4715
/\q/;                  // raises 4715
/[b-a]/;               // raises 4720
/[\ca]/;               // raises 4725
/[\xG0]/;              // raises 4730
/[\u00G0]/;            // raises 4735
RegExp('[a\\');        // raises 4740
/[\b]/;                // raises 4745
/[\.]/;                // raises 4745
/a{0}/;                // raises 4750
/a{}/;                 // raises 4750
/a{65536}/;            // raises 4750
/a{0,}/;               // raises 4755
/a{,3}/;               // raises 4755
/a{1x}/;               // raises 4760
/a{3,2}/;              // raises 4765
/a{1,70000}/;          // raises 4765
/a{1,x}/;              // raises 4770
/[abc/;                // raises 4775
RegExp('a{2');         // raises 4780
RegExp('a{2,');        // raises 4780
/|a/;                  // raises 4785
/a||b/;                // raises 4785
/x/G;                  // raises 4795
RegExp('x', 'gq');     // raises 4795
RegExp('');            // raises 4800
RegExp(5);             // raises 5085
RegExp('a', 1);        // raises 5090

// Deep nesting and huge patterns are refused, never a crash.
RegExp(rep('(', 5000) + 'a' + rep(')', 5000));   // raises 4615
RegExp(rep('(?:', 100) + 'a' + rep(')', 100)).source.length;  // gives 401
RegExp(rep('(?:', 101) + 'a' + rep(')', 101));  // raises 4615
RegExp(rep('[\\x01-~]', 600));                  // raises 4615
RegExp(rep('(a)', 256));                         // raises 4615
RegExp(rep('(a)', 255)).source.length;           // gives 765
RegExp(rep('a|', 70000));                        // raises 4615

// What compiles, shown as compiled.
[/a|/.source, /ab^/.source, /^*/.source, /abc*/.source, /\d{2}*/.source];  // gives ["a","ab^","^","abc*","\d*"]
[/a{3}?/.source, /a{2,}?/.source, /x{2,5}?/.source, /[\d\d]/.source, /[a\d]/.source];  // gives ["a{3}","a{2,}?","x{2,5}?","[\d]","[\da]"]
[/[a-c]/i.source, RegExp('[+-]a]').source, /[^]/.source, /[*]/.source, /\x2A/.source];  // gives ["[ABC]","[+-]a]","[^]","[*]","*"]
[/(a\)b)/.source, /(?:a|b)c/.source, /a|b|c/.source, /ab(?=c)d/.source, /(?<=a)b/.source];  // gives ["(a)b)","(?:a|b)c","a|b|c","ab(?=c)d","(?<=a)b"]
[/(?<word>a)/.source, /a\/b/g.source, /a\/b/g.flags, /x/gg.flags, /\u{0041}\u0042/.source];  // gives ["(a)","a/b","g","g","AB"]
[/a*?/.source, /a+?/.source, /a??/.source, /[\w\s-]/.source, /[a-z0-9_]/.source];  // gives ["a{0,}?","a{1,}?","a??","[\w\s-]","[a-z0-9_]"]
