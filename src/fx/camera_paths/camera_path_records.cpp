/*
 * Decodes a protobuf list of camera paths and builds scene objects from it. Decoding only parses
 * and keeps the message; names are resolved and enumerations parsed while building. For each
 * record the path's own settings and control points come first, then the animator's settings, then
 * the five lists of points that are placed relative to the control points. A point whose control
 * points are missing is dropped, whereas an unknown enumeration name throws.
 */
#include "fx/camera_paths/camera_path_records.h"

#include "fx/camera_paths/camera_path_names.h"
#include "fx/camera_paths/camera_path_records.pb.h"
#include "platform/base/error.h"

// The indices, percentages and world positions that records carry are not read: a path works them out for itself.

namespace vyr {
namespace {

using proto::CameraPathControlPointInfo;
using proto::CameraPathModelInfo;
using proto::CameraPathPointInfo;

// Records write "no object" either as an empty name or as the literal text "null", so a scene
// object called "null" can't be referred to.
bool NamesAnObject(const std::string& name) {
    return !name.empty() && name != "null";
}

SceneObject* FindObject(const std::string& name) {
    return NamesAnObject(name) ? SceneObject::Find(name) : nullptr;
}

Transform* FindTransform(const std::string& name) {
    const SceneObject* object = FindObject(name);
    return object ? &object->GetTransform() : nullptr;
}

PathControlPoint FromControlPointInfo(const CameraPathControlPointInfo& info) {
    return {.customName = info.cusname(),
            .localPosition = {info.position_x(), info.position_y(), info.position_z()},
            .forwardHandle = {info.forwardposition_x(), info.forwardposition_y(), info.forwardposition_z()},
            .backwardHandle = {info.backposition_x(), info.backposition_y(), info.backposition_z()},
            .splitHandles = info.splitpoints()};
}

void ReadValue(const CameraPathPointInfo& info, PathOrientationPoint& point) {
    // The scalar part goes first in this constructor. Normalizing makes up for stored components
    // that are not quite of unit length.
    point.rotation = Normalized(Quaternion(info.rotation_w(), info.rotation_x(), info.rotation_y(), info.rotation_z()));
}

void ReadValue(const CameraPathPointInfo& info, PathValuePoint& point) {
    point.value = info.typevalue();
}

void ReadValue(const CameraPathPointInfo& info, PathEventPoint& point) {
    point.type = ParsePathEventType(info.typename_());
    point.eventName = info.eventname();
    point.target = FindObject(info.targetname());
    point.methodName = info.methodname();
    point.methodArgument = info.methodargument();
    point.argumentType = ParsePathArgumentType(info.argumenttype());
}

/// False when the point lacks a control point that its mode needs.
bool ReadPlace(const CameraPathPointInfo& info, int control_count, PathPoint& point) {
    // An index outside the control points becomes -1. With 4 control points, 3 stays 3, while 4
    // and -2 both become -1.
    const auto control = [control_count](int index) { return index >= 0 && index < control_count ? index : -1; };
    point.customName = info.cusname();
    point.positionMode = ParsePathPointMode(info.pointmode());
    point.point = control(info.point());
    point.pointA = control(info.pointa());
    point.pointB = control(info.pointb());
    point.percentage = info.percentage();
    point.curvePercentage = info.curvepercentage();
    point.locked = info.lockpoints();
    // A free point lies between two control points and needs both, a point fixed to a control
    // point needs that one, and a point fixed to a percentage needs none.
    if (point.positionMode == PathPointMode::Free) return point.pointA >= 0 && point.pointB >= 0;
    return point.positionMode == PathPointMode::FixedToPercent || point.point >= 0;
}

template <class Point>
void FromPathListInfo(const google::protobuf::RepeatedPtrField<CameraPathPointInfo>& infos, int control_count,
                      PathPointList<Point>& list) {
    for (const CameraPathPointInfo& info : infos) {
        Point point;
        // The value is read before the place, so an unknown event or argument type throws even for
        // a point that would have been dropped.
        ReadValue(info, point);
        if (ReadPlace(info, control_count, point)) list.push_back(std::move(point));
    }
}

void FromPathModelInfo(const CameraPathModelInfo& info, CameraPathAnimator& animator) {
    // The recorded name only decides whether an object is set here; the object itself is looked up
    // as "MainCamera".
    if (NamesAnObject(info.animationobject())) animator.SetAnimatedObject(FindTransform("MainCamera"));
    animator.SetOrientationTarget(FindTransform(info.orientationtarget()));
    animator.SetPlayOnStart(info.playonstart());
    animator.SetAnimationMode(ParsePathAnimationMode(info.animationmode()));
    animator.SetOrientationMode(ParsePathOrientationMode(info.orientationmode()));
    animator.SetNormalised(info.normalised());
    animator.SetPathSpeed(info.pathspeed());
}

void FromPathModelInfo(const CameraPathModelInfo& info, CameraPath& path, CameraPathAnimator& animator) {
    path.GetTransform().SetPosition({info.position_x(), info.position_y(), info.position_z()});
    path.SetInterpolation(ParsePathInterpolation(info.interpolation_type()));
    path.SetLoop(info.looped());

    PathPoints& points = path.EditPoints();
    for (const auto& control : info.controlpointlist()) points.controls.push_back(FromControlPointInfo(control));
    FromPathModelInfo(info, animator);

    // The indices in the point lists refer to this record's control points, so its own count is
    // their limit.
    const int control_count = info.controlpointlist_size();
    FromPathListInfo(info.orientpointlist(), control_count, points.orientations);
    FromPathListInfo(info.titlepointlist(), control_count, points.tilts);
    FromPathListInfo(info.eventpointlist(), control_count, points.events);
    FromPathListInfo(info.fovpointlist(), control_count, points.fieldsOfView);
    FromPathListInfo(info.speedpointlist(), control_count, points.speeds);
}

}  // namespace

CameraPathRecords CameraPathRecords::Decode(std::string_view data) {
    // The message is held by shared pointer to const, so copies of the records share one decoded
    // list.
    const auto list = std::make_shared<proto::CameraPathList>();
    if (!list->ParseFromString(std::string(data))) throw Error("The data is no list of camera paths");
    CameraPathRecords records;
    records.mList = list;
    return records;
}

void CameraPathRecords::Build(Transform& root) const {
    for (const CameraPathModelInfo& info : mList->paths()) {
        // The object exists before its record is read. If reading throws, nothing here removes it,
        // and it stays under the root partly filled. A second call makes a second set of objects.
        SceneObject* object = SceneObject::Create(info.name(), &root);
        auto* path = object->AddComponent<CameraPath>();
        FromPathModelInfo(info, *path, *object->AddComponent<CameraPathAnimator>());
    }
}

}  // namespace vyr
