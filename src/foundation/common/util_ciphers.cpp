/*
 * Computes MD5 digests of files, streams and buffers, XORs packages with a key, and converts text
 * to and from Base64-wrapped AES. Encryption runs the cipher and then encodes; decryption decodes
 * first and then runs the same cipher routine in the other direction. Failures of reading,
 * decoding or the cipher surface as `Error`.
 */
#include <algorithm>
#include <cerrno>
#include <fstream>

#include <openssl/evp.h>

#include "foundation/common/util.h"
#include "platform/base/error.h"
#include "platform/base/md5.h"
#include "platform/base/xor_cipher.h"
#include "platform/native/seed.h"

namespace vyr {
namespace {

constexpr size_t kAesBlockSize = 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(Bytes& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// `operation` names the caller in the error.
std::string DigestOfRest(std::istream& stream, std::string_view operation) {
    Md5 md5;
    char buffer[16 << 10];
    do {
        stream.read(buffer, sizeof buffer);
        // The last, short read sets the fail state but still delivers bytes, so they are added
        // before the loop tests the stream.
        md5.Add({buffer, static_cast<size_t>(stream.gcount())});
    } while (stream);
    // Running into the end is the normal way out; stopping for another reason must not pass off a
    // partial digest as complete.
    if (stream.bad() || !stream.eof()) throw Error("{0}() fail, error:The data cannot be read", operation);
    return md5.FinishAsHex();
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for each three bytes begun, plus one for the NUL that `EVP_EncodeBlock`
    // appends: 16 bytes need 24 + 1. The `resize` below drops the NUL again.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

Bytes FromBase64(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Counts from the first "=" to the end, so "TQ==" gives 2 and a text without "=" gives 0.
    const size_t padding = text.size() - std::min(text.find('='), text.size());
    Bytes bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(Out(bytes), In(text), static_cast<int>(text.size()));
    if (size < 0 || padding > 2 || (padding > 0 && text.back() != '=')) throw Error("The text is not Base64");
    // `EVP_DecodeBlock` counts padding as zero bytes: 24 characters with two "=" give 18, of which
    // 16 are data.
    bytes.resize(size - padding);
    return bytes;
}

enum class Direction { Decrypt, Encrypt };

Bytes RunAes(Direction direction, std::string_view input, std::string_view key, std::string_view initial_vector) {
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // An MD5 digest has 16 bytes, exactly the size of an AES-128 key and of a CBC initial vector,
    // so keys of other lengths work too.
    const Bytes key_digest = Md5().Add(key).Finish();
    const Bytes vector_digest = Md5().Add(initial_vector).Finish();

    // Padding adds 1 to 16 bytes when enciphering: 5 bytes become 16, and 16 become 32.
    Bytes output(input.size() + kAesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    // The chain stops at the first failure. The final call writes behind `body` and, when
    // deciphering, checks the padding, which is where a wrong key usually shows.
    const bool done = context &&
                      EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, In(key_digest), In(vector_digest),
                                        direction == Direction::Encrypt) &&
                      EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) &&
                      EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail);
    if (!done) throw Error("AES failed: the data is damaged or the key is wrong");
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string Util::md5file(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw Error("md5file() fail, error:{0}: {1}", file, std::generic_category().message(errno));
    return DigestOfRest(stream, "md5file");
}

std::string Util::MD5Buffer(std::string_view buffer) {
    return Md5().Add(buffer).FinishAsHex();
}

std::string Util::MD5Stream(std::istream& stream) {
    return DigestOfRest(stream, "MD5Stream");
}

void Util::packXor(Bytes& data, int length, std::string_view key) {
    const size_t wanted = std::max(length, 0);
    // The part that exists is changed before the length is judged: length 10 on 8 bytes XORs all 8
    // and then throws. A negative length counts as 0.
    XorWithKey(std::span(data).first(std::min(wanted, data.size())), key);
    if (wanted > data.size()) throw Error("packXor: index out of range: {0} bytes of {1}", wanted, data.size());
}

Bytes Util::Decrypt(Bytes data, std::string_view key) {
    XorWithKey(data, key);
    return data;
}

std::optional<std::string> Util::AesEncrypt(std::string_view str, std::string_view key,
                                            std::string_view initialVector) {
    if (str.empty() || key.empty()) return std::nullopt;
    return ToBase64(RunAes(Direction::Encrypt, str, key, initialVector));
}

std::optional<std::string> Util::AesDecrypt(std::string_view str, std::string_view key,
                                            std::string_view initialVector) {
    if (str.empty()) return std::nullopt;
    return RunAes(Direction::Decrypt, FromBase64(std::string(str)), key, initialVector);
}

uint32_t Util::getEnctyptSeed() {
    return GetEnctyptSeed();
}

}  // namespace vyr
