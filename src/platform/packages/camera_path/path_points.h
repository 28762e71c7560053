#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/engine/scene/scene_object.h"

// A place on a path is given in one of two measures, each from 0 to 1. By *percentage* every stretch between two
// control points counts the same; the *normalised* percentage goes by length.

namespace vyr {

/// A point that the path runs through.
struct PathControlPoint {
    std::string customName;
    /// In the space of the path's object.
    Vector3 localPosition;
    // The handles of a Bezier path, from the point. Unless they are split, the backward one mirrors the forward one.
    Vector3 forwardHandle;
    Vector3 backwardHandle;
    bool splitHandles = false;

    // The path works these out, whatever they were set to.
    int index = 0;
    float percentage = 0;
    float normalisedPercentage = 0;

    void VisitFields(auto&& visit) {
        visit("customName", customName), visit("localPosition", localPosition), visit("splitHandles", splitHandles);
        visit("forwardHandle", forwardHandle), visit("backwardHandle", backwardHandle);
    }
};

enum class PathPointMode {
    Free,            ///< At `curvePercentage` of the way from the control point `pointA` to `pointB`.
    FixedToPoint,    ///< At the control point `point`.
    FixedToPercent,  ///< At `percentage`.
};

/// Base of the points that set something along the path. One whose control points do not exist lies at `percentage`.
struct PathPoint {
    std::string customName;
    PathPointMode positionMode = PathPointMode::FixedToPercent;
    // Indices of control points; -1 for none.
    int point = -1;
    int pointA = -1;
    int pointB = -1;
    float curvePercentage = 0;
    float percentage = 0;
    /// A note for authoring tools, that the point is not to be dragged off its control point.
    bool locked = false;

    // The path works these out, whatever they were set to.
    int index = 0;
    /// The normalised percentage.
    float animationPercentage = 0;
    Vector3 worldPosition;

    void VisitPlace(auto&& visit) {
        visit("customName", customName), visit("positionMode", positionMode), visit("locked", locked);
        visit("point", point), visit("pointA", pointA), visit("pointB", pointB);
        visit("curvePercentage", curvePercentage), visit("percentage", percentage);
    }
};

struct PathOrientationPoint : PathPoint {
    /// In the world.
    Quaternion rotation;

    void VisitFields(auto&& visit) { VisitPlace(visit), visit("rotation", rotation); }
};

/// A tilt or a field of view in degrees, or a speed in units per second.
struct PathValuePoint : PathPoint {
    float value = 0;

    void VisitFields(auto&& visit) { VisitPlace(visit), visit("value", value); }
};

enum class PathEventType {
    Broadcast,  ///< Raises the animator's `OnCustomEvent` with `eventName`.
    Call,       ///< Sends the message `methodName` to `target`.
};

enum class PathArgumentType { None, Float, Int, String };

struct PathEventPoint : PathPoint {
    PathEventType type = PathEventType::Broadcast;
    std::string eventName;
    Handle<SceneObject> target;
    std::string methodName;
    std::string methodArgument;
    PathArgumentType argumentType = PathArgumentType::None;

    void VisitFields(auto&& visit) {
        VisitPlace(visit), visit("type", type), visit("eventName", eventName), visit("target", target);
        visit("methodName", methodName), visit("methodArgument", methodArgument), visit("argumentType", argumentType);
    }
};

/// The points of one kind. The path puts them in order of place when it is next read.
template <class Point>
class PathPointList : public std::vector<Point> {
public:
    // Each gives the new point, to be filled before the list or its path is used again.
    Point& AddAtControlPoint(int index) {
        Point& point = Add(PathPointMode::FixedToPoint);
        point.point = index;
        return point;
    }
    Point& AddBetween(int first, int second, float curve_percentage) {
        Point& point = Add(PathPointMode::Free);
        point.pointA = first, point.pointB = second, point.curvePercentage = curve_percentage;
        return point;
    }
    Point& AddAtPercentage(float percentage) {
        Point& point = Add(PathPointMode::FixedToPercent);
        point.percentage = percentage;
        return point;
    }

private:
    Point& Add(PathPointMode mode) {
        Point& point = this->emplace_back();
        point.positionMode = mode;
        return point;
    }
};

/// All the points of a path.
struct PathPoints {
    std::vector<PathControlPoint> controls;
    PathPointList<PathOrientationPoint> orientations;
    PathPointList<PathValuePoint> tilts;
    PathPointList<PathEventPoint> events;
    PathPointList<PathValuePoint> fieldsOfView;
    PathPointList<PathValuePoint> speeds;

    void VisitFields(auto&& visit) {
        const auto list = [&]<class Point>(const char* name, std::vector<Point>& points) { visit(name, points); };
        list("controls", controls), list("orientations", orientations), list("tilts", tilts), list("events", events);
        list("fieldsOfView", fieldsOfView), list("speeds", speeds);
    }
};

}  // namespace vyr
