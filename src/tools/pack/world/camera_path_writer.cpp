/*
 * Turns a JSON list of camera paths into serialized protobuf records, and registers that as the
 * converter for ".paths.json". A path's settings and control points are written before its lists
 * of orientations, tilts, events, fields of view and speeds, because an item's place in those
 * lists is checked against the number of control points and whether the path is looped. Absent
 * optional keys take defaults. A bad value throws, which ends the whole list.
 */
#include "tools/pack/world/camera_path_writer.h"

#include "fx/camera_paths/camera_path_names.h"
#include "fx/camera_paths/camera_path_records.pb.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "tools/pack/converter.h"

namespace vyr::pack {
namespace {

using proto::CameraPathModelInfo;
using proto::CameraPathPointInfo;
using PointList = google::protobuf::RepeatedPtrField<CameraPathPointInfo>;

// The records hold this text, not an empty one, where no object is named.
constexpr char kNoObject[] = "null";

// A list of fewer than three numbers throws.
Vector3 ToVector(const Json& list) {
    const auto [x, y, z] = list.get<std::array<float, 3>>();
    return {x, y, z};
}

Vector3 VectorOr(const Json& record, const char* key, Vector3 fallback = {}) {
    return record.contains(key) ? ToVector(record[key]) : fallback;
}

/// The text of an enumeration, once `parse` has accepted it.
std::string Checked(std::string text, auto parse) {
    // Called only for its exception; the result is dropped, as the record stores the text itself.
    parse(text);
    return text;
}

void AddControlPoint(const Json& source, CameraPathModelInfo& path) {
    // A point is either a bare list, as [1, 0, 2], or an object with "position". A bare list has
    // no keys, so both of its handles take the fallbacks below.
    const Vector3 position = ToVector(source.is_array() ? source : source.at("position"));
    // Without "back" the path runs straight through the point: a forward of (1, 0, 2) gives a back
    // of (-1, 0, -2). With neither key both are zero. `splitpoints` is set only when "back" is
    // given.
    const Vector3 forward = VectorOr(source, "forward"), back = VectorOr(source, "back", -forward);
    auto& out = *path.add_controlpointlist();
    out.set_index(path.controlpointlist_size() - 1);
    out.set_position_x(position.x), out.set_position_y(position.y), out.set_position_z(position.z);
    out.set_forwardposition_x(forward.x), out.set_forwardposition_y(forward.y), out.set_forwardposition_z(forward.z);
    out.set_backposition_x(back.x), out.set_backposition_y(back.y), out.set_backposition_z(back.z);
    out.set_splitpoints(source.contains("back"));
}

// A place counts in control points, and its fraction is the way to the next one. 2 is fixed to
// point 2, while 2.25 lies between points 2 and 3 at 0.25. The fields of the unused form are set
// to -1. The control points must be complete before this is called.
void WritePlace(float at, const CameraPathModelInfo& path, CameraPathPointInfo& out) {
    const int count = path.controlpointlist_size();
    const auto last = static_cast<float>(count - 1);
    // With 4 points an open path takes 0 to 3. A looped one also takes what lies between 3 and 4,
    // on the stretch back to the start, but not 4 itself, which is place 0 again. A path without
    // points has no valid place.
    if (at < 0 || (path.looped() ? at >= last + 1 : at > last)) throw Error("The path has no place {0}", at);
    const int before = static_cast<int>(at);
    const float way = at - static_cast<float>(before);
    const bool between = way > 0;
    out.set_pointmode(between ? "Free" : "FixedToPoint");
    out.set_point(between ? -1 : before);
    out.set_pointa(between ? before : -1);
    // The remainder matters on a looped path: of 4 points, 3.5 lies between points 3 and 0.
    out.set_pointb(between ? (before + 1) % count : -1);
    out.set_curvepercentage(way);
}

void WriteNumber(const Json& source, CameraPathPointInfo& out) {
    out.set_typevalue(source.at("value").get<float>());
}

void WriteRotation(const Json& source, CameraPathPointInfo& out) {
    const Quaternion rotation = FromEuler(ToVector(source.at("value")));
    out.set_rotation_x(rotation.x), out.set_rotation_y(rotation.y);
    out.set_rotation_z(rotation.z), out.set_rotation_w(rotation.w);
}

const char* ArgumentTypeOf(const Json& argument) {
    if (argument.is_null()) return "None";
    if (argument.is_string()) return "String";
    if (!argument.is_number()) throw Error("An event's argument is a number or a text");
    // How the number is written decides: 2 is an "Int" and 2.0 a "Float".
    return argument.is_number_integer() ? "Int" : "Float";
}

void WriteEvent(const Json& source, CameraPathPointInfo& out) {
    const Json argument = source.value("argument", Json());
    // Having a "method" is what makes the event a call; its absence makes it a broadcast.
    out.set_typename_(source.contains("method") ? "Call" : "Broadcast");
    out.set_eventname(source.value("name", ""));
    out.set_targetname(source.value("target", kNoObject));
    out.set_methodname(source.value("method", ""));
    out.set_argumenttype(ArgumentTypeOf(argument));
    if (argument.is_null()) return;
    // A text goes in bare, since `WriteJson` would put quotes around it.
    out.set_methodargument(argument.is_string() ? argument.get<std::string>() : WriteJson(argument));
}

void WritePath(const Json& source, CameraPathModelInfo& out) {
    const Vector3 position = VectorOr(source, "position");
    out.set_position_x(position.x), out.set_position_y(position.y), out.set_position_z(position.z);
    out.set_interpolation_type(Checked(source.value("interpolation", "CatmullRom"), ParsePathInterpolation));
    out.set_animationmode(Checked(source.value("animationMode", "once"), ParsePathAnimationMode));
    out.set_orientationmode(Checked(source.value("orientationMode", "followpath"), ParsePathOrientationMode));
    out.set_animationobject(source.value("movesCamera", true) ? "MainCamera" : kNoObject);
    out.set_orientationtarget(source.value("target", kNoObject));
    out.set_looped(source.value("looped", false));
    out.set_pathspeed(source.value("speed", 10.0f));
    out.set_normalised(source.value("normalised", true));
    out.set_playonstart(source.value("playOnStart", false));
    for (const Json& point : source.at("points")) AddControlPoint(point, out);

    // Serves all five lists, which differ only in how an item's value is written. A key that is
    // absent leaves its list empty.
    const auto write_list = [&](const char* key, PointList& list, void write_value(const Json&, CameraPathPointInfo&)) {
        for (const Json& item : source.value(key, Json::array())) {
            CameraPathPointInfo& point = *list.Add();
            point.set_index(list.size() - 1);
            WritePlace(item.at("at").get<float>(), out, point);
            write_value(item, point);
        }
    };
    write_list("orientations", *out.mutable_orientpointlist(), WriteRotation);
    write_list("tilts", *out.mutable_titlepointlist(), WriteNumber);
    write_list("events", *out.mutable_eventpointlist(), WriteEvent);
    write_list("fieldsOfView", *out.mutable_fovpointlist(), WriteNumber);
    write_list("speeds", *out.mutable_speedpointlist(), WriteNumber);
}

const AssetConverter kCameraPaths(".paths.json", [](const Source& source) -> std::vector<PackedAsset> {
    return {{source.name, "TextAsset", WriteCameraPaths(ParseJson(source.Read()))}};
});

}  // namespace

Bytes WriteCameraPaths(const Json& paths) {
    if (!paths.is_array()) throw Error("Camera paths come as a list");
    proto::CameraPathList list;
    for (const Json& source : paths) {
        CameraPathModelInfo& path = *list.add_paths();
        // Set before the rest, so that a failure within the path is reported under its name.
        path.set_name(source.at("name").get<std::string>());
        Blaming(path.name(), [&] { WritePath(source, path); });
    }
    return list.SerializeAsString();
}

}  // namespace vyr::pack
