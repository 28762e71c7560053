#pragma once

#include <map>
#include <string>

#include "client/core/config/client_info.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/foundation_hooks.h"
#include "online/download/download_manager.h"
#include "online/http/http_accessor.h"
#include "online/online_hooks.h"
#include "online/update/res_service.h"
#include "online/zip/zip_loader.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"
#include "support/restore.h"
#include "support/web_server.h"

namespace vyr {

/// The online services as the client runs them, with `server` as the update server: frames drain them in the client's
/// order, and they are shut down at the end. Neither the HTTP client nor the downloads are started.
///
/// `ResService` reads the package's version list when it is first used, so write the package before that.
struct OnlineServices {
    static constexpr int kRemoteVersion = 7;

    OnlineServices() {
        Configure(0);
        ClientInfo::resRoot = server.Url();
        ClientInfo::resRootBak = server.Url("/backup");
        ClientInfo::remoteResVersion = kRemoteVersion;
        FoundationHooks::Get().resource_server = [](bool backup) {
            return ResourceServer{backup ? ClientInfo::resRootBak : ClientInfo::resRoot, ClientInfo::bOpenUrlRewrite};
        };
        steps.Add(FramePhase::Deliver, [] {
            HttpAccessor::Instance().OnUpdate();
            DownloadManager::Instance().Update();
            ResService::Instance().Update();
            ZipLoader::Instance().Update();
        });
    }
    /// Joins the workers, as quitting does, and forgets the services, so that the next test in the process starts
    /// them afresh.
    ~OnlineServices() {
        HttpAccessor::Instance().OnDestroy();
        if (ResService* service = ResService::GetInstance(0)) service->OnDestroy();
        if (ZipLoader* loader = ZipLoader::GetInstance(0)) loader->OnDestroy();
        HttpAccessor::DestroyInstance();
        DownloadManager::DestroyInstance();
        ResService::DestroyInstance();
        ZipLoader::DestroyInstance();
    }

    /// `engine_module` is the inside of a Lua table, such as "max_download_thread = 1".
    static void Configure(int download_provider, std::string_view engine_module = {}) {
        LuaScriptMgr::Instance().DoString(Format("ConfigTable = {{download_provider = {0}, EngineModule = {{{1}}}}}",
                                                 download_provider, engine_module));
    }

    static DataInfo Describe(std::string_view content, int version = kRemoteVersion) {
        return {.md5 = Util::MD5Buffer(content), .version = version, .size = std::ssize(content)};
    }

    /// The text of a version list of files with these contents.
    static std::string VersionListOf(const std::map<std::string, Bytes>& files) {
        std::vector<std::string> entries;
        for (const auto& [path, content] : files) {
            entries.push_back(Format(R"("{0}":{{"md5":"{1}","version":{2},"size":{3}}})", path,
                                     Util::MD5Buffer(content), kRemoteVersion, content.size()));
        }
        return "{" + Join(entries, ",") + "}";
    }

    /// Serves the files, by normalised path, and makes them the client's remote list. Returns them as a batch.
    std::shared_ptr<DiffFileList> Offer(const std::map<std::string, Bytes>& files) {
        ReplaceFile(Util::GetWritablePath(ResService::RemoteListPath()), VersionListOf(files));
        ResService::Instance().ReloadRemoteVersionJson();
        auto batch = std::make_shared<DiffFileList>();
        for (const auto& [path, content] : files) {
            server.ServeFile(path, content);
            batch->Add(path, std::make_shared<DataInfo>(Describe(content)));
        }
        return batch;
    }

    WebServer server;

private:
    FrameSteps steps;
    Restore<OnlineHooks> mHooks{OnlineHooks::Get()};
    Restore<std::string> mRoot{ClientInfo::resRoot}, mBackupRoot{ClientInfo::resRootBak};
    Restore<int> mRemoteVersion{ClientInfo::remoteResVersion};
};

struct OnlineFixture : FoundationFixture, OnlineServices {};

}  // namespace vyr
