// How labels find their fonts.

#include <map>

#include "assets/toolkit_hooks/res_common.h"
#include "platform/base/number.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/text/ui_font.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

/// An entry without a font stops further searches for that name.
struct FontCache {
    // A name gets an entry once a search finds a file for it, even if that file holds no font.
    std::map<std::string, Ref<Font>> dynamic;
    std::map<std::string, Handle<UIFont>> bitmap;
    Ref<Font> default_font;
    // Looked up by object name when characters are requested, then kept for later requests.
    Handle<UIRoot> root;
};

FontCache& Cache() {
    return Immortal<FontCache>();
}

// One path for two places: as it stands it names a built-in resource, and with ".abnd" added the
// bundle file.
std::string FontPath(const std::string& name) {
    return Format("assetbundle/{0}/gui/Font/{1}", ResCommon::GetOsType(), name);
}

/// The asset that a font's bundle names like the font: nothing without such a file, and null when it is not in it.
template <class T>
std::optional<Ref<T>> LoadFromFontBundle(const std::string& name) {
    std::optional<Bytes> bytes;
    try {
        bytes = ResCommon::instance().readtesInStreamingAsset(FontPath(name) + ".abnd");
    } catch (const Error&) {
        // The reader reports a missing file so. The font may still be built in.
    }
    // A failed read and an empty file count alike as no file, so the caller leaves the name open
    // for a later search.
    if (!bytes || bytes->empty()) return {};
    const auto bundle = AssetBundle::OpenMemory(std::move(*bytes));
    // A null result still means that the file was there, which lets GetDynamicFont remember the
    // failure.
    return bundle ? bundle->Load<T>(name) : nullptr;
}

}  // namespace

// Searches the cache, the built-in resources by full path, the font's own bundle, then the
// resources by bare name. The first font found wins and is cached.
Font* UILabel::GetDynamicFont(const std::string& fontName) {
    if (fontName.empty()) return nullptr;
    auto& cache = Cache().dynamic;
    if (const auto found = cache.find(fontName); found != cache.end()) return found->second;

    const std::string path = FontPath(fontName);
    EngineLog::Info("Font Load Resources {0}", path);
    if (const auto built_in = Resources::Load<Font>(path)) {
        EngineLog::Info("Font Load Resources Yes");
        return cache[fontName] = built_in;
    }
    if (const auto bundled = LoadFromFontBundle<Font>(fontName)) {
        // A bundle without the font leaves a null entry, and the last search below still runs and
        // may replace it.
        if (Font* font = cache[fontName] = *bundled) return font;
    }
    return GetDynamicFontByResources(fontName);
}

Font* UILabel::GetDynamicFontByResources(const std::string& fontName) {
    const Ref<Asset> asset = Resources::Load(fontName);
    // An asset of another type is cached as null, while a name with no asset leaves the cache
    // untouched.
    return asset ? (Cache().dynamic[fontName] = Cast<Font>(asset)).Get() : nullptr;
}

UIFont* UILabel::GetBitmapFont(const std::string& fontName) {
    if (fontName.empty()) return nullptr;
    // The empty entry goes in before the search, so a name that fails is looked for once and stays
    // null.
    const auto [entry, is_new] = Cache().bitmap.try_emplace(fontName);
    if (!is_new) return entry->second;
    // A missing file and a bundle without the template both become null here.
    if (const Ref<ObjectTemplate> stored = LoadFromFontBundle<ObjectTemplate>(fontName).value_or(nullptr)) {
        SceneObject& object = *stored->Instantiate();
        object.SetName(stored->Root().Name());
        // The cached handle points into this instance, so it must outlive the scene in which it
        // was made.
        object.KeepAcrossScenes();
        entry->second = object.GetComponent<UIFont>();
    }
    return entry->second;
}

Font* UILabel::DefaultFont() {
    Ref<Font>& font = Cache().default_font;
    if (!font) font = GetDynamicFont(DefaultFontName);
    // Not a mere repeat: a null entry in the cache ends GetDynamicFont early, and this call
    // searches the resources regardless.
    if (!font) font = GetDynamicFontByResources(DefaultFontName);
    if (!font) UIHelper::LogWarning("DefaultFont load error!");
    return font;
}

void UILabel::RequestCharactersInTexture(const std::string& fontName, std::string_view s, int fontSize) {
    Handle<UIRoot>& root = Cache().root;
    if (const SceneObject* object = root ? nullptr : SceneObject::Find("UI Root"))
        root = object->GetComponent<UIRoot>();
    // Without a root there is no scale to convert the size with, so nothing is requested.
    if (Font* font = root ? GetDynamicFont(fontName) : nullptr) {
        // Label units become screen pixels: size 20 with an adjustment of 0.5 is requested at 40.
        font->RequestCharacters(s, RoundToInt(fontSize / root->PixelSizeAdjustment()));
    }
}

void UILabel::SetFontShadow(const std::string& fontName, float offset) {
    Font* font = GetDynamicFont(fontName);
    Shader* shader = font ? FindUiShader("Unlit/Text shadow") : nullptr;
    if (!shader) return;
    // The material belongs to the font, so the shadow is not a setting of one label.
    Material& material = font->GetMaterial();
    material.SetShader(shader);
    if (const PropertyId property = "_ShadowOffset"; material.HasProperty(property))
        material.SetFloat(property, offset);
    // Comes after both changes, so that the draw calls are told of the finished material.
    UIDrawCall::MaterialChanged(material);
}

// The name is kept even when no font is found, and both fonts are then null: the default font is
// not used here, unlike in ChooseFont. A dynamic font wins over a bitmap font of the same name.
void UILabel::SetFontName(const std::string& name) {
    if (name == mFontName) return;
    mFontName = name;
    Font* dynamic_font = GetDynamicFont(name);
    SetFonts(dynamic_font, dynamic_font ? nullptr : GetBitmapFont(name));
}

// Setting one kind of font clears the other. Null for a kind that is already null changes nothing,
// so the other kind stays.
void UILabel::SetTrueTypeFont(Font* font) {
    if (font != mDynamicFont) SetFonts(font, nullptr);
}

void UILabel::SetBitmapFont(UIFont* font) {
    if (font != mBitmapFont) SetFonts(nullptr, font);
}

void UILabel::SetFonts(Font* dynamic_font, UIFont* bitmap_font) {
    if (dynamic_font == mDynamicFont && bitmap_font == mBitmapFont) return;
    WatchFontTextures();
    // The label leaves its panel while the old font is still set and joins again with the new one.
    // The text comes last, as its layout depends on the font.
    RemoveFromPanel();
    mDynamicFont = dynamic_font;
    mBitmapFont = bitmap_font;
    CreatePanel();
    ProcessText();
}

void UILabel::ChooseFont() {
    Font* dynamic_font = GetDynamicFont(mFontName);
    UIFont* bitmap_font = dynamic_font ? nullptr : GetBitmapFont(mFontName);
    // The default font steps in when neither kind was found, so a bitmap font is never paired with
    // it.
    SetFonts(dynamic_font || bitmap_font ? dynamic_font : DefaultFont(), bitmap_font);
}

void UILabel::WatchFontTextures() {
    // A function's static is initialised once, so one subscription serves all labels however often
    // fonts change.
    [[maybe_unused]] static const Subscription once = Font::OnTextureRebuilt().Add(OnFontChanged);
}

void UILabel::OnFontChanged(Font& font) {
    // The texture stays the same object, so the draw calls do too; only the glyphs' places in it are new.
    for (UILabel* label : ObjectRegistry::All<UILabel>()) {
        if (label->mDynamicFont != &font || !label->IsRunning()) continue;
        label->RequestCharacters();
        // The qualified call runs the widget's version even if the label overrides it.
        label->UIWidget::MarkAsChanged();
    }
    UIPanel::RepeatGeometryUpdate();
}

}  // namespace vyr
