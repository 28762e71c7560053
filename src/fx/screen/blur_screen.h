#pragma once

namespace vyr {

class UITexture;

/// Makes a frozen, blurred backdrop: a texture widget on a new object "Screen" under the UI root. The caller sizes it
/// and destroys it. Null before the UI exists. The arguments are those of `UITexture`'s blur.
class BlurScreen {
public:
    /// Of what the main camera sees; null without one.
    static UITexture* GrepScene(int power, float radius, int iterations);
    /// With the UI over it.
    static UITexture* GrepSceneAndUI(int power, float radius, int iterations);
};

}  // namespace vyr
