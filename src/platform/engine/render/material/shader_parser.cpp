/*
 * Parses shader source text into one ShaderSource for each @shader line. Parse() first collects
 * the declared names and defines, then a BodyReader goes through the whole file again for each
 * shader, so that @if can give each its own view of a shared body. The reader keeps a stack of
 * conditions, the settings that stand before the first @pass and a pointer to the text that takes
 * the code lines. Small helpers turn words into numbers, names and enum values and throw on bad
 * input, to which ForEachLine() adds the line number.
 */
#include <algorithm>
#include <span>

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/engine/render/material/shader_source.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {
namespace {

// The body is read once for each shader, so the first two limits bound the work: 128 walks over
// 256 KiB are at most 32 MiB of text.
constexpr size_t kMaxFileSize = 256 * 1024;
constexpr size_t kMaxShaders = 128;
constexpr size_t kMaxPasses = 16;

using Words = std::span<const std::string_view>;
using Property = ShaderSource::Property;

template <class T>
using Choice = std::pair<std::string_view, T>;

// Ignores case, and lists the choices when none fits: `@cull Side` gives "'Side' is none of Off,
// Back, Front".
template <class T, size_t kCount>
T Choose(std::string_view word, const Choice<T> (&choices)[kCount]) {
    std::string names;
    for (const auto& [name, value] : choices) {
        if (EqualsIgnoreCase(word, name)) return value;
        names.append(names.empty() ? "" : ", ").append(name);
    }
    throw Error("'{0}' is none of {1}", word, names);
}

constexpr Choice<BlendFactor> kBlendFactors[] = {
    {"Zero", BlendFactor::Zero},         {"One", BlendFactor::One},
    {"SrcColor", BlendFactor::SrcColor}, {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
    {"DstColor", BlendFactor::DstColor}, {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
    {"SrcAlpha", BlendFactor::SrcAlpha}, {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
    {"DstAlpha", BlendFactor::DstAlpha}, {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha}};
constexpr Choice<DepthTest> kDepthTests[] = {{"Less", DepthTest::Less},         {"Equal", DepthTest::Equal},
                                             {"LEqual", DepthTest::LEqual},     {"Greater", DepthTest::Greater},
                                             {"NotEqual", DepthTest::NotEqual}, {"GEqual", DepthTest::GEqual},
                                             {"Always", DepthTest::Always}};
constexpr Choice<CullMode> kCullModes[] = {
    {"Off", CullMode::Off}, {"Back", CullMode::Back}, {"Front", CullMode::Front}};
constexpr Choice<bool> kSwitches[] = {{"On", true}, {"Off", false}};
constexpr Choice<std::pair<bool, bool>> kColorMasks[] = {
    {"RGBA", {true, true}}, {"RGB", {true, false}}, {"A", {false, true}}, {"None", {false, false}}};
constexpr Choice<int> kQueues[] = {{"Background", kBackgroundQueue},
                                   {"Geometry", kGeometryQueue},
                                   {"AlphaTest", kAlphaTestQueue},
                                   {"Transparent", kTransparentQueue},
                                   {"Overlay", kOverlayQueue}};
// These are functions rather than textures, so parsing a file does not fetch a texture; that waits
// until the fallback is called.
constexpr Choice<Texture& (*)()> kFallbacks[] = {{"white", []() -> Texture& { return Texture2D::White(); }},
                                                 {"black", []() -> Texture& { return Texture2D::Black(); }},
                                                 {"gray", []() -> Texture& { return Texture2D::Gray(); }},
                                                 {"clear", []() -> Texture& { return Texture2D::Clear(); }}};

/// The words of a directive, up to a comment. Quotes hold blanks together.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    // `//` ends the line only where a word would start, so `a//b` is one word and a quoted text
    // may begin with it.
    while (!(line = Trim(line)).empty() && !line.starts_with("//")) {
        const bool quoted = line.front() == '"';
        line.remove_prefix(quoted);
        const size_t end = line.find_first_of(quoted ? "\"" : " \t");
        if (quoted && end == line.npos) throw Error("a quote is not closed");
        words.push_back(line.substr(0, end));
        // Steps over the closing quote too: `"Engine/Copy" COPY` leaves ` COPY`. An empty pair of
        // quotes gives an empty word.
        line.remove_prefix(words.back().size() + quoted);
    }
    return words;
}

void Expect(Words words, size_t least, size_t most) {
    if (words.size() < least) throw Error("an argument is missing");
    if (words.size() > most) throw Error("'{0}' is one argument too many", words[most]);
}

std::string_view Only(Words words) {
    Expect(words, 1, 1);
    return words[0];
}

float Number(std::string_view word) {
    if (const auto number = ParseFloat(word)) return *number;
    throw Error("'{0}' is not a number", word);
}

std::string_view Identifier(std::string_view word) {
    // The parameter is unsigned because std::isalnum is undefined for a negative char, which a
    // byte above 127 can be.
    const auto is_part = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    if (word.empty() || !std::ranges::all_of(word, is_part)) throw Error("'{0}' is not a name", word);
    return word;
}

/// "3001", "Transparent" or "Transparent+1".
int Queue(std::string_view word) {
    if (const auto number = ParseInt(word)) return *number;
    // `Geometry-10` has its sign at 8: Choose() gives 2000, Number() reads `-10`, and the sum is
    // 1990. Without a sign substr(0, npos) is the whole word and nothing is added.
    const size_t sign = word.find_first_of("+-");
    return ToInt(Choose(word.substr(0, sign), kQueues) + (sign == word.npos ? 0 : Number(word.substr(sign))));
}

void ReadBlend(Words words, RenderState& state) {
    if (words.size() == 1 && EqualsIgnoreCase(words[0], "Off")) {
        state.color_blend = state.alpha_blend = {};
        return;
    }
    if (words.size() != 2 && words.size() != 4) throw Error("@blend takes Off, two factors or four");
    const auto blend = [](Words pair) {
        return RenderState::Blend{Choose(pair[0], kBlendFactors), Choose(pair[1], kBlendFactors)};
    };
    // With two words, first(2) and last(2) are the same pair, so colour and alpha share it; with
    // four, the last two are for alpha.
    state.color_blend = blend(words.first(2));
    state.alpha_blend = blend(words.last(2));
}

/// False for a directive of another kind.
bool ReadState(std::string_view directive, Words words, RenderState& state) {
    if (directive == "@blend") {
        ReadBlend(words, state);
    } else if (directive == "@zwrite") {
        state.depth_write = Choose(Only(words), kSwitches);
    } else if (directive == "@ztest") {
        state.depth_test = Choose(Only(words), kDepthTests);
    } else if (directive == "@cull") {
        state.cull = Choose(Only(words), kCullModes);
    } else if (directive == "@colormask") {
        std::tie(state.write_color, state.write_alpha) = Choose(Only(words), kColorMasks);
    } else if (directive == "@offset") {
        Expect(words, 2, 2);
        state.offset_factor = Number(words[0]);
        state.offset_units = Number(words[1]);
    } else {
        return false;
    }
    return true;
}

/// Calls `visit(number, line, words)` for each line, where only a directive has words, and puts the line's number into
/// its errors.
template <class Visit>
void ForEachLine(const std::vector<std::string>& lines, Visit visit) {
    for (size_t i = 0; i < lines.size(); ++i) {
        try {
            // A directive gives at least one word, as its `@` starts one, so empty words tell the
            // visitor that the line is code.
            const bool is_directive = Trim(lines[i]).starts_with('@');
            visit(i + 1, lines[i], is_directive ? SplitWords(lines[i]) : std::vector<std::string_view>{});
        } catch (const Error& failure) {
            throw Error("shader source, line {0}: {1}", i + 1, failure.what());
        }
    }
}

/// Reads the file as one of the shaders that it declares sees it.
class BodyReader {
public:
    explicit BodyReader(ShaderSource& shader) : mShader(shader) {}

    void Read(size_t number, std::string_view line, Words words) {
        // Conditions are handled even inside a part that is skipped, so that a nested @if and its
        // @end stay paired.
        if (!words.empty() && ReadCondition(words[0], words.subspan(1))) return;
        // One false level is enough to skip the line: for `@if B` inside `@if A`, with only B
        // defined, the stack is {false, true} and the inner part is left out as well.
        if (std::ranges::count(mConditions, false)) return;
        words.empty() ? ReadCode(number, line) : ReadDirective(words[0], words.subspan(1));
    }

    void Finish() {
        if (!mConditions.empty()) throw Error("shader source: an @if has no @end");
        // A file without @pass has one pass, made of the settings and code gathered in mDefaults.
        // This comes before the check below, which would otherwise have no pass to look at.
        if (mShader.passes.empty()) mShader.passes.push_back(mDefaults);
        for (const ShaderSource::Pass& pass : mShader.passes) {
            if (pass.fragment.empty()) throw Error("shader '{0}' has a pass without @fragment code", mShader.name);
        }
    }

private:
    ShaderSource::Pass& CurrentPass() { return mShader.passes.empty() ? mDefaults : mShader.passes.back(); }

    bool ReadCondition(std::string_view directive, Words words) {
        if (directive == "@if") {
            const std::string_view name = Only(words);
            // Only the name has to be defined; its value does not count, so `@shader "X" FOG=0`
            // makes `@if FOG` true.
            mConditions.push_back(std::ranges::any_of(mShader.defines, [&](auto& d) { return d.first == name; }));
            return true;
        }
        if (directive != "@else" && directive != "@end") return false;
        if (mConditions.empty()) throw Error("{0} has no @if", directive);
        directive == "@else" ? mConditions.back().flip() : mConditions.pop_back();
        return true;
    }

    void ReadCode(size_t number, std::string_view line) {
        if (!mCode) {
            if (Trim(line).empty() || Trim(line).starts_with("//")) return;
            throw Error("code belongs under @common, @vertex or @fragment");
        }
        // So that the compiler's messages give the lines of the file.
        if (number != mLastCodeLine + 1) *mCode += Format("#line {0}\n", number);
        mLastCodeLine = number;
        mCode->append(line).push_back('\n');
    }

    void ReadDirective(std::string_view directive, Words words) {
        // Ends the code section. This must happen before @pass appends to `passes`, which may move
        // the pass that mCode points into. ReadCondition() takes @if, @else and @end before they
        // get here, so those can stand within code.
        mCode = nullptr;
        if (directive == "@shader" || ReadState(directive, words, CurrentPass().state)) return;
        if (directive == "@queue") {
            mShader.queue = Queue(Only(words));
        } else if (directive == "@tag") {
            Expect(words, 2, 2);
            mShader.tags.emplace_back(words[0], words[1]);
        } else if (directive == "@keywords") {
            // Keywords take bits 2 to 31 of the 32-bit variant, hence 30 at most over all
            // @keywords lines. With 28 declared, two more fit and a third is reported as one too
            // many.
            Expect(words, 1, ShaderSource::kMaxKeywords - mShader.keywords.size());
            for (std::string_view word : words) mShader.keywords.push_back(Identifier(word));
        } else if (directive == "@float") {
            AddNumbers(words, Property::Kind::Float, Vector4(0));
        } else if (directive == "@vector" || directive == "@color") {
            // The starting value stands in for numbers left out: `@color _Tint 0.5` sets only the
            // first component and keeps the colour default for the others.
            AddNumbers(words, Property::Kind::Vector, Vector4(directive == "@color"));
        } else if (directive == "@texture") {
            Expect(words, 1, 2);
            AddProperty(words[0], Property::Kind::Texture).fallback =
                Choose(words.size() > 1 ? words[1] : "white", kFallbacks);
        } else if (directive == "@pass") {
            if (mShader.passes.size() == kMaxPasses) throw Error("too many passes");
            // The new pass starts as a copy of what stands before the first @pass, not of the pass
            // above it.
            mShader.passes.push_back(mDefaults);
        } else if (directive == "@common") {
            // The text is not cleared, unlike the stage code below, so several @common sections
            // add up.
            mCode = &mShader.common;
        } else if (directive == "@vertex" || directive == "@fragment") {
            mCode = directive == "@vertex" ? &CurrentPass().vertex : &CurrentPass().fragment;
            // Code in a pass replaces what it got from mDefaults, and a second section for the
            // same stage replaces the first.
            mCode->clear();
        } else {
            throw Error("unknown directive {0}", directive);
        }
    }

    Property& AddProperty(std::string_view name, Property::Kind kind) {
        // Identifier() keeps the name to letters, digits and underscores, since it goes into the
        // GLSL text as a uniform's name.
        if (mShader.FindProperty(Identifier(name))) throw Error("'{0}' is declared twice", name);
        return mShader.properties.emplace_back(Property{name, kind});
    }

    void AddNumbers(Words words, Property::Kind kind, Vector4 value) {
        // The name counts as a word, which leaves one number for a float and four for a vector.
        Expect(words, 1, kind == Property::Kind::Float ? 2 : 5);
        for (size_t i = 1; i < words.size(); ++i) value[i - 1] = Number(words[i]);
        AddProperty(words[0], kind).value = value;
    }

    ShaderSource& mShader;
    ShaderSource::Pass mDefaults;  ///< What stands before the first pass.
    // One entry for each open @if, the innermost last; true while the lines of its current branch
    // are read.
    std::vector<bool> mConditions;
    std::string* mCode = nullptr;
    size_t mLastCodeLine = 0;
};

ShaderSource Declare(Words words) {
    if (words.empty() || words[0].empty()) throw Error("@shader needs a name");
    ShaderSource shader{.name = std::string(words[0])};
    for (std::string_view define : words.subspan(1)) {
        // `LEVEL=2` gives {LEVEL, 2}, and a bare `COPY` gives {COPY, 1}.
        const size_t equals = define.find('=');
        shader.defines.emplace_back(Identifier(define.substr(0, equals)),
                                    equals == define.npos ? "1" : define.substr(equals + 1));
    }
    return shader;
}

}  // namespace

std::vector<ShaderSource> ShaderSource::Parse(std::string_view text) {
    if (text.size() > kMaxFileSize) throw Error("shader source: {0} bytes are too many", text.size());
    const std::vector<std::string> lines = Split(text, '\n');

    std::vector<ShaderSource> shaders;
    ForEachLine(lines, [&](size_t, std::string_view, Words words) {
        // Conditions do not count here: a @shader line inside an @if declares a shader too.
        if (words.empty() || words[0] != "@shader") return;
        if (shaders.size() == kMaxShaders) throw Error("too many shaders");
        shaders.push_back(Declare(words.subspan(1)));
    });
    if (shaders.empty()) throw Error("shader source: there is no @shader line");

    // `shaders` must be complete by now, since each reader holds a reference to one of its
    // elements.
    for (ShaderSource& shader : shaders) {
        BodyReader reader(shader);
        ForEachLine(lines,
                    [&](size_t number, std::string_view line, Words words) { reader.Read(number, line, words); });
        reader.Finish();
    }
    return shaders;
}

}  // namespace vyr
