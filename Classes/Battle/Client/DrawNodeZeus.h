#pragma once
// Zeus (kind 34): its attack lays five strikes at random points in front of
// it; its skill strikes an area ahead with a central strike, four to seven
// strikes spread over the area and a ground mark that grows with the level.
// Every strike stays inside the field's screen band.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

class DrawNodeZeus : public DrawNodeChr {
public:
    static constexpr int kAttackStrikes = 5;
    static constexpr int kMinSkillStrikes = 4;
    static constexpr int kMaxSkillStrikes = 7;

    DrawNodeZeus(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void requestAnm_ATK() override;
    using DrawNodeChr::requestAnm_ATK;

    // One attack strike, the central strike, one spread strike, the ground mark.
    void tryAnmEff01();
    void tryAnmEff02();
    void tryAnmEff03();
    void tryAnmEff04();

    static int getSkillStrikeCount(int level);

    float getBandTop() const { return bandTop; }
    float getBandBottom() const { return bandBottom; }
    int getSkillLevel() const { return skillLevel; }
    const engine::Point& getStrikeCentre() const { return strikeCentre; }
    float getSpreadX() const { return spreadX; }
    float getSpreadY() const { return spreadY; }

private:
    void takeFieldBand();
    // y relative to the unit, moved into the band.
    float clampIntoBand(float y) const;
    // A strike of the unit's model at `at`, one below the unit's depth order.
    void placeStrike(const char* anm, const engine::Point& at);

    float bandTop = 0.f;
    float bandBottom = 0.f;
    int skillLevel = 0;
    int areaRows = 0;
    int areaDistance = 0;
    engine::Point strikeCentre;
    float spreadX = 0.f;
    float spreadY = 0.f;
};

}  // namespace BtlClient
