#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/text/ui_font.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {

void UILabelWrap(lua::State& lua) {
    lua.Class<UILabel>("UILabel")
        .Function("Create(go)", [](SceneObject* go) { return UILabel::Create(go); })
        .Function("Create(go, text, size)",
                  [](SceneObject* go, const std::string& text, int size) { return UILabel::Create(go, text, size); })
        .Function("Create(go, text, size, font)",
                  [](SceneObject* go, const std::string& text, int size, const std::string& font) {
                      return UILabel::Create(go, text, size, font);
                  })
        .Function("GetDynamicFont(fontName)", &UILabel::GetDynamicFont)
        .Function("GetBitmapFont(fontName)", &UILabel::GetBitmapFont)
        .Function("RequestCharactersInTexture(fontName, s, fontSize)", &UILabel::RequestCharactersInTexture)
        .Function("SetFontShadow(fontName, offset)", &UILabel::SetFontShadow)
        .StaticField("DefaultFontName", &UILabel::DefaultFontName)
        .StaticProperty("defaultFont", &UILabel::DefaultFont)
        .Method("ProcessText", &UILabel::ProcessText)
        .Method("UpdateVelaText", &UILabel::UpdateVelaText)
        .Property("text", &UILabel::Text,
                  [](UILabel& label, std::optional<std::string> text) { label.SetText(text.value_or("")); })
        .Property("FontName", &UILabel::FontName, &UILabel::SetFontName)
        .Property("trueTypeFont", &UILabel::TrueTypeFont, &UILabel::SetTrueTypeFont)
        .Property("bitmapFont", &UILabel::BitmapFont, &UILabel::SetBitmapFont)
        .Property("fontSize", &UILabel::FontSize, &UILabel::SetFontSize)
        .Property("fontStyle", &UILabel::GetFontStyle, &UILabel::SetFontStyle)
        .Property("useShaderBold", &UILabel::UseShaderBold, &UILabel::SetUseShaderBold)
        .Property("alignment", &UILabel::Alignment, &UILabel::SetAlignment)
        .Property("overflowMethod", &UILabel::OverflowMethod, &UILabel::SetOverflowMethod)
        .Property("maxLineCount", &UILabel::MaxLineCount, &UILabel::SetMaxLineCount)
        .Property("multiLine", &UILabel::MultiLine, &UILabel::SetMultiLine)
        .Property("spacingX", &UILabel::SpacingX, &UILabel::SetSpacingX)
        .Property("spacingY", &UILabel::SpacingY, &UILabel::SetSpacingY)
        .Property("supportEncoding", &UILabel::SupportEncoding, &UILabel::SetSupportEncoding)
        .Property("effectStyle", &UILabel::EffectStyle, &UILabel::SetEffectStyle)
        .Property("effectColor", &UILabel::EffectColor, &UILabel::SetEffectColor)
        .Property("effectDistance", &UILabel::EffectDistance, &UILabel::SetEffectDistance)
        .Property("applyGradient", &UILabel::ApplyGradient, &UILabel::SetApplyGradient)
        .Property("gradientTop", &UILabel::GradientTop, &UILabel::SetGradientTop)
        .Property("gradientBottom", &UILabel::GradientBottom, &UILabel::SetGradientBottom)
        .Property("printedSize", &UILabel::PrintedSize)
        .Property("processedText", &UILabel::ProcessedText)
        .Field("mFontName", &UILabel::mFontName);

    lua.BeginModule("UILabel");
    lua.Library("Effect")
        .Constant("None", UILabel::Effect::None)
        .Constant("Shadow", UILabel::Effect::Shadow)
        .Constant("Outline", UILabel::Effect::Outline);
    lua.Library("Overflow")
        .Constant("ShrinkContent", UILabel::Overflow::ShrinkContent)
        .Constant("ClampContent", UILabel::Overflow::ClampContent)
        .Constant("ResizeFreely", UILabel::Overflow::ResizeFreely)
        .Constant("ResizeHeight", UILabel::Overflow::ResizeHeight);
    lua.EndModule();
}

void UIFontWrap(lua::State& lua) {
    lua.Class<UIFont>("UIFont")
        .Property("defaultSize", &UIFont::DefaultSize)
        .Property("material", &UIFont::GetMaterial);
}

void VelaTextWrap(lua::State& lua) {
    lua.Library("VelaText")
        .Function("CalculatePrintedSize(text)", &VelaText::CalculatePrintedSize)
        .Function("StripSymbols(text)", &VelaText::StripSymbols);

    lua.BeginModule("VelaText");
    lua.Library("Alignment")
        .Constant("Automatic", TextAlignment::Automatic)
        .Constant("Left", TextAlignment::Left)
        .Constant("Center", TextAlignment::Center)
        .Constant("Right", TextAlignment::Right);
    lua.EndModule();
}

}  // namespace vyr
