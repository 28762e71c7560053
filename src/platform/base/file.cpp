/*
 * Reads, tests and replaces files through POSIX calls. A replacement goes through
 * `FileReplacement`: the constructor opens a temporary file, `Write` fills it, and `Commit`
 * renames it over the target, while the destructor removes whatever was not committed. Tests and
 * reads answer a failure with false or nothing; the steps that change the disk throw.
 */
#include "platform/base/file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace vyr {
namespace {

/// The system would cut a path short at a zero byte, and so name another file.
bool HasZeroByte(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

// A failure gives 0, which is the mode of no file type, so `FileExists` and `FolderExists` both
// answer false. Symbolic links are followed.
mode_t ModeOf(const std::string& path) {
    struct stat status;
    return !HasZeroByte(path) && stat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

[[noreturn]] void ThrowSystemError(std::string_view action, const std::string& path) {
    throw Error("Cannot {0} \"{1}\": {2}", action, path, std::generic_category().message(errno));
}

std::optional<Bytes> ReadToEnd(int descriptor) {
    constexpr size_t kGrowth = 4096;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // The size is only a hint: a file may grow, and those of the kernel report none.
    Bytes content(status.st_size + 1, '\0');
    // The buffer is one byte larger than the reported size, so a file of 10 bytes is read into 11
    // and the next read finds the end without growing it.
    size_t size = 0;
    while (const ssize_t count = read(descriptor, content.data() + size, content.size() - size)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) size += count;
        // A full buffer must grow before the next read: a read of zero bytes returns 0, which the
        // loop would take for the end.
        if (size == content.size()) content.resize(2 * size + kGrowth);
    }
    content.resize(size);
    return content;
}

}  // namespace

bool FileExists(const std::string& path) {
    return S_ISREG(ModeOf(path));
}

bool FolderExists(const std::string& path) {
    return S_ISDIR(ModeOf(path));
}

std::optional<Bytes> ReadFile(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const int descriptor = HasZeroByte(path) ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    std::optional<Bytes> content = ReadToEnd(descriptor);
    close(descriptor);
    return content;
}

void MakeFolders(const std::string& path) {
    if (HasZeroByte(path)) throw Error("A folder's path holds a zero byte");
    std::error_code failure;
    std::filesystem::create_directories(path, failure);
    // Whether the folder is there decides, not the error code, so a folder made meanwhile by
    // another thread is no failure.
    if (!FolderExists(path)) throw Error("Cannot make the folder \"{0}\": {1}", path, failure.message());
}

void ReplaceFile(const std::string& path, std::string_view content) {
    FileReplacement file(path);
    file.Write(content);
    file.Commit();
}

bool StaysInside(std::string_view relative) {
    // The added slashes let ".." match at either end: "a/.." becomes "/a/../" and is refused,
    // while "a..b" passes.
    return !relative.empty() && !HasZeroByte(relative) &&
           !Contains("/" + ReplaceAll(relative, "\\", "/") + "/", "/../");
}

FileReplacement::FileReplacement(std::string path) : mPath(std::move(path)) {
    static std::atomic<uint64_t> sCount = 0;
    if (HasZeroByte(mPath)) throw Error("A file's path holds a zero byte");
    const std::string folder = mPath.substr(0, mPath.rfind('/') + 1);
    if (!folder.empty() && !FolderExists(folder)) MakeFolders(folder);
    // It lies in the target's folder because a rename does not work across file systems. The
    // process id and the counter keep parallel replacements apart.
    mTemporaryPath = Format("{0}.{1}-{2}.tmp", folder, getpid(), ++sCount);
    mDescriptor = open(mTemporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (mDescriptor < 0) ThrowSystemError("create", mPath);
}

FileReplacement::~FileReplacement() {
    if (mDescriptor >= 0) close(mDescriptor);
    if (!mTemporaryPath.empty()) unlink(mTemporaryPath.c_str());
}

void FileReplacement::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than offered; the loop goes on with the rest.
        const ssize_t count = write(mDescriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) ThrowSystemError("write", mPath);
        if (count > 0) bytes.remove_prefix(count);
    }
}

void FileReplacement::Commit() {
    // The descriptor is given up before the close, so that the destructor cannot close it twice.
    // Closing comes before the rename because it may still report a failed write.
    if (close(std::exchange(mDescriptor, -1)) != 0) ThrowSystemError("write", mPath);
    if (rename(mTemporaryPath.c_str(), mPath.c_str()) != 0) ThrowSystemError("replace", mPath);
    mTemporaryPath.clear();
}

}  // namespace vyr
