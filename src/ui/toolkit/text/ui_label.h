#pragma once

#include <string>

#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/vela_text.h"

namespace vyr {

/// Shows text in a dynamic or a bitmap font; `TextLayout` describes the markup. It names its font, and takes the
/// default one when it starts without a name that resolves. Its size is up to date after every setter.
///
/// Fields: "text", "fontName", "fontSize", "fontStyle", "alignment", "overflowMethod", "maxLineCount", "spacingX",
/// "spacingY", "supportEncoding", "effectStyle", "effectColor", "effectDistance", "applyGradient", "gradientTop",
/// "gradientBottom", "useShaderBold".
class UILabel final : public UIWidget {
    VYR_CLASS(UILabel, UIWidget);

public:
    enum class Effect { None, Shadow, Outline };
    enum class Overflow {
        ShrinkContent,  ///< The text gets smaller until it fits.
        ClampContent,   ///< What does not fit is left out.
        ResizeFreely,   ///< The label takes the size of the text, which does not wrap.
        ResizeHeight,   ///< The text wraps, and the label takes its height.
    };

    static constexpr int kMaxFontSize = 256;

    static inline std::string DefaultFontName = "facs";

    // Fonts by name come from the built-in resources or from "gui/Font/<name>.abnd", and are kept for good.
    // Null when there is none.
    static Font* GetDynamicFont(const std::string& fontName);
    static Font* GetDynamicFontByResources(const std::string& fontName);
    static UIFont* GetBitmapFont(const std::string& fontName);
    /// Warns each time that it cannot be found.
    static Font* DefaultFont();
    /// Prepares characters at the size at which the object "UI Root" would show them.
    static void RequestCharactersInTexture(const std::string& fontName, std::string_view s, int fontSize);
    /// Gives all text in a dynamic font a shadow, that many pixels away.
    static void SetFontShadow(const std::string& fontName, float offset);

    /// A new, freely resizing label in the default font. `go` may be null.
    static UILabel* Create(SceneObject* go);
    // From the pool if it has one, and above the other widgets under `go`.
    static UILabel* Create(SceneObject* go, const std::string& text, int size);
    static UILabel* Create(SceneObject* go, const std::string& text, int size, const std::string& fontName);
    /// Leaves the depth alone, and the layout for later.
    static UILabel* CreateSilence(SceneObject* go, const std::string& text, int size, const std::string& fontName);

    /// Writing it directly takes effect when the label starts.
    std::string mFontName;

    WidgetType widgetType() const override { return WidgetType::Label; }

    const std::string& Text() const { return mText; }
    void SetText(const std::string& text) { Reformat(mText, text); }
    /// Shows only after the next change.
    void SilenceSetText(const std::string& str) { mText = str; }

    const std::string& FontName() const { return mFontName; }
    /// A name that resolves to nothing leaves the label without a font.
    void SetFontName(const std::string& name);
    Font* TrueTypeFont() const { return mDynamicFont; }
    void SetTrueTypeFont(Font* font);
    UIFont* BitmapFont() const { return mBitmapFont; }
    void SetBitmapFont(UIFont* font);
    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { Reformat(mFontSize, Clamp(size, 0, kMaxFontSize)); }
    FontStyle GetFontStyle() const { return mFontStyle; }
    void SetFontStyle(FontStyle style) { Reformat(mFontStyle, style); }
    bool UseShaderBold() const { return mUseShaderBold; }
    void SetUseShaderBold(bool use) { Reformat(mUseShaderBold, use); }

    TextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment alignment) { Change(mAlignment, alignment); }
    Overflow OverflowMethod() const { return mOverflow; }
    void SetOverflowMethod(Overflow overflow) { Reformat(mOverflow, overflow); }
    /// 0 is any number.
    int MaxLineCount() const { return mMaxLineCount; }
    void SetMaxLineCount(int count) { Reformat(mMaxLineCount, std::max(count, 0)); }
    bool MultiLine() const { return mMaxLineCount != 1; }
    void SetMultiLine(bool multi_line);
    int SpacingX() const { return mSpacingX; }
    void SetSpacingX(int spacing) { Reformat(mSpacingX, spacing); }
    int SpacingY() const { return mSpacingY; }
    void SetSpacingY(int spacing) { Reformat(mSpacingY, spacing); }
    /// Whether markup is read.
    bool SupportEncoding() const { return mEncoding; }
    void SetSupportEncoding(bool encoding) { Reformat(mEncoding, encoding); }

    Effect EffectStyle() const { return mEffectStyle; }
    void SetEffectStyle(Effect effect) { Change(mEffectStyle, effect); }
    Color EffectColor() const { return mEffectColor; }
    void SetEffectColor(Color color) { Change(mEffectColor, color); }
    Vector2 EffectDistance() const { return mEffectDistance; }
    void SetEffectDistance(Vector2 distance) { Change(mEffectDistance, distance); }
    bool ApplyGradient() const { return mApplyGradient; }
    void SetApplyGradient(bool apply) { Change(mApplyGradient, apply); }
    Color GradientTop() const { return mGradientTop; }
    void SetGradientTop(Color color) { Change(mGradientTop, color); }
    Color GradientBottom() const { return mGradientBottom; }
    void SetGradientBottom(Color color) { Change(mGradientBottom, color); }

    /// Lays the text out now, and resizes the label as its overflow method says.
    void ProcessText();
    /// The size of the text as it is laid out.
    Vector2 PrintedSize() const { return mLayout.Size(); }
    /// The text as it is laid out: without markup, and with a line break wherever it wraps.
    std::string ProcessedText() const;
    const TextLayout& Layout() const { return mLayout; }
    /// Where a caret before this byte of the text stands, in the label's space: a box without width.
    Box CaretBox(int offset) const;
    /// The byte offset of the caret position that is nearest to a point in the label's space.
    int OffsetAt(Vector2 point) const;
    /// Makes this label's settings the current format of `VelaText`.
    void UpdateVelaText() const;

    /// Works before the label has started too.
    void MakePixelPerfect() override;
    /// Also has the text laid out anew before it is next drawn.
    void MarkAsChanged() override;
    Material* GetMaterial() const override;

    UILabel();
    ~UILabel() override;

private:
    /// Takes a label from the pool and puts it under `go`, or makes one.
    static UILabel& Obtain(SceneObject* go);
    /// Takes the size and the text, laid out at once, and the next depth under `go`.
    UILabel& Show(SceneObject* go, const std::string& text, int size);
    static void OnFontChanged(Font& font);
    static void WatchFontTextures();

    template <class T>
    void Reformat(T& setting, const T& value) {
        if (Change(setting, value)) ProcessText();
    }
    void SetFonts(Font* dynamic_font, UIFont* bitmap_font);
    void ChooseFont();
    TextFormat WantedFormat() const;
    TextPlacement Placement() const;
    void RequestCharacters();
    void AddEffect(UIGeometry& geometry) const;
    void OnFill(UIGeometry& geometry) override;
    void OnResized() override;
    void ConstrainSize(int& width, int& height) const override;
    void Initialize() override;
    void OnStart() override;
    void OnUpdate() override;

    std::string mText;
    Ref<Font> mDynamicFont;
    Handle<UIFont> mBitmapFont;
    int mFontSize = 16;
    FontStyle mFontStyle = FontStyle::Normal;
    TextAlignment mAlignment = TextAlignment::Automatic;
    Overflow mOverflow = Overflow::ShrinkContent;
    int mMaxLineCount = 0;
    int mSpacingX = 0;
    int mSpacingY = 0;
    bool mEncoding = true;
    bool mUseShaderBold = false;
    Effect mEffectStyle = Effect::None;
    Color mEffectColor = kBlack;
    Vector2 mEffectDistance{1, 1};
    bool mApplyGradient = false;
    Color mGradientTop = kWhite;
    Color mGradientBottom{0.7f, 0.7f, 0.7f, 1};

    TextLayout mLayout;
    TextFormat mFormat;  ///< The one that `mLayout` was built in.
    bool mLayoutStale = true;
};

}  // namespace vyr
