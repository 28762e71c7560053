#include <gmock/gmock.h>

#include "client/core/core_hooks.h"
#include "client/core/glue/glue.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/script_package.h"
#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "foundation/codec/struct_operate_helper.h"
#include "foundation/foundation_hooks.h"
#include "platform/base/settings.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/lua_host.h"
#include "support/own_process.h"
#include "tools/pack/scripts/script_package_writer.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Header = ScriptPackage::DataFileHeader;

constexpr char kPackages[] = "scriptspak/android/";

Bytes Package(const std::vector<pack::PackedFile>& files) {
    return pack::WriteScriptPackage(files, Settings::Current().script_package_seed);
}

Bytes Words(std::initializer_list<uint32_t> words) {
    Bytes bytes;
    for (const uint32_t word : words) bytes += StructOperateHelper::StructToBytes(word);
    return bytes;
}

/// A well-formed package around a table of any content.
Bytes PackageWithTable(const Bytes& table, uint32_t file_count = 1) {
    Bytes stored = DataDeflate::Deflate(table);
    DataEncrypt::EncryptHashTableData(stored, Settings::Current().script_package_seed);
    return "ADFS" + Words({1, file_count, uint32_t(stored.size()), uint32_t(table.size())}) + stored + "some data";
}

Bytes WithWord(Bytes package, size_t offset, uint32_t word) {
    return package.replace(offset, sizeof(word), Words({word}));
}

struct ScriptTest : LuaHostTest {
    ScriptTest() { loader.Init({}); }

    /// Packs folders of Lua such as "core.pak/a.lua", and loads the packages.
    void Load(const ContentFiles& scripts) {
        TestContent().Add(scripts, kPackages).Install(package.Path());
        ASSERT_TRUE(loader.ReloadPak());
        log.Clear();
    }

    LuaLoader& loader = LuaLoader::Instance();
};

TEST_F(ScriptTest, RunsScriptsFromPackedFolders) {
    std::vector<float> progress;
    CoreHooks::Get().set_loading_progress = [&](float value) { progress.push_back(value); };
    EXPECT_EQ(loader.LuaPath("main"), "");

    Load({{"core.pak/a/b/c.lua", "return 41"}, {"game.pak/main.lua", "answer = require('a.b.c') + 1"}});
    EXPECT_THAT(progress, ElementsAre(0.92f, 0.94f, 0.96f, 0.98f, 1.0f));
    EXPECT_EQ(loader.GetLuaPakCount(), 5);
    EXPECT_EQ(loader.LuaPath("main"), "lua_source/main.lua");
    EXPECT_TRUE(Scripts().DoFile("main.lua"));
    EXPECT_EQ(Eval<int>("answer"), 42);

    EXPECT_EQ(loader.GetFileBuff("/lua_source/a/b/c.lua"), "return 41") << "a second serving is as good as the first";
    EXPECT_FALSE(loader.IsFileExist("Lua_Source/a/b/c.lua"));
    EXPECT_FALSE(loader.IsFileExist("main.lua"));
    EXPECT_THAT(log.Lines(), ElementsAre("test"));

    loader.ClearLuaPak();
    EXPECT_TRUE(loader.IsFileExist("lua_source/main.lua"));
    EXPECT_EQ(loader.GetFileBuff("lua_source/main.lua"), std::nullopt);
}

TEST_F(ScriptTest, ThePackerUsesTheSeedOfTheSettings) {
    TestContent({{"settings.json", R"({"script_package_seed": 7})"}, {"scriptspak/android/game.pak/a.lua", "a"}})
        .Install(package.Path());
    EXPECT_FALSE(loader.ReloadPak());
    Settings::Current().script_package_seed = 7;
    EXPECT_TRUE(loader.ReloadPak());
}

TEST_F(ScriptTest, ThePackerRefusesWhatTheClientCouldNotLoad) {
    const ContentFiles cases[] = {
        {{"core.pak/a.lua", ""}, {"game.pak/a.lua", ""}}, {{"extra.pak/a.lua", ""}}, {{"core.pak/脚本.lua", ""}}};
    for (const ContentFiles& scripts : cases) {
        EXPECT_THROW(TestContent().Add(scripts, kPackages).Install(package.Path()), Error) << scripts[0].first;
    }
}

TEST_F(ScriptTest, ServesTextsOfEveryLengthAndByte) {
    std::vector<pack::PackedFile> files;
    for (Bytes text; text.size() < 12; text += static_cast<char>(text.size() * 37)) {
        files.push_back({Format("/data/{0}", text.size()), text});
    }
    ASSERT_TRUE(loader.ParsePackageFile(Package(files)));
    for (const auto& file : files) EXPECT_EQ(loader.GetFileBuff(file.path.substr(1)), file.data);
}

TEST_F(ScriptTest, ADownloadedPackageWinsAndARepeatedPathEndsTheReading) {
    Load({{"core.pak/a.lua", "old"}, {"scripts.pak/z.lua", ""}});
    writable.Write("scriptspak/android/core.pak", Package({{"lua_source/a.lua", "new"}}));
    ASSERT_TRUE(loader.ReloadPak());
    EXPECT_EQ(loader.GetFileBuff("lua_source/a.lua"), "new");

    writable.Write("scriptspak/android/game.pak", Package({{"lua_source/a.lua", "again"}}));
    EXPECT_FALSE(loader.ReloadPak());
    EXPECT_THAT(log.Errors(), ElementsAre("scriptspak/android/game.pak Reaad Faileddd !!@@@@"));
    EXPECT_EQ(loader.GetLuaPakCount(), 2);
    EXPECT_FALSE(loader.IsFileExist("lua_source/z.lua"));
}

TEST_F(ScriptTest, RefusesDamagedPackages) {
    const Bytes good = Package({{"a.lua", "text"}});
    const struct {
        const char* what;
        Bytes package;
        std::vector<std::string> lines = {};
    } cases[] = {
        {"empty", "", {"Can't find lua data"}},
        {"short", good.substr(0, 19)},
        {"foreign", WithWord(good, 0, 1), {"Lua Pak File Format Error!"}},
        {"newer", WithWord(good, offsetof(Header, version), 2), {"Lua Pak File Update!"}},
        {"too many files", WithWord(good, offsetof(Header, file_count), UINT32_MAX)},
        {"table past the end", WithWord(good, offsetof(Header, header_length), UINT32_MAX)},
        {"huge table", WithWord(good, offsetof(Header, header_length_orient), UINT32_MAX)},
        {"garbled table", WithWord(good, sizeof(Header), 0)},
        {"negative name length", PackageWithTable(Words({UINT32_MAX, 0, 0, 0}))},
        {"name past the end", PackageWithTable(Words({900, 0, 0, 0}))},
        {"endless path", PackageWithTable(Words({400000}) + Bytes(400000, '/') + Words({0, 0, 0}))},
        {"cut record", PackageWithTable(Words({1}) + "b" + Words({0, 0}))},
    };
    for (const auto& [what, bytes, lines] : cases) {
        log.Clear();
        EXPECT_FALSE(loader.ParsePackageFile(bytes)) << what;
        EXPECT_EQ(log.Lines(), lines) << what;
    }
    EXPECT_EQ(loader.GetLuaPakCount(), 0);
}

TEST_F(ScriptTest, ServesNothingForADamagedFile) {
    const Bytes table = Words({1}) + "w" + Words({UINT32_MAX - 1, 4, 4}) +  // Its range wraps around.
                        Words({1}) + "h" + Words({0, 9, UINT32_MAX}) +      // Huge.
                        Words({1}) + "g" + Words({0, 9, 9});                // No zlib stream.
    ASSERT_TRUE(loader.ParsePackageFile(PackageWithTable(table, 3)));
    for (const char* name : {"w", "h", "g"}) {
        EXPECT_TRUE(loader.GetFileNode(name));
        EXPECT_EQ(loader.GetFileBuff(name), std::nullopt) << name;
    }
}

TEST_F(ScriptTest, TheServedSetHoldsNamesAsTheyWereAsked) {
    Load({{"game.pak/ui/main.lua", "runs = (runs or 0) + 1"}});
    LuaScriptMgr::SetLuaPath([](const std::string&) { return "ignored: the first hook stays"; });
    Run("require 'ui.main' require 'ui.main'");
    EXPECT_FALSE(Scripts().DoFile("ui/main.lua"));
    EXPECT_FALSE(Scripts().DoFile("runs = 100", "ui/main.lua"));
    EXPECT_EQ(Eval<int>("runs"), 1);
    EXPECT_TRUE(Scripts().DoFile("ui.main"));

    Scripts().ClearLuaStack();
    Run("assert(next(package.loaded) == nil) require 'ui.main'");
    EXPECT_EQ(Eval<int>("runs"), 3);
}

TEST_F(ScriptTest, ReloadingRunsTheReloadScriptAroundForgettingTheModules) {
    Load({{"game.pak/reload.lua", "require 'm' trace = trace .. 'r'"}, {"game.pak/m.lua", "trace = trace .. 'm'"}});
    Run("trace = '' require 'm'");
    Scripts().ReloadFile("whatever");
    EXPECT_EQ(Eval<std::string>("trace"), "mrmr");
}

TEST_F(ScriptTest, AMissingScriptIsAnErrorLine) {
    Load({{"game.pak/main.lua", ""}});
    EXPECT_FALSE(Scripts().DoFile("no.such"));
    EXPECT_TRUE(log.Contains("lua error\n   loader no/such.lua lua file  faild: "));
    EXPECT_THAT(ErrorOf("require 'no.such'"), HasSubstr("not found"));
}

TEST_F(ScriptTest, UtilReachesThePackagesAndTheWritableFolder) {
    Register({{UtilScriptPathsWrap}, {LuaHelperWrap}});
    Load({{"game.pak/main.lua", ""}});
    writable.Write("loose.lua", "return 7");
    EXPECT_THAT(ErrorOf("Util.GetLuaScriptPath()"), HasSubstr("pls check your lua script path"));
    Util::m_lua_script_path.Set("here");
    Run(R"(
        assert(Util.LuaPath("main") == "lua_source/main.lua")
        assert(Util.GetLuaScriptPath() == "here")
        Util.AddSearchPath()
        assert(require("loose") == 7)
        LuaHelper.ClearLuaPak()
    )");
    EXPECT_EQ(loader.GetLuaPakCount(), 0);
}

TEST_F(ScriptTest, PrintObeysTheConfiguration) {
    log.Clear();
    Run(R"(
        print(1, nil, true)
        ConfigTable = {}
        print("absent")
        ConfigTable.open_lua_print = 0
        print("off")
        ConfigTable.open_lua_print = 1
        coroutine.wrap(function() print("a\0b") end)()
    )");
    EXPECT_THAT(log.Lines("Info"), ElementsAre("1\tnil\ttrue", std::string("a\0b", 3)));
    EXPECT_THAT(ErrorOf("print(setmetatable({}, {__tostring = function() return {} end}))"),
                HasSubstr("must return a string to print"));
}

TEST_F(ScriptTest, ErrorLogsWithTheTraceAndTheScriptGoesOn) {
    Run("function traceback() return '<trace>' end error('oops', 2) went_on = true");
    EXPECT_THAT(log.Errors(), ElementsAre(StartsWith("oops\t2<trace>")));
    EXPECT_TRUE(Eval<bool>("went_on"));
}

TEST_F(ScriptTest, ABrokenTracebackDoesNotRecurse) {
    FoundationHooks::Get().lua_traceback = [] { return Scripts().Traceback(); };
    Run("function traceback() error('inner') return nil + 1 end error('outer')");
    EXPECT_TRUE(log.Contains("outer"));
    EXPECT_LT(TakeReports().size(), 5u);
}

TEST_F(ScriptTest, CallsFunctionsByName) {
    Run("a = {b = {f = function(x, y) return x + y, 'two' end}} function fail() assert(false, 'no') end");
    EXPECT_THAT(*Scripts().LazyCallFuction("a.b.f", 1, 2), ElementsAre(lua::Value(3), lua::Value("two")));
    EXPECT_TRUE(Scripts().IsFuncExists("a.b.f"));
    EXPECT_FALSE(Scripts().IsFuncExists("a.b"));

    Scripts().CallLuaFunction("absent");
    EXPECT_THAT(log.Warnings(), ElementsAre("Lua function absent not exists"));
    EXPECT_THROW(Scripts().GetLuaFunction("absent"), Error);
    Scripts().CallLuaFunction("fail");
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("no")));
}

TEST_F(ScriptTest, ConsoleCommandsPassOnTheWordsAfterTheirName) {
    Run("heard = '' function GMMsg(text) heard = heard .. '[' .. text .. ']' end PrintLua = GMMsg");
    log.Clear();
    const std::string words[] = {"command", "gold", "5"};
    Scripts().SendGMmsg(words);
    Scripts().PrintLua(words);
    Scripts().PrintLua(std::span(words).first(2));
    EXPECT_EQ(Eval<std::string>("heard"), "[ gold 5][gold]");
    EXPECT_THAT(log.Lines(), ElementsAre("SendGMmsg", "gold", "5", "PrintLua [ModuleName]"));
}

TEST_F(ScriptTest, ARegistryReferenceKeepsItsFunctionUntilItIsReleased) {
    Run("function kept() end watched = setmetatable({kept}, {__mode = 'v'})");
    int reference = Scripts().GetLuaReference("kept");
    Run("kept = nil collectgarbage() assert(#watched == 1)");
    Scripts().SafeUnRef(reference);
    EXPECT_EQ(reference, -1);
    Run("collectgarbage() assert(#watched == 0)");
}

TEST_F(ScriptTest, ExportingLeavesAWritableCopyAlone) {
    package.Write("a.pak", "packaged");
    package.Write("b.pak", "packaged");
    writable.Write("b.pak", "downloaded");
    for (const char* path : {"a.pak", "b.pak", ""}) loader.ExportLuaPak(path);
    EXPECT_EQ(writable.Read("a.pak"), "packaged");
    EXPECT_EQ(writable.Read("b.pak"), "downloaded");
}

TEST_F(ScriptTest, TheUpdateFunctionGetsTheFrameTimeAndMayClearItself) {
    Time::Simulate(0.25);
    RunFrames();
    Lua().SetGlobal("stop", Lua().NewFunction([](lua_State*) { return Scripts().SetLuaUpdateFun(""), 0; }));
    Run("total = 0 function update(dt) total = total + dt if total == 0.5 then stop() collectgarbage() end end");
    Scripts().SetLuaUpdateFun("update");
    EXPECT_THROW(Scripts().SetLuaUpdateFun("absent"), Error);
    for (int i = 0; i < 3; ++i) Scripts().Update();
    EXPECT_EQ(Eval<double>("total"), 0.5);
}

TEST_F(ScriptTest, ReferencesOutliveADestroyedState) {
    const lua::Function print = Scripts().GetLuaFunction("print");
    Scripts().SetLuaUpdateFun("print");
    Scripts().Destroy();
    Scripts().Update();
    EXPECT_FALSE(print);
    EXPECT_THROW(Scripts().DoString(""), Error);
}

template <char name>
void Glue(lua::State& lua) {
    lua.SetGlobal("order", lua.Find("order").ToString() + name);
}

TEST_F(ScriptTest, GlueIsRegisteredFiveAFrameAndThenAllAtOnce) {
    Run("order = ''");
    const LuaBinder::Entry entries[] = {{Glue<'a'>}, {},          {Glue<'b'>}, {}, {Glue<'c'>},       {Glue<'d'>},
                                        {},          {Glue<'e'>}, {},          {}, {BitWrap, "Deep"}, {Glue<'f'>}};
    LuaBinder::Bind(entries);
    loader.FrameRegister();
    EXPECT_EQ(Eval<std::string>("order"), "abc");
    EXPECT_FALSE(LuaBinder::register_over);
    loader.RegisterAll();
    EXPECT_TRUE(LuaBinder::register_over);
    loader.FrameRegister();
    Run("assert(order == 'abcdef' and Deep.Bit and not Bit)");
}

// The failing entry stays pending for the life of the process.
TEST_F(ScriptTest, FailingGlueStaysPendingAndLeavesNoModuleOpen) {
    if (!InOwnProcess()) return;
    const LuaBinder::Entry entries[] = {{[](lua::State&) { throw Error("bad glue"); }, "Deep"}};
    LuaBinder::Bind(entries);
    EXPECT_THROW(loader.RegisterAll(), Error);
    EXPECT_EQ(LuaBinder::PendingCount(), 1u);
    BitWrap(Lua());
    Run("assert(Bit)");
}

TEST_F(ScriptTest, BitWorksOnDecimalTexts) {
    loader.Start();
    const std::pair<const char*, const char*> cases[] = {
        {"band('12', '10')", "8"},    {"bor(12, 10)", "14"},       {"bxor(' +12 ', '10')", "6"},
        {"bnot('0')", "-1"},          {"rshift('-8', '1')", "-4"}, {"lshift('1', '63')", "-9223372036854775808"},
        {"lshift('-1', '64')", "-1"}, {"rshift('5', '-1')", "0"},
    };
    for (const auto& [call, result] : cases) EXPECT_EQ(Eval<std::string>(Format("Bit.{0}", call)), result) << call;
    for (const char* call : {"band('0x10', '1')", "bnot('9223372036854775808')", "bnot('')", "lshift(1, 2^31)"}) {
        EXPECT_THAT(ErrorOf(Format("Bit.{0}", call)), HasSubstr("decimal integer")) << call;
    }
}

}  // namespace
}  // namespace vyr
