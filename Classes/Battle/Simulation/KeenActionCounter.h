#pragma once
// What one team did in a battle that earns keen (the game's money) or that
// the results report: damage to the enemy wall and bases, the cost of the
// enemy units defeated, large and boss units defeated, defeated units by
// kind, and steals and heals by skill level; with the money factors that
// turn it into keen.

#include <json/json.h>

#include <cstdint>
#include <map>

namespace DataBase {
class MasterData;
}

namespace Battle {

// The keen formula's factors, sent to the clients in the keen-factor command.
struct KeenCalcFactor {
    KeenCalcFactor() { clear(); }

    // Both castle HP values = hp x 1000.
    void set(int down, int castle, int fort, int hp);
    void clear() { set(0, 0, 0, 1000); }
    // "cslHpA"/"cslHpB" in whole hit points; a record without "cslHpA" gives
    // both teams "castleHP".
    void setByJson(const Json::Value& in);
    void getToJsonValue(Json::Value& out) const;
    // From a multi-quest's money value n: n/100, 3n/100 and 31n/100, each at least 1.
    void setKeenCalcFactorForMultiQuest(int n);

    // Keen per point of defeated enemy cost.
    int32_t downCoefficient = 0;
    // Keen for wall damage as large as the castle's hit points.
    int32_t castleDownMoney = 0;
    // Keen per 100 hit points of base damage.
    int32_t fortDownMoney = 0;
    // Castle hit points x 1000.
    int32_t cslHpA = 0;
    int32_t cslHpB = 0;
};

class KeenActionCounter {
public:
    // Counts per skill level, at most 10 levels, in the order they came.
    struct BoxSkillLvCount {
        static constexpr int kMaxEntries = 10;
        struct Entry {
            int16_t skillLv = 0;
            int16_t count = 0;
        };

        void clear();
        const Entry* findSLC(int lv) const;
        int getCount(int lv) const;
        // False, changing nothing, when 10 levels are in use.
        bool appendSLC(int lv, int n);
        bool setCount(int lv, int n);
        bool increaseCount(int lv);
        // {"unitID", "info": [{"skillLv", "count"} ...]} appended when not empty.
        void appendSkillLvCountToJsonValue(Json::Value& array, int unitID) const;

        Entry entries[kMaxEntries];
        int32_t size = 0;
    };

    // The castle cannon, left out of the defeated units.
    static constexpr int kCannonUnitID = 50000;

    KeenActionCounter() { clear(); }

    // Everything 0 and a new randomJudgment drawn from the random source.
    void clear();

    void appendDefeatUnit(int unitID, int n);
    // Defeated units without the cannon.
    int getDefeatUnitCount() const;

    int getKeenToHitWall(const KeenCalcFactor& factor) const;
    int getKeenToHitBase(const KeenCalcFactor& factor) const;
    int getKeenToDefeatEnemy(const KeenCalcFactor& factor) const;
    // Sum over the levels of the skill's "nskillKeenEffect" (when positive) x count.
    static int getBoxKeen(const BoxSkillLvCount& box, int action, const DataBase::MasterData* master);
    int getKeenToStealOfGoblin(const KeenCalcFactor& factor, const DataBase::MasterData* master) const;
    int getKeenToHealOfAngel(const KeenCalcFactor& factor, const DataBase::MasterData* master) const;

    // The steal box under unit 10100 and the heal box under 25000, into an array.
    void getSkillLvCountForActCmdResult(Json::Value& array) const;

    // Writes its keys into `out` beside those already there; randomJudgment
    // is not part of this form.
    void getToJsonValue(Json::Value& out) const;
    void setByJson(const Json::Value& in);

    BoxSkillLvCount arSteel;
    BoxSkillLvCount arHeal;
    // Thousandths of hit points.
    int32_t dmgWall = 0;
    int32_t dmgBase = 0;
    int32_t costUnit = 0;
    int32_t defeatLSize = 0;
    int32_t defeatBossC = 0;
    std::map<int, int> defeatUnitList;
    // 0 to 9999; breaks ties in the results.
    int32_t randomJudgment = 0;
};

}  // namespace Battle
