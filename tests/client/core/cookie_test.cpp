/*
 * Runs Lua scripts against the cookie store and checks what reaches the files, what comes back and
 * what is logged. A value passes a guard when it is assigned under a new key of Cookies, and is
 * checked again when it is written. Writing turns the tables into Lua statements, which are
 * deflated, padded, enciphered and put behind a header; loading undoes this and runs the
 * statements. Names are lowered in case, so "Setting" and "SETTING" lead to the same cookie.
 */
#include <gmock/gmock.h>

#include "client/core/cookie/cookie_file.h"
#include "client/core/cookie/cookie_handler.h"
#include "client/core/glue/glue.h"
#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "platform/base/settings.h"
#include "support/lua_host.h"
#include "support/own_process.h"
#include "support/unreadable_file.h"

namespace vyr::CookieManagerSpace {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kRefused[] = "This Type Cannot Add to Cookies!Need[Table, Number, String]!";

/// The shared store lives as long as the process, so each test has a process of its own.
struct CookieTest : LuaHostTest {
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so nothing touches the shared
        // store outside a process of its own.
        if (!InOwnProcess()) GTEST_SKIP() << "run in a process of its own";
        Register({{Singleton_CookieManagerSpace_CookieManagerWrap},
                  {CookieManagerSpace_CookieManagerWrap, "CookieManagerSpace"}});
        // restart() builds a new store and requires Cookies to be empty, so whatever is found
        // later must come from the files. nest(n) wraps an empty table n times: nest(1) is {{}}.
        Run(R"(
            assert(Cookies == nil)
            store = CookieManagerSpace.CookieManager.sharedCookieManager()
            function restart() store = CookieManagerSpace.CookieManager.New() assert(next(Cookies) == nil) end
            function nest(count) local t = {} for i = 1, count do t = {t} end return t end
        )");
    }
    std::optional<Bytes> File(const std::string& name) const { return writable.Read("cookies/" + name + ".cfg"); }
};

TEST_F(CookieTest, EveryKindOfValueSurvivesARestart) {
    // The text serves as both value and key and holds quotes, line breaks, a zero byte and a
    // format mark. 1 / v[3] > 0 tells zero from negative zero, which compare equal, and v[8] ~=
    // v[8] holds only for NaN. The final check shows that nested tables get the guard back after
    // loading.
    Run(R"(
        assert(store:CreateCookie("Setting", ""))
        local text = 'quote " slash \\ lines \r\n zero \0 1 \255 中文 {0}'
        Cookies.setting.values = {0.5, -0.0 * 1, 0, 1e15, 1e-5, 1/0, -1/0, 0/0, true, false, text, [text] = {{"deep"}}}
        Cookies["a.b"] = {1}
        Cookies[7] = {2}
        store:WriteAllCookie()

        restart()
        for _, name in ipairs{"SETTING", "a.b", "7"} do store:CreateCookie(name) end
        local v = Cookies.setting.values
        assert(v[1] == 0.5 and 1 / v[3] > 0 and v[4] == 1e15 and v[5] == 1e-5)
        assert(v[6] == 1/0 and v[7] == -1/0 and v[8] ~= v[8] and v[9] == true and v[10] == false)
        assert(v[11] == text and v[text][1][1] == "deep")
        assert(Cookies["a.b"][1] == 1 and Cookies[7][1] == 2)
        assert(getmetatable(v[text][1]) == getmetatable(Cookies))
    )");
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(CookieTest, TheFileHoldsPaddedEncipheredLua) {
    // The second argument is a path into Cookies: only a.b is written, to a file named after the
    // first argument.
    Run(R"(Cookies.a = {b = {1e15, {"jump"}}} store:WriteSingleCookie("Keys", "a.b"))");
    const std::string text = R"(Cookies = Cookies or {}
Cookies["a"] = Cookies["a"] or {}
Cookies["a"]["b"] = Cookies["a"]["b"] or {}
Cookies["a"]["b"][1] = 1E+15
Cookies["a"]["b"][2] = Cookies["a"]["b"][2] or {}
Cookies["a"]["b"][2][1] = "jump"
)";
    const Bytes file = File("keys").value();
    // The header has 12 bytes: four letters, a four-byte 1 and the text's length, low byte first.
    // The text has 214 bytes, so its length fits the one byte written here and the other three are
    // zero.
    EXPECT_EQ(file.substr(0, 12), Bytes("KOOC\1\0\0\0", 8) + static_cast<char>(text.size()) + Bytes(3, '\0'));
    Bytes body = file.substr(12);
    // The deflated data is shorter than the text and is filled up with zeros to the text's length,
    // as the last check confirms.
    ASSERT_EQ(body.size(), text.size());
    // Deciphering works in place and has to come before inflating, because the file was deflated
    // first and enciphered afterwards.
    DataEncrypt::DecryptHashTableData(body, Settings::Current().cookie_seed);
    EXPECT_EQ(DataDeflate::Inflate(body, text.size()), text);
    EXPECT_EQ(body.back(), '\0');
}

TEST_F(CookieTest, TheGuardRefusesWhatCouldNotBeWrittenBack) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Cookies.x = print", {kRefused}},
        {"Cookies[true] = 1", {"Need Number or String Here!"}},
        {"Cookies.x = {[{}] = 1}", {"Need Number or String Here!", kRefused}},
        {"Cookies.x = {{print}}", {"Table Contains Unsupported Value! Expected [Number, String, Table].", kRefused}},
        {"Cookies.x = nest(51)", {"Table Has Cycle!", kRefused}},
        {"local t = {} t.t = t Cookies.x = t", {"Table Has Cycle!", kRefused}},
    };
    for (const auto& [statement, lines] : cases) {
        log.Clear();
        // A refused value must not be stored even in part, so Cookies has to be empty after each
        // statement.
        Run(Format("{0} assert(next(Cookies) == nil)", statement));
        EXPECT_EQ(log.Lines(), lines) << statement;
    }
    // Depth is what the guard limits: 50 levels below the outer table pass, and the 51st is
    // reported as a cycle although there is none.
    Run("Cookies.x = nest(50) assert(Cookies.x)");
}

TEST_F(CookieTest, ACookieGrownEntryByEntryMayHoldManyTables) {
    // Replacing id with a function does not trigger the guard, because Lua calls __newindex only
    // for absent keys. The writer catches it instead, leaves out that one entry and saves the
    // rest.
    Run(R"(
        store:CreateCookie("bag")
        for i = 1, 5000 do Cookies.bag[i] = {id = i} end
        Cookies.bag[1].id = print
        store:WriteAllCookie()
        restart()
        store:CreateCookie("bag")
        assert(#Cookies.bag == 5000 and Cookies.bag[5000].id == 5000 and Cookies.bag[1].id == nil)
    )");
    EXPECT_THAT(log.Lines(), ElementsAre("This Type Cannot Write to Cookies!Need[Table, Number, String]!"));
}

TEST_F(CookieTest, ACookieMayHoldMoreValuesThanOneChunkOfLua) {
    // Indexes are positive and values negative, so the 131073 entries bring 262146 different
    // numbers into the written Lua.
    Run(R"(
        local count, list = 2^17 + 1, {}
        for i = 1, count do list[i] = -i end
        Cookies.big = list
        store:WriteAllCookie()

        restart()
        store:CreateCookie("big")
        for i = 1, count do assert(Cookies.big[i] == -i) end
    )");
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(CookieTest, AFileThatCannotBeReadIsKept) {
    const std::string file = writable.Path("cookies/locked.cfg");
    MakeUnreadableFile(file);
    // A file that cannot be opened may still hold good data, so the cookie starts empty but the
    // file stays, unlike one with bad content.
    Run("store:CreateCookie('locked') assert(next(Cookies.locked) == nil)");
    EXPECT_THAT(log.Errors(), ElementsAre("Read cookie failed , error : open cookie file failed"));
    EXPECT_TRUE(FileExists(file));
}

TEST_F(CookieTest, AFailedWriteLeavesTheStoredFile) {
    // The key self exists from the start, so the later assignments to it pass the guard and the
    // bad values reach the writer.
    Run("Cookies.x = {self = 1} Cookies.x_bak = {} Cookies.n = 5 store:WriteAllCookie()");
    const Bytes stored = File("x").value();
    // The cases are a cycle, a table used as a key, a path that leads through the number n, and an
    // empty path.
    for (const char* statement :
         {"Cookies.x.self = Cookies.x store:WriteAllCookie()", "Cookies.x.self = {[{}] = 1} store:WriteAllCookie()",
          "store:WriteSingleCookie('x', 'n.b')", "store:WriteSingleCookie('x', '')"}) {
        Run(statement);
        EXPECT_EQ(File("x"), stored) << statement;
    }
    // x_bak is an ordinary cookie, and its file must survive the failed saves of x. The number n
    // is not a table and gets no file.
    EXPECT_TRUE(File("x_bak"));
    EXPECT_FALSE(File("n"));
}

TEST_F(CookieTest, AFailedSaveIsRetriedAndReported) {
    CookieHandler handler(Lua());
    Run("Cookies.common = {1}");
    // A backslash is accepted as a separator, and the missing folder is created.
    EXPECT_TRUE(handler.WriteCookie("c", "", writable.Path() + "\\elsewhere"));
    EXPECT_TRUE(writable.Read("elsewhere/c.cfg"));

    // The folder named here is an existing file, so both the first attempt and the retry fail,
    // with one line each.
    EXPECT_FALSE(handler.WriteCookie("c", "", writable.Path("elsewhere/c.cfg")));
    EXPECT_EQ(log.Count("CookieHandler write file failed , error :  "), 2);
    EXPECT_TRUE(log.Contains("\n try save again."));
}

TEST_F(CookieTest, AFileWithBadContentIsDeletedAndTheCookieStartsEmpty) {
    // The spaces mean nothing to Lua but let even a very short text deflate to less than its own
    // length.
    const auto with_text = [](const std::string& text) { return EncodeCookieFile(text + Bytes(200, ' ')).value(); };
    const Bytes good = with_text("");
    const std::pair<Bytes, const char*> cases[] = {
        {"KOOC", "cookie file size is less than CookieHeader's length  "},
        {"X" + good.substr(1), "CookieFile Format Error!"},
        {Bytes(good).replace(4, 1, "\2"), "CookieFile Need Update!"},
        {Bytes(good).replace(8, 4, "\xFF\xFF\xFF\xFF"), "cookie DataDeflate.Inflate failed"},
        {good.substr(0, 16), "cookie DataDeflate.Inflate failed"},
        {with_text("not Lua"), "push cookie table to lua failed "},
        {with_text("Cookies.x = {1} os.exit(1)"), "push cookie table to lua failed "},
        {with_text("while true do end"), "push cookie table to lua failed "},
        {with_text(Eval<std::string>("string.dump(function() end)")), "push cookie table to lua failed "},
    };
    // In turn the header is cut short, its letters, number and length are altered, and the body is
    // truncated; the rest decode well but hold Lua that must not load. The endless loop has to be
    // cut off, precompiled code is refused, and the x = {1} set before os.exit must not remain.
    for (const auto& [file, reason] : cases) {
        log.Clear();
        writable.Write("cookies/x.cfg", file);
        Run("store:CreateCookie('x') assert(next(Cookies.x) == nil and getmetatable(Cookies.x))");
        EXPECT_THAT(log.Errors(), ElementsAre(StartsWith(Format("Read cookie failed , error : {0}", reason))));
        EXPECT_FALSE(File("x")) << reason;
    }
}

// With the cookies folder in place, "../victim" would name the real file beside it.
TEST_F(CookieTest, NamesCannotLeadOutOfTheFolder) {
    writable.Write("cookies/other.cfg", "");
    writable.Write("victim.cfg", "precious");
    Run(R"(
        store:CreateCookie("../victim")
        store:WriteAllCookie()
        store:WriteSingleCookie("a\\..\\..\\victim", "x")
    )");
    EXPECT_EQ(writable.Read("victim.cfg"), "precious");
    // Creating, writing all and writing one are each refused once.
    EXPECT_EQ(log.Count("leads out of its folder"), 3);
}

TEST_F(CookieTest, TheStateHandleThatScriptsWriteIsNeverUsed) {
    // The value is overwritten before the new store is built, so neither its construction nor its
    // later calls may depend on it.
    Run("CookieManagerSpace.CookieManager.m_state = 1 restart() store:CreateCookie('x') store:WriteAllCookie()");
    EXPECT_TRUE(File("x"));
    EXPECT_THAT(Eval<std::string>("store:GetCookiePath()"), HasSubstr("./cookies/"));
}

}  // namespace
}  // namespace vyr::CookieManagerSpace
