#include "foundation/glue/singleton_glue.h"
#include "fx/glue/glue.h"
#include "fx/sound/sound_manager.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

void soundManagerWrap(lua::State& lua) {
    lua.Class<soundManager>("soundManager")
        .Base("Singleton_soundManager")
        .Function("GetInstance", &soundManager::Instance)
        .Method("SetBGMusicVolume", &soundManager::SetBGMusicVolume)
        .Method("SetSoundVolume", &soundManager::SetSoundVolume)
        .Method("StopBgSound", &soundManager::StopBgSound)
        .Method("StopAllSound", &soundManager::StopAllSound)
        .Method("PauseAllSound", &soundManager::PauseAllSound)
        .Method("ResumeAllSound", &soundManager::ResumeAllSound)
        .Method("CleanupCache", &soundManager::CleanupCache)
        .Method("UnLoadSoundCache", &soundManager::UnLoadSoundCache)
        .Method("SwitchSound", &soundManager::SwitchSound)
        .Method("SwitchMusic", &soundManager::SwitchMusic)
        .Method("PlayUISound", [](soundManager& sounds, const std::string& name, bool loop,
                                  std::optional<int> channel) { sounds.PlayUISound(name, loop, channel.value_or(-1)); })
        .Method("PauseUISound", &soundManager::PauseUISound)
        .Method("StopUISound", &soundManager::StopUISound)
        .Method("PlayBGMusic", &soundManager::PlayBGMusic)
        .Method("PauseBGMusic", &soundManager::PauseBGMusic)
        .Method("StopBGMusic", &soundManager::StopBGMusic)
        .Method("ResumeBGMusic", &soundManager::ResumeBGMusic)
        .Method("PlayObjectSound", &soundManager::PlayObjectSound)
        .Method("StopObjectSound", &soundManager::StopObjectSound)
        .Method("PauseObjectSound", &soundManager::PauseObjectSound)
        .Method("ResumeObjectSound", &soundManager::ResumeObjectSound);
}

void Singleton_soundManagerWrap(lua::State& lua) {
    SingletonWrap<soundManager>(lua, "Singleton_soundManager");
}

}  // namespace vyr
