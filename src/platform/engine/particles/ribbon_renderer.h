#pragma once

#include "platform/engine/render/scene/renderer.h"

namespace vyr {

/// Base of the renderers that draw a band through a list of points, turned towards the camera. Width and vertex
/// colour go evenly from its start to its end, as does the texture's U. Widths are world units, whatever the object's
/// scale. Fields: "startWidth", "endWidth", "startColor", "endColor".
class RibbonRenderer : public Renderer {
    VYR_CLASS(RibbonRenderer, Renderer);

public:
    ~RibbonRenderer() override;

    float StartWidth() const { return mStartWidth; }
    float EndWidth() const { return mEndWidth; }
    void SetWidth(float start, float end) { mStartWidth = start, mEndWidth = end; }
    Color StartColor() const { return mStartColor; }
    Color EndColor() const { return mEndColor; }
    void SetColors(Color start, Color end) { mStartColor = start, mEndColor = end; }

    Bounds WorldBounds() const final;

protected:
    struct Point {
        /// In the world.
        Vector3 position;
        /// 0 at the start, 1 at the end.
        float along = 0;
    };

    RibbonRenderer();
    /// Appends the points, from the start to the end.
    virtual void CollectPoints(std::vector<Point>& points) const = 0;

private:
    std::span<const Point> CurrentPoints() const;
    Geometry PrepareGeometry(const Camera& camera) final;

    float mStartWidth = 1;
    float mEndWidth = 1;
    Color mStartColor = kWhite;
    Color mEndColor = kWhite;
    Ref<Mesh> mMesh;
};

}  // namespace vyr
