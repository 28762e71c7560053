/*
 * Keeps a material's own values apart from its shader, and falls back to the shader, or to a fixed
 * value, when one is not set. Getters look in `mValues` first; setters write only there, so the
 * shader itself is never changed. For loading and saving, `Encode` and `Decode` translate between
 * the typed entries of the table and plain `Value`s, through the fields described below.
 */
#include "platform/engine/render/material/material.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/assets/asset_source.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/shader_source.h"

namespace vyr {
namespace {

constexpr size_t kMatrixElements = 16;

Value Encode(Vector4 vector) {
    return vector;
}

Value Encode(const Ref<Texture>& texture) {
    return FieldCodec<Ref<Texture>>::Encode(texture);
}

// The first index advances every 4 elements: element 6 is `matrix[1][2]`. `Decode` must use the
// same order.
Value Encode(const Matrix4x4& matrix) {
    Value::List elements;
    for (size_t i = 0; i < kMatrixElements; ++i) elements.emplace_back(double{matrix[i / 4][i % 4]});
    return elements;
}

// The shape of the value alone decides the type; the shader is not asked.
void Decode(PropertyId id, const Value& value, PropertyTable& table) {
    using Kind = Value::Kind;
    const Kind kind = value.GetKind();
    // Nil counts as a texture, so it stores a null one rather than removing the entry.
    if (kind == Kind::Object || kind == Kind::Nil) {
        // The order of the cases matters from here: a list of 16 has to be caught as a matrix
        // before other lists are taken as vectors.
        table.SetTexture(id, DecodeField<Texture*>(value));
    } else if (kind == Kind::List && value.AsList().size() == kMatrixElements) {
        Matrix4x4 matrix;
        for (size_t i = 0; i < kMatrixElements; ++i) matrix[i / 4][i % 4] = DecodeField<float>(value.AsList()[i]);
        table.SetMatrix(id, matrix);
    } else if (kind == Kind::List || kind == Kind::Vector) {
        table.SetVector(id, value.AsVector({0, 0, 0, 1}));
    } else {
        table.SetFloat(id, DecodeField<float>(value));
    }
}

}  // namespace

VYR_DESCRIBE(Material) {
    // The raw queue is described, not the result of `RenderQueue()`, so -1 survives and still
    // means the shader's.
    type.Field("shader", &Material::mShader)
        .Field("renderQueue", &Material::mRenderQueue)
        .Property("keywords", &Material::Keywords, &Material::SetKeywords)
        .Property("properties", &Material::Properties, &Material::SetProperties);
}

Material::Material(Shader* shader) : mShader(shader) {
    if (shader) SetName(shader->Name());
}

// Lets go of the shader, the source material and the textures held in the values.
void Material::OnDestroy() {
    mShader = nullptr;
    mSource = nullptr;
    mValues = {};
}

Ref<Material> Material::FromValue(const Value& fields) {
    const auto material = MakeAsset<Material>();
    SetFields(*material, fields);
    return material;
}

Ref<Material> Material::Clone() const {
    const auto copy = MakeAsset<Material>(GetShader());
    // Replaces the name that the constructor took from the shader. `mOwner` and `mSource` are not
    // copied, so the clone is no renderer's private copy.
    copy->SetName(Name());
    copy->CopyPropertiesFrom(*this);
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Replaces the whole table: values that only this material had are lost.
    mValues = other.mValues;
    mKeywords = other.mKeywords;
    mRenderQueue = other.mRenderQueue;
}

int Material::PassCount() const {
    return mShader ? mShader->PassCount() : 0;
}

int Material::RenderQueue() const {
    // 0 is a queue like any other; only negative numbers defer to the shader.
    if (mRenderQueue >= 0) return mRenderQueue;
    return mShader ? mShader->RenderQueue() : kGeometryQueue;
}

bool Material::HasProperty(PropertyId id) const {
    return mShader && mShader->HasProperty(id);
}

Vector4 Material::GetVector(PropertyId id) const {
    // A matrix or texture under this name is not found as a vector, so the default is returned
    // then too.
    if (const Vector4* value = mValues.FindVector(id)) return *value;
    const auto* property = mShader ? mShader->Source().FindProperty(id) : nullptr;
    return property ? property->value : Vector4();
}

Color Material::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Matrix4x4 Material::GetMatrix(PropertyId id) const {
    const Matrix4x4* value = mValues.FindMatrix(id);
    return value ? *value : Matrix4x4();
}

// Scale is in x and y, offset in z and w. A default from the shader is not consulted.
Vector4 Material::Placement(PropertyId texture) const {
    const Vector4* value = mValues.FindVector(texture.Placement());
    return value ? *value : kWholeTexture;
}

Vector2 Material::GetTextureScale(PropertyId id) const {
    // The conversion to `Vector2` keeps x and y, which are the scale.
    return Placement(id);
}

Vector2 Material::GetTextureOffset(PropertyId id) const {
    const Vector4 placement = Placement(id);
    return {placement.z, placement.w};
}

void Material::SetTextureScale(PropertyId id, Vector2 scale) {
    // Both halves share one vector, so the offset is read back and written again. Setting scale
    // (2, 2) on (1, 1, 0.5, 0) gives (2, 2, 0.5, 0).
    SetVector(id.Placement(), {scale, GetTextureOffset(id)});
}

void Material::SetTextureOffset(PropertyId id, Vector2 offset) {
    SetVector(id.Placement(), {GetTextureScale(id), offset});
}

PropertyId Material::MainTextureId() {
    // Static, so the name is looked up only once.
    static const PropertyId id("_MainTex");
    return id;
}

PropertyId Material::MainColorId() {
    static const PropertyId id("_Color");
    return id;
}

bool Material::IsKeywordEnabled(PropertyId keyword) const {
    return std::ranges::find(mKeywords, keyword) != mKeywords.end();
}

void Material::EnableKeyword(PropertyId keyword) {
    // Keeps the list free of duplicates, in the order of enabling.
    if (!IsKeywordEnabled(keyword)) mKeywords.push_back(keyword);
}

void Material::DisableKeyword(PropertyId keyword) {
    std::erase(mKeywords, keyword);
}

std::vector<std::string> Material::Keywords() const {
    std::vector<std::string> names;
    for (PropertyId keyword : mKeywords) names.push_back(keyword.Name());
    return names;
}

void Material::SetKeywords(const std::vector<std::string>& keywords) {
    mKeywords.clear();
    // Goes through `EnableKeyword` to drop repeats: "A", "B", "A" becomes "A", "B".
    for (const std::string& keyword : keywords) EnableKeyword(keyword);
}

// Holds only what was set on this material, not the shader's defaults. Scales and offsets appear
// as their "_ST" vectors.
Value Material::Properties() const {
    Value::Record record;
    for (const auto& [id, value] : mValues.Entries()) {
        record.emplace_back(id.Name(), std::visit([](const auto& held) { return Encode(held); }, value));
    }
    return record;
}

void Material::SetProperties(const Value& record) {
    // Adds to the values already there: names absent from the record keep theirs, unlike
    // `SetKeywords`, which starts over.
    for (const auto& [name, value] : record.AsRecord()) Decode(name, value, mValues);
}

size_t Material::MemorySize() const {
    // Textures are not counted, as they are only referred to, nor is the list of keywords.
    return sizeof(Material) + mValues.Entries().size() * sizeof(PropertyTable::Entry);
}

}  // namespace vyr
