#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/engine/audio/audio_source.h"

namespace vyr {

class WWWLoaderBatch;

enum class SoundType { SOUND_DEFAULT = 0, SOUND_BG = 1, SOUND_OBJECT = 2 };

/// Plays the music, the interface's sounds and those of scene objects. It owns the listener, which stays with the main
/// camera.
///
/// A sound's name, such as "ui/click", stands for the clip "click" in the bundle "sound/ui/click.abnd". A sound that
/// is not cached starts when its bundle is in. No channel is reserved meanwhile, and a second request for the same
/// sound replaces the first.
class soundManager : public Singleton<soundManager> {
public:
    static constexpr int UISourceNum = 10;

    soundManager();

    /// Once a minute, drops the clips that are no longer played.
    void OnUpdate();

    void SetBGMusicVolume(float value) { BackGroundSource->SetVolume(value); }
    /// Of the interface's channels.
    void SetSoundVolume(float value);
    void SwitchMusic(bool isActive) { BackGroundSource->SetEnabled(isActive); }
    void SwitchSound(bool isActive);

    // The music and the interface's channels together. Resuming also replays the channels that had finished.
    void StopAllSound();
    void PauseAllSound();
    void ResumeAllSound();

    /// Forgets the cached clips; those that are playing go on.
    void CleanupCache() { SoundCacheList.clear(); }
    /// Destroys them.
    void UnLoadSoundCache();

    /// On the first free channel unless the index names one. With none free, nothing is played.
    void PlayUISound(const std::string& audioname, bool isloop, int sourceIndex = -1);
    void PauseUISound(int sourceIndex);
    void StopUISound(int sourceIndex);

    /// Music is never cached.
    void PlayBGMusic(const std::string& audioname, bool isloop);
    void PauseBGMusic() { BackGroundSource->Pause(); }
    void ResumeBGMusic() { BackGroundSource->Play(); }
    /// Keeps the clip, so that resuming starts it again.
    void StopBgSound() { BackGroundSource->Stop(); }
    /// Forgets the clip.
    void StopBGMusic();

    // Through the object's audio source; playing adds one if need be. A missing object is ignored.
    void PlayObjectSound(SceneObject* obj, const std::string& audioname, bool isloop);
    void StopObjectSound(SceneObject* obj);
    void PauseObjectSound(SceneObject* obj);
    void ResumeObjectSound(SceneObject* obj);

private:
    struct CachedClip {
        /// Null when the bundle had no such clip.
        Ref<AudioClip> clip;
        /// How many sweeps it will outlast.
        int usedCount = 1;
    };

    /// Null for an index that names no channel.
    AudioSource* UISource(int index) const;
    AudioSource* getSource() const;
    void GetClip(const std::string& audioname, SoundType type, AudioSource* source, bool isloop);
    void SoundCompleted(WWWLoaderBatch& batch);

    static inline Handle<AudioSource> BackGroundSource;

    std::vector<Handle<AudioSource>> UISourceList;
    std::unordered_map<std::string, CachedClip> SoundCacheList;
    float mLastClearAudioClipTime;
};

}  // namespace vyr
