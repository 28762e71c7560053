#pragma once

#include "ui/toolkit/core/ui_widget.h"

namespace vyr {

/// Base of the widgets that show one picture: stretched, sliced, tiled or partly filled.
///
/// Fields: "type", "flip", "fillDirection", "fillAmount", "invert", "fillCenter".
class UIBasicSprite : public UIWidget {
    VYR_CLASS(UIBasicSprite, UIWidget);

public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    /// Bars fill from the left and from the bottom. Sweeps run clockwise, about the bottom left corner, the middle of
    /// the bottom side and the centre; the full one starts at the top.
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    WidgetType widgetType() const override { return WidgetType::Sprite; }

    Type GetType() const { return mType; }
    void SetType(Type type) { Change(mType, type); }
    Flip GetFlip() const { return mFlip; }
    void SetFlip(Flip flip) { Change(mFlip, flip); }
    FillDirection GetFillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection direction) { Change(mFillDirection, direction); }
    /// From 0 to 1.
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount) { Change(mFillAmount, Clamp01(amount)); }
    /// Fills from the other end.
    bool Invert() const { return mInvert; }
    void SetInvert(bool invert) { Change(mInvert, invert); }
    /// Off: a sliced picture is only its frame.
    bool FillCenter() const { return mFillCenter; }
    void SetFillCenter(bool fill) { Change(mFillCenter, fill); }

    /// Left, bottom, right and top, in pixels of the picture.
    virtual Vector4 Border() const = 0;

protected:
    /// What is shown.
    struct Picture {
        Box uv;
        Vector2 size;  ///< In pixels.
        float pixel_size = 1;
        /// What the widget is drawn with; it says whether colours are premultiplied.
        const Shader* shader = nullptr;
    };

    UIBasicSprite() = default;

    /// Lays the picture over `DrawingBox` as the settings say.
    void Fill(UIGeometry& geometry, const Picture& picture);
    /// Left, bottom, right and top as they lie after the flip.
    Vector4 Flipped(Vector4 sides) const;
    /// `MakePixelPerfect` for a picture of that size, rounded up to even numbers.
    void TakeNativeSize(Vector2 size);

private:
    /// Whether the material's shader wants colours that are multiplied by their alpha.
    bool IsPremultiplied(const Shader* shader);

    Type mType = Type::Simple;
    Flip mFlip = Flip::Nothing;
    FillDirection mFillDirection = FillDirection::Radial360;
    float mFillAmount = 1;
    bool mInvert = false;
    bool mFillCenter = true;
    bool mPremultiplied = false;
    ObjectId mExaminedShader = 0;
};

}  // namespace vyr
