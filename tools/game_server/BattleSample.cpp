#include "BattleSample.h"

#include <algorithm>
#include <set>

#include "SampleDecks.h"

namespace devserver {

namespace {

constexpr int kSubLeaders = 3;
constexpr int kFirstKindUnitID = 100000;
// Units on the sample bench: room is left for more (the bench holds 3 with the sample's unit count).
constexpr int kBenchUnits = 1;
// The hero's two swords of the equipment change: the first worn, the second new to the player
// (the laboratory still offers the hero's first sword).
constexpr int kHeroSwords[][2] = {{15, 1}, {16, 0}};

const SampleDeck& deckOf(int number) { return kSampleDecks[BattleSample::wrapDeck(number) - 1]; }

// The skill levels of the owned units outside the sample decks; any other is at level 1.
constexpr int kOutsideSkillLevels[][2] = {{10020, 2}};

int weaponOf(int unitID) {
    for (const auto& weapon : kSampleWeapons) {
        if (weapon[1] == unitID) return weapon[0];
    }
    return 0;
}

}  // namespace

int BattleSample::ownedSkillLevel(int unitID) {
    for (const SampleDeck& deck : kSampleDecks)
        if (std::find(deck.units, deck.units + deck.count, unitID) != deck.units + deck.count) return kSkillLevel;
    for (const auto& level : kOutsideSkillLevels)
        if (level[0] == unitID) return level[1];
    return 1;
}

int BattleSample::deckCount() { return static_cast<int>(sizeof(kSampleDecks) / sizeof(kSampleDecks[0])); }

int BattleSample::wrapDeck(int number) {
    const int count = deckCount();
    const int wrapped = (number - 1) % count;
    return (wrapped < 0 ? wrapped + count : wrapped) + 1;
}

int BattleSample::opponentDeck(int playerDeck) { return wrapDeck(wrapDeck(playerDeck) + 1); }

Json::Value BattleSample::userData(unsigned userID, const std::string& name, int deck, int leaderSkillLevel) {
    const SampleDeck& d = deckOf(deck);
    Json::Value data(Json::objectValue);
    data["userID"] = userID;
    data["name"] = name;
    data["money"] = 5000;
    data["food"] = 500;
    data["castleLv"] = 1;
    data["centerWallLv"] = 1;
    data["sideWallLv"] = 1;
    data["cannonLv"] = 1;
    data["leaderUnitID"] = d.leader;
    Json::Value& units = data["unit"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < d.count; ++i) {
        Json::Value unit(Json::objectValue);
        unit["unitID"] = d.units[i];
        unit["unitLv"] = kUnitLevel;
        unit["skillLv"] = kSkillLevel;
        unit["leaderSkillLevel"] = d.units[i] == d.leader ? leaderSkillLevel : 0;
        Json::Value& bugu = unit["buguID"] = Json::Value(Json::arrayValue);
        if (const int weapon = weaponOf(d.units[i])) bugu.append(weapon);
        units.append(unit);
    }
    return data;
}

void BattleSample::addOwnedUnits(Json::Value& playerInfo, int deck) {
    const SampleDeck& d = deckOf(deck);
    const std::set<int> inDeck(d.units, d.units + d.count);
    Json::Value& units = playerInfo["unit"] = Json::Value(Json::arrayValue);
    auto add = [&units](int unitID, int bench, int subLeader) {
        Json::Value unit(Json::objectValue);
        unit["unitID"] = unitID;
        unit["lv"] = kUnitLevel;
        unit["exp"] = 0;
        unit["skillLevel"] = ownedSkillLevel(unitID);
        unit["onHoldFlg"] = bench;
        unit["subleaderIndex"] = subLeader;
        unit["leaderSkillLevel"] = kOwnedLeaderSkillLevel;
        units.append(unit);
    };
    // As many sub-leader places as the sample fills.
    playerInfo["subleaderMaxCount"] = kSubLeaders;
    int subLeader = 0;
    for (int i = 0; i < d.count; ++i) add(d.units[i], 0, d.units[i] != d.leader && subLeader < kSubLeaders ? ++subLeader : 0);
    // The first sample units outside the deck sit on the bench; the kind units stand ready.
    int bench = 0;
    for (int unitID : kSampleOwnedUnits) {
        if (!inDeck.count(unitID)) add(unitID, unitID < kFirstKindUnitID && bench < kBenchUnits ? ++bench : 0, 0);
    }
    Json::Value& bugu = playerInfo["bugu"] = Json::Value(Json::arrayValue);
    for (const auto& weapon : kSampleWeapons) {
        Json::Value piece(Json::objectValue);
        piece["buguID"] = weapon[0];
        piece["equip"] = 1;
        bugu.append(piece);
    }
    for (const auto& sword : kHeroSwords) {
        Json::Value piece(Json::objectValue);
        piece["buguID"] = sword[0];
        piece["equip"] = sword[1];
        bugu.append(piece);
    }
}

}  // namespace devserver
