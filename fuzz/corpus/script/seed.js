function f(n, d = 2) { var s = 0; for (var i = 0; i < n; i++) { s += i * d; } return s; }
var h = {a: [1, 'x', {b: 2.5}], c: `t${f(3)}`};
try { h.a[5] = h; throw Error('m', 7); } catch (e) { h.e = e.message + e.name; } finally { h.z = 1; }
switch (typeof h) { case 'object': h.k = new Date(0); break; default: h.k = null; }
for (var k in h) { h[k] = String(h[k]).split('').reverse().join(''); }
var r = /(\w+)\s(\d*)/g.exec('ab 12');
eval('1 + 2') + parseInt('ff', 16) + Math.max(1, 2) + 'ab'.replace(/b/, '$&$&').length;
