// The account SDK's user text (tab-separated name=value pairs from the Java
// side) through the log-in callback: any text signs the user in with the
// fields it holds, and the three named fields always enter the map; as a
// role name it cannot add a pair to the encoded role.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "libs/TolqSdk/TolqSdkHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, text.c_str());
    const PolyUserInfo& info = sdk->getUserInfo();
    if (!sdk->mbLoggedIn || sdk->mbBusy) std::abort();
    for (const char* name : {"polyUid", "polyToken", "userName"}) {
        if (info.values.count(name) != 1) std::abort();
    }
    if (info.values.at("polyUid") != info.polyUid) std::abort();
    for (const auto& [name, value] : info.values) {
        if (name.find('\t') != std::string::npos || value.find('\t') != std::string::npos) std::abort();
        if (name.find('=') != std::string::npos) std::abort();
    }
    // The same text as the role's name: the encoded role keeps its seven pairs.
    sdk->getGameRole().mRoleName = text;
    const std::string role = sdk->getGameRole().encode();
    size_t tabs = 0;
    for (char c : role) tabs += c == '\t';
    if (tabs != 7) std::abort();
    Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onSwitchAccountCallBack(text.c_str());
    sdk->clearLoginInfo();
    return 0;
}
