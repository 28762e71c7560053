/*
 * Carries calls between the scripts and the host. Going out, nearly every request is one
 * `HostChannel::Call` with the method's name as text and its arguments unchanged. Coming back,
 * login answers run `mCallback`, background changes run the stored pause and resume functions, and
 * free messages go to a named Lua function. Both login methods share `mCallback`, so whichever was
 * called last receives the next answer.
 */
#include "online/platform/platform_sdk.h"

#include "client/core/runtime/client_runtime.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/ylog.h"
#include "online/online_hooks.h"
#include "platform/host/engine3d_helper.h"
#include "platform/native/net/addresses.h"

namespace vyr {

void PlatformSDK::OpenLogin(lua::Function callback) {
    // Stored before the host is called, so that an answer arriving during the call already finds
    // the new function.
    mCallback = std::move(callback);
    HostChannel::Call("OpenLogin");
}

void PlatformSDK::OpenYYBLogin(int type, lua::Function callback) {
    YLog::Log("OpenYYBLogin type = {0}", type);
    mCallback = std::move(callback);
    HostChannel::Call("OpenYYBLogin", type);
}

void PlatformSDK::nativeLoginCallback(Text message) const {
    // The function stays in place after it has run, so a second answer from the host runs it
    // again.
    mCallback(message);
}

void PlatformSDK::Logout(Text username) {
    HostChannel::Call("Logout", username);
}

void PlatformSDK::OpenUserPanel() {
    HostChannel::Call("OpenUserPanel");
}

void PlatformSDK::OpenPay(int chargeId, int amount, float price, int pid, int sid, int rid, Text platformUserId,
                          Text platformUserName, Text serverName, Text moneyName, float exchange, Text roleName,
                          Text extra, Text ext1, Text ext2, Text ext3) {
    // The values travel by position. Two neighbours of the same type, such as `pid` and `sid`,
    // would still compile if swapped.
    HostChannel::Call("OpenPay", chargeId, amount, price, pid, sid, rid, platformUserId, platformUserName, serverName,
                      moneyName, exchange, roleName, extra, ext1, ext2, ext3);
}

void PlatformSDK::setUserInfo(int pid, int sid, int rid, Text platformUserId, Text platformUserName, Text serverName,
                              Text roleName, int roleLevel, Text extraInfo) {
    HostChannel::Call("setUserInfo", pid, sid, rid, platformUserId, platformUserName, serverName, roleName, roleLevel,
                      extraInfo);
}

void PlatformSDK::SendStatistic(int type, Text msg) {
    HostChannel::Call("SendStatistic", type, msg);
}

void PlatformSDK::SubmitTlogExtendsInfo(int rid, Text roleName, int roleLevel, int vipLevel, int type, Text ext1,
                                        Text ext2, Text ext3, Text ext4, Text ext5) {
    HostChannel::Call("SubmitTlogExtendsInfo", rid, roleName, roleLevel, vipLevel, type, ext1, ext2, ext3, ext4, ext5);
}

HostText PlatformSDK::getStaticMsg(int type) {
    return HostChannel::Call<HostText>("getStaticMsg", type);
}

HostText PlatformSDK::CallPlatformFunc(int key, Text data, int lua_callback) {
    // `lua_callback` is passed on as a plain number; nothing here looks it up or keeps it.
    return HostChannel::Call<HostText>("CallPlatformFunc", key, data, lua_callback);
}

void PlatformSDK::CallScriptFunc(Text message) {
    // The target is found by its text, so the compiler does not notice when the script function is
    // renamed.
    LuaScriptMgr::Instance().CallLuaFunction("PlatformInterface.CallScriptFunc", message);
}

void PlatformSDK::ShowLoadCircle(bool isShow) {
    if (isShow) {
        Engine3DHelper::showProgress("Loading...");
    } else {
        Engine3DHelper::closeProgress();
    }
}

std::string PlatformSDK::GetUserIPAddress() const {
    const std::vector<std::string> addresses = LocalIpv4Addresses();
    // `back()` needs at least one element, so an empty list is answered before it is reached.
    return addresses.empty() ? std::string() : addresses.back();
}

void PlatformSDK::CallPauseEvent() const {
    PauseCallback();
}

void PlatformSDK::CallReBackEvent() const {
    RebackCallback();
}

void PlatformSDK::ReStartResourceUpdate() {
    // Set first, so that the hooks below already see a reconnect when they run.
    ClientRuntime::IsReConnect = true;
    LuaScriptMgr::Instance().SetLuaUpdateFun("");
    OnlineHooks::Get().reopen_loading_screen();
    OnlineHooks::Get().restart_update_flow();
}

}  // namespace vyr
