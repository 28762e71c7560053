#pragma once

#include <string>

#include "platform/base/shared_object.h"
#include "platform/engine/animation/wrap_mode.h"
#include "platform/lua/reference.h"

namespace vyr {

/// `Default` cross-fades too.
enum class EAnimCrossFadeType { False = 0, True = 1, Default = 2 };

/// One request to play a clip.
struct AnimationData {
    void Reset() { *this = {}; }

    std::string AnimationName;
    /// Whether the next request may interrupt the clip.
    bool AnimationBrk = true;
    float AnimationSpeed = 1;
    WrapMode AnimWrapMode = WrapMode::Default;
    bool IsCrossFade = false;
    /// A fraction of the clip.
    float StartTime = 0;
};

enum class AnimCBTime { AnimStart = 0, AnimEnd = 1 };

enum class AnimCBMode {
    AnimCBNone = 0,  ///< Registered, but silent.
    AnimCBOnce = 1,  ///< Fires once, and turns silent.
    AnimCBLoop = 2,  ///< Fires at every pass.
};

/// A script's callback at a point of a clip.
struct AnimCBObject : SharedObject {
    std::string anim_name;
    /// A fraction of the clip.
    float anim_time = 0;
    AnimCBMode anim_mode = AnimCBMode::AnimCBNone;
    lua::Function lua_callback;
    /// No other registration has it.
    std::string key;
};

}  // namespace vyr
