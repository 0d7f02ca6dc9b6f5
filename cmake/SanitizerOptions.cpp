// The address sanitizer's options of every program of the sanitized build
// (ASAN_OPTIONS still applies on top). The runtime, loaded first, has its own
// weak default of this function: only a definition in the program itself wins,
// so this file is compiled into each program, not into the shared library.
//
// intercept_tls_get_addr=0: the display libraries SDL opens (the GL driver)
// keep thread-local variables, which the C library places in blocks it
// allocates with malloc. GCC 12's runtime guesses such a block's bounds from
// the 16 bytes before it when the block starts 16 bytes into a page, and those
// are the allocator's own chunk header: the leak checker at exit then scans
// from a small number (the allocation's stack id) and crashes ("Tracer caught
// signal 11", "LeakSanitizer has encountered a fatal error"): where the block
// lands depends on what the threads allocated before it, and under load one
// window run in ten ended so. The blocks are heap chunks that the thread's own block
// list points at, so the leak checker still finds what they hold.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The undefined-behaviour sanitizer's suppressions: ubsan.supp beside this file,
// named by the build (MIRVEX_UBSAN_SUPPRESSIONS, an absolute path).
extern "C" const char* __ubsan_default_options() { return "suppressions=" MIRVEX_UBSAN_SUPPRESSIONS; }
