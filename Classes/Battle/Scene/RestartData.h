#pragma once
// The restart backup of a battle under way, owned by the battle start
// parameters: what a killed application needs to resume the battle. So far
// the one text that tells a battle in the middle from one just entered; the
// saved record and its other texts come with the restart offer.

#include <string>

namespace BtlClient {

class RestartData {
public:
    // The units' places on the field; empty until the battle is under way.
    std::string unitLocationText;

    bool isBackupedBattleInTheMiddle() const { return !unitLocationText.empty(); }
};

}  // namespace BtlClient
