/*
 * Subscribes to the engine's log and keeps each text in memory, guarded by one mutex because
 * writers and the reading test may be on different threads. Readers get copies, which later writes
 * don't change.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

/// Collects what any thread writes to the engine's log during its life.
class EngineLogCapture {
public:
    EngineLogCapture()
        : mListener(EngineLog::Listen([this](const std::string& text, const std::string&, LogType type) {
              const std::lock_guard lock(mMutex);
              mLines.push_back(text);
              // Such a text is in both lists.
              if (type != LogType::Log && type != LogType::Warning) mErrors.push_back(text);
          })) {}
    ~EngineLogCapture() { EngineLog::StopListening(mListener); }

    std::vector<std::string> Lines() const {
        const std::lock_guard lock(mMutex);
        return mLines;
    }
    /// The lines that are worse than a warning.
    std::vector<std::string> Errors() const {
        const std::lock_guard lock(mMutex);
        return mErrors;
    }
    /// How many lines hold `part`.
    int Count(std::string_view part) const {
        const auto holds = [part](const std::string& line) { return vyr::Contains(line, part); };
        // `Lines` locks and copies, so the search runs without the lock; taking it here too would
        // deadlock. A text with line breaks counts once.
        return static_cast<int>(std::ranges::count_if(Lines(), holds));
    }
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    void Clear() {
        const std::lock_guard lock(mMutex);
        mLines.clear();
        mErrors.clear();
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mLines;
    std::vector<std::string> mErrors;
    // Declared last, so that the mutex and lists exist before the listener can be called.
    Subscription mListener;
};

}  // namespace vyr
