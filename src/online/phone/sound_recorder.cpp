#include "online/phone/sound_recorder.h"

#include <filesystem>

#include "online/phone/host_result.h"
#include "platform/base/file.h"
#include "platform/engine/system/application.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

void CheckName(const std::string& record) {
    if (!StaysInside(record)) throw Error("The name \"{0}\" leaves the record folder", record);
}

std::string PathOf(const std::string& record) {
    CheckName(record);
    return Application::WritableFolder() + "/record/" + record;
}

}  // namespace

bool SoundRecorder::StartRecord(lua::Function on_finish, lua::Function on_volume) {
    GetHandlers() = {std::move(on_finish), std::move(on_volume)};
    MakeFolders(PathOf("local"));
    HostChannel::Call("startRecord", Application::WritableFolder());
    return true;
}

bool SoundRecorder::StopRecord() {
    HostChannel::Call("stopRecord");
    return true;
}

void SoundRecorder::PlayRecord(const std::string& recordPath) {
    CheckName(recordPath);
    HostChannel::Call("playRecord", recordPath, Application::WritableFolder());
}

void SoundRecorder::EndRecord() {
    HostChannel::Call("endRecord");
}

void SoundRecorder::RemoveRecord(const std::string& record) {
    if (const std::string path = PathOf(record); FileExists(path)) std::filesystem::remove(path);
}

void SoundRecorder::MoveRecord(const std::string& src_record, const std::string& dst_record) {
    const std::string source = PathOf(src_record);
    const std::filesystem::path destination = PathOf(dst_record);
    if (!FileExists(source)) throw Error("There is no record \"{0}\"", src_record);
    MakeFolders(destination.parent_path());
    std::filesystem::rename(source, destination);
}

void SoundRecorder::nativeOnRecordFinish(const std::string& s_result) const {
    const lua::Function on_finish = GetRecordFinishHandler();
    if (!on_finish) return;
    const std::vector<std::string> parts = Split(s_result, kHostSeparator);
    const bool succeeded = parts[0] != kHostFailure;
    if (succeeded && parts.size() < 2) throw Error("A recording result needs two parts");
    on_finish(succeeded, parts[0], parts.size() < 2 ? 0 : HostInteger(parts[1]));
}

void SoundRecorder::nativeOnVolumeChanged(const std::string& s_volume) const {
    GetVolumeChangeHandler()(HostInteger(s_volume));
}

}  // namespace vyr
