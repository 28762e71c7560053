#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/tuple.h"
#include "platform/base/math.h"

// A material as bundles describe it. The members' names are the keys of the JSON text.

namespace vyr {

enum class MaterialAttributeType { Color = 0, Vector = 1, Float = 2, Range = 3, TexEnv = 4 };

struct MaterialVector {
    double x = 0, y = 0, z = 0, w = 0;

    void Set(double new_x, double new_y) { x = new_x, y = new_y; }
    void Set(double new_x, double new_y, double new_z) { Set(new_x, new_y), z = new_z; }
    void Set(double new_x, double new_y, double new_z, double new_w) { Set(new_x, new_y, new_z), w = new_w; }
    Vector4 OffsetsToV4() const { return {x, y, z, w}; }
    static MaterialVector V4ToOffsets(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
};

struct MaterialTexData {
    /// The texture's name in the material's bundle.
    std::string textureName;
    std::string bundleDir;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<uint8_t> texData;
};

/// One property. Each part is its name, its kind and a value.
struct SerializaMaterialAttribute {
    /// A colour or a vector; beside `attributeTex`, the texture's scale and offset.
    std::optional<Tuple<std::string, MaterialAttributeType, MaterialVector>> attribute;
    std::optional<Tuple<std::string, MaterialAttributeType, MaterialTexData>> attributeTex;
    std::optional<Tuple<std::string, MaterialAttributeType, double>> attributeFloat;
};

struct MaterialDates {
    /// Null for the text "null". Members that are null or left out keep their defaults. Throws `Error`.
    static std::shared_ptr<MaterialDates> Parse(std::string_view json);

    std::string shader;
    std::vector<SerializaMaterialAttribute> materialAttributes;
};

}  // namespace vyr
