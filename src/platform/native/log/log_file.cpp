/*
 * Keeps one descriptor open on a path and writes straight to it, with no buffer between. `Reopen`
 * swaps the descriptor while the path stays the same.
 */
#include "platform/native/log/log_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/error.h"

namespace vyr {
namespace {

int OpenForAppending(const std::string& path, LogFile::Old old_content) {
    const int truncate = old_content == LogFile::Old::Discard ? O_TRUNC : 0;
    // `O_APPEND` puts each write at the current end of the file, so writers with separate
    // descriptors do not overwrite each other.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | truncate, 0666);
}

}  // namespace

LogFile::LogFile(std::string path, Old old_content)
    : mPath(std::move(path)), mDescriptor(OpenForAppending(mPath, old_content)) {
    if (mDescriptor < 0) throw Error("Cannot open the log \"{0}\": {1}", mPath, std::generic_category().message(errno));
}

LogFile::~LogFile() {
    close(mDescriptor);
}

void LogFile::Append(std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = write(mDescriptor, text.data(), text.size());
        if (count < 0 && errno != EINTR) return;
        // A write may take only part: of 100 bytes with 60 written, the last 40 go round again.
        if (count > 0) text.remove_prefix(count);
    }
}

void LogFile::Reopen() {
    const int descriptor = OpenForAppending(mPath, Old::Keep);
    // The old descriptor is closed only once the new one is open, so a failure leaves the log
    // usable.
    if (descriptor >= 0) close(std::exchange(mDescriptor, descriptor));
}

}  // namespace vyr
