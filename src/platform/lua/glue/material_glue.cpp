/*
 * Exposes fonts, shaders, materials and textures to Lua. Shader properties are addressed by name:
 * a conversion defined here turns a Lua string into a `PropertyId`, and both the global setters of
 * Shader and the accessors of Material rely on it. Text measurement is the one calculation done
 * here; the remaining entries forward to the engine, some through lambdas that fill in optional
 * arguments.
 */
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/text/font.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {

/// Scripts name properties and keywords by their text.
template <>
struct lua::Convert<PropertyId> : lua::Convert<std::string_view> {
    // Reads a string and lets the return statement convert it, which needs an implicit conversion
    // from `std::string_view` to `PropertyId`. Whatever else a conversion provides is inherited
    // from the string version. The specialization must stay above the wrap functions, because C++
    // requires it to be declared before the first use that would instantiate the general template.
    static PropertyId Read(lua_State* L, int index) { return Convert<std::string_view>::Read(L, index); }
};

namespace {

// Adds up the advances of the characters at one size and style, with nothing added between them.
// Two characters that advance 7 and 9 give 16, and an empty text gives 0.
int TextWidth(const Font& font, std::string_view text, int size, std::optional<FontStyle> style) {
    // PopCharacter takes a character off the front of `text`, which is what brings the loop to an
    // end. `text` is a view passed by value, so shortening it leaves the caller's text alone.
    int width = 0;
    while (!text.empty()) width += font.Advance(PopCharacter(text), size, style.value_or(FontStyle::Normal));
    return width;
}

}  // namespace

void FontWrap(lua::State& lua) {
    // HasCharacter looks at the first character of the text and ignores what follows, so "ab" asks
    // about "a". The test for an empty text comes first, so PopCharacter is not called with
    // nothing to take, and the answer is then false.
    lua.Class<Font>("Font")
        .StaticProperty("default", &Font::Default)
        .Property("material", &Font::GetMaterial)
        .Property("texture", &Font::GetTexture)
        .Method("RequestCharacters(text, size, style)",
                [](Font& font, std::string_view text, int size, std::optional<FontStyle> style) {
                    // A missing style means Normal here and in TextWidth. The two defaults should
                    // stay equal, so that a script which omits the style measures the same style
                    // it requested.
                    font.RequestCharacters(text, size, style.value_or(FontStyle::Normal));
                })
        .Method(
            "HasCharacter(text)",
            [](Font& font, std::string_view text) { return !text.empty() && font.HasCharacter(PopCharacter(text)); })
        .Method("TextWidth(text, size, style)", &TextWidth)
        .Method("LineHeight(size)", &Font::LineHeight);
    // The values for the optional `style` argument of RequestCharacters and TextWidth.
    lua.Library("FontStyle")
        .Constant("Normal", FontStyle::Normal)
        .Constant("Bold", FontStyle::Bold)
        .Constant("Italic", FontStyle::Italic)
        .Constant("BoldAndItalic", FontStyle::BoldAndItalic);
}

void ShaderWrap(lua::State& lua) {
    // The SetGlobal entries are functions of the class: they write to the one set returned by
    // `Shader::Globals()`, not to a particular shader. A script calls
    // `Shader.SetGlobalFloat("name", 1)`, and the string becomes the `PropertyId`. They are
    // lambdas because the engine's setters belong to the object that `Globals()` returns.
    lua.Class<Shader>("Shader")
        .Function("Find(name)", &Shader::Find)
        .Property("renderQueue", &Shader::RenderQueue)
        .Property("isSupported", &Shader::IsSupported)
        .Function("SetGlobalFloat(id, value)",
                  [](PropertyId id, float value) { Shader::Globals().SetFloat(id, value); })
        .Function("SetGlobalVector(id, value)",
                  [](PropertyId id, Vector4 value) { Shader::Globals().SetVector(id, value); })
        .Function("SetGlobalColor(id, value)",
                  [](PropertyId id, Color value) { Shader::Globals().SetColor(id, value); })
        .Function("SetGlobalMatrix(id, value)",
                  [](PropertyId id, const Matrix4x4& value) { Shader::Globals().SetMatrix(id, value); })
        .Function("SetGlobalTexture(id, value)",
                  [](PropertyId id, Texture* value) { Shader::Globals().SetTexture(id, value); });
}

void MaterialWrap(lua::State& lua) {
    // A script needs a shader to construct a material, or can call Clone on an existing one. The
    // `id` arguments are property names, converted as above. Keywords can be handled as a whole
    // through `keywords` or singly through EnableKeyword and DisableKeyword.
    lua.Class<Material>("Material")
        .Constructor<Shader*>("shader")
        .Method("Clone", &Material::Clone)
        .Method("CopyPropertiesFrom(other)", &Material::CopyPropertiesFrom)
        .Property("shader", &Material::GetShader, &Material::SetShader)
        .Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
        .Property("passCount", &Material::PassCount)
        .Property("color", &Material::MainColor, &Material::SetMainColor)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
        .Property("keywords", &Material::Keywords, &Material::SetKeywords)
        .Method("HasProperty(id)", &Material::HasProperty)
        .Method("GetFloat(id)", &Material::GetFloat)
        .Method("SetFloat(id, value)", &Material::SetFloat)
        .Method("GetVector(id)", &Material::GetVector)
        .Method("SetVector(id, value)", &Material::SetVector)
        .Method("GetColor(id)", &Material::GetColor)
        .Method("SetColor(id, value)", &Material::SetColor)
        .Method("GetMatrix(id)", &Material::GetMatrix)
        .Method("SetMatrix(id, value)", &Material::SetMatrix)
        .Method("GetTexture(id)", &Material::GetTexture)
        .Method("SetTexture(id, value)", &Material::SetTexture)
        .Method("GetTextureScale(id)", &Material::GetTextureScale)
        .Method("SetTextureScale(id, scale)", &Material::SetTextureScale)
        .Method("GetTextureOffset(id)", &Material::GetTextureOffset)
        .Method("SetTextureOffset(id, offset)", &Material::SetTextureOffset)
        .Method("IsKeywordEnabled(keyword)", &Material::IsKeywordEnabled)
        .Method("EnableKeyword(keyword)", &Material::EnableKeyword)
        .Method("DisableKeyword(keyword)", &Material::DisableKeyword);
}

void TextureBaseWrap(lua::State& lua) {
    // The size is read-only, while filtering and wrapping can be changed after creation.
    lua.Class<Texture>("Texture")
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height)
        .Property("filterMode", &Texture::Filter, &Texture::SetFilter)
        .Property("wrapMode", &Texture::Wrap, &Texture::SetWrap);
    // The number of arguments chooses the constructor, so `depth` may be left out. `active`
    // belongs to the class and can be assigned, so it is state shared by the scripts that use it.
    lua.Class<RenderTexture>("RenderTexture")
        .Constructor<int, int>("width, height")
        .Constructor<int, int, int>("width, height, depth")
        .StaticProperty("active", &RenderTexture::Active, &RenderTexture::SetActive);
    // The values for a texture's `filterMode`.
    lua.Library("FilterMode")
        .Constant("Point", FilterMode::Point)
        .Constant("Bilinear", FilterMode::Bilinear)
        .Constant("Trilinear", FilterMode::Trilinear);
    // The values for a texture's `wrapMode`. They are a different enum from WrapMode, which
    // AnimationCurveWrap registers for curves, so the two libraries are not interchangeable.
    lua.Library("TextureWrap").Constant("Repeat", TextureWrap::Repeat).Constant("Clamp", TextureWrap::Clamp);
}

void Texture2DWrap(lua::State& lua) {
    // The constructors are spelled out one by one, so format and mipmaps can be omitted from the
    // end but mipmaps cannot be given without a format. Apply and the shorter EncodeJpeg are
    // lambdas that call the engine without arguments and so use its C++ defaults; the longer
    // EncodeJpeg takes the quality from the script.
    lua.Class<Texture2D>("Texture2D")
        .Constructor<int, int>("width, height")
        .Constructor<int, int, TextureFormat>("width, height, format")
        .Constructor<int, int, TextureFormat, bool>("width, height, format, mipmaps")
        .StaticProperty("white", &Texture2D::White)
        .StaticProperty("black", &Texture2D::Black)
        .Property("format", &Texture2D::Format)
        .Property("mipCount", &Texture2D::MipCount)
        .Property("isReadable", &Texture2D::IsReadable)
        .Method("GetPixel(x, y)", &Texture2D::GetPixel)
        .Method("SetPixel(x, y, color)", &Texture2D::SetPixel)
        .Method("LoadImage(file)", &Texture2D::LoadImage)
        .Method("LoadRawData(bytes)", &Texture2D::LoadRawData)
        .Method("ReadPixels(area, x, y)", &Texture2D::ReadPixels)
        .Method("Apply", [](Texture2D& texture) { texture.Apply(); })
        .Method("EncodePng", &Texture2D::EncodePng)
        .Method("EncodeJpeg", [](Texture2D& texture) { return texture.EncodeJpeg(); })
        .Method("EncodeJpeg(quality)", &Texture2D::EncodeJpeg);
    // The values for the `format` argument of the constructors, also usable for comparison with a
    // texture's `format`.
    lua.Library("TextureFormat")
        .Constant("Alpha8", TextureFormat::Alpha8)
        .Constant("RGB24", TextureFormat::RGB24)
        .Constant("RGBA32", TextureFormat::RGBA32)
        .Constant("RGB565", TextureFormat::RGB565);
}

}  // namespace vyr
