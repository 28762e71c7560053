#pragma once

// Plays the sample game as run.sh starts it, on a screen of 568 by 320 pixels: one pixel for two of the UI's units.

#include "client/program/installed_game.h"
#include "platform/base/json.h"
#include "platform/base/math.h"
#include "support/pixels.h"

namespace vyr {

// Where the sample's controls are, from the bottom left corner.
const Vector2 kEndOfName{450, 105}, kPlayButton{384, 67};
const Vector2 kPortrait{29, 291}, kSheetClose{439, 255};
const Vector2 kSettingsButton{546, 298}, kMusicSliderStart{240, 182}, kSettingsClose{389, 230};
const Vector2 kChatField{284, 19}, kBurstButton{461, 41}, kStick{60, 60}, kStickUp{60, 90};
/// From where the hero arrives in the village.
const Vector2 kGroundBeforeGate{284, 287};

/// Writes a replay. Whatever takes real time is awaited in the log, and the rest runs by the simulated clock.
class Steps {
public:
    Steps& Await(std::string_view text) { return Add({{"wait", text}, {"file", "vyrgame.log"}}); }
    /// Delays the next step.
    Steps& After(double seconds) { return mDelay = seconds, *this; }
    Steps& Tap(Vector2 at) { return Add({{"tap", {at.x, at.y}}}).After(0.3); }
    Steps& Touch(std::string_view action, Vector2 at) { return Add({{"touch", action}, {"at", {at.x, at.y}}}); }
    Steps& Enter(std::string_view text) { return Add({{"text", text}}).After(0.1).Add({{"key", "Return"}}); }
    Steps& PushStickUp() { return Touch("down", kStick).After(0.1).Touch("move", kStickUp); }
    Steps& Shoot(std::string_view name) { return Add({{"screenshot", Format("{0}.png", name)}}); }
    Steps& Record(std::string_view name) { return After(1.5).Add({{"record", name}}); }
    std::string AndQuit() { return WriteJson(Add({{"message", "QuitGame"}}).mSteps); }
    /// Leaves the quitting to the game, or to whoever runs it.
    std::string AndGoOn() const { return WriteJson(mSteps); }
    /// Any step of `Replay`.
    Steps& Add(Json step) {
        step["after"] = std::exchange(mDelay, 0);
        mSteps.push_back(std::move(step));
        return *this;
    }

private:
    Json mSteps;
    double mDelay = 0;
};

/// Plays replays against the sample's server, in one data folder.
class SampleGame : public testing::Test {
protected:
    /// Runs the replay to its end, which must come without a complaint.
    void Play(const std::string& replay, const std::vector<std::string>& flags = {}, std::string size = "568x320") {
        std::filesystem::remove(data.Path("vyrgame.log"));
        std::vector<std::string> command{VYR_SOURCE_FOLDER "/scripts/play.sh",
                                         kBuildFolder,
                                         "--headless",
                                         "--size",
                                         size,
                                         "--frame-time",
                                         "0.05",
                                         "--data",
                                         data.Path(),
                                         "--input",
                                         data.Write("input.json", replay)};
        command.insert(command.end(), flags.begin(), flags.end());
        Process game(command);
        // However slow the machine is, it gets as long as it makes progress.
        for (size_t heard = 0; Eventually([&] { return game.HasEnded() || ScriptLines() > heard; });) {
            if (game.HasEnded() || !Complaints().empty()) break;
            heard = ScriptLines();
        }
        EXPECT_TRUE(game.HasEnded()) << Log();
        EXPECT_EQ(game.Stop(), 0);
        EXPECT_EQ(game.Output(), "");
        EXPECT_THAT(Complaints(), testing::IsEmpty());
    }

    std::string Log() const { return data.Read("vyrgame.log").value_or(""); }
    size_t ScriptLines() const {
        const std::string log = Log();
        size_t count = 0;
        for (size_t at = 0; (at = log.find("[Lua]", at)) != log.npos; ++at) ++count;
        return count;
    }
    std::vector<std::string> Complaints() const {
        std::vector<std::string> lines = Split(Log(), '\n');
        std::erase_if(lines, [](const std::string& line) {
            // Two milestones of a scene change are logged as warnings.
            if (Contains(line, "AStar AllocNewArray") || Contains(line, "Load Scene CameraPath")) return true;
            return !Contains(line, "[Warn]") && !Contains(line, "[Error]") && !Contains(line, "] Error") &&
                   !Contains(line, "Read Config Error");
        });
        return lines;
    }

    /// How many pixels of a screenshot's area are near that colour.
    int Count(const std::string& name, Rect area, Color color, int tolerance = 24) const {
        const Image image = Image::Decode(data.Read(name + ".png").value());
        SaveScreenshot(image, "sample_" + name);
        int count = 0;
        for (int y = static_cast<int>(area.y); y < area.YMax(); ++y) {
            for (int x = static_cast<int>(area.x); x < area.XMax(); ++x) {
                count += static_cast<bool>(PixelIs(image, x, y, color, tolerance));
            }
        }
        return count;
    }

    float Peak(const std::string& recording) const {
        const Bytes bytes = data.Read(recording).value();
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::ranges::copy(bytes, reinterpret_cast<char*>(samples.data()));
        float peak = 0;
        for (const float sample : samples) peak = std::max(peak, std::abs(sample));
        return peak;
    }

    TempFolder data;
};

}  // namespace vyr
