/*
 * Connects each kind of tween to the property it moves: GetValue reads the property and SetValue
 * writes it. Position, scale and rotation belong to the tween's own transform, while alpha and
 * colour look for their subject anew at each call, so it may be replaced during a run.
 */
#include "ui/toolkit/tweens/tweens.h"

#include "platform/engine/object/describe.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vyr {
namespace {

template <class T>
ClassDescription<T>& DescribeEnds(ClassDescription<T>& type) {
    // Returns the description, so that a tween with more fields can chain them on.
    return type.Field("from", &T::from).Field("to", &T::to);
}

/// The `T` on the tween's object, active or not; else the first active one below it.
template <class T>
T* SubjectOf(const UITweener& tween) {
    T* own = tween.GetSceneObject().GetComponent<T>();
    return own ? own : tween.GetSceneObject().GetComponentInChildren<T>();
}

}  // namespace

VYR_DESCRIBE(TweenPosition) {
    DescribeEnds(type).Field("worldSpace", &TweenPosition::worldSpace);
}

Vector3 TweenPosition::GetValue() const {
    // The flag also decides how `from` and `to` are meant, as SetValue writes in the same space.
    return worldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void TweenPosition::SetValue(Vector3 position) {
    worldSpace ? GetTransform().SetPosition(position) : GetTransform().SetLocalPosition(position);
}

VYR_DESCRIBE(TweenScale) {
    DescribeEnds(type);
}

Vector3 TweenScale::GetValue() const {
    return GetTransform().LocalScale();
}

void TweenScale::SetValue(Vector3 scale) {
    GetTransform().SetLocalScale(scale);
}

VYR_DESCRIBE(TweenRotation) {
    DescribeEnds(type);
}

Vector3 TweenRotation::GetValue() const {
    return GetTransform().LocalEulerAngles();
}

void TweenRotation::SetValue(Vector3 angles) {
    GetTransform().SetLocalEulerAngles(angles);
}

VYR_DESCRIBE(TweenAlpha) {
    DescribeEnds(type);
}

float TweenAlpha::GetValue() const {
    const UIRect* rect = SubjectOf<UIRect>(*this);
    // Without a subject the tween reads as opaque, and SetValue does nothing.
    return rect ? rect->Alpha() : 1;
}

void TweenAlpha::SetValue(float alpha) {
    // A tween's curve can overshoot its ends, and the clamp keeps the alpha within 0 to 1.
    if (UIRect* rect = SubjectOf<UIRect>(*this)) rect->SetAlpha(Clamp01(alpha));
}

VYR_DESCRIBE(TweenColor) {
    DescribeEnds(type);
}

Color TweenColor::GetValue() const {
    const UIWidget* widget = SubjectOf<UIWidget>(*this);
    return widget ? widget->GetColor() : kWhite;
}

void TweenColor::SetValue(Color color) {
    if (UIWidget* widget = SubjectOf<UIWidget>(*this)) widget->SetColor(color);
}

}  // namespace vyr
