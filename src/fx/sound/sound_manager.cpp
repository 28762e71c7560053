/*
 * Plays clips on fixed sources for music and the interface, and on the sources of scene objects. A
 * cached interface or object sound starts at once; anything else, music included, goes through
 * `GetClip`, which starts a bundle load that carries the request's values. `SoundCompleted` reads
 * them back when the bundle is in, caches the clip if its kind allows, and plays it. Interface and
 * object sounds share one cache, which `OnUpdate` thins out by use.
 */
#include "fx/sound/sound_manager.h"

#include "assets/loading/batch_manager.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr float kCacheTime = 60;
/// Up to here an object is heard at full volume: about as far as the camera is from the player.
constexpr float kFullVolumeDistance = 15;

/// The places of a request's values in the parameters of its batch. The bundle's load is shared by every request for
/// the same sound, so they are not kept there.
enum Param { kName, kType, kLoop, kSource };

/// Keeps the listener where the player sees from.
class MainCameraFollower final : public Component {
    VYR_CLASS(MainCameraFollower, Component);

    // Runs late so that camera moves made in this frame's ordinary updates are already in. Without
    // a main camera the listener stays where it was last.
    void OnLateUpdate() override {
        const Camera* camera = Camera::Main();
        if (!camera) return;
        GetTransform().SetPosition(camera->GetTransform().Position());
        GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
};

VYR_DESCRIBE(MainCameraFollower) {}

/// From the beginning. Without a clip it only silences the source.
void Play(AudioSource& source, AudioClip* clip, bool loop) {
    source.Stop();
    source.SetClip(clip);
    source.SetLoop(loop);
    source.Play();
}

void PlayOnObject(AudioSource& source, AudioClip* clip, bool loop) {
    // An object's source goes back to full volume at each sound; `SetSoundVolume` reaches only the
    // interface's channels.
    source.SetVolume(1);
    Play(source, clip, loop);
}

void Empty(AudioSource& source) {
    source.Stop();
    source.SetClip(nullptr);
}

void EmptyIfPlaying(AudioSource* source) {
    // A source that is not playing is left as it is, clip included.
    if (source && source->IsPlaying()) Empty(*source);
}

AudioSource* SourceOf(const SceneObject* object) {
    return object ? object->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

soundManager::soundManager() : mLastClearAudioClipTime(Time::RealTime()) {
    SceneObject* root = SceneObject::CreateKept("Sound");
    root->AddComponent<AudioListener>();
    root->AddComponent<MainCameraFollower>();

    BackGroundSource = SceneObject::Create("BackGroundMusic", &root->GetTransform())->AddComponent<AudioSource>();
    BackGroundSource->SetLoop(true);

    SceneObject* channels = SceneObject::Create("UISound", &root->GetTransform());
    for (int i = 0; i < UISourceNum; ++i) UISourceList.push_back(channels->AddComponent<AudioSource>());
}

// All channels

void soundManager::SetSoundVolume(float value) {
    for (const auto& source : UISourceList) source->SetVolume(value);
}

void soundManager::SwitchSound(bool isActive) {
    for (const auto& source : UISourceList) {
        source->SetEnabled(isActive);
        // Dropped in both directions, so a channel that is switched back on has no old sound to
        // resume.
        source->SetClip(nullptr);
    }
}

void soundManager::StopAllSound() {
    // With the clips gone, a later `ResumeAllSound` has nothing to replay on these channels.
    for (const auto& source : UISourceList) Empty(*source);
    StopBGMusic();
}

void soundManager::PauseAllSound() {
    for (const auto& source : UISourceList) source->Pause();
    PauseBGMusic();
}

void soundManager::ResumeAllSound() {
    for (const auto& source : UISourceList) source->Play();
    ResumeBGMusic();
}

// Interface sounds

AudioSource* soundManager::UISource(int index) const {
    return index >= 0 && index < UISourceNum ? UISourceList[index].Get() : nullptr;
}

AudioSource* soundManager::getSource() const {
    for (AudioSource* source : UISourceList) {
        if (source && source->IsRunning() && !source->IsPlaying()) return source;
    }
    return nullptr;
}

void soundManager::PlayUISound(const std::string& audioname, bool isloop, int sourceIndex) {
    AudioSource* source = UISource(sourceIndex);
    // An index such as -1 or 10 names no channel and leads to the search. A valid one takes its
    // channel even while that is playing, and the new sound replaces the old.
    if (!source) source = getSource();
    if (!source) return;

    const auto cached = SoundCacheList.find(audioname);
    if (cached == SoundCacheList.end()) return GetClip(audioname, SoundType::SOUND_DEFAULT, source, isloop);
    // Each play from the cache lets the clip outlast one more sweep of `OnUpdate`.
    ++cached->second.usedCount;
    Play(*source, cached->second.clip, isloop);
}

void soundManager::PauseUISound(int sourceIndex) {
    if (AudioSource* source = UISource(sourceIndex)) source->Pause();
}

void soundManager::StopUISound(int sourceIndex) {
    EmptyIfPlaying(UISource(sourceIndex));
}

// Music

void soundManager::PlayBGMusic(const std::string& audioname, bool isloop) {
    // The current music goes on until the new bundle is in. An empty name changes nothing.
    GetClip(audioname, SoundType::SOUND_BG, BackGroundSource, isloop);
}

void soundManager::StopBGMusic() {
    if (BackGroundSource) Empty(*BackGroundSource);
}

// Object sounds

void soundManager::PlayObjectSound(SceneObject* obj, const std::string& audioname, bool isloop) {
    if (!obj || audioname.empty()) return;
    AudioSource* source = SourceOf(obj);
    if (!source) {
        source = obj->AddComponent<AudioSource>();
        // Only a source added here gets these settings; one that the object already has keeps its
        // own.
        source->SetSpatial(true);
        source->SetMinDistance(kFullVolumeDistance);
    }

    const auto cached = SoundCacheList.find(audioname);
    if (cached == SoundCacheList.end()) return GetClip(audioname, SoundType::SOUND_OBJECT, source, isloop);
    PlayOnObject(*source, cached->second.clip, isloop);
}

void soundManager::StopObjectSound(SceneObject* obj) {
    EmptyIfPlaying(SourceOf(obj));
}

void soundManager::PauseObjectSound(SceneObject* obj) {
    if (AudioSource* source = SourceOf(obj)) source->Pause();
}

void soundManager::ResumeObjectSound(SceneObject* obj) {
    if (AudioSource* source = SourceOf(obj)) source->Play();
}

// Clips

void soundManager::GetClip(const std::string& audioname, SoundType type, AudioSource* source, bool isloop) {
    if (audioname.empty()) return;
    BatchManager& manager = BatchManager::instance();
    WWWLoaderBatch& batch = manager.CreateBatchLoader([self = Share(this)](WWWLoaderBatch& loaded) {
        if (!WWWLoaderBatch::CheckBatchValid(&loaded)) return;
        self->SoundCompleted(loaded);
        loaded.Release();
    });
    // Must follow the order of `Param`: `SoundCompleted` reads the values by place, and `any_cast`
    // throws when a type does not match. The source goes in as a handle because it may be
    // destroyed while the bundle loads.
    batch.batchParams() = {audioname, type, isloop, Handle<AudioSource>(source)};
    manager.AddDependentLoaderToBatch(&batch, Util::GetAssetPath(Format("sound/{0}.abnd", audioname)));
    batch.CloseOrClear();
}

void soundManager::SoundCompleted(WWWLoaderBatch& batch) {
    const LoadParams& params = batch.batchParams();
    const auto* source = params.Find<Handle<AudioSource>>(kSource);
    if (!source || !*source) return YLog::LogWarning("Audio Source param is null");

    const auto name = std::any_cast<std::string>(params[kName]);
    const auto type = std::any_cast<SoundType>(params[kType]);
    const bool loop = std::any_cast<bool>(params[kLoop]);
    WWWLoader& loader = batch.dependentLoaderQueue().front().GetMainAssetLoader();
    // For "ui/click", `rfind` gives 2 and the clip is "click". Without a slash it gives `npos`,
    // which wraps round to 0 when 1 is added, so the whole name is taken.
    const Ref<AudioClip> clip = loader.Load<AudioClip>(name.substr(name.rfind('/') + 1));

    const bool on_object = type == SoundType::SOUND_OBJECT;
    // A missing clip is stored too, as null, so its name is not loaded again while the entry
    // lasts. When two requests for one name were under way, `try_emplace` keeps the first entry
    // and its count.
    if (type == SoundType::SOUND_DEFAULT || (on_object && !loop)) SoundCacheList.try_emplace(name, CachedClip{clip});
    if (on_object) {
        PlayOnObject(**source, clip, loop);
    } else if (clip) {
        // Without a clip, a music or interface source is left as it was, while the branch above
        // silences an object's source.
        Play(**source, clip, loop);
    }
}

void soundManager::UnLoadSoundCache() {
    for (const auto& [name, cached] : SoundCacheList) Destroy(cached.clip);
    CleanupCache();
}

void soundManager::OnUpdate() {
    const float now = Time::RealTime();
    if (now - mLastClearAudioClipTime <= kCacheTime) return;
    // Set to the present rather than moved on by 60, so a long gap is followed by one sweep, not
    // by several in a row.
    mLastClearAudioClipTime = now;
    // Removal comes before the counts go down, so a clip outlasts as many sweeps as its count.
    // Loaded with 1 and played once more from the cache, it has 2: two sweeps bring it to 1 and 0,
    // and the third removes it.
    std::erase_if(SoundCacheList, [](const auto& entry) { return entry.second.usedCount < 1; });
    for (auto& [name, cached] : SoundCacheList) --cached.usedCount;
}

}  // namespace vyr
