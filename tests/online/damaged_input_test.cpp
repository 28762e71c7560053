// Version lists, archives and game messages, damaged at random: each is refused or read, and the process lives on.

#include <gmock/gmock.h>

#include "online/connection/protocal.h"
#include "online/glue/glue.h"
#include "platform/engine/io/zip_writer.h"
#include "support/lua_host.h"
#include "support/mutations.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using namespace std::string_literals;

struct DamagedInput : LuaHostTest, OnlineServices {};

TEST_F(DamagedInput, VersionListsAreReadOrLeaveNothingToUpdate) {
    const std::map<std::string, Bytes> files = {{"/a.txt", "a"}, {"/dir/b.abnd", "bb"}, {"/c", ""}};
    const std::string path = Util::GetWritablePath(ResService::RemoteListPath());
    int kept = 0;
    Mutations(VersionListOf(files), 8).Each(1500, [&](const std::string& damaged) {
        ReplaceFile(path, damaged);
        ResService::Instance().ReloadRemoteVersionJson();
        // The answer is added up over the rounds and not checked in a single one, since damage may
        // rightly make an entry unreadable.
        for (const auto& [name, content] : files) kept += ResService::Instance().CheckIsNeedUpdate(name);
        (void)ResService::Instance().CheckIsNeedUpdate("/../../escape");
    });
    // Some entries must survive, or the rounds above would have tested nothing but refusals.
    EXPECT_GT(kept, 0);
}

TEST_F(DamagedInput, ArchivesAreUnpackedOrRefused) {
    const std::map<std::string, Bytes> files = {{"/a.txt", std::string(5000, 'a')}, {"/dir/b", "bb"}};
    Offer(files);
    ZipWriter zip;
    for (const auto& [name, content] : files) zip.Add(name.substr(1), content);
    // One stored entry beside the default ones lets the damage hit both ways of packing. It is not
    // in `files`, so its content is not compared below.
    zip.Add("stored", "plain", ZipWriter::Method::Store);
    const std::string archive = writable.Path("update.zip");
    std::vector<ZipLoader::UnzipResult> results;
    Mutations(zip.ToBytes(), 9).Each(300, [&](const Bytes& damaged) {
        ReplaceFile(archive, damaged);
        ZipLoader::Instance().UnzipFile({"update.zip"}, [&](auto result) { results.push_back(result); });
        EXPECT_TRUE(RunUntil([&] { return !results.empty(); }));
        // The exchange empties the list for the next round, and at(0) throws if the wait above
        // ended without a result.
        EXPECT_NE(std::exchange(results, {}).at(0), ZipLoader::UnzipResult::Waiting);
        // Whatever was written matches the list, or was not written at all.
        for (const auto& [name, content] : files) {
            const auto written = writable.Read(name.substr(1));
            EXPECT_TRUE(!written || *written == content) << name;
            // Without this, a file from one round could pass for the output of the next.
            std::filesystem::remove(writable.Path(name.substr(1)));
        }
        EXPECT_FALSE(package.Read("planted"));
    });
    TakeReports();
}

TEST_F(DamagedInput, GameMessagesReadWhatIsThereAndNoMore) {
    Register({{ProtocalWrap}});
    Run("P = Protocal P.WriteBegin(1) P.WriteFMT('cChHiIlLfds8s4', 1, 2, 3, 4, 5, 6, 7, 8, 0.5, 0.25, 'text', 'ab')");
    // The buffer is longer than the message, so it is cut to the bytes written, and copied because
    // the rounds go on using the codec.
    const Bytes good = Bytes(Protocal::WriteBuffer().substr(0, Protocal::g_cur_write_length));
    Mutations(good, 10).Each(3000, [&](const Bytes& body) {
        Protocal::TakeBody(body);
        // The first read asks for the fields in the order they were written, and the second goes
        // on from where it stopped. The single readers may raise and are wrapped in pcall; -1 and
        // 1e9 are lengths that no body here can satisfy.
        Run(R"(
            P.ReadFMT('cChHiIlLfds8s4')
            P.ReadFmt('s16CCxs32Id')
            pcall(P.ReadInt) pcall(P.ReadString, 8) pcall(P.ReadDouble) pcall(P.ReadString, -1) pcall(P.ReadString, 1e9)
        )");
    });
    TakeReports();
}

}  // namespace
}  // namespace vyr
