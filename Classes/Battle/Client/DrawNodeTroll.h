#pragma once
// The troll (kind 62): it jumps high, lets out a cloud at the top and lands;
// from its landing cell a ring of smoke puffs spreads to the ellipse the
// simulation damages. The jump's height is read from a per-frame table of
// its jump animation, not simulated.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

class DrawNodeTroll : public DrawNodeChr {
public:
    static constexpr int kJumpTableSize = 69;
    static constexpr int kSmokeWaitFrames = 10;      // BattleChr::TROLL_SMOKE_WAIT_FRAME
    static constexpr int kSmokeFramesPerCell = 4;    // BattleChr::TROLL_SMOKE_FRAME_OF_MOVE_PER_ONE_CELL
    static constexpr int kJumpEffectFrames = 49;
    static constexpr int kLandingSoundFrames = 50;
    static constexpr uint8_t kPuffOpacity = 172;

    DrawNodeTroll(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    // Cells above the ground at a frame of "sk01"; 0 past the table.
    static float getJumpHeight(int frame);

    void setBattleFieldPos(const FXYH& pos) override;
    void setBattleFieldPos(const FXYH& pos, const engine::Point& offset) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_DEAD2() override;
    void runAction_SpecialAnmWalk(FXYH& to, int frames, int walkType) override;
    bool requestAnm_NormalSpecial() override { return jumping; }
    void requestAnm_Normal() override { DrawNodeChr::requestAnm_Normal(); }

    // The puffs of one ring variant: start and end offsets in cells.
    struct PuffPath {
        float startX, startY, endX, endY;
    };
    static int getSmokePuffs(int variant, float w, float h, PuffPath* out, int capacity);
    void startSmokeRing();

    bool isJumping() const { return jumping; }
    int getSmokeW() const { return smokeW; }
    int getSmokeH() const { return smokeH; }
    int getRingVariant() const { return ringVariant; }
    const FXYH& getSmokeStart() const { return smokeStart; }

private:
    FXYH jumpPlacement(const FXYH& pos) const;
    void startJump();
    void stopCloud();

    int smokeW = 0;
    int smokeH = 0;
    int ringVariant = 0;
    FXYH smokeStart;
    bool jumping = false;
};

}  // namespace BtlClient
