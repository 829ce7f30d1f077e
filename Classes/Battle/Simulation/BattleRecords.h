#pragma once
// The small records the simulation shares with the battle host, the client
// executor and the battle scenes: team info, the pause state, the resume
// snapshot's unit and bullet entries, model equipment, object-event sets and
// lift slots. The JSON forms use short keys; a missing key reads as 0, false
// or empty text, and booleans travel as the integers 0 and 1.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleCost.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Battle/Simulation/TeamParamOfBattleData.h"

namespace DataBase {
struct ModelEquipInfo;
}

namespace Battle {

// One side's state as the team-info server command carries it.
struct TeamInfo {
    int32_t milliScore = 0;
    int32_t keen = 0;
    int32_t castleCurHp = 1000;
    int32_t castleMaxHp = 1000;
    t_Range summonRange;
    t_Range cannonRange;
    int32_t castleLv = 1;
    int32_t centerWallLv = 1;
    int32_t sideWallLv = 1;

    // "mscr", "keen", "cstCurHp", "cstMaxHp", "smnMin", "smnMax", "canMin",
    // "canMax", "cLv", "cwLv", "swLv", all integers.
    void getToJsonValue(Json::Value& out) const;
    // All eleven keys; missing ones become 0.
    void setByJson(const Json::Value& in);
};

// The battle's frame counters.
struct FrameParam {
    int32_t tmS = 0;  // start frame
    int32_t tmF = 0;  // the frame at which the time limit runs out
    int32_t tmC = 0;  // current frame

    void getToJsonValue(Json::Value& out) const;
    void setByJson(const Json::Value& in);
};

// The state of a paused battle that belongs to no object.
struct PauseParams {
    struct ClientParam {
        float fScrX = 0.f;
        float fScrY = 0.f;
        float fScl = 0.f;
    };
    struct ServerParam {
        KeenCalcFactor keenCalcFactor;
    };
    struct UserParam {
        uint32_t sID = 0;
        BattleCost cost;
        // Unit ID -> summons so far.
        std::map<int32_t, int32_t> summonCounts;
    };

    FrameParam frame;
    ClientParam client;
    ServerParam server;
    TeamParamOfBattleData teamParamA;
    TeamParamOfBattleData teamParamB;
    std::vector<UserParam> users;

    // The frame keys at the top level, then "cltParam", "srvParam" {"kcf"},
    // "teamParamA", "teamParamB" and "userParam" [{"sID", "bc", "msc"}], the
    // counts as [{"k1": unit ID, "k2": count}] in ascending unit ID.
    void getToJsonValue(Json::Value& out) const;
    // The nested objects are read only when present; the user list is
    // rebuilt from "userParam" (a repeated unit ID keeps its last count).
    void setByJson(const Json::Value& in);
};

// One unit, castle wall or base of the resume snapshot.
struct UnitLocationInfo {
    static constexpr int32_t kCastleWallID = 9999;
    static constexpr int32_t kBaseID = 9998;

    uint32_t objNum = 0;
    uint32_t sID = 0;
    uint32_t team = 0;
    int32_t nID = 0;
    IXYH pos;
    int32_t hp = 0;
    bool fly = false;
    bool boss = false;
    bool sws = false;
    bool perSws = false;
    int32_t tfrm = 0;
    int32_t afrm = 0;
    int32_t sfrm = 0;
    int32_t plsMaxHp = 0;
    int32_t plsAtk = 0;
    int32_t plsDef = 0;
    int32_t plsFrmMvN = 0;
    int32_t plsFrmMvA = 0;
    int32_t invFrm = 0;
    int32_t sklCnt = 0;
    int32_t sklAct = 0;
    int32_t sklFrm = 0;
    bool sklCnc = false;
    bool sklReq = false;
    bool sklAtk = false;
    bool sklDead = false;
    bool sklDmg = false;
    int32_t sklBCell = 0;
    IXYH sklBl;
    bool bTSp = false;
    int32_t TSpWFrm = 0;
    int32_t TSpDmg = 0;
    int32_t TSpDType = 0;
    int32_t FoxFrm = 0;
    int32_t FoxMHp = 0;
    int32_t FoxOHp = 0;
    int32_t MkUnitID = 0;
    int32_t MkChrID = 0;
    int32_t ocA = 0;  // a base's two occupation values
    int32_t ocB = 0;
    // The parent's object number, then the children's.
    std::vector<uint32_t> pcObjNums;
    std::string cndStr;  // compact JSON of the unit's conditions
    std::string indStr;  // compact JSON of the unit kind's own state

    // A castle wall or base (nID 9999 or 9998): the common keys and "ocA",
    // "ocB" only. A unit: the flags and skill state always, the other
    // values only when not 0, "pcObjNums" only when not empty.
    void getToJsonValue(Json::Value& out) const;
    // A castle wall or base reads the common keys and "ocA", "ocB" and keeps
    // every unit field as it was.
    void setByJson(const Json::Value& in);

    bool isWallOrBase() const { return nID == kCastleWallID || nID == kBaseID; }
};

// One bullet of the resume snapshot.
struct BulletLocationInfo {
    uint32_t uRng = 0;
    int32_t team = 0;
    int32_t type = 0;
    int32_t flyFrm = 0;
    int32_t flyAll = 0;
    int32_t atkS = 0;
    int32_t atkC = 0;
    int32_t shtuID = 0;
    uint32_t trgObjNum = 0;
    IXYH target;
    bool bTrgFly = false;
    IXYH cur;

    // All sixteen keys: "uRng", "team", "type", "flyFrm", "flyAll", "atkS",
    // "atkC", "shtuID", "trgObjNum", "tx", "ty", "th", "bTrgFly", "cx",
    // "cy", "ch".
    void getToJsonValue(Json::Value& out) const;
    void setByJson(const Json::Value& in);
};

// One item of a unit object's model equipment.
struct _equipment {
    int32_t position = 0;  // the four-character position code as an integer
    int32_t index = 0;

    _equipment() = default;
    explicit _equipment(const DataBase::ModelEquipInfo& info);
};

}  // namespace Battle

namespace BattleChr {

// The object-event IDs an object subscribes to, each at most once.
class ObjectEvent {
public:
    bool isEnableEventID(int id) const;
    // Appends the ID when it is not there yet.
    bool addEventID(int id);
    // Removes it; false when it was not there.
    bool removeEventID(int id);

    const std::vector<int32_t>& getEventIDs() const { return mEventIDs; }

private:
    std::vector<int32_t> mEventIDs;
};

// The three lift slots of the lifting damage floor and of its draw node.
struct KngLiftInfo {
    static constexpr int kSlotCount = 3;

    uint32_t chrIDs[kSlotCount] = {0, 0, 0};
    int32_t liftCount = 0;
    int32_t maxLift = kSlotCount;

    KngLiftInfo() { Init(kSlotCount); }

    // Slots and count back to 0; maxLift = n clamped to 1..3.
    void Init(int n);
    int getLiftCount() const { return liftCount; }
    bool isFull() const { return liftCount >= kSlotCount || liftCount >= maxLift; }
    bool isEmpty() const { return liftCount == 0; }
    // Slot i, or 0 for i outside 0..2.
    uint32_t getChrID(int i) const;
    // Empties slot i; the count stays (the slot's holder has left, not the lift).
    void clearChrID(int i);
    // Fills the next slot with a non-zero id while fewer than three are
    // lifted; maxLift is the caller's test (isFull).
    void addChrID(unsigned id);
};

}  // namespace BattleChr
