/*
 * Compares the kernel's thread and process ids once per thread.
 */
#include "platform/base/main_thread.h"

#include <unistd.h>

namespace vyr {

bool IsMainThread() {
    thread_local const bool is_main = gettid() == getpid();
    return is_main;
}

}  // namespace vyr
