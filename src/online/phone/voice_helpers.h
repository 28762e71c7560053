#pragma once

#include <optional>
#include <string>

#include "foundation/common/singleton.h"
#include "platform/lua/reference.h"

namespace vyr {

/// What the two speech recognisers have in common. Both make the same host calls; the host answers the one whose SDK
/// it wraps.
class VoiceHelper {
public:
    /// Held for the process, until they are replaced.
    struct Handlers {
        lua::Function m_voice_finish_handler;
        lua::Function m_volume_change_handler;
    };

    // Each answers true.
    bool VoiceStart(lua::Function on_finish, lua::Function on_volume);
    bool VoiceStop();
    bool VoiceCancel();

    /// Dropped while there is no finish handler.
    void OnVolumeChange(int volume) const;

protected:
    explicit VoiceHelper(Handlers& handlers) : mHandlers(handlers) {}

    Handlers& mHandlers;
};

class IflytekVoiceHelper : public Singleton<IflytekVoiceHelper>, public VoiceHelper {
public:
    IflytekVoiceHelper();

    /// Tells the host where it may keep files.
    void VoiceSetPath();
    /// Takes "error" or "text@integer@text". Throws `Error` for anything else.
    void OnVoiceFinish(const std::string& s_result) const;
};

class WXVoiceHelper : public Singleton<WXVoiceHelper>, public VoiceHelper {
public:
    WXVoiceHelper() : VoiceHelper(GetHandlers()) {}

    static Handlers& GetHandlers();
    lua::Function GetVoiceFinishHandler() const { return mHandlers.m_voice_finish_handler; }
    lua::Function GetVolumeChangeHandler() const { return mHandlers.m_volume_change_handler; }

    void setWXKey(const std::string& key);
    /// Any text counts as a success, whatever `isSuc` says.
    void OnVoiceFinish(const std::optional<std::string>& resultMsg, bool isSuc) const;
};

}  // namespace vyr
