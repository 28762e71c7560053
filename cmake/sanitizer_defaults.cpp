// The sanitizers' options and suppressions. A sanitized build links this into every program, so they hold however
// the program is started. Only drivers and installed libraries belong here, never our own code.

// They are called before the sanitizers are ready, so they must not be instrumented.
#define SANITIZER_DEFAULT extern "C" __attribute__((no_sanitize("address", "thread", "undefined"))) const char*

// The runtime's tracking of dynamic thread-local storage does not match this C library: it can take a block's bounds
// from garbage and fault in the leak check at exit. Without the tracking, the leak check scans such blocks only as
// the heap blocks that they are.
SANITIZER_DEFAULT __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0";
}

SANITIZER_DEFAULT __ubsan_default_options() {
    return "print_stacktrace=1";
}

SANITIZER_DEFAULT __lsan_default_options() {
    return "print_suppressions=0";
}

SANITIZER_DEFAULT __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libEGL\n"
           "leak:libLLVM\n";
}

SANITIZER_DEFAULT __tsan_default_options() {
    return "halt_on_error=1:second_deadlock_stack=1";
}

// These run threads of their own and synchronise them in code that is not instrumented.
SANITIZER_DEFAULT __tsan_default_suppressions() {
    return "race:_dri.so\n"
           "mutex:_dri.so\n"
           "deadlock:_dri.so\n"
           "race:libopenal.so\n";
}
