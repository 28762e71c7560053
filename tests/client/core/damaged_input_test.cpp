// Script packages and cookies, damaged at random: each is refused or read, and the process lives on.

#include <gmock/gmock.h>

#include "client/core/cookie/cookie_file.h"
#include "client/core/glue/glue.h"
#include "client/core/script/lua_loader.h"
#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "platform/base/settings.h"
#include "support/lua_host.h"
#include "support/mutations.h"
#include "support/own_process.h"
#include "tools/pack/scripts/script_package_writer.h"

namespace vyr {
namespace {

constexpr int kVariants = 1500;
constexpr size_t kHeaderSize = 20;

struct DamagedInput : LuaHostTest {};

TEST_F(DamagedInput, ScriptPackagesAreRefusedOrServedWhole) {
    LuaLoader& loader = LuaLoader::Instance();
    loader.Init({});
    const std::vector<pack::PackedFile> files = {
        {"main.lua", "print('main')"}, {"ui/login.lua", std::string(3000, 'x')}, {"ui/empty.lua", ""}};
    const Bytes good = pack::WriteScriptPackage(files, Settings::Current().script_package_seed);
    ASSERT_TRUE(loader.ParsePackageFile(good));

    int parsed = 0, refused = 0;
    const auto parse_and_read = [&](const Bytes& package) {
        if (!loader.ParsePackageFile(package)) return void(++refused);
        ++parsed;
        for (const auto& file : files) {
            if (const auto* node = loader.GetFileNode(file.path)) (void)loader.GetFileBuffByNode(*node);
        }
    };
    Mutations(good, 1).Each(kVariants, parse_and_read);

    // The table, damaged beneath its compression and cipher.
    const uint32_t seed = Settings::Current().script_package_seed;
    Bytes stored = good.substr(kHeaderSize, good.size());
    const uint32_t stored_size = *reinterpret_cast<const uint32_t*>(good.data() + 12);
    const uint32_t table_size = *reinterpret_cast<const uint32_t*>(good.data() + 16);
    const Bytes blob = stored.substr(stored_size);
    stored.resize(stored_size);
    DataEncrypt::DecryptHashTableData(stored, seed);
    Mutations(DataDeflate::Inflate(stored, table_size).value(), 2).Each(kVariants, [&](const Bytes& table) {
        Bytes packed = DataDeflate::Deflate(table);
        DataEncrypt::EncryptHashTableData(packed, seed);
        Bytes header = good.substr(0, kHeaderSize);
        const uint32_t sizes[] = {static_cast<uint32_t>(packed.size()), static_cast<uint32_t>(table.size())};
        header.replace(12, sizeof(sizes), reinterpret_cast<const char*>(sizes), sizeof(sizes));
        parse_and_read(header + packed + blob);
    });
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}

// The shared cookie store lives as long as the process.
TEST_F(DamagedInput, CookiesAreReadOrStartEmpty) {
    if (!InOwnProcess()) return;
    Register({{Singleton_CookieManagerSpace_CookieManagerWrap},
              {CookieManagerSpace_CookieManagerWrap, "CookieManagerSpace"}});
    Run(R"(
        store = CookieManagerSpace.CookieManager.sharedCookieManager()
        store:CreateCookie("Setting", "")
        Cookies.setting = {name = "Wanderer", volume = 0.5, keys = {1, 2, {deep = "yes"}}, [7] = "seven"}
        store:WriteAllCookie()
    )");
    const Bytes good = writable.Read("cookies/setting.cfg").value();
    const std::string text = CookieManagerSpace::DecodeCookieFile(good);

    int kept = 0, lost = 0;
    const auto read = [&](const Bytes& file) {
        writable.Write("cookies/setting.cfg", file);
        Run(R"(Cookies.setting = nil store:CreateCookie("Setting", ""))");
        (Eval<bool>("type(Cookies.setting) == 'table' and Cookies.setting.name == 'Wanderer'") ? kept : lost)++;
    };
    Mutations(good, 3).Each(kVariants, read);
    // The text beneath the cipher, damaged: it runs apart from the game, or is refused.
    Mutations(text, 4).Each(kVariants, [&](const std::string& damaged) {
        if (const auto file = CookieManagerSpace::EncodeCookieFile(damaged)) read(*file);
    });
    EXPECT_GT(kept, 0);
    EXPECT_GT(lost, 0);
    TakeReports();
}

}  // namespace
}  // namespace vyr
