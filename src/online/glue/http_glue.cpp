#include "online/glue/glue.h"
#include "online/glue/glue_support.h"
#include "online/http/http_manager.h"
#include "online/http/upload_file.h"

namespace vyr {

void HttpManagerWrap(lua::State& lua) {
    lua.Class<HttpManager>("HttpManager")
        .Constructor(NewWithoutArguments<HttpManager, "HttpManager">, "args")
        .Method("SetUrl(value)", &HttpManager::SetUrl)
        .Method("GetUrl", &HttpManager::GetUrl)
        .Method("SetConnectTimeOut(seconds)", &HttpManager::SetConnectTimeOut)
        .Method("SetRetryCount(count)", &HttpManager::SetRetryCount)
        .Method("SetIsPost(post)", &HttpManager::SetIsPost)
        .Method("GetIsPost", &HttpManager::GetIsPost)
        .Method("SetCallBackFunc(callback)", &HttpManager::SetCallBackFunc)
        .Method("SetLoadPriority(priority)", &HttpManager::SetLoadPriority)
        .Method("SetParams(key, value)", &HttpManager::SetParams)
        .Method("SetWriteFileMode(on)", &HttpManager::SetWriteFileMode)
        .Method("SetDownloadPath(folder)", &HttpManager::SetDownloadPath)
        .Method("SetContentType(type)", &HttpManager::SetContentType)
        .Method("SetUpLoadPath(fieldName, filePath)", &HttpManager::SetUpLoadPath)
        .Method("SetUploadFilePath(key, value)", &HttpManager::SetUploadFilePath)
        .Method("GetUploadFilePathByKey(key)", &HttpManager::GetUploadFilePathByKey)
        .Method("AsyncHttpRequest", &HttpManager::AsyncHttpRequest)
        .Method("AsyncHttpGetRequest", &HttpManager::AsyncHttpGetRequest)
        .Method("AsyncHttpPost(content)", &HttpManager::AsyncHttpPost)
        .Method("StartToUploadFile", &HttpManager::StartToUploadFile);
}

void UploadFileWrap(lua::State& lua) {
    lua.Class<UploadFile>("UploadFile")
        .Constructor(NewWithoutArguments<UploadFile, "UploadFile">, "args")
        .Method("SetParams(key, value)", &UploadFile::SetParams)
        .Method("StartUploadFile(url, path, callback)", &UploadFile::StartUploadFile)
        .Method("StartDownLoadFile(url, callback, path)", &UploadFile::StartDownLoadFile);
}

}  // namespace vyr
