#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace vyr {

/// A process-wide text that one thread may assign while others read it. Readers get a copy.
///
/// For static storage only: it needs no initialisation and keeps its text through exit, where workers may still run.
class GuardedText {
public:
    constexpr GuardedText() = default;

    std::string Get() const {
        std::lock_guard lock(mMutex);
        return mText ? *mText : std::string();
    }
    void Set(std::string_view text) {
        std::lock_guard lock(mMutex);
        if (!mText) mText = new std::string();
        *mText = text;
    }

private:
    mutable std::mutex mMutex;
    std::string* mText = nullptr;
};

}  // namespace vyr
