// Feeds arbitrary text to the invitation window's readers: the reward table
// ("MasterFriendInvite.json", with each row's award text split into its
// rewards) and the inviter code the player types.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CastleTown/QorvUIFriendInvite.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using CslTown::QorvUIFriendInvite;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value rows;
    std::vector<int> thresholds;
    if (QorvUIFriendInvite::readRewardTable(text, rows, thresholds)) {
        // A kept table always has a positive top threshold for the bar to divide by.
        if (thresholds.empty() || thresholds.back() <= 0 || thresholds.size() != rows.size()) __builtin_trap();
        for (const Json::Value& row : rows) QorvUIFriendInvite::splitAwards(Util::JsonValue::getString(row, "awardStr"));
    }
    QorvUIFriendInvite::splitAwards(text);
    // Only digits make a code, and the code is their value.
    if (const unsigned code = QorvUIFriendInvite::parseInvitedID(text); code != 0) {
        const size_t first = text.find_first_not_of('0');
        if (first == std::string::npos || text.substr(first) != std::to_string(code)) __builtin_trap();
    }
    return 0;
}
