// The sanitizers' options and suppressions. A sanitized build links this into every program, so they hold however
// the program is started. Only drivers and installed libraries belong here, never our own code.

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libEGL\n"
           "leak:libLLVM\n";
}

const char* __tsan_default_options() {
    return "halt_on_error=1:second_deadlock_stack=1";
}

// These run threads of their own and synchronise them in code that is not instrumented.
const char* __tsan_default_suppressions() {
    return "race:_dri.so\n"
           "mutex:_dri.so\n"
           "deadlock:_dri.so\n"
           "race:libopenal.so\n";
}
}
