/*
 * Works the virtual screen's size out afresh at each call, so the ratios follow the real screen.
 */
#include "platform/packages/gestures/virtual_screen.h"

#include "platform/engine/render/display/screen.h"

namespace vyr {
namespace {

float sWidth = 0;
float sHeight = 0;

}  // namespace

void VirtualScreen::SetSize(float width, float height) {
    sWidth = width;
    sHeight = height;
}

float VirtualScreen::XRatio() {
    return Screen::Size().x / Width();
}

float VirtualScreen::YRatio() {
    return Screen::Size().y / Height();
}

Vector2 VirtualScreen::Size() {
    const Vector2 real = Screen::Size();
    // A width of 800 alone on a real 1600 by 900 screen gives a height of 450.
    if (sWidth > 0) return {sWidth, sHeight > 0 ? sHeight : sWidth * real.y / real.x};
    return sHeight > 0 ? Vector2(sHeight * real.x / real.y, sHeight) : real;
}

}  // namespace vyr
