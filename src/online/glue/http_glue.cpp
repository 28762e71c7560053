#include "online/glue/glue.h"
#include "online/glue/glue_support.h"
#include "online/http/http_manager.h"
#include "online/http/upload_file.h"

namespace vyr {

void HttpManagerWrap(lua::State& lua) {
    lua.Class<HttpManager>("HttpManager")
        .Constructor([](const lua::Args& args) { return NewWithoutArguments<HttpManager>("HttpManager", args); })
        .Method("SetUrl", &HttpManager::SetUrl)
        .Method("GetUrl", &HttpManager::GetUrl)
        .Method("SetConnectTimeOut", &HttpManager::SetConnectTimeOut)
        .Method("SetRetryCount", &HttpManager::SetRetryCount)
        .Method("SetIsPost", &HttpManager::SetIsPost)
        .Method("GetIsPost", &HttpManager::GetIsPost)
        .Method("SetCallBackFunc", &HttpManager::SetCallBackFunc)
        .Method("SetLoadPriority", &HttpManager::SetLoadPriority)
        .Method("SetParams", &HttpManager::SetParams)
        .Method("SetWriteFileMode", &HttpManager::SetWriteFileMode)
        .Method("SetDownloadPath", &HttpManager::SetDownloadPath)
        .Method("SetContentType", &HttpManager::SetContentType)
        .Method("SetUpLoadPath", &HttpManager::SetUpLoadPath)
        .Method("SetUploadFilePath", &HttpManager::SetUploadFilePath)
        .Method("GetUploadFilePathByKey", &HttpManager::GetUploadFilePathByKey)
        .Method("AsyncHttpRequest", &HttpManager::AsyncHttpRequest)
        .Method("AsyncHttpGetRequest", &HttpManager::AsyncHttpGetRequest)
        .Method("AsyncHttpPost", &HttpManager::AsyncHttpPost)
        .Method("StartToUploadFile", &HttpManager::StartToUploadFile);
}

void UploadFileWrap(lua::State& lua) {
    lua.Class<UploadFile>("UploadFile")
        .Constructor([](const lua::Args& args) { return NewWithoutArguments<UploadFile>("UploadFile", args); })
        .Method("SetParams", &UploadFile::SetParams)
        .Method("StartUploadFile", &UploadFile::StartUploadFile)
        .Method("StartDownLoadFile", &UploadFile::StartDownLoadFile);
}

}  // namespace vyr
