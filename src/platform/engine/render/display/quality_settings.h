#pragma once

namespace vyr {

/// The engine's quality presets: 0 is the cheapest and 2, the default, the finest.
class QualitySettings {
public:
    static int Level();
    /// Kept within 0..2.
    static void SetLevel(int level);

    /// How many lights reach one object: 1, 2 or 4.
    static int LightsPerObject() { return 1 << Level(); }
    /// How many bones move one vertex of a skin that does not say: 1, 2 or 4.
    static int BonesPerVertex() { return 1 << Level(); }
};

}  // namespace vyr
