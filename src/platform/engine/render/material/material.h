#pragma once

#include "platform/engine/render/material/shader.h"

namespace vyr {

class Value;

/// A shader with values for its properties. Any name may be set; values stay when the shader is swapped.
/// What is not set reads as the shader's default, or else as zero.
///
/// Fields: "shader", "renderQueue", "keywords" (a list of names) and "properties": a record of numbers, vectors and
/// colours (lists of up to 4 numbers), matrices (16, by columns) and textures. The scale and offset of a texture "_X"
/// are the vector "_X_ST".
class Material final : public Asset {
    VYR_CLASS(Material, Asset);

public:
    /// Takes the shader's name. Without a shader it draws nothing.
    explicit Material(Shader* shader = nullptr);
    /// From a record of the fields above. Throws `Error` for an unknown field or a value of the wrong kind.
    static Ref<Material> FromValue(const Value& fields);
    /// A copy with the same name.
    Ref<Material> Clone() const;
    /// Takes the values, keywords and queue of `other`, but not its shader.
    void CopyPropertiesFrom(const Material& other);

    Shader* GetShader() const { return mShader; }
    void SetShader(Shader* shader) { mShader = shader; }
    int PassCount() const;
    /// The shader's unless set; a negative number goes back to that.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { mRenderQueue = queue; }
    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const;

    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    /// The identity unless set.
    Matrix4x4 GetMatrix(PropertyId id) const;
    /// Null unless set: the shader's default only stands in while drawing.
    Texture* GetTexture(PropertyId id) const { return mValues.FindTexture(id); }
    Vector2 GetTextureScale(PropertyId id) const;
    Vector2 GetTextureOffset(PropertyId id) const;
    void SetFloat(PropertyId id, float value) { mValues.SetFloat(id, value); }
    void SetVector(PropertyId id, Vector4 value) { mValues.SetVector(id, value); }
    void SetColor(PropertyId id, Color value) { mValues.SetColor(id, value); }
    void SetMatrix(PropertyId id, const Matrix4x4& value) { mValues.SetMatrix(id, value); }
    void SetTexture(PropertyId id, Texture* value) { mValues.SetTexture(id, value); }
    void SetTextureScale(PropertyId id, Vector2 scale);
    void SetTextureOffset(PropertyId id, Vector2 offset);
    const PropertyTable& Values() const { return mValues; }

    // "_MainTex" and "_Color".
    static PropertyId MainTextureId();
    static PropertyId MainColorId();
    Texture* MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(Texture* texture) { SetTexture(MainTextureId(), texture); }
    Color MainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(Color color) { SetColor(MainColorId(), color); }

    bool IsKeywordEnabled(PropertyId keyword) const;
    void EnableKeyword(PropertyId keyword);
    void DisableKeyword(PropertyId keyword);
    std::vector<std::string> Keywords() const;
    void SetKeywords(const std::vector<std::string>& keywords);

    size_t MemorySize() const override;

private:
    friend class Renderer;

    Vector4 Placement(PropertyId texture) const;
    Value Properties() const;
    void SetProperties(const Value& record);
    void OnDestroy() override;

    Ref<Shader> mShader;
    PropertyTable mValues;
    std::vector<PropertyId> mKeywords;
    int mRenderQueue = -1;
    ObjectId mOwner = 0;    ///< The renderer whose private copy this is.
    Ref<Material> mSource;  ///< What that private copy was made from: the material that the renderer was given.
};

}  // namespace vyr
