/*
 * Converts scene records between protobuf bytes and the program's own structures. Decoding parses
 * the whole message first and throws if that fails, then copies the fields out, so the results do
 * not depend on the message. Encoding fills a message and serializes it. Trees are copied by a
 * pair of recursive functions, and poses by a pair of templates that model nodes and effects
 * share. A new field has to be added in both directions, or it is lost when a record is read and
 * written again.
 */
#include "world/scenes/records/scene_records.h"

#include "platform/base/error.h"
#include "world/scenes/records/scene_records.pb.h"

namespace vyr {
namespace {

using Nodes = google::protobuf::RepeatedPtrField<proto::SceneModelInfoProto>;

/// The parser refuses records nested more than 100 deep, which bounds every walk of a tree.
template <class Message>
Message Parse(std::string_view data) {
    Message message;
    // ParseFromArray takes an int, so a size above 2147483647 is refused before the cast could
    // change it.
    if (!std::in_range<int>(data.size()) || !message.ParseFromArray(data.data(), static_cast<int>(data.size()))) {
        throw Error("The data is no valid {0}", message.GetTypeName());
    }
    return message;
}

template <class Message>
RecordPose ReadPose(const Message& in) {
    // The values are positional, and the rotation starts with w, as in the Quaternion constructor.
    return {in.px(), in.py(), in.pz(), in.rw(), in.rx(), in.ry(), in.rz(), in.sx(), in.sy(), in.sz()};
}

template <class Message>
void WritePose(const RecordPose& pose, Message& out) {
    out.set_px(pose.px), out.set_py(pose.py), out.set_pz(pose.pz);
    out.set_rw(pose.rw), out.set_rx(pose.rx), out.set_ry(pose.ry), out.set_rz(pose.rz);
    out.set_sx(pose.sx), out.set_sy(pose.sy), out.set_sz(pose.sz);
}

ModelTree ReadNodes(const Nodes& messages) {
    ModelTree nodes;
    nodes.reserve(messages.size());
    for (const proto::SceneModelInfoProto& in : messages) {
        // The arguments are positional, so their order has to follow the members of
        // SceneModelInfoProto, the pose first. Children, layer and co are filled in afterwards.
        SceneModelInfoProto& node = nodes.emplace_back(ReadPose(in), in.name(), in.type(), in.mat(), in.lmindex(),
                                                       in.loffsetx(), in.loffsety(), in.loffsetz(), in.loffsetw());
        // A leaf's list is not assigned. TreeBuilder and WriteNodes treat an unset list and an
        // empty one alike.
        if (in.scenemodelinfolist_size() > 0) node.sceneModelInfoList = ReadNodes(in.scenemodelinfolist());
        node.layer = in.layer();
        node.co.assign(in.co().begin(), in.co().end());
    }
    return nodes;
}

void WriteNodes(const ModelTree& nodes, Nodes& messages) {
    for (const SceneModelInfoProto& node : nodes) {
        // Add appends a new message that the repeated field owns. Children go into a field of that
        // message, so the reference stays valid during the recursion.
        proto::SceneModelInfoProto& out = *messages.Add();
        WritePose(node, out);
        out.set_name(node.name), out.set_type(node.type), out.set_mat(node.mat), out.set_layer(node.layer);
        out.set_lmindex(node.lmindex);
        out.set_loffsetx(node.loffsetx), out.set_loffsety(node.loffsety);
        out.set_loffsetz(node.loffsetz), out.set_loffsetw(node.loffsetw);
        out.mutable_co()->Add(node.co.begin(), node.co.end());
        // The tree must stay within the parser's nesting limit for Parse to read the result back.
        if (node.sceneModelInfoList) WriteNodes(*node.sceneModelInfoList, *out.mutable_scenemodelinfolist());
    }
}

}  // namespace

Quaternion RecordPose::Rotation() const {
    return Quaternion(rw, rx, ry, rz);
}

void RecordPose::SetPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    px = position.x, py = position.y, pz = position.z;
    rw = rotation.w, rx = rotation.x, ry = rotation.y, rz = rotation.z;
    sx = scale.x, sy = scale.y, sz = scale.z;
}

std::span<const std::string> ComponentAssets::Names(const std::string& kind) const {
    const auto found = find(kind);
    // An absent kind gives an empty span, so callers that loop over it do nothing. Otherwise the
    // span points into this table and must not outlive it or a change to that kind's list.
    return found == end() ? std::span<const std::string>() : found->second;
}

ModelTree DecodeModelTree(std::string_view data) {
    // The parsed message is a temporary that lives until the return expression ends, by which time
    // ReadNodes has copied what it needs.
    return ReadNodes(Parse<proto::ModelTree>(data).roots());
}

EffectList DecodeEffectList(std::string_view data) {
    const auto message = Parse<proto::EffectList>(data);
    EffectList effects;
    // The braces follow the member order: pose, hashkey, name.
    for (const auto& in : message.effects()) effects.push_back({ReadPose(in), in.hashkey(), in.name()});
    return effects;
}

ComponentTable DecodeComponentTable(std::string_view data) {
    const auto message = Parse<proto::ComponentTable>(data);
    ComponentTable table;
    for (const auto& type : message.types()) {
        // As in any map of these records, a key that comes again takes the place of its earlier value.
        ComponentAssets& assets = table[type.key()] = {};
        // A repeated kind is replaced too: one that comes as {a, b} and later as {c} ends as {c}.
        for (const auto& kind : type.kinds()) assets[kind.key()].assign(kind.names().begin(), kind.names().end());
    }
    return table;
}

SceneModelInfo DecodeSceneModelInfo(std::string_view data) {
    const auto in = Parse<proto::SceneModelInfo>(data);
    return {.modelName = in.modelname(),
            .modelPosition_x = in.modelposition_x(),
            .modelPosition_y = in.modelposition_y(),
            .modelPosition_z = in.modelposition_z(),
            .modelRotation_w = in.modelrotation_w(),
            .modelRotation_x = in.modelrotation_x(),
            .modelRotation_y = in.modelrotation_y(),
            .modelRotation_z = in.modelrotation_z(),
            .modelScale_x = in.modelscale_x(),
            .modelScale_y = in.modelscale_y(),
            .modelScale_z = in.modelscale_z(),
            .modelDependType = {in.modeldependtype().begin(), in.modeldependtype().end()}};
}

Bytes EncodeRecords(const ModelTree& tree) {
    proto::ModelTree message;
    WriteNodes(tree, *message.mutable_roots());
    return message.SerializeAsString();
}

Bytes EncodeRecords(const EffectList& effects) {
    proto::EffectList message;
    for (const PrefabTransformInfoProto& effect : effects) {
        auto& out = *message.add_effects();
        WritePose(effect, out);
        out.set_hashkey(effect.hashkey), out.set_name(effect.name);
    }
    return message.SerializeAsString();
}

Bytes EncodeRecords(const ComponentTable& table) {
    proto::ComponentTable message;
    // Keys are unique in the table, so decoding the result replaces nothing.
    for (const auto& [type_name, assets] : table) {
        auto& type = *message.add_types();
        type.set_key(type_name);
        for (const auto& [kind_name, names] : assets) {
            auto& kind = *type.add_kinds();
            kind.set_key(kind_name);
            kind.mutable_names()->Add(names.begin(), names.end());
        }
    }
    return message.SerializeAsString();
}

Bytes EncodeRecords(const SceneModelInfo& model) {
    // The pose fields have names of their own in this message, so WritePose cannot serve here.
    proto::SceneModelInfo out;
    out.set_modelname(model.modelName);
    out.set_modelposition_x(model.modelPosition_x);
    out.set_modelposition_y(model.modelPosition_y);
    out.set_modelposition_z(model.modelPosition_z);
    out.set_modelrotation_w(model.modelRotation_w);
    out.set_modelrotation_x(model.modelRotation_x);
    out.set_modelrotation_y(model.modelRotation_y);
    out.set_modelrotation_z(model.modelRotation_z);
    out.set_modelscale_x(model.modelScale_x);
    out.set_modelscale_y(model.modelScale_y);
    out.set_modelscale_z(model.modelScale_z);
    out.mutable_modeldependtype()->Add(model.modelDependType.begin(), model.modelDependType.end());
    return out.SerializeAsString();
}

}  // namespace vyr
