#pragma once

#include "assets/asset_hooks.h"
#include "assets/loading/batch_manager.h"
#include "assets/textures/common_textures.h"
#include "assets/textures/tex_decoder.h"
#include "client/core/config/client_info.h"
#include "online/update/res_service.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/lua_host.h"
#include "support/restore.h"

namespace vyr {

/// The fixture of the layers that load bundles. Fill `content`, call `Install`, and run frames.
class AssetsTest : public LuaHostTest {
protected:
    AssetsTest() { Time::Simulate(kTestFrameTime); }
    ~AssetsTest() override {
        FrameLoop::Remove(mDecoderStep);
        TexDecoder::Instance().OnDestroy();
        // The next test's textures come from its own bundles.
        CommonTextures::DestroyAll();
    }

    /// Packs `content` and makes it the client's package.
    void Install() {
        content.Install(package.Path());
        ResService::Instance().Reset();
    }

    /// Runs frames until the scheduler has released every batch and bundle.
    [[nodiscard]] static bool RunUntilUnloaded() {
        const BatchManager& manager = BatchManager::instance();
        return RunUntil([&] { return manager.BatchCount() == 0 && manager.LoaderCount() == 0; });
    }

    TestContent content;

private:
    Restore<AssetHooks> mHooks{AssetHooks::Get()};
    Subscription mDecoderStep = FrameLoop::Add(FramePhase::Deliver, [] { TexDecoder::Instance().OnUpdate(); });
    // A test may read the package in zip mode, as the configuration can set it.
    Restore<bool> mZipMode{ClientInfo::zipMode};
    Restore<std::string> mZipKey{ClientInfo::zipKey};
};

}  // namespace vyr
