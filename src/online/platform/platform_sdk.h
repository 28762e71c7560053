#pragma once

#include <string>

#include "foundation/common/singleton.h"
#include "platform/host/host_channel.h"
#include "platform/lua/reference.h"

namespace vyr {

/// The scripts' way to the store's SDK, which the host wraps: login, payment, role information and statistics.
/// A callback is held until it is replaced. A failure of the host reaches the caller as an `Error`. Main thread only.
class PlatformSDK : public Singleton<PlatformSDK> {
public:
    using Text = const std::string&;

    /// Does nothing.
    void Free() {}
    bool GetPlatForm() const { return true; }

    void OpenLogin(lua::Function callback);
    void OpenYYBLogin(int type, lua::Function callback);
    /// Hands the host's answer to the login callback.
    void nativeLoginCallback(Text message) const;
    void Logout(Text username);
    void OpenUserPanel();

    /// Only passes the order on: the client itself grants nothing.
    void OpenPay(int chargeId, int amount, float price, int pid, int sid, int rid, Text platformUserId,
                 Text platformUserName, Text serverName, Text moneyName, float exchange, Text roleName, Text extra,
                 Text ext1, Text ext2, Text ext3);
    void setUserInfo(int pid, int sid, int rid, Text platformUserId, Text platformUserName, Text serverName,
                     Text roleName, int roleLevel, Text extraInfo);
    void SendStatistic(int type, Text msg);
    void SubmitTlogExtendsInfo(int rid, Text roleName, int roleLevel, int vipLevel, int type, Text ext1, Text ext2,
                               Text ext3, Text ext4, Text ext5);

    HostText getStaticMsg(int type);
    /// Later answers arrive through `CallScriptFunc`; the scripts match them to `lua_callback`.
    HostText CallPlatformFunc(int key, Text data, int lua_callback);
    void CallScriptFunc(Text message);
    void ShowLoadCircle(bool isShow);
    /// The last IPv4 address of the device's interfaces; empty when there is none.
    std::string GetUserIPAddress() const;

    // The application goes to the background, and comes back.
    void SetPauseCallback(lua::Function callback) { PauseCallback = std::move(callback); }
    void SetRebackCallback(lua::Function callback) { RebackCallback = std::move(callback); }
    void CallPauseEvent() const;
    void CallReBackEvent() const;

    /// Stops the scripts' frame function and runs the resource update again. At its end the scripts are reloaded.
    void ReStartResourceUpdate();

private:
    lua::Function mCallback;
    lua::Function PauseCallback;
    lua::Function RebackCallback;
};

}  // namespace vyr
