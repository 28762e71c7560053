// Folders of pictures that become a bundle with one texture: atlases and bitmap fonts.

#include <filesystem>
#include <map>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/picture_sheet.h"

namespace vyr::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPictureSuffix = ".png";

// Takes a setting out of the object, or gives the fallback if it is absent. The erasing matters:
// whatever stays in the settings is written into the component.
Json Take(Json& object, const char* key, Json otherwise) {
    if (object.contains(key)) otherwise = object[key];
    object.erase(key);
    return otherwise;
}

/// A folder's pictures by name, and its settings. Those that a converter does not take are fields of the component.
class PictureFolder {
public:
    PictureFolder(const Source& folder, const char* settings_file, const PackContext& context) : mFolder(folder) {
        const std::string settings_path = FixedFile(folder.path, settings_file);
        if (FileExists(settings_path)) {
            settings = ParseJson(Source{settings_path}.Read());
            if (!settings.is_object()) throw Error("{0} is not a JSON object", settings_file);
        }
        // Sorted by name, so the order of the pictures does not depend on how the folder is
        // listed.
        std::map<std::string, std::string> files;
        for (const std::string& file : ListFiles(folder.path)) {
            if (!ToLower(file).ends_with(kPictureSuffix)) continue;
            // Cuts by length because the suffix may have any case: "Bag.PNG" becomes "Bag", with
            // the name's own case kept.
            files[file.substr(0, file.size() - kPictureSuffix.size())] = folder.path + '/' + file;
        }
        const Json included = Take(settings, "include", Json::object());
        for (const auto& [name, path] : included.items()) {
            if (!path.is_string()) throw Error("{0}: \"include\" of \"{1}\" is not a path", settings_file, name);
            const std::string located = context.Locate(path.get<std::string>());
            if (!FileExists(located)) {
                Blaming(located, [&] { throw Error("{0}; {1} includes it", WhyUnreadable(located), settings_path); });
            }
            // An included picture replaces one of the same name from the folder.
            files[name] = located;
        }
        // Names and pictures grow together, so one index serves both; the converters rely on this.
        for (const auto& [name, path] : files) {
            names.push_back(name);
            Blaming(path, [&] { pictures.push_back(Image::Decode(Source{path}.Read())); });
        }
    }

    /// Takes out a setting that says something about single pictures.
    Json TakeByPicture(const char* key) {
        // The table is keyed by picture name without the suffix. A name that matches no picture is
        // an error, so a misspelled entry is not silently ignored.
        Json table = Take(settings, key, Json::object());
        for (const auto& [name, value] : table.items()) {
            if (std::ranges::count(names, name) == 0) throw Error("\"{0}\": there is no picture \"{1}\"", key, name);
        }
        return table;
    }

    /// The template, its material and its texture, all named like the folder.
    std::vector<PackedFile> WriteBundleWith(const char* component, const char* default_shader, const Image& sheet) {
        // For a folder named "ui/bag.atlas" the assets are called "bag" and the bundle's path is
        // "ui/bag.abnd". The three assets can share a name because references also give the class.
        const std::string name = fs::path(mFolder.name).stem().string();
        const auto reference = [&](const char* type) { return Json{{"$asset", name}, {"class", type}}; };
        // The shader belongs to the material, so it has to be taken out before the settings are
        // written as the component below.
        const Json material{{"shader", Take(settings, "shader", default_shader)},
                            {"properties", {{"_MainTex", reference("Texture2D")}}}};
        // These two replace any "class" or "material" that the settings file gives.
        settings["class"] = component;
        settings["material"] = reference("Material");

        const std::string path = fs::path(mFolder.name).replace_extension(".abnd").string();
        std::vector<PackedAsset> assets{{name, "ObjectTemplate", WriteJson({{"components", Json::array({settings})}})},
                                        {name, "Material", WriteJson(material)},
                                        {name, "Texture2D", sheet.EncodePng(), false, R"({"wrapMode":1})"}};
        return {{path, WriteBundle(BundleName(path), std::move(assets))}};
    }

    // Shrinks as converters take settings out, and gains the fields they compute; what it holds
    // when the bundle is written is the component.
    Json settings = Json::object();
    std::vector<std::string> names;
    std::vector<Image> pictures;

private:
    // Only a reference, so the source must outlive this object.
    const Source& mFolder;
};

/// One number for all sides, or left, bottom, right and top.
void AddSides(Json& sprite, const std::string& kind, const Json& sides) {
    // With "border", the number 5 sets all four fields to 5, while [1, 2, 3, 4] gives borderLeft
    // 1, borderBottom 2, borderRight 3 and borderTop 4.
    if (!sides.is_number() && sides.size() != 4) throw Error("a {0} is one number or four", kind);
    int side = 0;
    for (const char* name : {"Left", "Bottom", "Right", "Top"}) {
        sprite[kind + name] = (sides.is_number() ? sides : sides.at(side++)).get<int>();
    }
}

// The position comes from the sheet and the size from the picture itself, both by the same index,
// so the sheet must have been packed from this same list.
Json PlaceOf(const PictureSheet& sheet, const std::vector<Image>& pictures, size_t i) {
    return {{"x", sheet.places[i].x},
            {"y", sheet.places[i].y},
            {"width", pictures[i].Width()},
            {"height", pictures[i].Height()}};
}

std::vector<PackedFile> Atlas(const Source& source, const PackContext& context) {
    PictureFolder folder(source, "atlas.json", context);
    // Both are taken before the bundle is written, or the raw tables would end up as fields of the
    // component.
    const Json borders = folder.TakeByPicture("borders"), paddings = folder.TakeByPicture("paddings");
    const PictureSheet sheet = PictureSheet::Pack(folder.pictures, true);
    Json sprites = Json::array();
    for (size_t i = 0; i < folder.names.size(); ++i) {
        const std::string& name = folder.names[i];
        Json& sprite = sprites.emplace_back(PlaceOf(sheet, folder.pictures, i));
        sprite["name"] = name;
        // A picture without an entry gets no such fields at all, rather than zeros.
        if (borders.contains(name)) AddSides(sprite, "border", borders[name]);
        if (paddings.contains(name)) AddSides(sprite, "padding", paddings[name]);
    }
    folder.settings["sprites"] = std::move(sprites);
    return folder.WriteBundleWith("UIAtlas", "Unlit/Transparent Colored", sheet.image);
}

std::vector<PackedFile> BitmapFont(const Source& source, const PackContext& context) {
    PictureFolder folder(source, "font.json", context);
    const Json characters = folder.TakeByPicture("characters");
    const int spacing = Take(folder.settings, "spacing", 0);
    const PictureSheet sheet = PictureSheet::Pack(folder.pictures, false);
    // The tallest picture sets the font's size; starting from 1 keeps it above zero when there are
    // no pictures.
    int size = 1;
    for (const Image& picture : folder.pictures) size = std::max(size, picture.Height());

    Json glyphs = Json::array();
    for (size_t i = 0; i < folder.names.size(); ++i) {
        // A picture stands for its own name unless "characters" says otherwise: "7.png" is "7",
        // while a slash, which no file name can hold, needs an entry such as "slash": "/".
        // Counting in UTF-32 makes one code point one character, however many bytes it takes in
        // UTF-8.
        const std::u32string character = ToUtf32(characters.value(folder.names[i], folder.names[i]));
        if (character.size() != 1) throw Error("the picture \"{0}\" stands for no single character", folder.names[i]);
        Json& glyph = glyphs.emplace_back(PlaceOf(sheet, folder.pictures, i));
        glyph["index"] = static_cast<int>(character[0]);
        // Centres the picture in the height of the tallest one, rounding down: at size 20, a
        // picture 13 high gets (20 - 13) / 2 = 3.
        glyph["offsetY"] = (size - folder.pictures[i].Height()) / 2;
        // The spacing is added to each picture's own width: 12 wide with a spacing of 2 advances
        // by 14. A negative spacing draws characters closer together.
        glyph["advance"] = folder.pictures[i].Width() + spacing;
    }
    folder.settings["defaultSize"] = size;
    folder.settings["glyphs"] = std::move(glyphs);
    return folder.WriteBundleWith("UIFont", "Unlit/Bitmap Font", sheet.image);
}

const FileConverter kConverters[] = {{".atlas/", Atlas}, {".font/", BitmapFont}};

}  // namespace
}  // namespace vyr::pack
