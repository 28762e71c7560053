#pragma once

#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

namespace vyr {

/// Puts a process-wide value back as it was when the guard was made: a table of hooks, a switch, a setting.
///
/// A test program runs all its tests in one process, so a test that sets what outlives it holds one of these, and
/// the next test finds what this one found. Hooks matter most: one left set may have captured the test's locals.
///
///     const Restore hooks(FoundationHooks::Get());
template <class T>
class Restore {
public:
    explicit Restore(T& value) : mValue(value), mSaved(value) {}
    ~Restore() { mValue = std::move(mSaved); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& mValue;
    T mSaved;
};

template <class T>
class Restore<std::atomic<T>> {
public:
    explicit Restore(std::atomic<T>& value) : mValue(value), mSaved(value.load()) {}
    ~Restore() { mValue = mSaved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::atomic<T>& mValue;
    T mSaved;
};

/// Puts the process back in the working folder that it was in when the guard was made.
class RestoreWorkingFolder {
public:
    RestoreWorkingFolder() = default;
    ~RestoreWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(mSaved, ignored);
    }
    RestoreWorkingFolder(const RestoreWorkingFolder&) = delete;
    RestoreWorkingFolder& operator=(const RestoreWorkingFolder&) = delete;

private:
    std::filesystem::path mSaved = std::filesystem::current_path();
};

}  // namespace vyr
