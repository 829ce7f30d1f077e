#pragma once
// Kind 63: a plant that lives in the ground. It arrives hidden, surfaces when
// it attacks or advances, and on the cell it was placed at digs itself in;
// when an enemy is in reach after its time underground it pops up and
// screams over an ellipse ahead of it, then survives or withers by chance.

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamMandragora : public ChrParam {
public:
    static constexpr int kKind = 63;
    // Move steps.
    static constexpr int kHidden = 0;
    static constexpr int kSurfaced = 1;
    static constexpr int kPausing = 2;
    static constexpr int kDigging = 3;
    static constexpr int kUnderground = 4;
    // Scream steps.
    static constexpr int kNoScream = 6;
    static constexpr int kScreamPending = 7;
    static constexpr int kWitherPending = 8;
    // Notices (the event rides in the second value).
    static constexpr int kSurfacedQuietly = 1;
    static constexpr int kPauses = 2;
    static constexpr int kDigsIn = 3;
    static constexpr int kGoesUnder = 4;
    static constexpr int kTimeUnderOver = 5;
    static constexpr int kScreamStarts = 7;
    static constexpr int kScreamDone = 8;
    static constexpr int kWithers = 9;
    static constexpr int kAdvances = 10;
    static constexpr int kWalks = 11;
    // Frames.
    static constexpr int kDigInvincible = 35;
    static constexpr int kDigWait = 34;
    static constexpr int kChunkSpread = 20;
    static constexpr int kChunkBase = 20;
    static constexpr int kSurfaceWait = 35;
    static constexpr int kScreamDelay = 41;
    static constexpr int kScreamHold = 300;
    static constexpr int kWitherDelay = 38;
    static constexpr int kSurviveWait = 11;
    static constexpr int kAlwaysSurvives = 100;
    static constexpr float kRadiusTrim = 0.25f;

    bool isUsefulSkillAtAttack(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo*, const std::vector<unsigned>&) override {
        return false;
    }
    bool isInvincible(Battle::DmgType type) const override;
    bool isTargetOfAttack(int attackerChrID) const override;
    void writeCollision() override;
    bool isEnableWriteCollition() const override { return !isHiddenStep() && ChrParam::isEnableWriteCollition(); }
    void noticeBadgeEffect_in_SummonUnit() override {}
    bool think_First(const DataBase::UnitInfo* info) override;
    bool think_Attack(const DataBase::UnitInfo* info) override;
    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;

    void setMoveStep(int step);
    void startMandragoraSkill(const DataBase::UnitInfo* info);
    void ScreamAtDamageToEnemy(const DataBase::UnitInfo* info);

    int32_t moveStep = kHidden;
    int32_t screamStep = kNoScream;
    int32_t undergroundFrames = 0;
    int32_t screamRadiusA = 0;
    int32_t screamRadiusB = 0;
    int32_t screamOffsetX = 0;
    bool screamHitsFlying = false;
    bool acted = false;

private:
    bool isHiddenStep() const { return moveStep == kHidden || moveStep == kDigging || moveStep == kUnderground; }
    void notice(int event, int value = 0);
    // One chunk underground: 20 to 39 frames; true when the time is over.
    bool stayUnderground();
};

}  // namespace BtlServer
