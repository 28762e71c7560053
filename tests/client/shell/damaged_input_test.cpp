// Update replies, damaged at random: each is read or refused with an `Error`, and the process lives on.

#include <gmock/gmock.h>

#include "client/shell/update/config_reply.h"
#include "platform/base/error.h"
#include "support/lua_host.h"
#include "support/mutations.h"

namespace vyr {
namespace {

struct DamagedInput : LuaHostTest {};

TEST_F(DamagedInput, UpdateRepliesAreReadOrRefused) {
    // The listed sizes add up to the declared one, 1 + 6 = 7, and `version` comes once as text and
    // once as a number, so both forms belong to a good reply.
    const std::string good =
        R"(halvren_json_start:{"status": 0, "zip_mode": 0, "update_client": 0, "diff_file_list": {"size": 7,)"
        R"( "file_type": 0, "list": {"/a.txt": {"priority": 0, "md5": "0cc175b9c0f1b6a831c399e269772661",)"
        R"( "version": "2", "size": 1}, "/dir/b.abnd": {"priority": 1, "md5": "x", "version": 2, "size": 6}}}})"
        "halvren_json_end\n"
        "halvren_lua_start:MobileTable = {remote_version = 2, res_root = 'http://127.0.0.1/res',"
        " notice = {title = 'News', text = 'More'}, target_frame_rate = 30}\nhalvren_lua_end\n";
    int read = 0, refused = 0;
    // A body counts as read when both sections pass. Anything thrown that is not an `Error` leaves
    // the lambda and fails the test.
    const auto take = [&](const std::string& body) {
        try {
            (void)ConfigReply::ReadJsonSection(body);
            (void)ConfigReply::Apply(ConfigReply::RunLuaSection(body));
            ++read;
        } catch (const Error&) {
            ++refused;
        }
    };
    // The whole reply goes first, so `read` stands at 1 before any damage, and a later count above
    // 1 needs a damaged reply that was accepted.
    take(good);
    ASSERT_EQ(read, 1);
    Mutations(good, 18).Each(3000, take);
    EXPECT_GT(read, 1);
    EXPECT_GT(refused, 0);
    TakeReports();
}

}  // namespace
}  // namespace vyr
