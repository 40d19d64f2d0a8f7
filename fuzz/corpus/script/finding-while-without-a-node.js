while (1) 1;
