/*
 * Times opening an asset bundle from memory and loading its 32 assets, against reading the same
 * bytes with libzip and decoding pictures and object trees. MixedBundle packs the output of
 * Picture, Grid and Tree once and hands one buffer to both sides. LoadBundle goes through
 * AssetBundle, while UnzipAndDecode walks the archive and picks a decoder by the prefix of the
 * entry's name.
 */
#include <variant>

#include <zip.h>

#include "comparison.h"
#include "platform/base/json.h"
#include "platform/engine/assets/model_formats.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/texture/image.h"
#include "support/content.h"

namespace vyr {
namespace {

Bytes Picture(int seed) {
    Image image(256, 256);
    for (int y = 0; y < image.Height(); ++y) {
        // The casts keep the low eight bits: with seed 7, x = 250 gives 257 and is stored as 1.
        for (int x = 0; x < image.Width(); ++x)
            image.SetPixel(x, y, {uint8_t(x + seed), uint8_t(y), uint8_t(x * y >> 4), 255});
    }
    return image.EncodePng();
}

Bytes Grid(int seed) {
    constexpr int kQuads = 1000;
    const auto mesh = MakeAsset<Mesh>();
    for (int i = 0; i < kQuads * 4; ++i) {
        // Four vertices for each quad, in rows of 64. The integer division gives the row: vertex
        // 130 has x = 2 and z = 2.
        mesh->EditPositions().emplace_back(i % 64, std::sin(i + seed), i / 64);
        mesh->EditUvs().emplace_back(i % 64 / 64.0f, i / 4096.0f);
    }
    // Normals depend on the faces, so the quads are set first.
    mesh->SetQuads(kQuads);
    mesh->RecalculateNormals();
    return EncodeMesh(*mesh);
}

Bytes Tree(int seed) {
    Json root;
    for (int i = 0; i < 50; ++i) {
        Json child = {{"name", Format("part{0}", i)}, {"position", {i, seed, 0.5}}, {"rotation", {0, 15, 0}}};
        // i % 8 keeps to the names mesh0 to mesh7 that MixedBundle packs: part 13 refers to mesh5.
        child["components"].push_back({{"class", "MeshRenderer"}, {"mesh", {{"$asset", Format("mesh{0}", i % 8)}}}});
        root["children"].push_back(child);
    }
    return WriteJson(root);
}

/// What a model's or a window's bundle holds: some of each kind.
const Bytes& MixedBundle() {
    // Packed on the first call, which comes before either timed loop.
    static const Bytes bundle = [] {
        std::vector<pack::PackedAsset> assets;
        for (int i = 0; i < 8; ++i) {
            // PNG data is already deflated, so compressing it again would gain next to nothing.
            assets.push_back({Format("picture{0}", i), "Texture2D", Picture(i), /*compress=*/false});
            assets.push_back({Format("mesh{0}", i), "Mesh", Grid(i)});
            assets.push_back({Format("tree{0}", i), "ObjectTemplate", Tree(i)});
            assets.push_back({Format("text{0}", i), "TextAsset", Tree(i)});
        }
        return pack::WriteBundle("bench.abnd", std::move(assets));
    }();
    return bundle;
}

void LoadBundle(benchmark::State& state) {
    const Bytes& bytes = MixedBundle();
    for (auto _ : state) {
        // Eight rounds of four assets make 32. The bundle's handle is a temporary that is gone
        // before Collect runs.
        if (AssetBundle::OpenMemory(bytes)->LoadAll().size() != 32) state.SkipWithError("assets are missing");
        ObjectRegistry::Collect();
    }
}

/// Like a bundle it keeps what it has decoded until the end. Meshes and texts need no decoding.
void UnzipAndDecode(benchmark::State& state) {
    const Bytes& bytes = MixedBundle();
    for (auto _ : state) {
        // Declared within the iteration, so that freeing the decoded assets is timed too.
        std::vector<std::variant<Bytes, Image, Json>> decoded;
        // The 0 tells libzip not to free the buffer. The bytes are static and outlive the archive.
        zip_t* archive =
            zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), ZIP_RDONLY, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_stat_t entry;
            zip_stat_index(archive, i, 0, &entry);
            // The size is that after decompression, so one read fetches the whole entry.
            Bytes data(entry.size, '\0');
            zip_file_t* file = zip_fopen_index(archive, i, 0);
            zip_fread(file, data.data(), data.size());
            zip_fclose(file);
            // Points into the archive's own memory, so it must not be used after zip_discard.
            const std::string_view name = entry.name;
            if (name.starts_with("Texture2D/")) {
                decoded.emplace_back(std::in_place_type<Image>, Image::Decode(data));
            } else if (name.starts_with("ObjectTemplate/")) {
                decoded.emplace_back(std::in_place_type<Json>, Json::parse(data));
            } else {
                decoded.emplace_back(std::in_place_type<Bytes>, std::move(data));
            }
        }
        zip_discard(archive);
    }
}

const bench::Comparison kBundles("engine/open a bundle and load its assets", 1.5, LoadBundle, UnzipAndDecode);

}  // namespace
}  // namespace vyr
