/*
 * Builds a small skinned and animated glTF model in memory and serialises it as binary glTF. The
 * constructor appends vertex, index, skin and animation data to one buffer, recording a view for
 * each piece; the JSON literal supplies nodes, mesh and accessors that refer to those views by
 * index. Extra views or nested nodes must be added before the bytes are taken.
 */
#pragma once

#include "platform/base/json.h"
#include "platform/base/text.h"

namespace vyr {

template <class T>
Bytes Raw(std::initializer_list<T> values) {
    return Bytes(reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(T));
}

/// A triangle that faces +Z, whose corner at (2, 0, 0) hangs on a hand at (1, 0, 0). The clip turns the hand a
/// quarter to the left about +Z. Positions and texture coordinates are interleaved; weights are normalised bytes.
struct ArmModel {
    // The order of the calls matters: accessors name views by index, so a new view belongs after
    // these.
    ArmModel() {
        AddView(Raw<float>({0, 0, 0, 0, 1, /**/ 2, 0, 0, 1, 1, /**/ 0, 1, 0, 0, 0}));
        // Five floats of 4 bytes make a vertex; the texture coordinates start 12 bytes in, after
        // the position.
        json["bufferViews"][0]["byteStride"] = 20;
        // The fourth index is padding, as the accessor reads three. It makes the view 8 bytes, so
        // the float views further on stay at multiples of 4.
        AddView(Raw<uint16_t>({0, 1, 2, 0}));
        AddView(Raw<uint8_t>({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
        AddView(Raw<uint8_t>({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}));
        // The second matrix undoes the hand's rest position. At time 1 the corner (2, 0, 0)
        // becomes (1, 0, 0) in the hand's space, turns to (0, 1, 0) and ends at (1, 1, 0).
        AddView(Raw<float>(
            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, /**/ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}));
        AddView(Raw<float>({0, 1}));
        AddView(Raw<float>({0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f}));
    }

    void AddView(const Bytes& data) {
        // The offset is the buffer's size before the data is appended.
        json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", data.size()}});
        buffer += data;
        json["buffers"][0]["byteLength"] = buffer.size();
    }

    /// Hangs a chain of `depth` nodes below the hand.
    void NestNodes(int depth) {
        for (int i = 0; i < depth; ++i) {
            // The child's index is the node count before it is pushed: depth 2 gives 1 -> 3 -> 4.
            // A second call replaces the hand's children.
            json["nodes"][i == 0 ? 1 : json["nodes"].size() - 1]["children"] = Json::array({json["nodes"].size()});
            json["nodes"].push_back(Json::object());
        }
    }

    Bytes Glb() const {
        std::string text = WriteJson(json);
        // GLB chunks are padded to 4 bytes, JSON with blanks and binary with zeros; 13 bytes
        // become 16.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        const auto word = [](size_t value) { return Raw({static_cast<uint32_t>(value)}); };
        Bytes binary = buffer;
        binary.resize((binary.size() + 3) / 4 * 4, '\0');
        // The explicit length keeps the zero byte that ends the chunk's type.
        const Bytes chunks = word(text.size()) + "JSON" + text + word(binary.size()) + Bytes("BIN\0", 4) + binary;
        // The total length includes the 12 bytes of this header.
        return "glTF" + word(2) + word(chunks.size() + 12) + chunks;
    }

    Bytes buffer;
    // glTF ignores the transform of a skinned mesh's own node, so the translation by 50 must not
    // show in the result.
    Json json = ParseJson(R"({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 2]}],
        "nodes": [{"name": "arm", "children": [1]},
                  {"name": "hand", "matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1]},
                  {"name": "arm", "mesh": 0, "skin": 0, "translation": [0, 50, 0]}],
        "meshes": [{"name": "sleeve", "primitives": [
            {"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "JOINTS_0": 3, "WEIGHTS_0": 4}, "indices": 2, "material": 0},
            {"attributes": {"POSITION": 0, "TEXCOORD_0": 1, "JOINTS_0": 3, "WEIGHTS_0": 4}, "mode": 5}]}],
        "materials": [{"name": "cloth"}],
        "skins": [{"joints": [0, 1], "inverseBindMatrices": 5}],
        "animations": [{"name": "wave", "samplers": [{"input": 6, "output": 7}],
                        "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                      {"bufferView": 0, "byteOffset": 12, "componentType": 5126, "count": 3, "type": "VEC2"},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                      {"bufferView": 2, "componentType": 5121, "count": 3, "type": "VEC4"},
                      {"bufferView": 3, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"},
                      {"bufferView": 4, "componentType": 5126, "count": 2, "type": "MAT4"},
                      {"bufferView": 5, "componentType": 5126, "count": 2, "type": "SCALAR"},
                      {"bufferView": 6, "componentType": 5126, "count": 2, "type": "VEC4"}]})");
};

}  // namespace vyr
