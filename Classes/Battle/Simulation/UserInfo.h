#pragma once
// One participant of a battle (a human player, the computer player or a
// placeholder): identity, team, connection state, the castle values the
// battle needs, the deck, the cost gauge, summon counts, shout texts and a
// handful of per-battle counters. The battle host's table (AllUsers) and the
// client's table (CLDB) hold these by user ID.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleConst.h"
#include "Battle/Simulation/BattleCost.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/NKHCost.h"
#include "Battle/Simulation/UserRules.h"
#include "CastleTown/DefenseUnitsInfo.h"
#include "CastleTown/JsonInfoBase.h"
#include "CastleTown/MasterData/MasterSkill.h"

namespace CslTown {
class PlayerInfo;
}

namespace DataBase {

class MasterData;
class UnitInfo;

class UserInfo : public JsonInfoBase {
public:
    // Placeholder IDs: listed by no walk except the per-team count.
    static constexpr uint32_t kNoUserID = 0;
    static constexpr uint32_t kDummyUserID = 0xFFFFFFFFu;
    // Users below this ID show a skeleton face on their units.
    static constexpr uint32_t kFirstFaceUserID = 1000000;
    // The skill action of the unit kind that summons only within a column range.
    static constexpr int kKorSkillAction = 89;
    // The skill action of the fox unit kind, never copied by itself.
    static constexpr int kFoxSkillAction = 78;

    UserInfo();
    ~UserInfo() override;
    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    // A new placeholder named "User<id>" with an empty deck; the caller owns it.
    static UserInfo* createDummy(unsigned id);

    // "userID" and "name"; without a "deck" member (or a null one) the
    // deck becomes the day's random deck of the user. Logs the ID, never the
    // name. Returns 1.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    // Back to an empty participant; the deck, shout texts, battle version,
    // castle levels, cost settings and quest placement stay.
    void release() override;

    // The local player as a battle participant (offline battles and the
    // defence editor). False for a null player.
    bool initWithCslTownPlayerInfo(const CslTown::PlayerInfo* player, bool withCannon);
    void initRandomDeck() { deck.initRandomUnit(userID); }
    // The deck of a defending computer player from its quest placement.
    void initDeckByBattleQuestLocData(int level, int skillLevel, const MasterData* master);
    // Before a continued battle.
    void clearToContinuanceBattle();

    // --- connection
    bool isConnectingUser() const { return connectState == USER_STATE_CONNECTING; }
    bool isDisconnectedUser() const { return connectState == USER_STATE_DISCONNECTED; }
    bool isCpu() const { return connectState == USER_STATE_CPU; }
    // Connected to disconnected; false, changing nothing, from any other state.
    bool disconnect();
    // Disconnected to connected; false otherwise.
    bool reconnect();
    bool isSummonedPossibleUser() const;
    bool isNeedThinkLikeCpu(int disconnectLimit, int idleLimit) const;
    bool isSkeletonFaceToUnit() const { return userID < kFirstFaceUserID; }

    // --- cost
    void initCost() { cost.init(maxCost, costPerFrame); }
    void initNKHCost(int maximum, int perStep) { nkhCost.initWithParams(maximum, perStep); }
    void resetNKHCost() { nkhCost.resetCost(); }

    // --- summons
    int getSummonCount(int unitID) const;
    void setSummonCount(int unitID, int n) { summonCounts[unitID] = n; }
    void addSummonCount(int unitID, int n);
    // Pays the unit's cost and counts the summon; nothing for a unit the deck lacks.
    void doneSummon(int unitID);
    // Summons of large units.
    int getCountOfSummonLSize() const;
    // Unit kinds summoned at least once.
    int getKindOfSummonUnit() const;
    bool isEnableSummonUnit(int unitID, const IXYH& pos, const std::vector<IXYH>& baseCells, const MasterData* master,
                            int countFactor);

    // --- castle cannon
    bool isEnableShotCannon(const MasterData* master) const;
    void doneShotCannon(const MasterData* master);

    UnitInfo* getUnitInfoInTheDeckBySkillAction(NeoSkillAction action) const;

    // --- the column range of the unit kind with skill action 89
    void clearRangeSummonKor();
    // True when the range changed.
    bool updateRangeSummonKor(int elapsed, int edge, int other);

    // --- the unit kind the fox unit copies
    int getRandFoxUnitID() const;
    void reselectFoxUnitID() { foxUnitID = getRandFoxUnitID(); }

    // The stored text, else the fixed texts of shouts 1 to 4, else empty.
    void getShoutText(std::string& out, int shoutID) const;

    void debugLog() const {}
    void debugSkillLevelMaxOfAllUnit(const MasterData* master);

    // Fields, in the record's order.
    uint32_t userID = 0;
    std::string name;
    DeckInfo deck;
    int32_t battleVersion = Battle::BATTLE_VERSION;
    int32_t teamIndex = TEAM_INDEX_NONE;
    int32_t connectState = USER_STATE_NONE;
    int32_t disconnectFrames = 0;
    int32_t idleFrames = 0;
    bool thinkLikeCpu = false;
    int32_t leaderUnitID = 0;
    bool audience = false;
    int32_t uma = 0;
    int32_t consWin = 0;
    int32_t money = 0;
    int32_t food = 0;
    int32_t ruby = 0;
    int32_t leagueClass = 0;
    int32_t castleLv = 1;
    int32_t centerWallLv = 1;
    int32_t sideWallLv = 1;
    int32_t cannonLv = 1;
    int32_t reserved208 = -1;
    // -1 until the battle host sets it.
    int32_t maxCost = -1;
    int32_t defenseCostID = 0;
    // -1 until set (the host's default is 1/180).
    float costPerFrame = -1.0f;
    DefenseUnitsInfo defenseUnits;
    BattleQuestLocData questLocData;
    std::map<int, std::string> shoutTexts;
    bool notified = false;
    int32_t continuanceReply = CONTINUANCE_REPLY_NONE;
    bool continuancePayRuby = true;
    int32_t centerWallBuguID = 0;
    int32_t sideWallBuguID = 0;
    int32_t cannonBuguID = 0;
    int32_t selectRaisedUnitCountForFullUser = 0;
    int32_t mulliganCount = -1;
    std::string listText;
    std::vector<int32_t> notUseUnitIDs;
    // The first three of them.
    std::vector<int32_t> notUseUnitIDsFirstThree;
    BattleCost cost;
    std::map<int, int32_t> summonCounts;
    Battle::NKHCost nkhCost;
    int32_t foxUnitID = 0;
    int32_t korCannonChrID = 0;
    int32_t summonDelayFrame = 0;
    IRange korSummonRange{0, 0};
    bool korRangeDone = false;
    int32_t korRangeStep = -1;
    int32_t korRangeLast = -1;
    int32_t korRangeBase = 0;
    int32_t korRangeMin = 0;
    int32_t reserved636 = -1;
    int32_t reserved640 = -1;
    // The client's view: the unit whose summon shows the user's badge and
    // its rank (-1 none), and the display name of the user's leader unit.
    int32_t badgeUnitID = -1;
    int32_t badgeRank = -1;
    std::string leaderCustomName;
};

}  // namespace DataBase
