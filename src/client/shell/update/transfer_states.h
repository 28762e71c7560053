#pragma once

#include <memory>
#include <vector>

#include "client/shell/update/update_state.h"
#include "online/download/down_res_info.h"

// The states that wait for a service to fetch and unpack the update.

namespace vyr {

class FileDownloadState final : public UpdateState {
public:
    FileDownloadState() : UpdateState("FileDownload") {}

    std::shared_ptr<DiffFileList> DownloadList;
    FileType fileType = FileType::NormalFile;

private:
    void Enter() override;
    void Update(float elapsed) override;
    void StartBatch();
    void UpdateDownloadCompleted(DownloadResult result);

    // The texts around the three figures of the status line.
    std::string downloading_tips1, downloading_tips2, downloading_tips3, downloading_tips4;
    DottedTips mTipsConfig;
};

class FileExtractState final : public UpdateState {
public:
    FileExtractState() : UpdateState("FileExtract") {}

    std::vector<std::string> extractList;

private:
    void Enter() override;
    void Update(float elapsed) override;

    DottedTips mTipsConfig;
    bool mWorking = false;
};

}  // namespace vyr
