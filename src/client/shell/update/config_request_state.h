#pragma once

#include <memory>

#include "client/shell/update/update_state.h"
#include "online/update/mobile_json_table.h"

namespace vyr {

class Task;
struct HttpRequestResult;
namespace lua {
class Table;
}

/// Asks the update server for its configuration until it has an answer, and decides what to download: nothing, the
/// rest of an interrupted download, the server's list, or those of its files that are out of date.
class ConfigRequestState final : public UpdateState {
public:
    ConfigRequestState() : UpdateState("ConfigRequest") {}

private:
    void Enter() override;
    void Update(float elapsed) override;

    void StartMobileConfigReqGet(const std::string& configUrl);
    /// `round`: the round of downloads in which the request was sent. A reply of an ended one belongs to a flow that
    /// was withdrawn or failed, and is ignored.
    void MobileConfigCallBack(const HttpRequestResult& result, uint64_t round);
    /// Throws for a reply that cannot be read. Gives an absent table for one that is not to be acted on.
    lua::Table Accept(const std::string& body, MobileJsonTable& table);
    /// False when the flow cannot go on.
    static bool ApplyConfiguration(const lua::Table& mobile_table);
    void ChooseWay(MobileJsonTable table);
    void DoUpdateStaff(MobileJsonTable table);
    Task ResourceCheck(MobileJsonTable table, FileType fileType);
    void GoToDownload(MobileJsonTable table, FileType fileType);

    bool _bConfigResponsed = false;
    int _bConfigResponseFailedTimes = 0;
    int _requestCount = 0;
    bool _resendConfig = false;

    // These carry over from one entry to the next.
    DottedTips _tipsConfig;
    float _requestTime = 0;
    float _resendConfigTime = 0;
    bool _isConfirmingUpdate = false;
};

}  // namespace vyr
