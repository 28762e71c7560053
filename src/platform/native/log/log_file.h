#pragma once

#include <string>
#include <string_view>

namespace vyr {

/// A file that only grows. Nothing is buffered, so a crash loses no line, and several writers may share one path.
class LogFile {
public:
    enum class Old { Keep, Discard };

    /// Throws `Error` when the file cannot be opened.
    LogFile(std::string path, Old old_content);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::string& Path() const { return mPath; }
    /// What does not fit on the disk is dropped: there is nowhere left to report it.
    void Append(std::string_view text);
    /// Moves to the file that now has this path, or stays where it is if that cannot be opened.
    void Reopen();

private:
    std::string mPath;
    int mDescriptor;
};

}  // namespace vyr
