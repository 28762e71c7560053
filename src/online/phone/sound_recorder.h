#pragma once

#include <string>

#include "foundation/common/singleton.h"
#include "platform/lua/reference.h"

namespace vyr {

/// Has the host record and play voice messages, and looks after their files. A record's name is its path in the
/// writable folder "record"; a name that leaves it throws `Error`, as do the failures of host and file system.
class SoundRecorder : public Singleton<SoundRecorder> {
public:
    /// Held for the process, until they are replaced.
    struct Handlers {
        lua::Function m_record_finish_handler;
        lua::Function m_volume_change_handler;
    };

    static Handlers& GetHandlers() { return Immortal<Handlers>(); }
    lua::Function GetRecordFinishHandler() const { return GetHandlers().m_record_finish_handler; }
    lua::Function GetVolumeChangeHandler() const { return GetHandlers().m_volume_change_handler; }

    // Both answer true.
    bool StartRecord(lua::Function on_finish, lua::Function on_volume);
    bool StopRecord();

    void PlayRecord(const std::string& recordPath);
    /// Ends the playing.
    void EndRecord();

    /// Does nothing for a record that is not there.
    void RemoveRecord(const std::string& record);
    /// Makes the missing folders, and replaces a record of that name.
    void MoveRecord(const std::string& src_record, const std::string& dst_record);

    // The host's reports. They throw `Error` for a malformed text.
    /// Takes "name@integer", where the name of a failure is "error" and may stand alone.
    void nativeOnRecordFinish(const std::string& s_result) const;
    void nativeOnVolumeChanged(const std::string& s_volume) const;
};

}  // namespace vyr
