/*
 * Builds a material description from JSON text through from_json overloads chosen by the type
 * being read. Parse asks for a shared pointer; its overload creates the description and reads the
 * attribute list, where each attribute has up to three optional parts: a vector, a texture and a
 * number.
 */
#include "assets/shading/material_dates.h"

#include "foundation/codec/json_helper.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

// A part whose key is missing or null stays empty, which lets a reader tell an absent part from
// one with default values. Otherwise the part is created first, and the three items are filled in
// place.
template <class T>
void ReadPart(const Json& record, const char* key, std::optional<Tuple<std::string, MaterialAttributeType, T>>& part) {
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return;
    part.emplace();
    JsonHelper::ReadMember(*found, "Item1", part->Item1);
    JsonHelper::ReadMember(*found, "Item2", part->Item2);
    JsonHelper::ReadMember(*found, "Item3", part->Item3);
}

}  // namespace

// The overloads stand outside the unnamed namespace because argument-dependent lookup searches the
// namespace of the type, not an unnamed one inside it.
static void from_json(const Json& json, MaterialVector& vector) {
    JsonHelper::ReadMember(json, "x", vector.x);
    JsonHelper::ReadMember(json, "y", vector.y);
    JsonHelper::ReadMember(json, "z", vector.z);
    JsonHelper::ReadMember(json, "w", vector.w);
}

static void from_json(const Json& json, MaterialTexData& texture) {
    JsonHelper::ReadMember(json, "textureName", texture.textureName);
    JsonHelper::ReadMember(json, "bundleDir", texture.bundleDir);
    JsonHelper::ReadMember(json, "x", texture.x);
    JsonHelper::ReadMember(json, "y", texture.y);
    std::vector<double> bytes;
    JsonHelper::ReadMember(json, "texData", bytes);
    for (const double byte : bytes) texture.texData.push_back(ToInt<uint8_t>(byte));
}

static void from_json(const Json& json, SerializaMaterialAttribute& property) {
    ReadPart(json, "attribute", property.attribute);
    ReadPart(json, "attributeTex", property.attributeTex);
    ReadPart(json, "attributeFloat", property.attributeFloat);
}

static void from_json(const Json& json, std::shared_ptr<MaterialDates>& description) {
    // A null leaves the pointer empty, and so Parse returns null; another value that is not an
    // object, such as an array, throws.
    if (json.is_null()) return;
    if (!json.is_object()) throw Error("A material description must be a JSON object");
    description = std::make_shared<MaterialDates>();
    JsonHelper::ReadMember(json, "shader", description->shader);
    JsonHelper::ReadMember(json, "materialAttributes", description->materialAttributes);
}

std::shared_ptr<MaterialDates> MaterialDates::Parse(std::string_view json) {
    return JsonHelper::ToObject<std::shared_ptr<MaterialDates>>(json);
}

}  // namespace vyr
