var x = 1;
for (; x; x) x;
