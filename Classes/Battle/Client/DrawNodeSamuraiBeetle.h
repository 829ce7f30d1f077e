#pragma once
// The samurai beetle (kind 79) pulls one enemy into a duel: both are led to
// a meeting point, jump to stand face to face, and fight under a "VS"
// display with both units' HP until one falls or time runs out; then the
// result shows and the units go back. The duel gauge grows by 5e-6 of scale
// per HP point.

#include <cstdint>
#include <functional>
#include <string>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChr.h"

namespace AEAnm {
class AnmNode;
}

namespace BtlClient {

class DuelHpGauge : public BattleFieldPosNode {
public:
    static constexpr float kScalePerHp = 0.000005f;
    static constexpr float kHeightScale = 0.5f;
    static constexpr int kIconTag = 1005;

    static DuelHpGauge* create();
    bool init() override;

    void setFirstPosition(const engine::Point& point);
    void setHpGaugeOpacity();
    void setHpGaugeFirst(int hp, int maxHp, int colourType, int unitID);
    void setDuelHp(int hp, int maxHp);
    void FadeOut();

    // The bar's target length in scale: min(hp + 1, maxHp) points from 1 HP, else none.
    static float getBarScale(int hp, int maxHp);
    AEAnm::AnmNode* getBar() const { return bar; }
    AEAnm::AnmNode* getFrame() const { return frame; }

private:
    DuelHpGauge() = default;
    void scaleBar(int hp, int maxHp);

    AEAnm::AnmNode* bar = nullptr;
    AEAnm::AnmNode* frame = nullptr;
};

class DrawNodeSamuraiBeetle : public DrawNodeChr {
public:
    static constexpr int kDisplayTag = 1372;
    static constexpr int kIconTag = 1001;
    static constexpr int kOwnGaugeTag = 1003;
    static constexpr int kEnemyGaugeTag = 1004;
    static constexpr int kOwnFieldEffectTag = 1370;
    static constexpr int kEnemyFieldEffectTag = 1371;
    static constexpr int kDuelMoveTag = 5000;
    static constexpr int kMinMeetingColumn = 6;

    DrawNodeSamuraiBeetle(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnNeoSkillEffect(int step, int a, int b, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_SKILL(int) override {}
    void OnEraseChrFunc() override { prevPosMove(); }
    const char* convertAnmName(const char* name, std::string& buffer) const override;
    int getVoiceMode(const DataBase::UnitInfo*) const override { return inDuel ? 1 : 0; }
    void setDuelHpGauge(int hp, int maxHp) override;
    bool requestAnm_NormalSpecial() override;
    void setSlowModel(bool on, int percent) override;
    // From the duel enemy's node when its HP changes.
    void setDuelEnemyHpGauge(int hp, int maxHp);

    // The meeting column kept inside the field, at least 6 from either end.
    static float clampMeetingColumn(float column, int fieldColumns);

    int getDuelStep() const { return duelStep; }
    unsigned getDuelEnemy() const { return duelEnemy; }
    bool isInDuel() const { return inDuel; }
    int getDuelEnemyHp() const { return enemyHp; }
    int getDuelEnemyMaxHp() const { return enemyMaxHp; }
    const FXYH& getMeetingPoint() const { return meetingPoint; }
    const FXYH& getOwnReturnCell() const { return ownReturn; }
    const FXYH& getEnemyReturnCell() const { return enemyReturn; }
    const FXYH& getOwnStandPoint() const { return ownStand; }
    const FXYH& getEnemyStandPoint() const { return enemyStand; }

private:
    bool isOwn() const;
    DrawNodeChr* getEnemy() const;
    FXYH returnCell(int a, int b) const;
    void duelInit();
    void setHidden();
    void centreMove();
    void duelMove();
    void drawVS();
    void drawField();
    void endDuel();
    void prevPosMove();
    DuelHpGauge* gauge(int tag) const;
    // The duel's field effect on the beetle and on the enemy (null where missing).
    void forEachFieldEffect(const std::function<void(DrawNodeChr*, int, AEAnm::AnmNode*)>& visit);

    int duelStep = 0;
    unsigned duelEnemy = 0;
    int ownHp = 0;
    int ownMaxHp = 0;
    int enemyHp = 0;
    int enemyMaxHp = 0;
    FXYH meetingPoint;
    FXYH ownReturn;
    FXYH enemyReturn;
    FXYH ownStand;
    FXYH enemyStand;
    bool inDuel = false;
};

}  // namespace BtlClient
