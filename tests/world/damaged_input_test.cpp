// Map files and scene records, damaged at random: each is read or refused with an `Error`, and the process lives on.

#include <gmock/gmock.h>

#include "foundation/codec/data_deflate.h"
#include "platform/base/error.h"
#include "support/foundation_fixture.h"
#include "support/mutations.h"
#include "tools/pack/world/map_file_writer.h"
#include "world/map/terrain_loader.h"
#include "world/scenes/records/scene_prefab_info.h"
#include "world/scenes/records/scene_records.h"

namespace vyr {
namespace {

constexpr int kVariants = 2000;
// The magic, the version and the body's inflated length take four bytes each, which puts the
// length at offset 8.
constexpr size_t kMapHeaderSize = 12;

struct DamagedInput : testing::Test, FoundationFixture {};

TEST_F(DamagedInput, MapFilesGiveAMaskOrNone) {
    const Bytes good = pack::WriteMapFile(pack::ParseZoneMask("S..#\n.O=.\n~~..\n#..S"));
    TerrainLoader loader;
    int read = 0, refused = 0;
    const auto load = [&](const Bytes& file) {
        // One loader serves all the variants and reports a bad file by having no mask, not by
        // throwing, so a null `m_v` is the sign of refusal.
        loader.loadMapFile(file);
        if (!loader.m_v) return void(++refused);
        ++read;
    };
    Mutations(good, 11).Each(kVariants, load);
    // The body, damaged beneath its compression.
    const std::string header = good.substr(0, kMapHeaderSize);
    const int32_t size = *reinterpret_cast<const int32_t*>(good.data() + 8);
    Mutations(DataDeflate::Inflate(good.substr(kMapHeaderSize), size).value(), 12).Each(kVariants, [&](Bytes body) {
        Bytes file = header;
        const int32_t length = static_cast<int32_t>(body.size());
        // The stated length follows the damaged body. With the old one, a body that grew or shrank
        // could be refused for its length before its contents are looked at.
        file.replace(8, sizeof length, reinterpret_cast<const char*>(&length), sizeof length);
        load(file + DataDeflate::Deflate(body));
    });
    // If either count stayed at zero, the variants would have exercised just one of the loader's
    // two outcomes.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

/// Calls `decode` on each variant of `good`, which must decode.
template <class Decode>
void Damage(const Bytes& good, uint32_t seed, Decode decode) {
    // A failure here ends this call of `Damage`, not the test that made it.
    ASSERT_NO_THROW(decode(good));
    int refused = 0;
    Mutations(good, seed).Each(kVariants, [&](const Bytes& damaged) {
        try {
            // Exceptions of other types pass through and fail the test.
            decode(damaged);
        } catch (const Error&) {
            ++refused;
        }
    });
    EXPECT_GT(refused, 0);
}

TEST_F(DamagedInput, SceneRecordsDecodeOrThrow) {
    SceneModelInfoProto leaf{{}, "tree", "Model", "bark"};
    leaf.SetPose({1, 2, 3}, {}, Vector3(1));
    leaf.co = {1, 2, 3, 4, 5, 6};
    SceneModelInfoProto group{{}, "grove", "EmptySceneObject"};
    // The nested list brings records within records into reach of the damage.
    group.sceneModelInfoList = ModelTree{leaf, leaf};
    Damage(EncodeRecords(ModelTree{group, leaf}), 13, DecodeModelTree);
    Damage(EncodeRecords(ModelTree{group}), 14, DecodeSceneModelInfo);
    Damage(EncodeRecords(EffectList{{{}, 7, "campfire"}, {{}, -1, "smoke"}}), 15, DecodeEffectList);
    ComponentTable components;
    components["tree"] = ComponentAssets{{"fbx", {"tree", "stump"}}, {"mat", {"bark"}}};
    Damage(EncodeRecords(components), 16, DecodeComponentTable);
    // Unlike the encoded records above, the prefab list is damaged as JSON text.
    Damage(R"([{"hashkey": 7, "prefabName": "door", "prefabPosition_x": 1.5,
               "attachedScript": {"gear": {"intProp": {"a": 1}, "floatProp": {"b": 0.5}, "stringProp": {"c": "d"}}}}])",
           17, DecodePrefabList);
}

}  // namespace
}  // namespace vyr
