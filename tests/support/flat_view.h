#pragma once

#include <algorithm>

#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "support/pixels.h"

namespace vyr {

/// A black screen of 64 by 64 pixels, on which a camera looking along +Z shows X and Y from -4 to 4.
class FlatViewTest : public testing::Test {
protected:
    static constexpr float kPixelsPerUnit = 8;

    FlatViewTest() {
        OpenTestDisplay();
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(4);
        camera.SetBackgroundColor(kBlack);
    }

    /// The rectangle around all that is not black, in units from the screen's middle; zeros when there is nothing.
    static Rect Covered(const Image& screen) {
        int left = 64, right = 0, bottom = 64, top = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (PixelIs(screen, x, y, kBlack)) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                bottom = std::min(bottom, y), top = std::max(top, y + 1);
            }
        }
        if (right == 0) return {};
        const Vector4 units = Vector4(left - 32, bottom - 32, right - left, top - bottom) / kPixelsPerUnit;
        return {units.x, units.y, units.z, units.w};
    }

    Camera& camera = *SceneObject::Create("camera")->AddComponent<Camera>();
};

}  // namespace vyr
