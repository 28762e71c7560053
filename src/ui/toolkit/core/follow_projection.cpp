/*
 * Carries a world point through the game camera's view and projection and back through the
 * inverses of the UI camera's, so that both cameras show it at the same spot.
 */
#include "ui/toolkit/core/follow_projection.h"

#include "platform/engine/render/scene/camera.h"

namespace vyr {

std::optional<FollowProjection::Place> FollowProjection::Map(Vector3 point, int frame) {
    if (!game_camera || !ui_camera) return {};
    // A camera moved or replaced after the first call in a frame counts from the next frame on.
    if (std::exchange(mFrame, frame) != frame) {
        mGameView = Precise(game_camera->ViewMatrix());
        mViewToUi = Precise(Inverse(ui_camera->ViewMatrix())) * Precise(Inverse(ui_camera->ProjectionMatrix())) *
                    Precise(game_camera->ProjectionMatrix());
    }
    const auto seen = mGameView * glm::vec<4, double>(point, 1);
    const auto mapped = mViewToUi * seen;
    if (mapped.w == 0) return {};
    return Place{Vector3(mapped / mapped.w), seen.z < 0};
}

}  // namespace vyr
