/*
 * Builds and takes apart messages in two fixed-size buffers, one for writing and one for reading,
 * each with its own position. An outgoing message goes through `WriteBegin`, the writes and
 * `Send`; an incoming one through `TakeBody` and then reads in the order in which its fields were
 * written. A file travels inside a message as a 4-byte length followed by its bytes. Positions and
 * buffers last between calls, so finish one message before beginning the next in the same
 * direction.
 */
#include "online/connection/protocal.h"

#include <algorithm>

#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "online/connection/net_manager.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/number.h"
#include "platform/base/text.h"
#include "platform/engine/frame/time.h"

namespace vyr {
namespace {

void CheckInside(std::string_view relative) {
    if (!StaysInside(relative)) throw Error("The path \"{0}\" leaves the writable folder", relative);
}

/// Checked at each use, since scripts can set the folder directly.
std::string SavePathOf(const std::string& name) {
    // The closing slash matters: with the root "/data/app/", a folder "/data/app2" fails the
    // `starts_with` below although it begins with the same letters.
    const std::string root = Util::GetPersistentDataPath() + "/";
    const std::string& folder = Protocal::g_cur_savefile_path;
    const std::string path = (folder.empty() ? root : folder + "/") + name;
    if (!path.starts_with(root)) throw Error("The folder \"{0}\" is outside the writable folder", folder);
    CheckInside(std::string_view(path).substr(root.size()));
    return path;
}

/// Numbered by the frame's time in microseconds, or the next number that is free.
std::string UnusedFileName() {
    // At 12.5 seconds the first number tried is 12500000. If a file of that name exists, 12500001
    // is next.
    for (auto number = ToInt<int64_t>(Time::GameTime() * 1e6f);; ++number) {
        std::string name = Format("file_{0}.{1}", number, Protocal::g_cur_savefile_format);
        if (!FileExists(SavePathOf(name))) return name;
    }
}

}  // namespace

void Protocal::ThrowOutOfRange(int64_t position, int64_t size) {
    throw Error("{0} bytes at position {1} are outside the message buffer", size, position);
}

void Protocal::SetReadBuffer(std::string_view bytes) {
    CheckRange(0, std::ssize(bytes));
    const auto size = static_cast<int32_t>(bytes.size());
    std::copy_n(bytes.data(), size, g_read_msg.data());
    // After a body of 100 bytes, one of 40 gets bytes 40 to 99 cleared, so nothing of the old body
    // is left behind it. This needs the old `sBodySize`, which is why that is replaced last.
    if (size < sBodySize) std::fill_n(g_read_msg.data() + size, sBodySize - size, 0);
    sBodySize = size;
}

void Protocal::SetWriteBuffer(std::string_view bytes) {
    CheckRange(0, std::ssize(bytes));
    std::fill(std::ranges::copy(bytes, g_write_msg.begin()).out, g_write_msg.end(), 0);
}

void Protocal::WriteBegin(uint32_t type) {
    const int32_t used = std::min(g_cur_write_length, kBufferSize);
    CheckRange(0, used);
    std::fill_n(g_write_msg.data(), used, 0);
    g_write_msg_type = type;
    g_read_msg_type = static_cast<int32_t>(type);
    // Back to 0 before the type is written, so that the body begins with it; `TakeBody` reads the
    // type from there.
    g_cur_write_length = 0;
    Write(type);
}

void Protocal::WriteString(std::string_view text, int32_t width) {
    // Cut between characters, so that a peer never receives the first bytes of one.
    WriteBytes(Utf8Prefix(text, std::max(width, 0)), width);
}

void Protocal::WriteBytes(std::string_view bytes, int32_t width) {
    char* const field = Claim(g_write_msg, g_cur_write_length, width);
    // `copy` takes at most `width` bytes and returns how many it took. "ab" in a width of 5 gives
    // two letters and three zeros, so the next field starts at the same place whatever the text.
    std::fill(field + bytes.copy(field, width), field + width, 0);
}

bool Protocal::WriteFileHelp(std::string_view name) {
    if (name.empty()) return true;
    CheckInside(name);
    const std::optional<Bytes> content = ReadFile(Util::GetWritablePath(name));
    if (!content) return false;
    // Length and content are checked together, before either is written, so a file that does not
    // fit leaves no lone length behind. A file of 10 bytes needs 14.
    CheckRange(g_cur_write_length, sizeof(int32_t) + content->size());
    const auto length = static_cast<int32_t>(content->size());
    Write(length);
    WriteBytes(*content, length);
    return true;
}

void Protocal::Send(uint32_t net_id) {
    CheckRange(0, g_cur_write_length);
    NetManager::Instance().Send(net_id, WriteBuffer(), g_cur_write_length);
    std::fill_n(g_write_msg.data(), g_cur_write_length, 0);
}

void Protocal::TakeBody(std::string_view body) {
    SetReadBuffer(body);
    g_read_msg_length = 0;
    g_read_msg_type = Read<int32_t>();
}

std::string Protocal::ReadString(int32_t width) {
    return ValidUtf8(ReadBytes(width));
}

std::string Protocal::ReadFileHelp() {
    const std::string name = UnusedFileName();
    // A copy, so that a bad length throws while the real read position is still in front of the
    // length.
    int32_t position = g_read_msg_length;
    int32_t length;
    std::memcpy(&length, Claim(g_read_msg, position, sizeof length), sizeof length);
    // In a body of 50 bytes with the length at 10 to 13, at most 36 can follow. Subtracting avoids
    // the overflow that adding a huge length to the position could cause.
    if (length < 0 || length > sBodySize - position) throw Error("A file of {0} bytes is not in the message", length);
    g_read_msg_length = position;
    FileHelperEx::WriteFile(ReadBytes(length), SavePathOf(name));
    return name;
}

void Protocal::SetFileSavePath(std::string_view folder) {
    if (!folder.empty()) CheckInside(folder);
    std::string path = Util::GetWritablePath(folder);
    MakeFolders(path);
    // Stored last, so a call that throws keeps the previous folder.
    g_cur_savefile_path = std::move(path);
}

void Protocal::SetFileSaveFormate(std::string extension) {
    // Checked as the end of a file name, which is how `UnusedFileName` uses it. The dot is added
    // there, so the extension is given as "dat", not ".dat".
    CheckInside("file." + extension);
    g_cur_savefile_format = std::move(extension);
}

}  // namespace vyr
