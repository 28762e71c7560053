#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class Camera;

/// Takes points of the world to where a UI camera must see them to cover the game camera's picture of them.
class FollowProjection {
public:
    /// The squared distance by which a followed point must move before its follower does.
    static constexpr float kStep = 0.000001f;

    struct Place {
        /// In the UI's world.
        Vector3 position;
        bool is_behind = false;
    };

    /// The cameras are read once in each `frame`. Nothing without both, or for a point in the plane of the lens.
    std::optional<Place> Map(Vector3 point, int frame);

    Handle<Camera> game_camera;
    Handle<Camera> ui_camera;

private:
    /// In floats, the UI's distance from the origin would cost a good part of a pixel.
    using Precise = glm::mat<4, 4, double>;

    int mFrame = -1;
    Precise mGameView;
    Precise mViewToUi;
};

}  // namespace vyr
