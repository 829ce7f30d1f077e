#pragma once
// A crack that runs forward cell by cell from its maker and hurts each
// object it passes once; it ends when its distance is run or at the far edge.

#include <vector>

#include "Battle/Simulation/DamageFloorParam.h"

namespace BtlServer {

class DamageFloorParamCrack : public DamageFloorParam {
public:
    virtual const DamageFloorParamCrack* castDamageFloorCrack() const { return this; }
    virtual DamageFloorParamCrack* castDamageFloorCrack() { return this; }

    void setSize(int back, int front, int up, int down);
    void setFrameMoveMst(int frames) { frameMoveMst = frames; }
    int getFrameMoveMst() const { return frameMoveMst; }
    void setDistance(int cells) { distance = cells; }
    int getDistance() const { return distance; }
    void setSkillAtkScale(int percent) { skillAtkScale = percent; }
    int getSkillAtkScale() const { return skillAtkScale; }
    void setDamageFloorChrID(unsigned id) { damageFloorChrID = id; }
    unsigned getDamageFloorChrID() const { return damageFloorChrID; }
    void setWaitFrameAfterFirstAtk(int frames) { waitFrameAfterFirstAtk = frames; }
    int getWaitFrameAfterFirstAtk() const { return waitFrameAfterFirstAtk; }

    void crackMove() {}
    void crackDamageToObject();
    void update() override;

    std::vector<unsigned> hitList;
    int32_t frameMoveMst = 0;
    int32_t moveCountdown = 0;
    int32_t distance = 0;
    int32_t skillAtkScale = 0;
    unsigned damageFloorChrID = 0;
    int32_t waitFrameAfterFirstAtk = 0;
    bool isStarted = false;
};

}  // namespace BtlServer
