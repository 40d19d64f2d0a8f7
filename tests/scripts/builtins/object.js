// Object.keys of the three containers.
Object.keys([5, 6, 7]);                                        // gives [0,1,2]
Object.keys({b: 1, a: 2});                                     // gives ["b","a"]
Object.keys(5);                                                // raises 2420
Object.values({a: 1});                                         // raises 2100
Object.keys();                                                 // raises 2105
Object.keys({}, 1);                                            // raises 2105

// String.fromCharCode and fromCodePoint write UTF-8.
String.fromCharCode(0x41, 0x3B1, 0x3042);                      // gives Aαあ
encodeURIComponent(String.fromCharCode(0xD800));               // gives %ED%A0%80
[String.fromCodePoint(0x1F600).length, encodeURIComponent(String.fromCodePoint(0x1F600))];  // gives [4,"%F0%9F%98%80"]
String.fromCharCode(-1);                                       // raises 2405
String.fromCharCode(0x10000);                                  // raises 2405
String.fromCharCode('A');                                      // raises 2400
String.fromCodePoint(0x110000);                                // raises 2415
String.fromCodePoint(65.0);                                    // raises 2410
String.fromCharCode();                                         // raises 2097
String.raw('a');                                               // raises 2095
