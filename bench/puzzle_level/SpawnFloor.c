/* The spawn floor of the level-process benchmark: a process that does nothing,
   linked statically so that starting it loads no shared library. The time to
   spawn it and wait for it is what any process costs on this machine. */
int main(void) { return 0; }
