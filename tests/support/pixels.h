#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/file.h"
#include "platform/base/format.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/material/material.h"
#include "support/frames.h"

namespace vyr {

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

/// Opens a headless display of this size. The drawing is done in software, so keep it small.
inline void OpenTestDisplay(int width = 64, int height = 64) {
    setenv("LP_NUM_THREADS", "0", 0);  // No threads of its own: tests run side by side.
    // A process opens its display once, so an earlier test in it may have opened it: a headless one takes the size
    // of the screen.
    if (Display::IsOpen()) return Screen::SetResolution(width, height);
    Display::Open({.width = width, .height = height, .headless = true});
}

/// Runs a frame and returns the screen.
inline Image DrawFrame() {
    RunFrames();
    return Display::Screenshot();
}

/// `EXPECT_TRUE(PixelIs(image, x, y, color))`, from the bottom left. Alpha counts only where the image has it.
inline testing::AssertionResult PixelIs(const Image& image, int x, int y, Color color, int tolerance = 2) {
    const Color32 found = image.Pixel(x, y), wanted = ToColor32(color);
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    const bool has_alpha = image.Format() == TextureFormat::RGBA32 || image.Format() == TextureFormat::Alpha8;
    if (near(found.r, wanted.r) && near(found.g, wanted.g) && near(found.b, wanted.b) &&
        (!has_alpha || near(found.a, wanted.a))) {
        return testing::AssertionSuccess();
    }
    const auto text = [](Color32 c) { return Format("({0}, {1}, {2}, {3})", +c.r, +c.g, +c.b, +c.a); };
    return testing::AssertionFailure() << Format("pixel ({0}, {1}) is {2}, not {3}", x, y, text(found), text(wanted));
}

/// How many pixels have that colour.
inline int CountPixels(const Image& image, Color color, int tolerance = 2) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) count += static_cast<bool>(PixelIs(image, x, y, color, tolerance));
    }
    return count;
}

/// Writes "<name>.png", for people to look at, when the environment variable VYR_SCREENSHOTS names a folder.
inline void SaveScreenshot(const Image& image, const std::string& name) {
    if (const char* folder = std::getenv("VYR_SCREENSHOTS")) {
        ReplaceFile(Format("{0}/{1}.png", folder, name), image.EncodePng());
    }
}

/// A material of a shader "Test" with these directives and this expression for its colour. Unless told otherwise it is
/// opaque and unlit: `_Color` times `_MainTex` times the vertex colour.
inline Ref<Material> TestMaterial(Color color = kWhite, const std::string& directives = "",
                                  const std::string& expression = "_Color * texture(_MainTex, vUv) * vColor") {
    const auto shaders = Shader::Parse("@shader Test\n@color _Color\n@texture _MainTex\n" + directives +
                                       "\n@fragment\nvoid main() { fragColor = " + expression + "; }");
    const auto material = MakeAsset<Material>(shaders[0].Get());
    material->SetMainColor(color);
    return material;
}

}  // namespace vyr
