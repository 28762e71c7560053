/*
 * Registers the sound manager and its singleton base with Lua. Scripts address the sounds in three
 * ways: UI sounds are paused and stopped by source index, object sounds by the object that they
 * play on, and the background music by no argument at all. Volumes and switches are set separately
 * for music and sound.
 */
#include "foundation/glue/singleton_glue.h"
#include "fx/glue/glue.h"
#include "fx/sound/sound_manager.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

void soundManagerWrap(lua::State& lua) {
    // The `Base` string must match the name registered in `Singleton_soundManagerWrap`, or the two
    // classes are no longer linked.
    lua.Class<soundManager>("soundManager")
        .Base("Singleton_soundManager")
        .Function("GetInstance", &soundManager::Instance)
        .Method("SetBGMusicVolume(value)", &soundManager::SetBGMusicVolume)
        .Method("SetSoundVolume(value)", &soundManager::SetSoundVolume)
        .Method("StopBgSound", &soundManager::StopBgSound)
        .Method("StopAllSound", &soundManager::StopAllSound)
        .Method("PauseAllSound", &soundManager::PauseAllSound)
        .Method("ResumeAllSound", &soundManager::ResumeAllSound)
        .Method("CleanupCache", &soundManager::CleanupCache)
        .Method("UnLoadSoundCache", &soundManager::UnLoadSoundCache)
        .Method("SwitchSound(isActive)", &soundManager::SwitchSound)
        .Method("SwitchMusic(isActive)", &soundManager::SwitchMusic)
        .Method("PlayUISound(name, loop, channel)",
                [](soundManager& sounds, const std::string& name, bool loop, std::optional<int> channel) {
                    // Only a missing channel becomes -1; channel 0 is passed on as 0, so a script
                    // can still ask for it.
                    sounds.PlayUISound(name, loop, channel.value_or(-1));
                })
        .Method("PauseUISound(sourceIndex)", &soundManager::PauseUISound)
        .Method("StopUISound(sourceIndex)", &soundManager::StopUISound)
        .Method("PlayBGMusic(audioname, isloop)", &soundManager::PlayBGMusic)
        .Method("PauseBGMusic", &soundManager::PauseBGMusic)
        .Method("StopBGMusic", &soundManager::StopBGMusic)
        .Method("ResumeBGMusic", &soundManager::ResumeBGMusic)
        .Method("PlayObjectSound(obj, audioname, isloop)", &soundManager::PlayObjectSound)
        .Method("StopObjectSound(obj)", &soundManager::StopObjectSound)
        .Method("PauseObjectSound(obj)", &soundManager::PauseObjectSound)
        .Method("ResumeObjectSound(obj)", &soundManager::ResumeObjectSound);
}

void Singleton_soundManagerWrap(lua::State& lua) {
    SingletonWrap<soundManager>(lua, "Singleton_soundManager");
}

}  // namespace vyr
