/*
 * Launches the game for a fixed number of frames and reads its log, so a start-up stage that slips
 * into an earlier or later frame fails here.
 */
#include "client/program/installed_game.h"

namespace vyr {
namespace {

using testing::HasSubstr;
using testing::Not;

using StartUp = InstalledGame;

TEST_F(StartUp, TakesOneStageAFrameAndDispatchesFromTheThird) {
    Serve(package);
    const struct {
        int frames;
        std::vector<std::string> logged, not_logged;
    } cases[] = {
        {1, {"GameUIManager Init"}, {"engine version", "Init_begin"}},
        {2, {"FirstInit_end"}, {"Init_begin", "Enter State"}},
        // Stage three enters the flow, and the same frame's dispatch leaves its first state.
        {3, {"Init_end", "Enter State: FirstTimeGame"}, {"Enter State: UpdateFinish"}},
    };
    // Each case is a launch of its own, and the quit path has to run to its end even when the
    // frames ran out before the flow began.
    for (const auto& [frames, logged, not_logged] : cases) {
        Process game = Launch({"--frames", std::to_string(frames)});
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        for (const std::string& text : logged) EXPECT_THAT(Log(), HasSubstr(text)) << frames;
        for (const std::string& text : not_logged) EXPECT_THAT(Log(), Not(HasSubstr(text))) << frames;
        EXPECT_THAT(Log(), HasSubstr("OnQuitGame_end")) << frames;
    }
}

}  // namespace
}  // namespace vyr
