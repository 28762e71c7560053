#include "client/core/cookie/cookie_file.h"

#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "foundation/codec/struct_operate_helper.h"
#include "platform/base/error.h"
#include "platform/base/settings.h"

namespace vyr::CookieManagerSpace {

std::optional<Bytes> EncodeCookieFile(std::string_view text) {
    if (text.size() > Define::kMaxTextLength) return std::nullopt;
    Bytes body = DataDeflate::Deflate(text);
    if (body.size() > text.size()) return std::nullopt;
    body.resize(text.size());
    DataEncrypt::EncryptHashTableData(body, Settings::Current().cookie_seed);
    return StructOperateHelper::StructToBytes(CookieHeader{.raw_file_size = static_cast<uint32_t>(text.size())}) + body;
}

std::string DecodeCookieFile(std::string_view file) {
    const auto header = StructOperateHelper::ByteToStruct<CookieHeader>(file);
    if (!header) throw Error("cookie file size is less than CookieHeader's length  ");
    if (header->fourcc != Define::WINCLIENT_COOKIE_FILE) throw Error("CookieFile Format Error!");
    if (header->version != Define::COOKIE_FILE_VERSION) throw Error("CookieFile Need Update!");

    if (header->raw_file_size <= Define::kMaxTextLength) {
        Bytes body(file.substr(sizeof(CookieHeader)));
        DataEncrypt::DecryptHashTableData(body, Settings::Current().cookie_seed);
        if (auto text = DataDeflate::Inflate(body, header->raw_file_size)) return std::move(*text);
    }
    throw Error("cookie DataDeflate.Inflate failed");
}

}  // namespace vyr::CookieManagerSpace
