// Plays the sample as a restless player does, at random from a seed: taps and drags anywhere, the stick, the buttons
// and windows, keys, text in many scripts, pauses, a walk onto a portal and a quit at any moment.

#include <cstdlib>
#include <iostream>
#include <numeric>
#include <random>

#include "client/program/sample_play.h"

namespace vyr {
namespace {

/// Each seed is a test of its own. `VYR_PLAY_SEED=N` plays that seed alone, to replay what a run found.
std::vector<uint32_t> Seeds() {
    if (const char* seed = std::getenv("VYR_PLAY_SEED")) return {static_cast<uint32_t>(std::stoul(seed))};
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return {1};
#else
    return {1, 2, 3};
#endif
}

/// What players type: scripts of both directions, combining marks, emoji sequences, markup, and more than a line holds.
const std::string_view kTexts[] = {
    "Grüße, señor!",
    "Здравствуйте",
    "Γειά σου",
    "你好，世界",
    "こんにちは",
    "안녕하세요",
    "مرحبا بالعالم",
    "שלום עולם",
    "नमस्ते",
    "สวัสดีครับ",
    "e\u0301\u0323 a\u0308\u0304 n\u0303",
    "\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F1EB\U0001F1F7 \U0001F44D\U0001F3FD",
    ":) <b>[ff0000]red[-]</b> \\ \"",
};
/// Sixty characters, as many as a chat line takes, in 200 bytes: eight more than its message has room for.
constexpr std::string_view kLongLine =
    "\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642"
    "\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642"
    "\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642"
    "\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642"
    "\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642\U0001F642\u00E9\U0001F642";
/// Escape is left out: it asks the host for a dialog, which nobody can answer in a run without a window. So are the
/// function keys, which are the developers' tools.
const std::string_view kKeys[] = {"Return", "Backspace", "Delete", "Left",  "Right", "Up", "Down",
                                  "Home",   "End",       "Tab",    "Space", "A",     "W",  "Z"};
/// Where every start-up passes, whether or not it has files to fetch.
const std::string_view kStartUpMilestones[] = {"vClientProxy_Init_end", "Enter State: ConfigRequest",
                                               "Enter State: UpdateFinish", "vClientProxy_Reload_begin",
                                               "vClientProxy startLua"};
/// A button clicks when its bounce back ends, 0.2 s after its release: until then the window that its click closes is
/// still there, and its veil takes the taps. A step whose outcome the play waits for comes after this.
constexpr double kAfterAClose = 0.4;
/// North of the hero, as it walks to the gate.
const Vector2 kGroundAhead{284, 200};

/// The same numbers from a seed on every machine.
class Dice {
public:
    explicit Dice(uint32_t seed) : mEngine(seed) {}

    size_t Below(size_t count) { return mEngine() % count; }
    double Between(double low, double high) { return low + (high - low) * (mEngine() / 4294967296.0); }
    bool Chance(double share) { return Between(0, 1) < share; }
    template <class T, size_t N>
    const T& Of(const T (&items)[N]) {
        return items[Below(N)];
    }
    Vector2 Anywhere() { return {static_cast<float>(Between(0, 568)), static_cast<float>(Between(0, 320))}; }
    Vector2 Near(Vector2 point, float reach) {
        return point + Vector2(static_cast<float>(Between(-reach, reach)), static_cast<float>(Between(-reach, reach)));
    }

private:
    std::mt19937 mEngine;
};

class RestlessPlayer : public SampleGame, public testing::WithParamInterface<uint32_t> {
protected:
    RestlessPlayer() : dice(GetParam()) {
        std::cout << "Plays the seed " << GetParam() << "; VYR_PLAY_SEED=" << GetParam() << " plays it again"
                  << std::endl;
    }

    void Pause() { steps.Add({{"pause", true}}).After(dice.Between(0, 1)).Add({{"pause", false}}); }
    void Unfocus() { steps.Add({{"focus", false}}).After(dice.Between(0, 1)).Add({{"focus", true}}); }
    void Type() { steps.Add({{"text", dice.Of(kTexts)}}); }
    void Press() { steps.Add({{"key", dice.Of(kKeys)}}); }
    void Drag(int finger) {
        Vector2 at = dice.Anywhere();
        steps.Add({{"touch", "down"}, {"at", {at.x, at.y}}, {"finger", finger}});
        for (size_t moves = 1 + dice.Below(5); moves-- > 0;) {
            at = dice.Near(at, 80);
            steps.After(dice.Between(0.02, 0.3)).Add({{"touch", "move"}, {"at", {at.x, at.y}}, {"finger", finger}});
        }
        const char* end = dice.Chance(0.9) ? "up" : "cancel";
        steps.After(dice.Between(0, 0.3)).Add({{"touch", end}, {"at", {at.x, at.y}}, {"finger", finger}});
    }
    void PushStick() {
        steps.Touch("down", kStick).After(0.05).Touch("move", dice.Near(kStick, 50));
        steps.After(dice.Between(0.1, 2)).Touch("up", kStick);
    }

    /// Plays with the name and the settings, and logs in.
    void LogIn() {
        steps.Await("Window shown: login");
        for (size_t actions = dice.Below(6); actions-- > 0;) {
            steps.After(dice.Between(kAfterAClose, 0.9));
            switch (dice.Below(5)) {
                case 0: steps.Tap(kEndOfName).Add({{"text", dice.Of(kTexts)}}); break;
                case 1: {
                    // Return would log in before the player is done.
                    const std::string_view key = dice.Of(kKeys);
                    steps.Add({{"key", key == "Return" ? "Left" : key}});
                    break;
                }
                case 2: steps.Tap(kSettingsButton).Await("Window shown: settings").Tap(kSettingsClose); break;
                case 3: Pause(); break;
                default: Unfocus(); break;
            }
        }
        // A name is never empty.
        steps.After(kAfterAClose)
            .Tap(kEndOfName)
            .Add({{"text", "x"}})
            .After(0.1)
            .Tap(kPlayButton)
            .Await("Window shown: chat");
    }

    /// Stays where the hero arrived: talks, opens and closes windows, casts, each at least once and in any order.
    void LookAround() {
        constexpr size_t kKinds = 7;
        std::vector<size_t> kinds(kKinds);
        std::iota(kinds.begin(), kinds.end(), 0);
        for (size_t extra = dice.Below(4); extra-- > 0;) kinds.push_back(dice.Below(kKinds));
        for (size_t i = kinds.size(); i > 1; --i) std::swap(kinds[i - 1], kinds[dice.Below(i)]);
        for (const size_t kind : kinds) {
            steps.After(dice.Between(kAfterAClose, 1));
            switch (kind) {
                case 0: steps.Tap(kChatField).Enter(dice.Of(kTexts)); break;
                case 1: steps.Tap(kPortrait).Await("Window shown: sheet").After(0.2).Tap(kSheetClose); break;
                case 2:
                    steps.Tap(kSettingsButton).Await("Window shown: settings").After(0.2).Tap(kMusicSliderStart);
                    steps.Tap(kSettingsClose);
                    break;
                case 3: steps.Tap(kBurstButton); break;
                case 4: Press(); break;
                case 5: Pause(); break;
                default: Unfocus(); break;
            }
        }
        // Into an empty field. Its last character crosses the end of the message's field.
        steps.After(kAfterAClose).Tap(kChatField).Enter(kLongLine).Await("Heard: \U0001F642");
    }

    /// Walks through the gate while the markers of taps on the ground still show.
    void WalkOntoThePortal() {
        steps.After(0.5).Tap(kGroundBeforeGate).After(4.5).PushStickUp().After(1.5);
        for (int i = 0; i < 16; ++i) steps.After(0.15).Add({{"tap", {kGroundAhead.x, kGroundAhead.y}}, {"finger", 1}});
        steps.After(0.5).Touch("up", kStickUp).Await("Window shown: chat");
    }

    /// Anything, anywhere, until a quit at a random moment.
    std::string Wander() {
        const size_t actions = 8 + dice.Below(10), quit_after = dice.Below(actions + 1);
        for (size_t i = 0; i < quit_after; ++i) {
            steps.After(dice.Between(0, 1));
            switch (dice.Below(10)) {
                case 0: steps.Tap(dice.Anywhere()); break;
                case 1: Drag(static_cast<int>(dice.Below(2))); break;
                case 2: PushStick(); break;
                case 3:
                    steps.Tap(dice.Of({kPortrait, kSettingsButton, kBurstButton, kChatField, kSheetClose,
                                       kSettingsClose, kMusicSliderStart}));
                    break;
                case 4: Type(); break;
                case 5: Press(); break;
                case 6: Pause(); break;
                case 7: Unfocus(); break;
                case 8: steps.Tap(kGroundAhead); break;
                default: steps.Tap(kChatField).Enter(dice.Of(kTexts)); break;
            }
        }
        return steps.After(dice.Between(0, 1)).AndQuit();
    }

    Dice dice;
    Steps steps;
};

TEST_P(RestlessPlayer, NeitherBreaksNorWarnsTheSample) {
    // Quits during the start-up, which the next start completes.
    Steps start_up;
    Play(start_up.Await(dice.Of(kStartUpMilestones)).After(dice.Between(0, 0.3)).AndQuit());

    LogIn();
    LookAround();
    WalkOntoThePortal();
    Play(Wander());
    EXPECT_THAT(Log(), testing::HasSubstr("Dusk Ruins"));
    std::vector<std::string> malformed = Split(Log(), '\n');
    std::erase_if(malformed, [](const std::string& line) { return ValidUtf8(line) == line; });
    EXPECT_THAT(malformed, testing::IsEmpty()) << "what was said arrives whole";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RestlessPlayer, testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace vyr
