#pragma once
// The device's identity as the game reports it: the UUID (the built-in one,
// without dashes, unless one was stored before) and the push-notification
// device token. Made on first use and kept for the process.

#include <string>

namespace Util {

class DeviceInfo {
public:
    static DeviceInfo* getInstance();

    const std::string& getUUID();
    void setUUID(const std::string& uuid) { mUUID = uuid; }
    void setDeviceToken(const std::string& token) { mDeviceToken = token; }
    const std::string& getDeviceToken() const { return mDeviceToken; }
    // Not measured on this platform.
    int getUseMemory() const { return 0; }
    int getLeftHeapSize() const { return 0; }
    int getHeapSize() const { return 0; }

private:
    DeviceInfo() = default;
    std::string mUUID;
    std::string mDeviceToken;
};

}  // namespace Util
