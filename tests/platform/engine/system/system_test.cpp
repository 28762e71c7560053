/*
 * Checks the folders an application reads and writes, the ranges and repeatability of random
 * numbers, and that an error thrown on a worker reaches the engine log.
 */
#include <set>

#include <gmock/gmock.h>

#include "platform/base/worker.h"
#include "platform/engine/system/random.h"
#include "support/app_folders.h"
#include "support/engine_log_capture.h"
#include "support/own_process.h"

namespace vyr {
namespace {

// Its promise starts before the folders of the process are set.
TEST(Application, FoldersAreAbsoluteAndMade) {
    if (!InOwnProcess()) return;
    EXPECT_THROW(Application::WritableFolder(), Error);
    const TempFolder root;
    // A relative folder is taken from the current directory, and `a/../data/` is reduced to `data`
    // with no slash at its end.
    Application::SetFolders("package/", root.Path("a/../data/"));
    EXPECT_EQ(Application::PackagedFolder(), std::filesystem::current_path() / "package");
    EXPECT_EQ(Application::WritableFolder(), root.Path("data"));
    EXPECT_TRUE(FolderExists(Application::CacheFolder()));
}

TEST(Random, RepeatsFromASeedAndKeepsToItsRanges) {
    Random::Seed(1);
    const float first = Random::Value();
    std::set<int> up, down;
    for (int i = 0; i < 200; ++i) {
        // The second bound is left out in either direction: (0, 3) gives 0 to 2, and (3, 0) gives
        // 3 down to 1.
        up.insert(Random::Range(0, 3));
        down.insert(Random::Range(3, 0));
        EXPECT_NEAR(Random::Range(3.0f, 1.0f), 2, 1);
        EXPECT_NEAR(Length(Random::OnUnitSphere()), 1, 1e-5);
    }
    EXPECT_THAT(up, testing::ElementsAre(0, 1, 2));
    EXPECT_THAT(down, testing::ElementsAre(1, 2, 3));
    Random::Seed(1);
    EXPECT_EQ(Random::Value(), first);
}

TEST(Worker, FailuresReachTheEngineLog) {
    const EngineLogCapture log;
    Worker worker("loader");
    worker.Post([] { throw Error("broken"); });
    // The task runs apart from this thread, so the log is read only after this wait.
    worker.WaitUntilIdle();
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("broken")));
}

}  // namespace
}  // namespace vyr
