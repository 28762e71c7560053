#pragma once

#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "platform/lua/reference.h"

namespace vyr {

/// The device's position, as the host finds it. A position has its latitude in x and its longitude in y.
class LocationService : public Singleton<LocationService> {
public:
    /// Logs every call.
    static LocationService& GetInstance();

    // Neither asks the host.
    bool isLocatingPermitted() const { return true; }
    bool isLocatingDenied() const { return true; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    float getGPSLatitude() const;
    float getGPSLongitude() const;
    Vector2 getGPSLocation() const;
    /// In the host's unit.
    float calcGPSDistance(Vector2 pa, Vector2 pb) const;

    void SetCallBack(lua::Function callback);
    /// Clears the callback, whichever one is given.
    void UnsetCallBack(const lua::Value& callback);
    /// The scripts' poll: if the host has a new position, the callback gets its latitude and longitude.
    void update() { _update(); }
    void _update();

private:
    lua::Function update_mCallback;
};

}  // namespace vyr
