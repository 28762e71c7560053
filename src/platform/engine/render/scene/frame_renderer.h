#pragma once

#include "platform/engine/render/graphics.h"

namespace vyr {

/// The drawing step of the frame: every running camera in turn, then the window.
class FrameRenderer {
public:
    /// Joins the frame loop, unless it has.
    static void Start();
    static RenderStats Stats();

private:
    static void DrawFrame();
    static void RunCameras();
    static void HideUnseenRenderers();
};

}  // namespace vyr
