#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object/asset.h"
#include "platform/lua/reference.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vyr {

class Mesh;
class MeshRenderer;
class UIAtlas;

/// A filled polygon, such as a radar chart: a fan from its first point, in the widget's colour. One of four points can
/// show a sprite. It has a renderer of its own, so no panel clips it; a speck in the panel's batch holds its place in
/// the order of drawing.
///
/// Fields: "vertex", "atlasName", "spriteName".
class UIPolygon final : public UIWidget {
    VYR_CLASS(UIPolygon, UIWidget);

public:
    /// Null for fewer than three points.
    static UIPolygon* Create(const std::string& name, SceneObject* parent, const std::vector<Vector2>& points);

    /// After each binding of an atlas.
    lua::Function ResLoadCallback;

    /// A polygon of four points is hidden until the sprite is on it. Its points are then the sprite's corners:
    /// bottom left, top left, top right, bottom right.
    void SetRes(const std::string& atlasName, const std::string& spriteName);

    WidgetType widgetType() const override { return WidgetType::Polygon; }
    /// The renderer's private one.
    Material* GetMaterial() const override;

    UIPolygon();
    ~UIPolygon() override;

private:
    bool IsQuad() const;
    void Build();
    void InitAtlas();
    void InitAfterLoadAtlas(UIAtlas* loaded);
    void ApplySprite();
    void Paint();
    void FollowDrawCall();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFill(UIGeometry& geometry) override;

    Handle<MeshRenderer> render;
    Ref<Mesh> mesh;
    Handle<UIAtlas> atlas;
    std::string mAtlasName;
    std::string spriteName;
    std::vector<Vector3> vertex;
    std::optional<Color> mPainted;
    bool mDirty = false;  ///< The atlas is to be bound anew.
    bool mShowsSprite = false;
};

}  // namespace vyr
