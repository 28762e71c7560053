#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/render/texture/texture.h"

namespace vyr {

/// The name of a shader property or keyword, as a number. Text converts to it; keep one to save the look-up.
/// Main thread only.
class PropertyId {
public:
    /// The empty name.
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    /// The vector that holds this texture's scale (xy) and offset (zw): its name and "_ST".
    PropertyId Placement() const;
    bool operator==(const PropertyId&) const = default;

private:
    uint32_t mIndex = 0;
};

/// Values by name. Numbers and colours are kept as vectors, so the three stand for each other.
class PropertyTable {
public:
    struct Entry {
        PropertyId id;
        std::variant<Vector4, Matrix4x4, Ref<Texture>> value;
    };

    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetVector(PropertyId id, Vector4 value);
    void SetMatrix(PropertyId id, const Matrix4x4& value);
    void SetTexture(PropertyId id, Texture* value);

    // Null when there is no such value; for a texture also when it is destroyed.
    const Vector4* FindVector(PropertyId id) const;
    const Matrix4x4* FindMatrix(PropertyId id) const;
    Texture* FindTexture(PropertyId id) const;

    const std::vector<Entry>& Entries() const { return mEntries; }

private:
    Entry& Slot(PropertyId id);
    template <class T>
    const T* Find(PropertyId id) const;

    std::vector<Entry> mEntries;
};

}  // namespace vyr
