#pragma once
// The server commands that carry state rather than events: both teams'
// scores and castles, the keen figures, summon costs, decks and badges, a
// unit's status and equipment, the field, the keen factors, shouts and the
// group-chat tournament's bracket and notices. Receivers read through the
// lenient JSON readers: a malformed member reads as its default, never throws.

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/KeenActionCounter.h"

class BattleData;
class BattleCommand;

namespace DataBase {
class UnitInfo;
}

namespace BattleServerCmd {

struct t_CmdTeamInfo : t_CmdBase {
    t_CmdTeamInfo() { size = 112; }
    // Team 1 ("tA") and team 2 ("tB").
    Battle::TeamInfo tA;
    Battle::TeamInfo tB;
};

// "teamInfo": both teams' score, keen, castle wall HP, ranges and castle levels.
class CmdTeamInfo : public CmdBase, public t_CmdTeamInfo {
public:
    static constexpr int kCmdIdx = 10230;
    static constexpr const char* kCmdName = "teamInfo";
    static constexpr uint32_t kRecordSize = 112;

    CmdTeamInfo() = default;

    // Both teams from the world.
    void setTeamInfo(const BattleData& data);
    // One team's record from the world: score, keen, wall HP, summon and
    // cannon ranges and the three castle part levels.
    static void set(Battle::TeamInfo& info, int team, const BattleData& data);
    // Team 1's or 2's record; any other index gives one shared record in the
    // default state, never null.
    const Battle::TeamInfo& getTeamInfo(int team) const;
    Battle::TeamInfo* getMutableTeamInfo(int team);

    std::vector<uint8_t> recordBytes() const;
    static CmdTeamInfo* recvJson(const Json::Value& json);
    static CmdTeamInfo* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdTeamInfo)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdTeamInfo> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdKeen : t_CmdBase {
    t_CmdKeen() { size = 32; }
    int32_t kA = 0;
    int32_t kB = 0;
};

// "keen": both teams' keen.
class CmdKeen : public CmdBase, public t_CmdKeen {
public:
    static constexpr int kCmdIdx = 10240;
    static constexpr const char* kCmdName = "keen";
    static constexpr uint32_t kRecordSize = 32;

    CmdKeen() = default;
    CmdKeen(int keenA, int keenB) {
        kA = keenA;
        kB = keenB;
    }

    void setKeen(const BattleData& data);
    int getKeenA() const { return kA; }
    int getKeenB() const { return kB; }

    std::vector<uint8_t> recordBytes() const;
    static CmdKeen* recvJson(const Json::Value& json);
    static CmdKeen* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdKeen)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdKeen> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdShout : t_CmdBase {
    t_CmdShout() { size = 32; }
    int32_t idx = 0;
    uint32_t prmIdx = 0;
};

// "shout": a user's shout ("userID" the user), or one of the room's (user 0).
class CmdShout : public CmdBase, public t_CmdShout {
public:
    static constexpr int kCmdIdx = 10250;
    static constexpr const char* kCmdName = "shout";
    static constexpr uint32_t kRecordSize = 32;
    // The room's shouts and the streams that hold their texts.
    static constexpr int kHelpCannon = 100;
    static constexpr int kFreeText = 199;
    static constexpr uint32_t kHelpCannonNameStream = 1;
    static constexpr uint32_t kFreeTextStream = 9;

    CmdShout() = default;
    CmdShout(unsigned user, int shoutIndex, unsigned streamIndex = 0) {
        userID = user;
        idx = shoutIndex;
        prmIdx = streamIndex;
    }

    int getShoutIndex() const { return idx; }
    // The stream holding the text a room shout shows; 0 for none.
    unsigned getParamStreamIndex() const { return prmIdx; }

    std::vector<uint8_t> recordBytes() const;
    static CmdShout* recvJson(const Json::Value& json);
    static CmdShout* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdShout)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdShout> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdBallCost : t_CmdBase {
    t_CmdBallCost() { size = 32; }
    // Whole cost points held.
    int32_t hv = 0;
    // The part of the next point accumulated, 0 to 1.
    float cdc = 0.f;
};

// "bcst": one user's summon cost ("userID" the user).
class CmdBallCost : public CmdBase, public t_CmdBallCost {
public:
    static constexpr int kCmdIdx = 10260;
    static constexpr const char* kCmdName = "bcst";
    static constexpr uint32_t kRecordSize = 32;

    CmdBallCost() = default;
    CmdBallCost(unsigned user, int have, float fraction) {
        userID = user;
        hv = have;
        cdc = fraction;
    }

    int getHave() const { return hv; }
    float getDecimal() const { return cdc; }

    std::vector<uint8_t> recordBytes() const;
    // Null unless "userID", "hv" and "cdc" are all present and numeric.
    static CmdBallCost* recvJson(const Json::Value& json);
    static CmdBallCost* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBallCost)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdBallCost> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdBallCostArray : t_CmdBase {
    static constexpr int kMaxEntries = 8;
    // Numbers per entry in "arr".
    static constexpr uint32_t kEntrySize = 3;
    struct Entry {
        uint32_t userID = 0;
        int32_t hv = 0;
        // The fraction x 1000, truncated.
        int32_t cdc = 0;
    };

    t_CmdBallCostArray() { size = 128; }
    Entry entries[kMaxEntries];
    // As sent: a received count may exceed the entries held.
    uint32_t cnt = 0;
    uint32_t sz = kEntrySize;
};

// "costArr": up to eight users' costs in one command. No chunk form.
class CmdBallCostArray : public CmdBase, public t_CmdBallCostArray {
public:
    static constexpr int kCmdIdx = 10364;
    static constexpr const char* kCmdName = "costArr";

    struct Cost {
        unsigned userID = 0;
        int hv = 0;
        float cdc = 0.f;
    };

    CmdBallCostArray() = default;

    // The costs in order, a new command after every eight; none for no costs.
    static std::vector<CmdBallCostArray> splitBallCosts(const std::vector<Cost>& costs);
    // False, changing nothing, when eight are held.
    bool appendBallCost(unsigned user, int have, float fraction);
    bool isFull() const { return cnt >= static_cast<uint32_t>(kMaxEntries); }
    // "cnt" as sent or received.
    int getCount() const { return static_cast<int>(cnt); }
    // Null outside 0 .. min(count, 8) - 1.
    const Entry* getEntry(int index) const;
    // An entry as the single-user command it stands for (cdc = number x 0.001);
    // a zero command outside the held entries.
    CmdBallCost toBallCost(int index) const;

    static CmdBallCostArray* recvJson(const Json::Value& json);
    static CmdBallCostArray* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBallCostArray)
};

struct t_CmdBuildDeck : t_CmdBase {
    t_CmdBuildDeck() { size = 32; }
    uint32_t count = 0;
    int32_t marker = -1;
};

// The list of unit IDs the three deck commands share.
class CmdUnitIDList : public CmdBase, public t_CmdBuildDeck {
public:
    CmdUnitIDList() = default;
    void setUnitIDs(const std::vector<int32_t>& ids);
    void appendUnitID(int32_t id);
    const std::vector<int32_t>& getUnitIDs() const { return units; }
    int getCount() const { return static_cast<int>(units.size()); }

protected:
    void writeUnits(Json::Value& json, const char* key) const;
    // Only when the key holds an array; count follows the list.
    void readUnits(const Json::Value& json, const char* key);
    std::vector<int32_t> units;
};

// "buildDeck": one set of decks of "userID".
class CmdBuildDeck : public CmdUnitIDList {
public:
    static constexpr int kCmdIdx = 10120;
    static constexpr const char* kCmdName = "buildDeck";
    static constexpr uint32_t kRecordSize = 32;

    CmdBuildDeck() = default;
    CmdBuildDeck(unsigned user, const std::vector<int32_t>& ids) {
        userID = user;
        setUnitIDs(ids);
    }

    // The record with count set to the list's length, then the unit IDs.
    std::vector<uint8_t> recordBytes() const;
    std::vector<uint8_t> unitBytes() const;
    static CmdBuildDeck* recvJson(const Json::Value& json);
    static CmdBuildDeck* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildDeck)
    // Two chunks: the record, then the count x 4 bytes of unit IDs.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null when the second chunk is shorter than count unit IDs.
    static std::unique_ptr<CmdBuildDeck> parse(const std::vector<uint8_t>& bytes);
};

// "buildDeckEx": the user's additional units. No chunk form.
class CmdBuildDeckExtend : public CmdUnitIDList {
public:
    static constexpr int kCmdIdx = 10340;
    static constexpr const char* kCmdName = "buildDeckEx";

    CmdBuildDeckExtend() = default;
    CmdBuildDeckExtend(unsigned user, const std::vector<int32_t>& ids) {
        userID = user;
        setUnitIDs(ids);
    }

    static CmdBuildDeckExtend* recvJson(const Json::Value& json);
    static CmdBuildDeckExtend* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildDeckExtend)
};

// "selSubL": the user's selected sub-leaders (key "selSubL"). No chunk form.
class CmdBuildDeckSelectedSubLeader : public CmdUnitIDList {
public:
    static constexpr int kCmdIdx = 10500;
    static constexpr const char* kCmdName = "selSubL";

    CmdBuildDeckSelectedSubLeader() = default;
    CmdBuildDeckSelectedSubLeader(unsigned user, const std::vector<int32_t>& ids) {
        userID = user;
        setUnitIDs(ids);
    }

    static CmdBuildDeckSelectedSubLeader* recvJson(const Json::Value& json);
    static CmdBuildDeckSelectedSubLeader* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildDeckSelectedSubLeader)
};

struct t_CmdBadgeShuffleInfo : t_CmdBase {
    t_CmdBadgeShuffleInfo() { size = 32; }
    // 1 when the user's own units carry at least one badge.
    int32_t shfOnOff = 0;
    // The number of battle badges.
    uint32_t count = 0;
};

// "btlBadge": a user's badges, one per deck position, and the random ones. No chunk form.
class CmdBadgeShuffleInfo : public CmdBase, public t_CmdBadgeShuffleInfo {
public:
    static constexpr int kCmdIdx = 10510;
    static constexpr const char* kCmdName = "btlBadge";

    CmdBadgeShuffleInfo() = default;
    explicit CmdBadgeShuffleInfo(unsigned user) { userID = user; }

    void setShuffleOnOff(bool on) { shfOnOff = on ? 1 : 0; }
    bool getShuffleOnOff() const { return shfOnOff != 0; }
    void setBattleBadges(const std::vector<int32_t>& ids);
    void setRandomBadges(const std::vector<int32_t>& ids) { randomBadges = ids; }
    const std::vector<int32_t>& getBattleBadges() const { return battleBadges; }
    const std::vector<int32_t>& getRandomBadges() const { return randomBadges; }
    int getBadgeCount() const { return static_cast<int>(count); }

    static CmdBadgeShuffleInfo* recvJson(const Json::Value& json);
    static CmdBadgeShuffleInfo* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBadgeShuffleInfo)

private:
    std::vector<int32_t> battleBadges;
    std::vector<int32_t> randomBadges;
};

struct t_CmdUnitStatus : t_CmdBase {
    t_CmdUnitStatus() { size = 48; }
    int32_t id = 0;  // unit ID
    int32_t lv = 0;
    int32_t sklLv = 0;
    int32_t maxHp = 0;
    int32_t abilityLevel = 0;
    uint32_t reservedStatus = 0;
};

// "unitStatus": a unit's level, skill level, maximum HP and ability level
// ("userID" the owner).
class CmdUnitStatus : public CmdBase, public t_CmdUnitStatus {
public:
    static constexpr int kCmdIdx = 10130;
    static constexpr const char* kCmdName = "unitStatus";
    static constexpr uint32_t kRecordSize = 48;

    CmdUnitStatus() = default;
    CmdUnitStatus(unsigned userID, unsigned chrID, int unitID, int level, int skillLevel, int maxHp,
                  int abilityLevel);

    // The unit's ID, level, skill level, maximum HP and ability level.
    void setUnitStatus(unsigned user, const DataBase::UnitInfo& unit);
    // The marker that ends the room's status list: user 0, unit 0, levels 1, HP 0.
    static CmdUnitStatus endOfUnitStatus();
    bool isEndOfUnitStatus() const;

    int getUnitID() const { return id; }
    int getLevel() const { return lv; }
    int getSkillLevel() const { return sklLv; }
    int getMaxHp() const { return maxHp; }
    int getAbilityLevel() const { return abilityLevel; }

    std::vector<uint8_t> recordBytes() const;
    static CmdUnitStatus* recvJson(const Json::Value& json);
    static CmdUnitStatus* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitStatus)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdUnitStatus> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdUnitEquipment : t_CmdBase {
    t_CmdUnitEquipment() { size = 32; }
    int32_t unitId = 0;
    uint32_t count = 0;
};

// "unitEquip": a unit's equipment IDs ("userID" the owner).
class CmdUnitEquipment : public CmdBase, public t_CmdUnitEquipment {
public:
    static constexpr int kCmdIdx = 10140;
    static constexpr const char* kCmdName = "unitEquip";
    static constexpr uint32_t kRecordSize = 32;

    CmdUnitEquipment() = default;
    CmdUnitEquipment(unsigned user, int unitID, const std::vector<int32_t>& ids) {
        userID = user;
        unitId = unitID;
        setEquips(ids);
    }

    // The unit's ID and the ID of every item it wears.
    void setUnitEquipment(unsigned user, const DataBase::UnitInfo& unit);
    void setEquips(const std::vector<int32_t>& ids);
    void appendEquip(int32_t id);
    const std::vector<int32_t>& getEquips() const { return equips; }
    int getUnitID() const { return unitId; }
    int getCount() const { return static_cast<int>(count); }

    std::vector<uint8_t> recordBytes() const;
    std::vector<uint8_t> equipBytes() const;
    // "equips" is written only when the list is not empty.
    static CmdUnitEquipment* recvJson(const Json::Value& json);
    static CmdUnitEquipment* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitEquipment)
    // Two chunks: the record, then count x 4 bytes of equipment IDs.
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdUnitEquipment> parse(const std::vector<uint8_t>& bytes);

private:
    std::vector<int32_t> equips;
};

struct t_CmdFieldBasicInfo : t_CmdBase {
    t_CmdFieldBasicInfo() { size = 192; }
    Battle::FieldInfo fi;
    int32_t tPtScl = 0;
    uint32_t reservedField = 0;
};

// "fldBscInfo": the field's geometry and pictures, and the score display's scale.
class CmdFieldBasicInfo : public CmdBase, public t_CmdFieldBasicInfo {
public:
    static constexpr int kCmdIdx = 10150;
    static constexpr const char* kCmdName = "fldBscInfo";
    static constexpr uint32_t kRecordSize = 192;

    CmdFieldBasicInfo() = default;

    void setFieldBasicInfo(const BattleData& data, int pointScale);
    void setFieldInfo(const Battle::FieldInfo& field) { fi = field; }
    const Battle::FieldInfo& getFieldInfo() const { return fi; }
    int getPointScale() const { return tPtScl; }
    void setPointScale(int scale) { tPtScl = scale; }

    std::vector<uint8_t> recordBytes() const;
    static CmdFieldBasicInfo* recvJson(const Json::Value& json);
    static CmdFieldBasicInfo* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdFieldBasicInfo)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdFieldBasicInfo> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdKeenCalcFactor : t_CmdBase {
    t_CmdKeenCalcFactor() { size = 48; }
    Battle::KeenCalcFactor kcf;
    uint32_t reservedFactor = 0;
};

// "kcf": the factors of the keen calculation.
class CmdKeenCalcFactor : public CmdBase, public t_CmdKeenCalcFactor {
public:
    static constexpr int kCmdIdx = 10160;
    static constexpr const char* kCmdName = "kcf";
    static constexpr uint32_t kRecordSize = 48;

    CmdKeenCalcFactor() = default;
    explicit CmdKeenCalcFactor(const Battle::KeenCalcFactor& factor) { kcf = factor; }

    void setKeenCalcFactor(const BattleData& data);
    const Battle::KeenCalcFactor& getKeenCalcFactor() const { return kcf; }

    std::vector<uint8_t> recordBytes() const;
    static CmdKeenCalcFactor* recvJson(const Json::Value& json);
    static CmdKeenCalcFactor* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdKeenCalcFactor)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdKeenCalcFactor> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdTournamentTable : t_CmdBase {
    t_CmdTournamentTable() { size = 40; }
    int32_t maxEntry = 0;
    int32_t strmIdx = 0;
    int32_t curEntry = 0;
    uint32_t reservedTable = 0;
};

// "tmtTbl": the tournament bracket is complete in a stream. No chunk form.
class CmdTournamentTable : public CmdBase, public t_CmdTournamentTable {
public:
    static constexpr int kCmdIdx = 10400;
    static constexpr const char* kCmdName = "tmtTbl";
    // The stream the room puts the bracket JSON in.
    static constexpr int kBracketStream = 4;

    CmdTournamentTable() = default;
    CmdTournamentTable(int places, int streamIndex, int entrants) {
        maxEntry = places;
        strmIdx = streamIndex;
        curEntry = entrants;
    }

    int getMaxEntry() const { return maxEntry; }
    int getStreamIndex() const { return strmIdx; }
    int getCurEntry() const { return curEntry; }

    static CmdTournamentTable* recvJson(const Json::Value& json);
    static CmdTournamentTable* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdTournamentTable)
};

struct t_CmdTournamentNotice : t_CmdBase {
    t_CmdTournamentNotice() { size = 40; }
    uint32_t ev = 0;
    int32_t p0 = 0;
    int32_t p1 = 0;
    int32_t p2 = 0;
};

// "tmtNtc": an event of the group-chat tournament (user 0). No chunk form.
class CmdTournamentNotice : public CmdBase, public t_CmdTournamentNotice {
public:
    static constexpr int kCmdIdx = 10410;
    static constexpr const char* kCmdName = "tmtNtc";

    enum Event : uint32_t {
        WaitCountDown = 1,
        CloseEntryButtons = 2,
        NextMatch = 3,
        NextMatchPosIdx = 4,
        ClearUserInfo = 5,
        ResultMatch = 6,
        EvenLv = 7,
        DispCeremony = 8,
    };
    // The stream holding the ceremony data.
    static constexpr int kCeremonyStream = 1;

    CmdTournamentNotice() = default;
    CmdTournamentNotice(uint32_t event, int param0 = 0, int param1 = 0, int param2 = 0) {
        ev = event;
        p0 = param0;
        p1 = param1;
        p2 = param2;
    }

    // The round and the match within it that the next-match notice shows for
    // match `match` of a bracket of `places` (4 or 8); (1, 1) otherwise.
    static void getRoundOfMatch(int places, int match, int& round, int& matchInRound);

    uint32_t getEvent() const { return ev; }
    int getParam0() const { return p0; }
    int getParam1() const { return p1; }
    int getParam2() const { return p2; }

    static CmdTournamentNotice* recvJson(const Json::Value& json);
    static CmdTournamentNotice* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdTournamentNotice)
};

}  // namespace BattleServerCmd
