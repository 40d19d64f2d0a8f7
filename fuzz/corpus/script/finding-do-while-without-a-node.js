do 1; while (1);
