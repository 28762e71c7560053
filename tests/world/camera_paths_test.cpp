/*
 * Flies a camera along authored paths and checks where it goes and what scripts hear on the way.
 * Paths arrive as JSON that is packed into a bundle and read back as records, or as record bytes
 * put together by hand. Either way they are decoded, built under one root object, and then played,
 * stopped and looked up from Lua through the controller. Callbacks append words to the global
 * `heard`, so their order shows as one string once simulated time has run.
 */
#include "fx/camera_paths/camera_path_records.h"
#include "fx/glue/glue.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/lua/glue/glue.h"
#include "platform/packages/camera_path/camera_path_animator.h"
#include "platform/packages/glue/glue.h"
#include "support/assets_fixture.h"
#include "support/managers.h"

namespace vyr {
namespace {

// The encoding by hand, to hold the tags in place.
Bytes Varint(uint64_t value) {
    // Seven bits go into each byte, lowest first, with the top bit set on all but the last. 300
    // gives 0xAC (300 | 128, cut to a byte) and then 300 >> 7 = 2.
    Bytes bytes;
    for (; value > 127; value >>= 7) bytes += static_cast<char>(value | 128);
    return bytes + static_cast<char>(value);
}
Bytes Int(int tag, int64_t value) {
    return Varint(tag << 3) + Varint(value);
}
Bytes Text(int tag, const Bytes& text) {
    // Nested records are written with this too. From tag 16 on the key itself takes two bytes, as
    // 17 << 3 | 2 = 138.
    return Varint(tag << 3 | 2) + Varint(text.size()) + text;
}
Bytes Float(int tag, float value) {
    return Varint(tag << 3 | 5) + Bytes(reinterpret_cast<const char*>(&value), sizeof value);
}

struct CameraPathsTest : AssetsTest {
    CameraPathsTest() {
        ForgetAssetsAtEnd(*this);
        ForgetEffectsAtEnd(*this);
        Register({{CamerapathControllerWrap},
                  {CameraPathWrap},
                  {CameraPathAnimatorWrap},
                  {SceneObjectWrap, kEngineModule},
                  {TransformWrap, kEngineModule}});
        // `say` adds nothing itself: it returns a function that adds the word when called, hence
        // the double call in `say(name)()`.
        Run(R"(paths, heard = CamerapathController.Instance, ""
               function say(word) return function() heard = heard .. word .. " " end end)");
    }

    void Build(const std::string& json) {
        const auto text = OpenBundle({{"flights.paths.json", json}})->Load<TextAsset>("flights");
        CameraPathRecords::Decode(text->Data()).Build(root);
    }
    /// Each takes a second.
    void BuildTwo() {
        Build(R"([{"name": "a", "interpolation": "Linear", "points": [[0, 0, 0], [10, 0, 0]]},
                  {"name": "b", "interpolation": "Linear", "points": [[0, 0, 0], [0, 10, 0]]}])");
    }
    static std::string Heard(std::string_view script, double seconds) {
        // `heard` is emptied in the same chunk, before the script, so words said during its calls
        // count and words from earlier runs don't.
        Run(Format("heard = '' {0}", script));
        RunFor(seconds);
        return Eval<std::string>("heard");
    }

    Transform& root = SceneObject::Create("paths")->GetTransform();
    Transform& camera = SceneObject::Create("MainCamera")->GetTransform();
};

TEST_F(CameraPathsTest, APackedPathFliesTheCamera) {
    SceneObject::Create("statue")->GetTransform().SetPosition({110, 0, 5});
    Build(R"([{"name": "intro", "position": [100, 0, 0], "points": [[0, 0, 0], [5, 0, 0], {"position": [10, 0, 0]}],
               "orientationMode": "target", "target": "statue", "speed": 5, "tilts": [{"at": 1, "value": 7}],
               "orientations": [{"at": 0, "value": [0, 90, 0]}], "events": [{"at": 1.5, "name": "near"}],
               "fieldsOfView": [{"at": 0, "value": 70}, {"at": 2, "value": 30}]}])");
    // Ten units at speed 5 take two seconds. The event at point 1.5 lies three quarters along, at
    // 1.5 s, so the first second is silent and the next 1.2 s bring the event and then the end.
    EXPECT_EQ(Heard(R"(paths:GetCameraPathAnimatorByName("intro").onCustomEvent = function(name) say(name)() end
                       paths:PlayCameraPathByName("intro", nil, say("end")))",
                    1),
              "");
    EXPECT_NEAR(camera.Position().x, 105, 0.3f);
    EXPECT_EQ(Heard("", 1.2), "near end ");
    EXPECT_NEAR(camera.Forward().z, 1, 0.001f);

    const CameraPath& path = *Eval<CameraPath*>("paths:GetCameraPathByName('intro')");
    EXPECT_EQ(path.TiltAt(0), 7);
    EXPECT_EQ(path.FieldOfViewAt(1), 30);
    EXPECT_NEAR(ToEuler(*path.OrientationAt(0)).y, 90, 0.01f);

    Run("other = Engine.SceneObject.New('other') paths:PlayCameraPathByName('intro', 'reverse', nil, nil, nil, "
        "other.transform)");
    // No time has run since the call: playing in reverse puts the object at the far end, 100 + 10,
    // at once.
    EXPECT_NEAR(SceneObject::Find("other")->GetTransform().Position().x, 110, 0.01f);
}

TEST_F(CameraPathsTest, ThePackerRefusesBadPaths) {
    for (const std::string member : {R"("animationMode": "Once")", R"("speeds": [{"at": 1.5, "value": 1}])",
                                     R"("events": [{"at": -1}])", R"("position": [1])"}) {
        EXPECT_THROW(Build(R"([{"name": "a", "points": [[0, 0, 0], [1, 0, 0]], )" + member + "}]"), Error) << member;
    }
}

TEST_F(CameraPathsTest, RecordsSkipPointsWithoutAPlaceAndStopAtABadName) {
    const Bytes modes = Text(5, "Linear") + Text(12, "8") + Text(13, "pingPong");
    const auto tilt = [](const Bytes& place, float value) { return Text(17, place + Float(18, value)); };
    // Three of the five tilts survive. Without a point index the first falls to point 0. Index -1
    // and curve point 2 of a two-point path are no places, so those tilts are skipped. The fourth
    // lies halfway, and the fifth at its percentage, whatever its index 99 says.
    const Bytes first = Text(1, "first") + Float(3, 2) + modes + Text(15, "") + Text(15, Float(7, 4)) +
                        tilt(Text(6, "FixedToPoint"), 1) + tilt(Text(6, "FixedToPoint") + Int(7, -1), 2) +
                        tilt(Text(6, "Free") + Int(9, 2), 3) + tilt(Text(6, "Free") + Int(9, 1) + Float(5, 0.5f), 4) +
                        tilt(Text(6, "FixedToPercent") + Int(7, 99) + Float(3, 0.75f), 5);
    const Bytes data =
        Text(1, first) + Text(1, Text(1, "bad") + modes + Text(13, "5")) + Text(1, Text(1, "late") + modes);
    // One byte short fails in decoding. The whole data decodes, and the build throws at the second
    // path, with the first already built and the third not begun.
    EXPECT_THROW(CameraPathRecords::Decode(data.substr(0, data.size() - 1)), Error);
    EXPECT_THROW(CameraPathRecords::Decode(data).Build(root), Error);
    EXPECT_FALSE(root.Find("late"));

    const auto* animator = Eval<CameraPathAnimator*>("paths:GetCameraPathAnimatorByName('first')");
    EXPECT_FALSE(animator->AnimatedObject());
    EXPECT_EQ(animator->OrientationMode(), PathOrientationMode::None);
    EXPECT_EQ(animator->Path()->PositionAt(1), Vector3(0, 2, 4));
    std::vector<Vector2> tilts;
    for (const auto& point : animator->Path()->Points().tilts) tilts.emplace_back(point.percentage, point.value);
    EXPECT_EQ(tilts, (std::vector<Vector2>{{0, 1}, {0.5f, 4}, {0.75f, 5}}));
}

TEST_F(CameraPathsTest, OnlyTheLatestCallbacksAreCalledAndEachEventOnce) {
    BuildTwo();
    // The empty mode keeps `pingPong` from the first call, so the path turns at 1 s and 2 s and
    // has no end to report. The second call replaces the callbacks without calling the old stop.
    EXPECT_EQ(Heard(R"(paths:PlayCameraPathByName("a", "pingPong", say("old"), say("old"), say("old"))
                       paths:PlayCameraPathByName("a", "", say("end"), say("stop"), say("turn")))",
                    2.5),
              "turn turn ");
    // Stopping drops the callbacks: played again directly, the path passes its turn at 1 s in
    // silence.
    EXPECT_EQ(Heard("paths:StopCameraPathByName('a')  paths:GetCameraPathAnimatorByName('a'):Play()", 1.5), "stop ");

    EXPECT_EQ(Heard("paths:PlayCameraPathByName('absent')  paths:StopCameraPathByName(nil)", 0), "");
    EXPECT_THAT(ErrorOf("paths:PlayCameraPathByName('b', 'Loop')"), testing::HasSubstr("Loop"));
    EXPECT_FALSE(Eval<bool>("paths:GetCameraPathAnimatorByName('b').isPlaying"));
    root.Find("b")->GetSceneObject().SetActive(false);
    Run("assert(paths:GetCameraPathByName('b') == nil)");
}

TEST_F(CameraPathsTest, CallbacksMayPlayAndStopPaths) {
    BuildTwo();
    EXPECT_EQ(Heard(R"(paths:PlayCameraPathByName("a", nil, function()
                           paths:PlayCameraPathByName("b", "pingPong", nil, function()
                               say("stop")()
                               paths:StopCameraPathByName("b")
                           end, say("turn"))
                       end))",
                    2.5),
              "turn ");
    // The stop callback stops the same path again, yet is heard once, so stopping from within it
    // doesn't recurse.
    EXPECT_EQ(Heard("paths:StopCameraPathByName('b')", 0), "stop ");
}

}  // namespace
}  // namespace vyr
