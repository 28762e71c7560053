#include "online/phone/location_service.h"

#include "foundation/log/ylog.h"
#include "platform/host/host_channel.h"

namespace vyr {
namespace {

void LogStep(std::string_view step) {
    YLog::Log(">>>>>>>>>>>>> {0}!!!", step);
}

}  // namespace

LocationService& LocationService::GetInstance() {
    LogStep("get LocationService instance");
    return Instance();
}

void LocationService::startUpdatingLocation() {
    LogStep("start update location ");
    HostChannel::Call("startUpdatingLocation");
}

void LocationService::stopUpdatingLocation() {
    LogStep("stop update location ");
    HostChannel::Call("stopUpdatingLocation");
}

float LocationService::getGPSLatitude() const {
    LogStep("get GPS Latitude ");
    return static_cast<float>(HostChannel::Call<double>("getLatitude"));
}

float LocationService::getGPSLongitude() const {
    LogStep("get GPS longitude ");
    return static_cast<float>(HostChannel::Call<double>("getLongitude"));
}

Vector2 LocationService::getGPSLocation() const {
    LogStep("get GPS Location ");
    return {getGPSLatitude(), getGPSLongitude()};
}

float LocationService::calcGPSDistance(Vector2 pa, Vector2 pb) const {
    LogStep("calculate the GPS distance ");
    return static_cast<float>(HostChannel::Call<double>("calcGPSDistance", pa.x, pa.y, pb.x, pb.y));
}

void LocationService::SetCallBack(lua::Function callback) {
    LogStep("set callback function ");
    update_mCallback = std::move(callback);
}

void LocationService::UnsetCallBack(const lua::Value& /*callback*/) {
    LogStep("unset callback function ");
    update_mCallback = {};
}

void LocationService::_update() {
    if (!HostChannel::Call<bool>("isPendingUpdate")) return;
    const float latitude = getGPSLatitude();
    const float longitude = getGPSLongitude();
    update_mCallback(latitude, longitude);
    HostChannel::Call("setPendingUpdate", false);
}

}  // namespace vyr
