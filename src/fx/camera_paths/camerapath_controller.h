#pragma once

#include <string>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/engine/object/handle.h"
#include "platform/lua/reference.h"

namespace vyr {

class CameraPath;
class CameraPathAnimator;
class Transform;

/// Plays the scene's camera paths by the names of their objects, which must be active. An unknown name does nothing.
///
/// It has one set of callbacks, those of the latest play, and they hear of every path that it has ever played.
class CamerapathController : public Singleton<CamerapathController> {
public:
    /// From the path's beginning. A mode replaces the animator's own, and throws `Error` if it is unknown; a transform
    /// replaces its animated object. The finish and stop callbacks are called once at most, and either call ends the
    /// ping-pong callback. All three may play or stop paths.
    void PlayCameraPathByName(const std::string& pathName, const std::string& animatorMode = {},
                              lua::Function finishCallBack = {}, lua::Function stopCallBack = {},
                              lua::Function pingPongCallBack = {}, Transform* bindTransform = nullptr);
    void StopCameraPathByName(const std::string& pathName);

    CameraPath* GetCameraPathByName(const std::string& pathName) const;
    CameraPathAnimator* GetCameraPathAnimatorByName(const std::string& pathName) const;

private:
    void ListenTo(CameraPathAnimator& animator);
    void ReportEnd(lua::Function& callback, std::string_view log_line);
    void ReportPingPong();

    lua::Function finishCallBackFunction;
    lua::Function stopCallBackFunction;
    lua::Function pingPongCallBackFunction;
    std::vector<Handle<CameraPathAnimator>> mListenedTo;
};

}  // namespace vyr
