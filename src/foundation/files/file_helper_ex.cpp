/*
 * Reads game files from the writable folder or the package, and writes, copies, joins, zips and
 * unzips files. Reads try the writable copy first and then the packaged one, where a built-in
 * resource comes before an asset. Writes run inside Attempt, which turns an exception into a log
 * line and a false result. Streamed content goes piece by piece into a FileReplacement, and the
 * destination takes it over only at Commit, so Commit has to stay the last step.
 */
#include "foundation/files/file_helper_ex.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>

#include "foundation/common/util.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/host/engine3d_helper.h"

namespace vyr {
namespace {

constexpr size_t kCopyBufferSize = 4096;
constexpr std::string_view kWriteFileFailure = "WriteFile error   file[{0}]   error[{1}]";
constexpr std::string_view kWriteAllFailure = "Write file {0} error: {1}";

/// Runs `work`. If that throws, logs `pattern` with `args` and then the failure's text, and gives false.
template <class Work, class... Args>
bool Attempt(Work work, std::string_view pattern, const Args&... args) {
    // Only exceptions derived from std::exception are turned into false. The failure's text
    // follows the caller's arguments, so a pattern needs one more placeholder than there are
    // arguments.
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        YLog::Log(pattern, args..., failure.what());
        return false;
    }
}

void Append(std::istream& from, FileReplacement& to, std::span<char> buffer = {}) {
    char own_buffer[kCopyBufferSize];
    if (buffer.empty()) buffer = own_buffer;
    // The last read usually comes up short and sets the fail bit together with the end-of-file
    // bit, so its bytes are written before the state is tested. A source of 10000 bytes arrives as
    // 4096, 4096 and 1808.
    do {
        from.read(buffer.data(), std::ssize(buffer));
        to.Write({buffer.data(), static_cast<size_t>(from.gcount())});
    } while (from);
    // Reaching the end is the one good way out of the loop. A file that could not be opened fails
    // without the end-of-file bit, so it is reported here instead of passing for an empty source.
    if (from.bad() || !from.eof()) throw Error("The source cannot be read");
}

void ReplaceWithStream(const std::string& path, std::istream& content, std::span<char> buffer = {}) {
    FileReplacement file(path);
    Append(content, file, buffer);
    // An exception from Append skips this line, so a half-read source never replaces the old file.
    file.Commit();
}

std::string AsText(const std::optional<Bytes>& bytes, std::string_view path) {
    if (!bytes) throw Error("There is no file \"{0}\"", path);
    return ValidUtf8(*bytes);
}

/// The name under which the package holds a file.
std::string PackagedName(std::string_view path) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path counts as
    // the file name. "/Config/Item.TXT" becomes "Config/item.txt": the folder keeps its case and
    // the leading slash goes. A path containing "PanelSetting.txt" keeps its case throughout.
    const std::string_view file_name = path.substr(path.rfind('/') + 1);
    const std::string name =
        Contains(path, "PanelSetting.txt") ? std::string(path) : ReplaceAll(path, file_name, ToLower(file_name));
    return name.substr(name.starts_with('/') ? 1 : 0);
}

/// Sorted, so that the same folder always gives the same archive.
std::vector<std::filesystem::path> ListFiles(const std::string& folder, bool recurse) {
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator entry(folder), end; entry != end; ++entry) {
        // This holds for the current entry only, so it is repeated for each one to keep the walk
        // in the top folder.
        if (!recurse) entry.disable_recursion_pending();
        if (entry->is_regular_file()) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

void Extract(const ZipReader& archive, const std::string& folder) {
    // All names are checked before anything is written, so a bad entry at the end of the archive
    // also stops the good ones before it. Merging the two loops would lose that.
    for (const ZipEntry& entry : archive.Entries()) {
        if (entry.name.starts_with('/') || !StaysInside(entry.name)) {
            throw Error("The entry \"{0}\" lies outside the folder", entry.name);
        }
    }
    char buffer[kCopyBufferSize];
    for (const ZipEntry& entry : archive.Entries()) {
        const std::string path = folder + '/' + entry.name;
        if (entry.name.ends_with('/')) MakeFolders(path);
        if (!entry.is_file) continue;
        FileReplacement file(path);
        archive.Stream(entry, buffer, [&](std::string_view piece) { file.Write(piece); });
        // Each file is committed on its own. If a later entry fails, the files already extracted
        // stay.
        file.Commit();
    }
}

}  // namespace

FileHelperEx& FileHelperEx::Instance() {
    return Immortal<FileHelperEx>();
}

std::optional<Bytes> FileHelperEx::ReadAllBytes(std::string_view path) {
    if (const std::string downloaded = Util::GetWritablePath(path); FileExists(downloaded)) {
        // A downloaded copy that exists but cannot be read is not fatal: the failure is logged and
        // the packaged copy is tried. The message uses errno as the read left it, so no other call
        // belongs between the two.
        if (std::optional<Bytes> bytes = ReadFile(downloaded)) return bytes;
        YLog::Log("Read File {0} error, trying to read origin file: {1}", path, std::generic_category().message(errno));
    }
    return ReadAllBytesInStreamingAsset(path);
}

std::string FileHelperEx::ReadAllText(std::string_view path) {
    return AsText(ReadAllBytes(path), path);
}

std::optional<Bytes> FileHelperEx::ReadAllBytesInStreamingAsset(std::string_view path) {
    const std::string name = PackagedName(path);
    const size_t extension = name.rfind('.');
    if (extension == std::string::npos) throw Error("The path \"{0}\" has no extension", path);
    // Resources are looked up without the extension and assets with it: for "UI/Main.txt" the
    // names are "UI/main" and then "UI/main.txt".
    if (std::optional<Bytes> built_in = Resources::ReadText(name.substr(0, extension))) return built_in;
    return Engine3DHelper::readBytesFromAssets(name);
}

std::string FileHelperEx::ReadAllTextInStreamingAsset(std::string_view path) {
    return AsText(ReadAllBytesInStreamingAsset(path), path);
}

void FileHelperEx::WriteAllBytes(std::string_view path, std::string_view content) {
    // The result of Attempt is dropped, so a caller learns of a failure only from the log.
    Attempt([&] { ReplaceFile(Util::GetWritablePath(path), content); }, kWriteAllFailure, path);
}

void FileHelperEx::WriteAllText(std::string_view path, std::string_view content) {
    WriteAllBytes(path, content);
}

void FileHelperEx::WriteAllBytesAbs(const std::string& path, std::string_view content) {
    Attempt([&] { ReplaceFile(path, content); }, kWriteAllFailure, path);
}

bool FileHelperEx::ExportFile(std::string_view path) {
    // When there is no packaged copy, the empty optional goes on to WriteFile, which logs it and
    // gives false. The bytes are a temporary that lives until WriteFile returns, long enough for
    // the view of them.
    return WriteFile(ReadAllBytesInStreamingAsset(path), Util::GetWritablePath(path));
}

bool FileHelperEx::WriteFile(std::optional<std::string_view> buffer, const std::string& dst) {
    // No buffer and an empty buffer differ: the first fails before any folder is made, the second
    // writes an empty file.
    if (!buffer) {
        YLog::Log(kWriteFileFailure, dst, "There is nothing to write");
        return false;
    }
    return CreateParentDirectory(dst) && Attempt([&] { ReplaceFile(dst, *buffer); }, kWriteFileFailure, dst);
}

bool FileHelperEx::WriteFile(std::istream& stream, const std::string& dst, std::span<char> buffer) {
    return CreateParentDirectory(dst) &&
           Attempt([&] { ReplaceWithStream(dst, stream, buffer); }, kWriteFileFailure, dst);
}

bool FileHelperEx::CreateParentDirectory(const std::string& file) {
    // The slash stays on the folder: "a/b/c.txt" gives "a/b/". A bare file name gives an empty
    // folder, which needs no creating.
    const std::string folder = file.substr(0, file.rfind('/') + 1);
    if (folder.empty() || FolderExists(folder)) return true;
    return Attempt([&] { MakeFolders(folder); }, "CreateParentDirectory error   file[{0}]    error[{1}]", file);
}

bool FileHelperEx::CopyFile(const std::string& src_path, const std::string& dest_path, bool over_ride) {
    if (!FileExists(src_path) || !CreateParentDirectory(dest_path)) return false;
    const auto copy = [&] {
        // Thrown rather than returned, so that a refused overwrite is logged. A missing source
        // gives false without a log line.
        if (!over_ride && FileExists(dest_path)) throw Error("The destination exists");
        std::ifstream source(src_path, std::ios::binary);
        ReplaceWithStream(dest_path, source);
    };
    return Attempt(copy, "CopyFile error    from[{0}]   to[{1}] error[{2}]", src_path, dest_path);
}

bool FileHelperEx::FileConcat(const std::string& dest_file, std::queue<std::string>& src_file_list, bool over_ride) {
    if ((!over_ride && FileExists(dest_file)) || !CreateParentDirectory(dest_file)) return false;
    // Attempt reports only whether an exception came, and a missing source leaves the lambda by a
    // plain return. This flag tells that case from success.
    bool complete = false;
    const auto concatenate = [&] {
        FileReplacement file(dest_file);
        while (!src_file_list.empty()) {
            const std::string path = std::move(src_file_list.front());
            src_file_list.pop();
            // The missing path has already left the queue. With a, b and c queued and b missing,
            // only c remains, the destination is untouched and the result is false. A queue that
            // is empty from the start gives an empty file and true.
            if (!FileExists(path)) return;
            std::ifstream source(path, std::ios::binary);
            Append(source, file);
        }
        file.Commit();
        complete = true;
    };
    return Attempt(concatenate, "FileConcat error  to file[{0}]    error[{1}]", dest_file) && complete;
}

bool FileHelperEx::ZipDirtory(const std::string& zipFileName, const std::string& sourceDirectory, bool recurse,
                              const std::string& fileFilter) {
    if (!FolderExists(sourceDirectory)) return false;
    const auto zip = [&] {
        // Built inside the lambda because a malformed expression throws, and is then logged like
        // any other failure.
        const std::regex filter(fileFilter);
        ZipWriter archive;
        for (const std::filesystem::path& file : ListFiles(sourceDirectory, recurse)) {
            // The filter sees the file name alone, so folder names cannot match it.
            if (!std::regex_search(file.filename().string(), filter)) continue;
            archive.AddFile(file.lexically_relative(sourceDirectory), file);
        }
        archive.Save(zipFileName);
    };
    return Attempt(zip, "ZipDirtory  zipFileName[{0}]    sourceDirectory[{1}]   error[{2}]", zipFileName,
                   sourceDirectory);
}

bool FileHelperEx::UnzipToDirectory(const std::string& target_path, const std::string& zip_file_path) {
    const auto unzip = [&] {
        // The target folder is made before the archive is opened, so it can exist even when the
        // result is false.
        MakeFolders(target_path);
        Extract(ZipReader::FromFile(zip_file_path), target_path);
    };
    return Attempt(unzip, "UnzipToDirectory  zipfile[{0}]    targetpath[{1}]   error[{2}]", zip_file_path, target_path);
}

}  // namespace vyr
