#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/text.h"

struct evp_md_ctx_st;

namespace vyr {

/// The MD5 digest of bytes that arrive in pieces. Needs no start-up.
class Md5 {
public:
    Md5();

    Md5& Add(std::string_view bytes);
    // Either ends the digest.
    /// 16 bytes.
    Bytes Finish();
    /// 32 lower-case hexadecimal digits.
    std::string FinishAsHex();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> mContext;
};

}  // namespace vyr
