#include "online/phone/voice_helpers.h"

#include "online/phone/host_result.h"
#include "platform/base/text.h"
#include "platform/engine/system/application.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

template <class Recogniser>
struct HandlersOf : VoiceHelper::Handlers {};

}  // namespace

bool VoiceHelper::VoiceStart(lua::Function on_finish, lua::Function on_volume) {
    mHandlers = {std::move(on_finish), std::move(on_volume)};
    HostChannel::Call("VoiceStart");
    return true;
}

bool VoiceHelper::VoiceStop() {
    HostChannel::Call("VoiceStop");
    return true;
}

bool VoiceHelper::VoiceCancel() {
    HostChannel::Call("VoiceCancel");
    return true;
}

void VoiceHelper::OnVolumeChange(int volume) const {
    if (mHandlers.m_voice_finish_handler) mHandlers.m_volume_change_handler(volume);
}

IflytekVoiceHelper::IflytekVoiceHelper() : VoiceHelper(Immortal<HandlersOf<IflytekVoiceHelper>>()) {}

void IflytekVoiceHelper::VoiceSetPath() {
    HostChannel::Call("VoiceSetPath", Application::WritableFolder());
}

void IflytekVoiceHelper::OnVoiceFinish(const std::string& s_result) const {
    const lua::Function& on_finish = mHandlers.m_voice_finish_handler;
    if (!on_finish) return;
    const std::vector<std::string> parts = Split(s_result, kHostSeparator);
    if (parts[0] == kHostFailure) {
        on_finish(false, parts[0], 0, "");
    } else if (parts.size() >= 3) {
        on_finish(true, parts[0], HostInteger(parts[1]), parts[2]);
    } else {
        throw Error("A recognition result needs three parts");
    }
}

VoiceHelper::Handlers& WXVoiceHelper::GetHandlers() {
    return Immortal<HandlersOf<WXVoiceHelper>>();
}

void WXVoiceHelper::setWXKey(const std::string& key) {
    HostChannel::Call("setWXKey", key);
}

void WXVoiceHelper::OnVoiceFinish(const std::optional<std::string>& resultMsg, bool /*isSuc*/) const {
    mHandlers.m_voice_finish_handler(resultMsg && !resultMsg->empty(), resultMsg);
}

}  // namespace vyr
