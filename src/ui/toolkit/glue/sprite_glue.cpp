#include <map>

#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "platform/lua/list_proxy.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"

namespace vyr {

namespace {

/// A sprite's fields by name.
using SpriteTable = std::map<std::string, lua::Value>;
using AtlasUsers = std::map<Handle<SceneObject>, std::string>;

std::optional<SpriteTable> ToTable(const UISpriteData* sprite) {
    if (!sprite) return {};
    SpriteTable table;
    UISpriteData(*sprite).VisitFields([&](const char* name, const auto& field) { table[name] = field; });
    return table;
}

std::vector<SpriteTable> ListSprites(const UIAtlas& atlas) {
    std::vector<SpriteTable> tables;
    for (const UISpriteData& sprite : atlas.SpriteList()) tables.push_back(*ToTable(&sprite));
    return tables;
}

// Scripts see the users of atlases as a table from object to name.
std::function<AtlasUsers()> GetAtlasMapHook() {
    if (!UIAtlas::DelGetSpriteAtlasMap) return {};
    return [hook = UIAtlas::DelGetSpriteAtlasMap] {
        AtlasUsers users;
        for (const auto& [object, name] : hook()) {
            if (object) users[object] = name;
        }
        return users;
    };
}

void SetAtlasMapHook(std::function<AtlasUsers()> hook) {
    UIAtlas::DelGetSpriteAtlasMap = nullptr;
    if (!hook) return;
    UIAtlas::DelGetSpriteAtlasMap = [hook] {
        const AtlasUsers users = hook();
        return UIAtlas::delGetSpriteAtlasMap::result_type(users.begin(), users.end());
    };
}

}  // namespace

void UIBasicSpriteWrap(lua::State& lua) {
    lua.Class<UIBasicSprite>("UIBasicSprite")
        .Property("type", &UIBasicSprite::GetType, &UIBasicSprite::SetType)
        .Property("flip", &UIBasicSprite::GetFlip, &UIBasicSprite::SetFlip)
        .Property("fillDirection", &UIBasicSprite::GetFillDirection, &UIBasicSprite::SetFillDirection)
        .Property("fillAmount", &UIBasicSprite::FillAmount, &UIBasicSprite::SetFillAmount)
        .Property("invert", &UIBasicSprite::Invert, &UIBasicSprite::SetInvert)
        .Property("fillCenter", &UIBasicSprite::FillCenter, &UIBasicSprite::SetFillCenter)
        .Property("border", &UIBasicSprite::Border);

    lua.BeginModule("UIBasicSprite");
    lua.Library("Type")
        .Constant("Simple", UIBasicSprite::Type::Simple)
        .Constant("Sliced", UIBasicSprite::Type::Sliced)
        .Constant("Tiled", UIBasicSprite::Type::Tiled)
        .Constant("Filled", UIBasicSprite::Type::Filled);
    lua.Library("FillDirection")
        .Constant("Horizontal", UIBasicSprite::FillDirection::Horizontal)
        .Constant("Vertical", UIBasicSprite::FillDirection::Vertical)
        .Constant("Radial90", UIBasicSprite::FillDirection::Radial90)
        .Constant("Radial180", UIBasicSprite::FillDirection::Radial180)
        .Constant("Radial360", UIBasicSprite::FillDirection::Radial360);
    lua.Library("Flip")
        .Constant("Nothing", UIBasicSprite::Flip::Nothing)
        .Constant("Horizontally", UIBasicSprite::Flip::Horizontally)
        .Constant("Vertically", UIBasicSprite::Flip::Vertically)
        .Constant("Both", UIBasicSprite::Flip::Both);
    lua.EndModule();
}

void UISpriteWrap(lua::State& lua) {
    lua.Class<UISprite>("UISprite")
        .Method("GetAtlasSprite", [](UISprite& sprite) { return ToTable(sprite.GetAtlasSprite()); })
        .Property("atlas", &UISprite::Atlas, &UISprite::SetAtlas)
        .Property("spriteName", &UISprite::ShownSprite, &UISprite::ShowSprite);
}

void UIAtlasWrap(lua::State& lua) {
    lua.Class<UIAtlas>("UIAtlas")
        .StaticProperty("DelGetSpriteAtlasMap", &GetAtlasMapHook, &SetAtlasMapHook)
        .Method("GetSprite(name)",
                [](UIAtlas& atlas, const std::string& name) { return ToTable(atlas.GetSprite(name)); })
        .Method("MarkAsChanged", &UIAtlas::MarkAsChanged)
        .Property("spriteMaterial", &UIAtlas::SpriteMaterial, &UIAtlas::SetSpriteMaterial)
        .Property("grayMaterial", &UIAtlas::GrayMaterial, &UIAtlas::SetGrayMaterial)
        .Property("spriteList", &ListSprites)
        .Property("pixelSize", &UIAtlas::PixelSize, &UIAtlas::SetPixelSize)
        .Property("replacement", &UIAtlas::Replacement, &UIAtlas::SetReplacement)
        .Property("texture", &UIAtlas::GetTexture)
        .Field("CacheTime", &UIAtlas::CacheTime)
        .Field("filterMode", &UIAtlas::filterMode)
        .Field("pngZipLevel", &UIAtlas::pngZipLevel)
        .Field("alphaZipLevel", &UIAtlas::alphaZipLevel)
        .Field("beWithPng", &UIAtlas::beWithPng);
}

void UIExFrameASpriteWrap(lua::State& lua) {
    using Sprite = UIExFrameASprite;
    using Name = std::optional<std::string>;
    lua.Class<Sprite>("UIExFrameASprite")
        .Function("Create(name, parent)",
                  [](const std::string& name, SceneObject* parent) { return Sprite::Create(name, parent); })
        .Function("Create(name, parent, atlas, sprite)",
                  [](const std::string& name, SceneObject* parent, const std::string& atlas, Name sprite) {
                      return Sprite::Create(name, parent, atlas, sprite.value_or(""));
                  })
        .StaticField("ReduceAtlasCountHandler", &Sprite::ReduceAtlasCountHandler)
        .Method("Clear", &Sprite::Clear)
        .Method("OnInit", &Sprite::OnInit)
        .Method("AddSprite(name)", &Sprite::AddSprite)
        .Method("ChangeSprite(index, name)", &Sprite::ChangeSprite)
        .Method("RemoveSprite(name)", &Sprite::RemoveSprite)
        .Method("SetIntervalSec(seconds)", &Sprite::SetIntervalSec)
        .Method("Play", &Sprite::Play)
        .Method("Stop", &Sprite::Stop)
        .Method("ResetToBegin", &Sprite::ResetToBegin)
        .Property("AtlasName", &Sprite::AtlasName, &Sprite::SetAtlasName)
        .Property("SpriteName", &Sprite::SpriteName, &Sprite::SetSpriteName)
        .Property("Gray", &Sprite::Gray, &Sprite::SetGray)
        .Property("playStyle", &Sprite::GetPlayStyle, &Sprite::SetPlayStyle)
        .Property("spriteCount", &Sprite::SpriteCount)
        .Property(
            "mSprites", [](Sprite& sprite) { return lua::ListProxy(sprite, sprite.mSprites); },
            [](Sprite& sprite, std::vector<std::string> frames) { sprite.mSprites = std::move(frames); })
        .Field("resLoadCallback", &Sprite::resLoadCallback)
        .Field("PerfectAfterLoad", &Sprite::PerfectAfterLoad)
        .Field("mIntervalSec", &Sprite::mIntervalSec)
        .Field("dirty", &Sprite::dirty)
        .Field("ignoreBatch", &Sprite::ignoreBatch);

    lua.BeginModule("UIExFrameASprite");
    lua.Library("PlayStyle")
        .Constant("Once", Sprite::PlayStyle::Once)
        .Constant("Loop", Sprite::PlayStyle::Loop)
        .Constant("None", Sprite::PlayStyle::None);
    lua.EndModule();
}

void UITextureWrap(lua::State& lua) {
    lua.Class<UITexture>("UITexture")
        .Function("Create(name, parent, path)",
                  [](const std::string& name, SceneObject* parent, const std::string& path) {
                      return UITexture::Create(name, parent, path);
                  })
        .Function("Create(name, parent, path, width, height)",
                  [](const std::string& name, SceneObject* parent, const std::string& path, int width, int height) {
                      return UITexture::Create(name, parent, path, width, height);
                  })
        .Method("ChangeSprite(textureName, texturePath)", &UITexture::ChangeSprite)
        .Method("SetSize(width, height)", &UITexture::SetSize)
        .Property("TextureName", &UITexture::TextureName, &UITexture::SetTextureName)
        .Property("TexturePath", &UITexture::TexturePath, &UITexture::SetTexturePath)
        .Property("Gray", &UITexture::Gray, &UITexture::SetGray)
        .Property("Blur", &UITexture::Blur, &UITexture::SetBlur)
        .Property("ShaderName", &UITexture::ShaderName, &UITexture::SetShaderName)
        .Property("mainTexture", &UITexture::MainTexture, &UITexture::SetMainTexture)
        .Property("material", &UITexture::GetMaterial, &UITexture::SetMaterial)
        .Property("shader", &UITexture::GetShader, &UITexture::SetShader)
        .Property("border", &UITexture::Border, &UITexture::SetBorder)
        .Property("uvRect", &UITexture::UvRect, &UITexture::SetUvRect)
        .Property("fixedAspect", &UITexture::FixedAspect, &UITexture::SetFixedAspect)
        .Field("ResLoadCallback", &UITexture::ResLoadCallback)
        .Field("dirty", &UITexture::dirty)
        .Field("power", &UITexture::power)
        .Field("radius", &UITexture::radius)
        .Field("iterations", &UITexture::iterations)
        .Field("mShaderName", &UITexture::mShaderName);
}

}  // namespace vyr
