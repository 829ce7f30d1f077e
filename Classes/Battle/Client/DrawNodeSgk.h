#pragma once
// The grapple unit (kind 85): it shoots a hook on a chain of links at an
// enemy, pulls itself through the air towards the hook in several pulls,
// strikes and jumps back to a landing cell. The simulation sends the pulls,
// the hit and the landing; the node moves smoothly between them and is drawn
// with a screen offset towards the hook while it hangs on the wire.

#include <cstdint>
#include <vector>

#include "Battle/Client/DrawNodeChr.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}

namespace BtlClient {

class DrawNodeSgk;

// The chain: the hook and its links, laid from the unit's shooting point to
// the hook point on the victim, in the unit node's coordinates.
class SgkWire : public engine::Node {
public:
    static constexpr int kHookTag = 9999;
    static constexpr float kDefaultLinkSize = 0.75f;

    // Null for fewer than one link or without the unit's models.
    static SgkWire* createSgkWire(const DrawNodeSgk* owner, int count);
    bool initSgkWire(const DrawNodeSgk* owner, int count);
    static float getRotateDegree(float dx, float dy, int dir);
    // Lays the chain out; true on the update whose hook reaches the victim.
    bool updateWire(int step, int remaining, const engine::Point& ownPos, const engine::Point& shotPoint,
                    const engine::Point& victimPos, const engine::Point& hookPoint);

    int getTotalLinks() const { return totalLinks; }
    int getLinksLeft() const { return linksLeft; }
    float getLinkSize() const { return linkSize; }
    const engine::Point& getFirstLinkOffset() const { return firstLinkOffset; }
    AEAnm::AnmNode* getHook() const { return hook; }
    AEAnm::AnmNode* getLink(int index) const { return links[static_cast<size_t>(index)]; }

private:
    int totalLinks = 0;
    int linksLeft = 0;
    float linkSize = kDefaultLinkSize;
    engine::Point firstLinkOffset;
    AEAnm::AnmNode* hook = nullptr;
    std::vector<AEAnm::AnmNode*> links;
};

class DrawNodeSgk : public DrawNodeChr {
public:
    static constexpr int kWireZOrder = 13;
    static constexpr int kStrikeFrames = 25;
    static constexpr int kStrikeSoundFrame = 20;
    static constexpr int kJumpBackFrames = 9;
    static constexpr int kDeadLowerFrames = 20;

    DrawNodeSgk(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void update(float dt) override;
    void setBattleFieldPos(const FXYH& pos) override;
    void setBattleFieldPos(const FXYH& pos, const engine::Point& offset) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_DEAD() override;
    void eventAddParentCHIMERA() override { setShadowPosOffset(); }
    void setupNeoSkillDelaySE(int unused, int voiceGroup) override;
    void setPetrificationModel(bool on) override;
    void setShadowPosOffset() override;
    bool requestAnm_NormalSpecial() override;

    void setStep(int next);
    void requestMove(int frames, const FXYH& target);
    void requestOffset(int frames, float factor);
    void deleteWire();

    int getStep() const { return step; }
    int getWaitCounter() const { return waitCounter; }
    unsigned getVictimID() const { return victimID; }
    int getRemainingPulls() const { return remainingPulls; }
    int getTotalPulls() const { return totalPulls; }
    int getHookOffset1() const { return hookOffset1; }
    int getHookOffset2() const { return hookOffset2; }
    float getOffsetTarget() const { return offsetTarget; }
    const engine::Point& getCurrentOffset() const { return currentOffset; }
    const FXYH& getHookPos() const { return hookPos; }
    const FXYH& getLandingPos() const { return landingPos; }
    int getMoveFrames() const { return moveFrames; }
    SgkWire* getWire() const;

private:
    void pull(int stepNo, int frames, int left);
    void endSkill(int frames, bool atOnce);
    FXYH groundPos() const;

    int step = 0;
    int waitCounter = 0;
    unsigned victimID = 0;
    int remainingPulls = 0;
    int totalPulls = 0;
    int hookOffset1 = 0;
    int hookOffset2 = 0;
    FXYH hookPos;
    int moveFrames = 0;
    FXYH moveStep;
    int offsetFrames = 0;
    float offsetTarget = 0.f;
    float offsetStart = 0.f;
    engine::Point currentOffset;
    engine::Point hookPoint;
    FXYH landingPos;
};

}  // namespace BtlClient
