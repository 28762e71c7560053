/*
 * Wraps an OpenSSL digest context: the constructor starts it, `Add` feeds it piece by piece, and a
 * single finishing call takes the result.
 */
#include "platform/base/md5.h"

#include <openssl/evp.h>

#include "platform/base/error.h"

namespace vyr {

Md5::Md5() : mContext(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!mContext || !EVP_DigestInit_ex(mContext.get(), EVP_md5(), nullptr)) throw Error("MD5 is not available");
}

Md5& Md5::Add(std::string_view bytes) {
    EVP_DigestUpdate(mContext.get(), bytes.data(), bytes.size());
    return *this;
}

Bytes Md5::Finish() {
    Bytes digest(EVP_MD_CTX_get_size(mContext.get()), '\0');
    EVP_DigestFinal_ex(mContext.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr);
    return digest;
}

std::string Md5::FinishAsHex() {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    // The high half comes first, so 0x3A gives "3a". Unsigned bytes keep the index from going
    // negative.
    for (const uint8_t byte : Finish()) hex += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return hex;
}

}  // namespace vyr
