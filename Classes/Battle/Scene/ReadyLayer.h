#pragma once
// The pre-battle layer's records: one card per deck place, holding the unit
// of that place in each deck set, and the random faces a card spins through.
// The scene fills them from the user's deck (makeDecisionUnitCards).

#include <string>
#include <vector>

namespace DataBase {
class UserInfo;
}

namespace BtlClient {

class ReadyLayer {
public:
    static constexpr int kMaxIconUnitIDs = 11;
    static constexpr int kDeckPlaces = 8;

    struct IconInfo {
        enum Kind { kUnit = 0, kBasic = 1, kLeader = 2, kCannon = 3, kSubLeader = 4, kStadiumSecond = 5 };
        int count = 0;
        int unitIDs[kMaxIconUnitIDs] = {};
        int kind = kUnit;

        IconInfo() = default;
        IconInfo(int unitID, int k) : kind(k) { appendUnitID(unitID); }
        // Ignored once 11 IDs are held.
        void appendUnitID(int id) {
            if (count < kMaxIconUnitIDs) unitIDs[count++] = id;
        }
        // The i-th ID; the first when i is out of range; 0 for a card without IDs.
        int getUnitID(int i) const {
            if (count == 0) return 0;
            return i >= 0 && i < count ? unitIDs[i] : unitIDs[0];
        }
        bool isNullUnitID() const { return count == 0 || (count == 1 && unitIDs[0] == 0); }
        bool isExistHatena() const;
        bool isAllHatena() const;
        // The player's nickname of the unit; empty without such a unit.
        std::string getCustomName(int i) const;
    };

    struct RndUnitInfo {
        int unitID = 0;
        std::string getCustomName() const;
    };

    // One card per deck place of set 0 (eight, the cannon last when the set
    // holds it); the later sets' units are appended to the cards in order.
    static void makeDecisionUnitCards(const DataBase::UserInfo& user, bool stadium, std::vector<IconInfo>& cards);
};

}  // namespace BtlClient
