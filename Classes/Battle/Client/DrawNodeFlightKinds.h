#pragma once
// Kinds that fly across the field on their own: the bat (kind 68) flies onto
// an enemy, clings to it and flies down to a landing cell; the korpokkur
// (kind 89) is shot out of a cannon on a high arc and sails down under its
// parasol. The simulation decides every step; these nodes only move the
// pictures between the positions they are given.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace AEAnm {
class AnmNode;
}

namespace BtlClient {

class DrawNodeBat : public DrawNodeChr {
public:
    static constexpr float kReaimSec = 0.1f;
    static constexpr int kReaimCount = 5;
    static constexpr float kApproachSec = 0.5f;
    static constexpr float kReturnSec = 0.5f;
    static constexpr float kFallSec = 0.5f;
    static constexpr int kEffectDepthOverVictim = 10;
    // Tags of the bat's own moves, so that a re-aim or a new step stops them.
    static constexpr int kMoveTag = 1351;
    static constexpr int kReaimTag = 1352;
    static constexpr int kEndTag = 1353;

    DrawNodeBat(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    ~DrawNodeBat() override;

    // "S" for size class 1 and anything but 2 and 3, "M" for 2, "L" for 3.
    static const char* getSizeLetter(int sizeClass);

    void update(float dt) override;
    int calcZOrder() const override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_DEAD() override;
    void runAction_Recover(int dmgType, int amount, int hp, int maxHp, int teamIndex, bool tint) override;
    bool requestAnm_NormalSpecial() override;
    void requestAnm_Hold() override;

    int getStep() const { return step; }
    unsigned getVictimID() const { return victimID; }
    int getVictimSize() const { return victimSize; }
    int getEffectZOrder() const { return effectZOrder; }
    float getApproachTime() const { return approachTime; }
    bool isDead() const { return dead; }
    const engine::Point& getTargetPoint() const { return targetPoint; }
    const engine::Point& getClingPoint() const { return clingPoint; }
    const FXYH& getVictimStartPos() const { return victimStartPos; }
    const FXYH& getLandingPos() const { return landingPos; }
    AEAnm::AnmNode* getAttackEffect() const { return attackEffect; }
    AEAnm::AnmNode* getClingEffect() const { return clingEffect; }
    AEAnm::AnmNode* getEndEffect() const { return endEffect; }

private:
    AEAnm::AnmNode* createEffect(const char* anm, const engine::Point& at, bool loop);
    void removeEffects();
    void reaim();
    DrawNodeChr* victim() const;

    AEAnm::AnmNode* attackEffect = nullptr;
    AEAnm::AnmNode* clingEffect = nullptr;
    AEAnm::AnmNode* endEffect = nullptr;
    int step = 0;
    unsigned victimID = 0;
    int victimSize = 1;
    int effectZOrder = 0;
    float approachTime = 0.f;
    bool dead = false;
    engine::Point targetPoint;
    engine::Point clingPoint;
    FXYH victimStartPos;
    FXYH landingPos;
};

class DrawNodeKorpokkur : public DrawNodeChr {
public:
    static constexpr int kParasolFrames = 71;  // BattleChr::KOR_PARASOL_ANM_FRAME
    static constexpr float kArcHeight = 6.f;
    static constexpr float kSmokeDelaySec = 0.1f;
    static constexpr float kSmokeFadeSec = 2.f;
    static constexpr int kSmokeZOrder = 8;

    // The flight out of the cannon: a parabola in field positions that
    // advances with the replay's move time scale.
    class FlyEvent {
    public:
        void start(const FXYH& target, float seconds);
        void update(float dt, DrawNodeKorpokkur* node, Facilitator* facilitator);
        bool isFlying() const { return duration != 0.f; }
        const FXYH& getStart() const { return startPos; }
        const FXYH& getTarget() const { return targetPos; }
        float getDuration() const { return duration; }
        float getElapsed() const { return elapsed; }

    private:
        FXYH startPos;
        FXYH targetPos;
        float duration = 0.f;
        float elapsed = 0.f;
        float invDuration = 0.f;
        float arcHeight = 0.f;
    };

    DrawNodeKorpokkur(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void update(float dt) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnCreateAndAppear(const AEAnm::CreateInfo& createInfo, const FXYH& pos, float scale) override;
    void setShadowPosOffset() override;
    bool requestAnm_NormalSpecial() override;

    void toLand(const FXYH& target);
    void createKorCannonSmoke();
    void deleteKorCannonSmoke();
    const FlyEvent& getFlyEvent() const { return flyEvent; }

private:
    FlyEvent flyEvent;
};

}  // namespace BtlClient
