/*
 * Finds a path by name, sets up its animator and passes the animator's events on to Lua callbacks.
 * An animator is subscribed to once, at its first play, and its handlers read whichever callbacks
 * are stored when the event fires. A later play therefore redirects the events of earlier paths
 * too.
 */
#include "fx/camera_paths/camerapath_controller.h"

#include <algorithm>

#include "fx/camera_paths/camera_path_names.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

CameraPath* CamerapathController::GetCameraPathByName(const std::string& pathName) const {
    if (pathName.empty()) return nullptr;
    for (CameraPath* path : ObjectRegistry::All<CameraPath>()) {
        // Where several active paths share a name, the first in the registry's order is taken.
        if (path->GetSceneObject().IsActive() && path->Name() == pathName) return path;
    }
    return nullptr;
}

CameraPathAnimator* CamerapathController::GetCameraPathAnimatorByName(const std::string& pathName) const {
    const CameraPath* path = GetCameraPathByName(pathName);
    return path ? path->GetSceneObject().GetComponent<CameraPathAnimator>() : nullptr;
}

void CamerapathController::PlayCameraPathByName(const std::string& pathName, const std::string& animatorMode,
                                                lua::Function finishCallBack, lua::Function stopCallBack,
                                                lua::Function pingPongCallBack, Transform* bindTransform) {
    CameraPathAnimator* animator = GetCameraPathAnimatorByName(pathName);
    if (!animator) return;
    // Parsed before the callbacks are replaced, so an unknown mode throws with the previous ones
    // still in place.
    if (!animatorMode.empty()) animator->SetAnimationMode(ParsePathAnimationMode(animatorMode));

    ListenTo(*animator);
    finishCallBackFunction = std::move(finishCallBack);
    stopCallBackFunction = std::move(stopCallBack);
    pingPongCallBackFunction = std::move(pingPongCallBack);

    if (bindTransform) animator->SetAnimatedObject(bindTransform);
    const PathAnimationMode mode = animator->AnimationMode();
    // The reverse modes run from the end of the path, so their beginning is 1.
    animator->Seek(mode == PathAnimationMode::Reverse || mode == PathAnimationMode::ReverseLoop ? 1 : 0);
    animator->Play();
}

void CamerapathController::StopCameraPathByName(const std::string& pathName) {
    if (CameraPathAnimator* animator = GetCameraPathAnimatorByName(pathName)) animator->Stop();
}

void CamerapathController::ListenTo(CameraPathAnimator& animator) {
    std::erase_if(mListenedTo, [](const auto& known) { return !known; });
    // A second subscription would report each ping-pong twice.
    if (std::ranges::count(mListenedTo, animator.Id(), &Handle<CameraPathAnimator>::Id) > 0) return;
    mListenedTo.push_back(&animator);
    // The controller lasts as long as the process.
    animator.OnFinished.Add([this] { ReportEnd(finishCallBackFunction, "The animation has been Finished"); });
    animator.OnStopped.Add([this] { ReportEnd(stopCallBackFunction, "The animation has been stoped"); });
    animator.OnPingPong.Add([this] { ReportPingPong(); });
}

void CamerapathController::ReportEnd(lua::Function& callback, std::string_view log_line) {
    // Without a callback nothing is logged, and the ping-pong callback stays.
    if (!callback) return;
    // Both are let go of first: the callback may play the next path, or stop this one again.
    pingPongCallBackFunction = {};
    // The member is emptied before the call, so a callback stored by a nested play is not wiped
    // afterwards.
    std::exchange(callback, {})();
    EngineLog::Info(log_line);
}

void CamerapathController::ReportPingPong() {
    // A copy, because the callback may start a play that replaces the member while it runs.
    const lua::Function callback = pingPongCallBackFunction;
    if (!callback) return;
    callback();
    EngineLog::Info("The animation has been OnAnimationPingPonged");
}

}  // namespace vyr
