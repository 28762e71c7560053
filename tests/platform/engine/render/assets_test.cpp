/*
 * Sends pixels through file codecs, textures, render targets, shaders, materials and font glyphs,
 * and compares what comes back. TwoBands makes a picture whose top and bottom differ, so a step
 * that turns it upside down is caught, and Blitted draws a texture or a material into a fresh
 * target and reads that back. Row 0 is the bottom row throughout. The tests that draw open the
 * test display first, while those for codecs, temporaries and fonts do without it.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/engine/object/value.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/text/font.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "support/engine_log_capture.h"
#include "support/pixels.h"

namespace vyr {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Red below and blue above.
Image TwoBands(int width, int height, TextureFormat format) {
    Image image(width, height, format);
    // The lower height / 2 rows are painted over the blue, so 32 rows give red in 0 to 15 and blue
    // in 16 to 31. With an odd height the middle row stays blue.
    image.Fill(ToColor32(kBlue));
    for (int i = 0; i < width * (height / 2); ++i) image.SetPixel(i % width, i / width, ToColor32(kRed));
    return image;
}

Image Blitted(Texture* source, Material* material = nullptr, int pass = Graphics::kAllPasses) {
    // A material drawn without a source gives no size to copy, so the target is then 2 x 2.
    const auto target = MakeAsset<RenderTexture>(source ? source->Width() : 2, source ? source->Height() : 2);
    Graphics::Blit(source, target, material, pass);
    return target->Read();
}

TEST(Image, FilesKeepPixelsAndHoldTheirTopRowFirst) {
    Image image = TwoBands(33, 32, TextureFormat::RGBA32);
    // Low alpha in the bottom left corner must come back exactly, which fails if colours are
    // multiplied by alpha or rows are reversed on the way.
    image.SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_TRUE(Image::Decode(image.EncodePng()).Pixels() == image.Pixels());
    const Image photo = Image::Decode(image.EncodeJpeg(95));
    // JPEG has no alpha and is lossy, hence RGB24 and a tolerance of 6, checked well away from the
    // band edge at row 16.
    EXPECT_EQ(photo.Format(), TextureFormat::RGB24);
    EXPECT_TRUE(PixelIs(photo, 20, 4, kRed, 6));
    EXPECT_TRUE(PixelIs(photo, 20, 28, kBlue, 6));

    // Written by another program: one gray pixel wide, white over black.
    constexpr char kFile[] =
        "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02"
        "\x08\x00\x00\x00\x00\xBC\xEA\xE9\xFB\x00\x00\x00\x0C\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\x00"
        "\x00\x03\x01\x01\x00\xC9\xFE\x92\xEF\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";
    // The length is passed because the data holds zero bytes, at which a C string would end. The 1
    // taken off is the literal's terminator.
    const Image outside = Image::Decode({kFile, sizeof kFile - 1});
    EXPECT_TRUE(PixelIs(outside, 0, 0, kBlack));
    EXPECT_TRUE(PixelIs(outside, 0, 1, kWhite));
}

TEST(Image, DamagedFilesThrowAndNeverCrash) {
    const Image image = TwoBands(32, 32, TextureFormat::RGB24);
    for (const Bytes& file : {image.EncodePng(), image.EncodeJpeg()}) {
        // A file that lacks more than its last 20 bytes must throw; smaller cuts are not tried.
        for (size_t size = 0; size + 20 < file.size(); ++size) {
            EXPECT_THROW(Image::Decode(file.substr(0, size)), Error) << size;
        }
        for (size_t i = 0; i < file.size(); ++i) {
            Bytes damaged = file;
            damaged[i] ^= 0x55;
            // A changed byte may still leave a readable picture, so the result is ignored. The
            // call only has to come back, since an exception escaping from it would fail the test.
            MakeAsset<Texture2D>(1, 1)->LoadImage(damaged);
        }
    }

    Bytes boastful = image.EncodeJpeg();
    // After the JPEG marker FF C0 come two bytes of length and one of precision, so height and
    // width start 5 bytes on. Both become 0x0FFF, which is 4095, and the file's few bytes of data
    // cannot fill that.
    boastful.replace(boastful.find("\xFF\xC0") + 5, 4, "\x0F\xFF\x0F\xFF");
    EXPECT_THAT([&] { Image::Decode(boastful); }, ThrowsMessage<Error>(HasSubstr("cannot hold 4095 x 4095")));
    EXPECT_THROW(MakeAsset<RenderTexture>(0, 4), Error);
}

TEST(Texture, EveryFormatUploadsUprightAtOddWidths) {
    OpenTestDisplay();
    for (const auto format : {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::RGB565}) {
        // At width 3 a row takes 9 bytes in RGB24 and 6 in RGB565. An upload that took rows to be
        // padded to multiples of four bytes would shear the picture.
        const auto texture = MakeAsset<Texture2D>(3, 4, format);
        texture->LoadRawData(TwoBands(3, 4, format).Pixels());
        // Release gives up the readable copy after the upload, so drawing still works while
        // GetPixel throws.
        texture->Apply(ReadableCopy::Release);
        EXPECT_TRUE(Blitted(texture).Pixels() == TwoBands(3, 4, TextureFormat::RGBA32).Pixels()) << ToText(format);
        EXPECT_EQ(texture->MemorySize(), 12u * BytesPerPixel(format));
        EXPECT_THROW(texture->GetPixel(0, 0), Error);
    }

    const auto alpha = MakeAsset<Texture2D>(3, 2, TextureFormat::Alpha8);
    // Six pixels of one byte each need 6 bytes, and this string has 5.
    EXPECT_THROW(alpha->LoadRawData("short"), Error);
    // Drawn once before the edit, so that the next draw shows whether a change gets through
    // without Apply.
    Blitted(alpha);
    alpha->SetPixel(2, 1, {0, 0, 0, 0.5f});
    EXPECT_TRUE(PixelIs(Blitted(alpha), 2, 1, kTransparent)) << "not applied yet";
    alpha->Apply();
    EXPECT_TRUE(PixelIs(Blitted(alpha), 2, 1, {0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(Texture, ReadsBackTheActiveTarget) {
    OpenTestDisplay();
    const auto target = MakeAsset<RenderTexture>(4, 4, 0, RenderTextureFormat::RGB565);
    Graphics::Blit(MakeAsset<Texture2D>(TwoBands(4, 4, TextureFormat::RGB24)), target);
    RenderTexture::SetActive(target);
    const auto copy = MakeAsset<Texture2D>(4, 4, TextureFormat::RGB24);
    // The rectangle is clipped to the target and to the copy. Target pixel (0, 1) lands on (1, 0),
    // so column 0 is not written and stays black, while (3, 1) comes from (2, 2) in the blue band.
    copy->ReadPixels({0, 1, 99, 99}, 1, 0);
    EXPECT_EQ(copy->GetPixel(0, 0), kBlack);
    EXPECT_EQ(copy->GetPixel(1, 0), kRed);
    EXPECT_EQ(copy->GetPixel(3, 1), kBlue);
}

TEST(Texture, TemporariesAreLentOnceAtATimeAndFreedWhenIdle) {
    const Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(first);
    // A second release must change nothing. Were the texture pooled twice, both plain 8 x 8
    // requests below would get it.
    RenderTexture::ReleaseTemporary(first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 16), first);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), first);
    RenderTexture::ReleaseTemporary(first);
    // The handle in first does not keep its texture alive, and textures that were lent but not
    // given back go as well.
    RunFrames(40);
    EXPECT_EQ(ObjectRegistry::Count<RenderTexture>(), 0u);
}

TEST(Shader, OneFileDeclaresVariantsWithPassesKeywordsAndGlobals) {
    OpenTestDisplay();
    // Each @shader line yields one shader from the shared text with its own defines. Only the
    // second has LATE, so only that one takes the @queue line: Transparent is 3000, plus 1 makes
    // 3001.
    const auto shaders = Shader::Parse(R"(
        @shader "Test/Plain" LEVEL=0.25
        @shader "Test/Late 1" LEVEL=0.5 LATE  // A comment.
        @if LATE
        @queue Transparent+1
        @end
        @tag Kind "Two Words"
        @keywords BLUE
        @float _Green 0.5
        @common
        uniform vec4 _Wind;
        @pass
        @fragment
        void main() {
            fragColor = vec4(LEVEL, _Green, 0.0, 1.0);
        #ifdef BLUE
            fragColor.b = 1.0;
        #endif
        }
        @pass
        @blend One One
        @fragment
        void main() { fragColor = _Wind; }
    )");
    ASSERT_EQ(shaders.size(), 2u);
    EXPECT_EQ(Shader::Find("Test/Late 1"), shaders[1]);
    EXPECT_EQ(shaders[0]->RenderQueue(), 2000);
    EXPECT_EQ(shaders[1]->RenderQueue(), 3001);
    EXPECT_EQ(shaders[0]->Tag("Kind"), "Two Words");

    const auto material = MakeAsset<Material>(shaders[0].Get());
    Shader::Globals().SetVector("_Wind", {0.5f, 0, 0, 0});
    EXPECT_EQ(material->GetFloat("_Green"), 0.5f);
    EXPECT_TRUE(PixelIs(Blitted(nullptr, material, 0), 0, 0, {0.25f, 0.5f, 0, 1}));
    // The second pass adds the global _Wind to the first pass, so red is 0.25 + 0.5 = 0.75.
    EXPECT_TRUE(PixelIs(Blitted(nullptr, material), 0, 0, {0.75f, 0.5f, 0, 1}));
    material->SetFloat("_Green", 0);
    material->EnableKeyword("BLUE");
    // Values and keywords stay with the material when its shader changes: red is the new LEVEL,
    // green the stored 0, and blue comes from the keyword.
    material->SetShader(shaders[1]);
    EXPECT_TRUE(PixelIs(Blitted(nullptr, material, 0), 0, 0, {0.5f, 0, 1, 1}));
}

TEST(Shader, BadSourcesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "no @shader"},
        {"@shader \"A", "line 1: a quote"},
        {"@shader A\n@cull Sideways", "line 2: 'Sideways' is none of Off, Back, Front"},
        {"@shader A\n\n@float _X many", "line 3: 'many' is not a number"},
        {"@shader A\n@float _X\n@color _X", "declared twice"},
        {"@shader A\n@vector _X 1 2 3 4 5", "too many"},
        {"@shader A\nvoid main() {}", "line 2: code belongs"},
        {"@shader A\n@else", "has no @if"},
        {"@shader A\n@pass", "without @fragment"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { Shader::Parse(each.first); }, ThrowsMessage<Error>(HasSubstr(each.second)));
    }

    OpenTestDisplay();
    const EngineLogCapture log;
    const auto broken = TestMaterial(kWhite, "", "nonsense");
    EXPECT_FALSE(broken->GetShader()->IsSupported());
    // A shader that does not compile draws magenta instead of throwing, and the check below allows
    // just one logged error for it.
    EXPECT_TRUE(PixelIs(Blitted(nullptr, broken), 0, 0, {1, 0, 1, 1}));
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::ContainsRegex("Shader 'Test'.*0:6.*nonsense")));
}

TEST(Material, IsBuiltFromFieldsAndOutlivesItsTexture) {
    OpenTestDisplay();
    const auto bands = MakeAsset<Texture2D>(TwoBands(2, 2, TextureFormat::RGB24));
    const auto shader = TestMaterial(kWhite, "@texture _Mask gray", "_Color * texture(_Mask, PlaceUv(vUv, _Mask_ST))");
    const Value::Record properties = {
        {"_Color", Value::List{1, 0, 1}}, {"_Mask", bands.Get()}, {"_Mask_ST", Value::List{1, 1, 0, 0.5}}};
    const auto material =
        Material::FromValue(Value::Record{{"shader", shader->GetShader()}, {"properties", properties}})->Clone();
    EXPECT_EQ(material->GetTextureOffset("_Mask"), Vector2(0, 0.5f));
    // Pixel (0, 0) samples at v = 0.25, and the offset of 0.5 moves that to 0.75, in the blue row.
    // Without the offset the result would be red.
    EXPECT_TRUE(PixelIs(Blitted(nullptr, material), 0, 0, kBlue));
    // Once its texture is destroyed, the property falls back to the gray default: 0.5 times (1, 0,
    // 1) is (0.5, 0, 0.5).
    DestroyNow(bands);
    EXPECT_TRUE(PixelIs(Blitted(nullptr, material), 0, 0, {0.5f, 0, 0.5f, 1}));
    EXPECT_THROW(Material::FromValue(Value::Record{{"colour", 1}}), Error);
}

/// The glyph's pixels, cut out of the font's texture.
Image CutOut(Font& font, const Glyph& glyph) {
    const Image& atlas = font.GetTexture().GetImage();
    Image cut(glyph.box.width, glyph.box.height, TextureFormat::Alpha8);
    // The whole atlas is pasted shifted left and down, so the glyph's corner lands on (0, 0) and
    // the rest is cut off. uv is a fraction of the atlas: 0.25 of a width of 512 is a shift of
    // 128.
    cut.Paste(atlas, -glyph.uv.x * atlas.Width(), -glyph.uv.y * atlas.Height());
    return cut;
}

TEST(Font, DrawsUprightGlyphsWithAdvancesBySizeAndStyle) {
    Font& font = *Font::Default();
    // Measuring must not add a glyph, so FindGlyph still returns null afterwards. This needs a
    // size at which nothing has requested T before.
    const int measured = font.Advance(U'T', 32);
    EXPECT_EQ(font.FindGlyph(U'T', 32), nullptr);
    font.RequestCharacters("T g中", 32);
    EXPECT_EQ(font.FindGlyph(U'T', 32)->advance, measured);
    EXPECT_EQ(font.FindGlyph(U'中', 32)->advance, 32);
    EXPECT_EQ(font.Advance(U'中', 20), 20);
    EXPECT_GT(font.Advance(U'中', 32, FontStyle::Bold), 32);
    EXPECT_GT(font.FindGlyph(U' ', 32)->advance, 0);
    // Boxes are measured from the baseline, so the tail of g starts below zero.
    EXPECT_LT(font.FindGlyph(U'g', 32)->box.y, -3);

    const Image t = CutOut(font, *font.FindGlyph(U'T', 32));
    // Near its left edge a T has its bar at the top and nothing at the bottom. Upside down, both
    // checks would fail.
    EXPECT_GT(t.Pixel(2, t.Height() - 2).a, 200);
    EXPECT_EQ(t.Pixel(2, 1).a, 0);
    EXPECT_THROW(Font::FromBytes("not a font"), Error);
}

TEST(Font, AFullTextureIsRebuiltAroundWhatIsStillWanted) {
    Font& font = *Font::Default();
    font.RequestCharacters("AB", 40);
    const Image before = CutOut(font, *font.FindGlyph(U'A', 40));
    int rebuilds = 0;
    // A rebuild drops the glyphs, and listeners request again what they still need, here only A.
    // It happens inside RequestCharacters, which must therefore bear being called again from the
    // listener.
    Font::OnTextureRebuilt().Add([&](Font& rebuilt) {
        ++rebuilds;
        rebuilt.RequestCharacters("A", 40);
    });
    RunFrames();

    std::u32string crowd;
    // So many characters at this size do not fit beside the earlier ones, which forces the
    // rebuild.
    for (char32_t character = U'一'; crowd.size() < 200; ++character) crowd += character;
    font.RequestCharacters(ToUtf8(crowd), 40);
    font.RequestCharacters("Bold italic 粗斜体", 40, FontStyle::BoldAndItalic);
    SaveScreenshot(font.GetTexture().GetImage(), "font_texture");
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(font.FindGlyph(U'B', 40), nullptr);
    // A may lie elsewhere in the texture now, but cut out by its new uv it must match pixel for
    // pixel.
    EXPECT_TRUE(CutOut(font, *font.FindGlyph(U'A', 40)).Pixels() == before.Pixels());
    for (char32_t character : crowd) ASSERT_GT(font.FindGlyph(character, 40)->uv.width, 0);
}

}  // namespace
}  // namespace vyr
