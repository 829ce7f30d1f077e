#include "Battle/Scene/ReadyLayer.h"

#include <algorithm>

#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/PlayerInfo.h"

namespace BtlClient {

namespace {

constexpr int kCannon = DataBase::DeckInfo::kCannonUnitID;
constexpr int kBasic = DataBase::DeckInfo::kBasicUnitID;

std::string customNameOf(int unitID) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr || player->getDeckInfo().mUnits.getByUnitID(unitID) == nullptr) return std::string();
    return player->getUnitCustomName(unitID);
}

}  // namespace

bool ReadyLayer::IconInfo::isExistHatena() const {
    return count == 0 || std::find(unitIDs, unitIDs + count, 0) != unitIDs + count;
}

bool ReadyLayer::IconInfo::isAllHatena() const {
    return std::all_of(unitIDs, unitIDs + count, [](int id) { return id == 0; });
}

std::string ReadyLayer::IconInfo::getCustomName(int i) const { return customNameOf(getUnitID(i)); }

std::string ReadyLayer::RndUnitInfo::getCustomName() const { return customNameOf(unitID); }

void ReadyLayer::makeDecisionUnitCards(const DataBase::UserInfo& user, bool stadium, std::vector<IconInfo>& cards) {
    cards.clear();
    const DataBase::DeckInfo& deck = user.deck;
    const int sets = deck.getSetOfDeckCount();
    for (int set = 0; set < sets; ++set) {
        std::vector<int> ids;
        deck.enumerateUnitIDOfSetOfDeck(set, ids, false);
        const bool withCannon = std::find(ids.begin(), ids.end(), kCannon) != ids.end();
        ids.erase(std::remove(ids.begin(), ids.end(), kCannon), ids.end());
        // The cannon's entry takes one of the eight places.
        const size_t unitPlaces = static_cast<size_t>(kDeckPlaces - (withCannon ? 1 : 0));
        if (ids.size() > unitPlaces) ids.resize(unitPlaces);
        if (set == 0) {
            for (size_t i = 0; i < ids.size(); ++i) {
                const int id = ids[i];
                int kind = IconInfo::kUnit;
                if (stadium) {
                    if (id == kBasic) kind = IconInfo::kBasic;
                    else if (i == 1) kind = IconInfo::kStadiumSecond;
                } else if (id == kBasic) {
                    kind = IconInfo::kBasic;
                } else if (id == user.leaderUnitID) {
                    kind = IconInfo::kLeader;
                } else if (deck.isSelectedSubLeader(id)) {
                    kind = IconInfo::kSubLeader;
                }
                cards.emplace_back(id, kind);
            }
            while (cards.size() < unitPlaces) cards.emplace_back(0, IconInfo::kUnit);
            if (withCannon) cards.emplace_back(kCannon, IconInfo::kCannon);
            continue;
        }
        // A later set: its units on the first cards, 0 on the other unit cards.
        size_t next = 0;
        for (IconInfo& card : cards) {
            if (card.kind == IconInfo::kCannon) {
                if (withCannon) card.appendUnitID(kCannon);
                continue;
            }
            card.appendUnitID(next < ids.size() ? ids[next] : 0);
            ++next;
        }
    }
}

}  // namespace BtlClient
