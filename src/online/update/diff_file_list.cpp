/*
 * Reads lists of files from JSON and writes them back as compact text. Reading is lenient about
 * numbers, which all pass through `WholeNumber`, but strict about the shape of the list. Writing
 * appends to one string, and `DiffFileList` and `DiffFileListText` share `AppendEntry` and
 * `CloseList`, so their output has one format. A change to that format must stay readable by
 * `DiffFileList::FromJson`.
 */
#include "online/update/diff_file_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

/// Far beyond any real file, and small enough that no sum of sizes overflows.
constexpr int64_t kMaxSize = int64_t{1} << 40;
constexpr const char* kListOpening = R"({"list":{)";

/// A whole number, written as a number or as its decimal text: 8, 8.0, "8" and "8.0" are all 8. Nothing for 8.5.
std::optional<int64_t> WholeNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
    if (text) {
        // Tried before the double, which cannot hold every integer above 2^53: "9007199254740993"
        // would come back ending in 2.
        if (const auto integer = ParseInt64(*text)) return integer;
    }
    const std::optional<double> number = text                      ? ParseDouble(*text)
                                         : value.is_number_float() ? std::optional(value.get<double>())
                                                                   : std::nullopt;
    // "8.0" fails as an integer, reads as the double 8.0, equals its truncation and gives 8. NaN
    // equals nothing and drops out here.
    return number && *number == std::trunc(*number) ? RoundChecked<int64_t>(*number) : std::nullopt;
}

std::optional<int64_t> FindInteger(const Json& object, const char* name) {
    const auto member = object.find(name);
    return member == object.end() ? std::nullopt : WholeNumber(*member);
}

int ReadInt(const Json& object, const char* name) {
    const int64_t value = FindInteger(object, name).value_or(0);
    // A value beyond `int` becomes 0 instead of being cut down: a bare cast would turn 4294967297
    // into 1, which looks like a real version.
    return std::in_range<int>(value) ? static_cast<int>(value) : 0;
}

int64_t ReadSize(const Json& object) {
    // A negative size becomes 0 and a huge one 2^40, so even eight million entries add up to less
    // than the 2^63 where `int64_t` overflows.
    return std::clamp<int64_t>(FindInteger(object, "size").value_or(0), 0, kMaxSize);
}

void AppendNumber(std::string& out, int64_t value) {
    // The longest `int64_t` takes 20 characters with its sign, so `to_chars` cannot run out of
    // room and its error is not checked.
    char digits[24];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

void AppendText(std::string& out, const std::string& text) {
    unsigned char needs_escapes = 0;
    // Bytes above '~' count too, so any non-ASCII text goes through `WriteJson`. Plain paths and
    // hashes skip that cost.
    for (const unsigned char c : text) needs_escapes |= (c < ' ') | (c > '~') | (c == '"') | (c == '\\');
    if (needs_escapes) {
        out += WriteJson(text);
    } else {
        out.append(1, '"').append(text).append(1, '"');
    }
}

void AppendEntry(std::string& out, const std::string& path, const DataInfo& entry) {
    AppendText(out, path);
    // `+=` runs first and returns `out`, so the member's name is in place before its number is
    // appended.
    AppendNumber(out += R"(:{"priority":)", entry.priority);
    AppendText(out += R"(,"md5":)", entry.md5);
    AppendNumber(out += R"(,"version":)", entry.version);
    AppendNumber(out += R"(,"size":)", entry.size);
    out += '}';
}

std::string CloseList(std::string out, int64_t size, FileType file_type) {
    AppendNumber(out += R"(},"size":)", size);
    AppendNumber(out += R"(,"file_type":)", static_cast<int>(file_type));
    out += '}';
    return out;
}

}  // namespace

DataInfo DataInfo::FromJson(const Json& object) {
    const auto md5 = object.find("md5");
    return {.priority = ReadInt(object, "priority"),
            .md5 = md5 != object.end() && md5->is_string() ? md5->get<std::string>() : "",
            .version = ReadInt(object, "version"),
            .size = ReadSize(object)};
}

bool DataInfo::IsComplete(const Json& object) {
    // Tests whether a number could be read, not what it is: a size of 0 counts as present.
    return FindInteger(object, "size") && FindInteger(object, "version");
}

bool DataInfo::HasVersion(const Json& object) {
    const std::optional<int64_t> version = object.is_object() ? FindInteger(object, "version") : std::nullopt;
    // The range check matches `ReadInt`, which would read a version too large for `int` as 0.
    return version && *version > 0 && std::in_range<int>(*version);
}

void DiffFileList::Add(const std::string& path, std::shared_ptr<DataInfo> entry) {
    // Read first, since `entry` may be empty once it has been moved into the map.
    const int64_t entry_size = entry->size;
    if (list.try_emplace(path, std::move(entry)).second) size += entry_size;
}

DiffFileList DiffFileList::FromJson(const Json& object) {
    if (!object.is_object()) throw Error("A list of files must be a JSON object");
    DiffFileList files;
    // Taken from the list's own "size" member, not added up from the entries.
    files.size = ReadSize(object);
    if (ReadInt(object, "file_type") == static_cast<int>(FileType::ZipFile)) files.file_type = FileType::ZipFile;

    const auto entries = object.find("list");
    // Asked before the kind is checked, so null and `[]` also pass as a list without files, while
    // a filled array throws.
    if (entries == object.end() || entries->empty()) return files;
    if (!entries->is_object()) throw Error("\"list\" must be a JSON object");
    for (const auto& [path, entry] : entries->items()) {
        if (!entry.is_object()) throw Error("The entry of \"{0}\" must be a JSON object", path);
        files.list.try_emplace(path, std::make_shared<DataInfo>(DataInfo::FromJson(entry)));
    }
    return files;
}

// Written without a tree: a checkpoint of many thousand entries is made every few frames.
std::string DiffFileList::ToJson() const {
    constexpr size_t kTypicalEntry = 160;
    std::string out = kListOpening;
    out.reserve((list.size() + 1) * kTypicalEntry);
    for (const auto& [path, entry] : list) {
        // The opening ends in '{' and each entry in '}', so the last character tells whether a
        // comma is due.
        if (out.back() == '}') out += ',';
        AppendEntry(out, path, *entry);
    }
    return CloseList(std::move(out), size, file_type);
}

DiffFileListText::DiffFileListText(const DiffFileList& files)
    : mRemoved(files.list.size()), mLeft(files.list.size()), mSize(files.size), mFileType(files.file_type) {
    constexpr size_t kTypicalEntry = 160;
    mText.reserve(files.list.size() * kTypicalEntry);
    mEnds.reserve(files.list.size());
    for (const auto& [path, entry] : files.list) {
        AppendEntry(mText, path, *entry);
        // With texts of 100 and 120 characters the ends are 100 and 220, and the second entry is
        // the range from 100 to 220.
        mEnds.push_back(mText.size());
    }
}

bool DiffFileListText::Remove(size_t index, int64_t bytes) {
    // Refusing a repeat keeps the count and the size from being reduced twice for one entry.
    if (index >= mRemoved.size() || mRemoved[index]) return false;
    // Only marked, never erased, so the places of the other entries stay valid.
    mRemoved[index] = true;
    --mLeft;
    mSize -= bytes;
    return true;
}

std::string DiffFileListText::ToJson() const {
    constexpr size_t kEnds = 64;
    std::string out = kListOpening;
    out.reserve(mText.size() + mEnds.size() + kEnds);
    // `begin` moves on in the loop header, so `continue` advances it too. With ends 100, 220 and
    // 300 and the second entry removed, the ranges 0 to 100 and 220 to 300 are copied.
    for (size_t i = 0, begin = 0; i < mEnds.size(); begin = mEnds[i++]) {
        if (mRemoved[i]) continue;
        if (out.back() == '}') out += ',';
        out.append(mText, begin, mEnds[i] - begin);
    }
    return CloseList(std::move(out), mSize, mFileType);
}

}  // namespace vyr
