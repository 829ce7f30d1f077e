#include "sdk/ShareSdk.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace sdk {

ShareSdk& ShareSdk::getInstance() {
    static ShareSdk instance;
    static const bool registered = (engine::registerStateReset("sdk::ShareSdk", [] { instance.reset(); }), true);
    (void)registered;
    return instance;
}

bool ShareSdk::isClientValid(int platformType) const {
    return std::find(installed_.begin(), installed_.end(), platformType) != installed_.end();
}

void ShareSdk::setClientValid(int platformType, bool installed) {
    installed_.erase(std::remove(installed_.begin(), installed_.end(), platformType), installed_.end());
    if (installed) installed_.push_back(platformType);
}

void ShareSdk::showShareMenu(const std::vector<int>& platforms, const Content& content, float x, float y,
                             const ResultCallback& callback) {
    if (calls_.size() >= kMaxRecorded) calls_.erase(calls_.begin());
    calls_.push_back(ShareCall{platforms, content, x, y});
    std::string list;
    for (int p : platforms) list += (list.empty() ? "" : ",") + std::to_string(p);
    const auto type = content.find("type");
    engine::log("share: menu at (%.0f, %.0f) for platforms %s, content type %s", static_cast<double>(x),
                static_cast<double>(y), list.c_str(), type == content.end() ? "-" : type->second.c_str());
    if (callback) callback(kStateCancel, 0);
}

void ShareSdk::reset() {
    calls_.clear();
    installed_.clear();
}

}  // namespace sdk
