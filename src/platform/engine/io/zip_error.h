#pragma once

#include <zip.h>

#include "platform/base/error.h"

namespace vyr {

/// Receives what libzip has to say about a call that failed. For this folder's sources only.
class ZipError {
public:
    ZipError() { zip_error_init(&mError); }
    ~ZipError() { zip_error_fini(&mError); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;

    zip_error_t* Out() { return &mError; }
    [[noreturn]] void Throw() { throw Error(zip_error_strerror(&mError)); }

private:
    zip_error_t mError;
};

}  // namespace vyr
