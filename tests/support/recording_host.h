#pragma once

#include <map>
#include <set>

#include "platform/base/error.h"
#include "platform/host/desktop/desktop_host.h"

namespace vyr {

/// Stands for the host during its life and records every call. It carries out no command; a question for which the
/// test has set no answer goes to the desktop host. Inject messages with `HostChannel::Send`.
class RecordingHost : public HostActivity {
public:
    RecordingHost() : mPrevious(HostChannel::Install(this)) {}
    ~RecordingHost() override { HostChannel::Install(mPrevious); }

    void Answer(const std::string& method, HostValue answer) { mAnswers[method] = std::move(answer); }
    /// Makes the method throw.
    void Fail(const std::string& method) { mFailing.insert(method); }

    const std::vector<HostCall>& Calls() const { return mCalls; }
    /// Each call as a line such as `OpenYYBLogin(2)` or `Logout("name")`.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const HostCall& call : mCalls) lines.push_back(ToText(call));
        return lines;
    }
    int Count(std::string_view method) const {
        int count = 0;
        for (const HostCall& call : mCalls) count += call.method == method;
        return count;
    }
    void Clear() { mCalls.clear(); }

    HostValue Invoke(const HostCall& call) override {
        mCalls.push_back(call);
        if (mFailing.contains(call.method)) throw Error("The host method \"{0}\" failed", call.method);
        if (const auto answer = mAnswers.find(call.method); answer != mAnswers.end()) return answer->second;
        return call.wants_result ? mDesktop.Invoke(call) : HostValue();
    }

private:
    HostActivity* mPrevious;
    DesktopHost mDesktop;
    std::vector<HostCall> mCalls;
    std::map<std::string, HostValue> mAnswers;
    std::set<std::string> mFailing;
};

}  // namespace vyr
