/*
 * Turns an error code into the text to show for it: the code's row in a table gives a key and a
 * default, `LoadingText` makes the wording of them, and the code is added at the end.
 */
#include "client/shell/update/loading_error.h"

#include "foundation/common/tuple.h"
#include "platform/base/format.h"
#include "ui/framework/loading/loading_parts.h"

namespace vyr {
namespace {

using enum LoadingError;

/// Each code with the key of its text and that text's default.
constexpr Tuple<LoadingError, const char*, const char*> mErrorList[] = {
    {LS_FILE_RELEASE_FAILED, "file_release_error", "文件释放失败"},
    {LS_CONFIG_FILE_ERROR, "request_config_error", "请求配置文件失败，请检查网络"},
    {LS_SDK_ERROR, "force_update", "当前客户端版本过低，请先更新客户端"},
    {LS_FILE_DOWNLOAD_ERROR, "file_download_error", "文件下载失败"},
    {LS_CONFIG_PARAMTER_ERROR, "config_paramter_error", "请求配置参数错误"},
    {LS_CONFIG_DIFF_FILE_ERROR, "diff_file_error", "差异文件生成失败"},
    {LS_TIMEOUT, "file_download_timeout", "文件下载超时"},
    {LS_MD5_NOT_MATCH, "file_md5_not_match", "文件下载校验失败"},
    {LS_EXTRACT_ERROR, "extract_error", "解压文件失败"},
    {LS_PLATFORM_ERROR, "platform_error", "本地配置文件有误"},
    {LS_NO_INTERNET_ERROR, "wifi_error", "没有网络，请检查网络连接"},
    {LS_SPACE_NOT_ENOUGH, "no_space_error", "内存空间不足"},
    {LS_SD_CARD_UNMOUNT, "sd_card_unmount", "sd卡加载失败"},
    {LS_USER_CANCEL_UPDATE, "cancel_update_error", "您取消了更新"},
    {LS_SERVER_IS_UPDATING, "server_updating", "88正在更新，请骚等片刻再进入游戏"},
};

}  // namespace

std::string DescribeLoadingError(LoadingError error) {
    std::string text;
    // The loop has no early end, so if a code were listed twice, the later row would win. A code
    // without a row leaves the text empty, and the result is then just the spaces, the label and
    // the code.
    for (const auto& row : mErrorList) {
        if (row.Item1 == error) text = LoadingText(row.Item2, row.Item3);
    }
    // The player's own choice is no fault, and gets no code.
    if (error == LS_USER_CANCEL_UPDATE) return text;
    return Format("{0}   {1}({2})", text, LoadingText("error_code", "错误码"), error);
}

}  // namespace vyr
