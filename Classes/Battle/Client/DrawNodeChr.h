#pragma once
// The picture of one unit on the battle field: its animated model inside a
// field-placed draw node, with its HP gauge. The executor makes it through
// the factory (create, createAndAppear, createSpecial), which picks the kind's
// draw class, and finds it again in the registry by object ID. Between
// commands the node keeps its model in a fitting standing or walking
// animation and removes itself once its body is gone.
//
// Movement, damage, colours, dying, skills, voices and marks come as hooks
// that run in their order every frame; here they do nothing yet.

#include <cstdint>
#include <string>

#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class ChrNode;
}

namespace DataBase {
class UnitInfo;
}

namespace BattleServerCmd {
class CmdNeoSkillEffect;
}

namespace BtlClient {

class Facilitator;
class ObjectData;

class DrawNodeChr : public DrawNodeBase {
public:
    static constexpr int kModelZOrder = 10;
    static constexpr int kHpGaugeZOrder = 50;
    static constexpr int kCannonUnitID = 50000;
    static constexpr int kHydraNeckUnitID = 50050;
    static constexpr int kNeckCutEffectZOrder = 13;
    static constexpr int kZombieCatUnitID = 60303;
    // Tags of child effects that follow the model's node points.
    static constexpr int kSkillEffectTag1 = 1011;
    static constexpr int kSkillEffectTag2 = 1012;
    static constexpr int kRecoverEffectTag1 = 1013;
    static constexpr int kRecoverEffectTag2 = 1014;
    static constexpr int kConditionEffectTagFirst = 2001;
    static constexpr int kConditionEffectTagLast = 2017;
    static constexpr int kEquipIndexCount = 5;

    // --- factory
    // The draw class of the kind, initialised; null when the model cannot be made.
    static DrawNodeChr* create(Facilitator* facilitator, unsigned objectID, const AEAnm::CreateInfo& createInfo,
                               DataBase::NeoSkillAction kind, int unitID, int unitSize, unsigned creatorID);
    // A summoned unit: grows in with a white flash.
    static DrawNodeChr* createAndAppear(Facilitator* facilitator, unsigned objectID,
                                        const AEAnm::CreateInfo& createInfo, const FXYH& pos, float scale,
                                        const std::string& extendModelCode, DataBase::NeoSkillAction kind,
                                        unsigned userID, int unitID, int unitSize);
    // A unit made by another unit or by the field; its appearance follows the creation type.
    static DrawNodeChr* createSpecial(Facilitator* facilitator, unsigned objectID, const AEAnm::CreateInfo& createInfo,
                                      const FXYH& pos, DataBase::NeoSkillAction kind, unsigned userID, int unitID,
                                      int unitSize, unsigned creatorID, int createType, int p1, int p2, int p3,
                                      ObjectData* objectData);
    static void createAndAppearBalloonExtendModel(DrawNodeChr* node, const AEAnm::CreateInfo& createInfo, float scale,
                                                  const std::string& modelCode);
    // The draw class of a kind number made anew, not initialised.
    static DrawNodeChr* makeOfKind(Facilitator* facilitator, unsigned objectID, DataBase::NeoSkillAction kind);

    DrawNodeChr(Facilitator* facilitator, uint32_t objectID);
    ~DrawNodeChr() override;

    virtual bool init(const AEAnm::CreateInfo& createInfo, int unitID, int unitSize, DataBase::NeoSkillAction kind,
                      unsigned creatorID);

    // --- engine and base overrides
    void update(float dt) override;
    int calcZOrder() const override;
    bool setDrawNodeParent(unsigned parentID, int connectType) override;
    bool getBulletShotPos(FXYH& out) const override;
    bool getBulletShotPos(FXYH& out, const std::string& nodePointName) const override;
    bool getBulletHitOffset(FXYH& out, const FXYH& from) const override;
    bool isSwitchSide() const override { return switchSide; }
    int getMainEquipmentResourceIndex() const override { return mainEquipResIndex; }
    int getBulletMainEquipmentResourceIndex(int) const override { return mainEquipResIndex; }
    int getEquipIndex(int type) const override;
    // In a duel the duel gauge shows instead.
    void setHpGauge(int hp, int maxHp, int teamIndex) override;
    virtual void setDuelHpGauge(int, int) {}

    // --- hooks of the kind classes
    virtual void updateParentConnect(bool& iconsShown, bool& placed);
    virtual void updateNodeColor() {}
    virtual void OnCreateAndAppear(const AEAnm::CreateInfo& createInfo, const FXYH& pos, float scale);
    virtual void OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned userID);
    virtual void OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned userID,
                                 int createType, int p1, int p2, int p3, ObjectData* objectData);
    virtual void OnNeoSkillEffect(int step, int p2, int p3, const DataBase::UnitInfo* unit, ObjectData* record,
                                  const BattleServerCmd::CmdNeoSkillEffect* cmd);
    virtual void OnRequestAnm_SKILL(int) {}
    virtual void OnEraseChrFunc() {}
    virtual const char* convertAnmName(const char* name, std::string& buffer) const;
    virtual void initParamBasePoint();
    virtual void OnInit() {}
    virtual void OnRequestAnm_DEAD() {}
    virtual void OnRequestAnm_DEAD2() {}
    virtual void requestAnm_dead() { tryAnmSafe("dead"); }
    virtual bool getSgkAnchorPoint(engine::Point& out, int dx, int dy) const;
    virtual void addEquipItem_CreateInfo(AEAnm::CreateInfo& createInfo, const DataBase::UnitInfo* created);
    virtual void getOniBeansGrowOffset(engine::Point& out) { out = engine::Point(0.f, 0.f); }
    virtual bool isEnableDamageQuakeJump() const { return true; }
    virtual bool requestAnm_NormalSpecial();
    virtual void requestAnm_Normal();
    virtual void requestAnm_Hold();
    virtual void requestAnm_SHOT_SKILL(int) { requestAnm_SKILL(0); }
    virtual void requestAnm_ATK();
    virtual void requestAnm_ATK(int variant);
    virtual void requestAnm_Sleep() { tryAnmSafe("sleep"); }
    virtual void setShadowPosOffset() {}
    // The model's play step: 0 frozen, 1 forward, -1 backward.
    void seqFunc_Pause();
    void seqFunc_Start();

    // --- model operations, each through convertAnmName; nothing without a model
    bool setAnm(const char* name);
    bool tryAnm(const char* name);
    bool tryAnm2(const char* name, const char* next);
    bool tryAnm3(const char* name, const char* next, const char* afterNext);
    bool changeAnm(const char* name);
    bool changeAnm2(const char* name, const char* next);
    bool isCurrentAnm(const char* name) const;
    bool isExistAnm(const char* name) const;
    int getAnmFrameCount() const;
    int getAnmMaxFrame(const char* name) const;
    float getAnmMaxSec(const char* name) const;
    void setSpeedChangeAnm(const char* name, float factor);
    void clearSpeedChangeAnm(const char* name);

    // Null without a model or name, or while the model is frozen; tries the
    // animation prefix first.
    bool tryAnmSafe(const char* name, const char* next = nullptr);
    bool changeAnmSafe(const char* name, const char* next = nullptr);
    bool tryAnmSafeAtk(const char* name, const char* next);
    // Empty clears; otherwise taken only when the model has the animation.
    bool setOnlyThisTimeStdAnm(const std::string& name);
    bool setOnlyThisTimeWalkAnm(const std::string& name);
    void setAnmLoopEnabled(bool on);
    int getDir() const;

    void requestAnm_std() { tryAnmSafe("std"); }
    void requestAnm_sk01() { tryAnmSafe("sk01"); }
    void requestAnm_sk01_sk02() { tryAnmSafe("sk01", "sk02"); }
    void requestAnm_sk01_std() { tryAnmSafe("sk01", "std"); }
    void requestAnm_sk01_sleep() { tryAnmSafe("sk01", "sleep"); }
    void requestAnm_sk02_std() { tryAnmSafe("sk02", "std"); }
    void requestAnm_sk02_std(float delay);
    void requestAnm_sk03_std() { tryAnmSafe("sk03", "std"); }
    void requestAnm_Treant_BornChild() { tryAnmSafe("bon", "std"); }
    void requestAnm_SHOT(int aim);
    void requestAnm_SKILL(int arg);
    void requestAnm_Win(bool perfect);
    void requestAnm_Lose();
    void requestAnm_Draw();
    void reverseAnim_Attack();
    void reverseAnim_Shoot();

    bool getNodePoint(engine::Point& out, const std::string& name, bool nextFrame) const;
    // A node point as a field position: height = own height + point y / points per cell.
    bool getNodePos(const std::string& name, FXYH& out) const;
    void removeThisNode();
    void runAction_DisappearImmediately() { removeThisNode(); }

    // The hydra neck slides out of its body, from the left or the right neck point.
    void appearHydraChild(bool left);
    void appearHydraChildR() { appearHydraChild(false); }
    void appearHydraChildL() { appearHydraChild(true); }

    AEAnm::ChrNode* getChrNode() const { return chrNode; }
    AEAnm::ChrNode* getExtendModel() const { return extendModel; }
    const engine::Point& getParamBasePoint() const { return paramBasePoint; }
    const engine::Rect& getModelRect() const { return modelRect; }
    int getInitialDir() const { return initialDir; }
    int getUnitID() const { return unitID; }
    int getUnitSize() const { return unitSize; }
    DataBase::NeoSkillAction getNeoSkillAction() const { return neoSkillAction; }
    unsigned getCreatorID() const { return creatorID; }
    unsigned getUserID() const { return userID; }
    int getLifeState() const { return lifeState; }
    int getWalkActionCount() const { return walkActionCount; }
    int getCurrentCondition() const { return currentCondition; }
    int getZombieSourceUnitID() const { return zombieSourceUnitID; }
    bool isShowSkillIcon() const { return showSkillIcon; }
    const engine::Color4B& getBaseMonoColor() const { return baseMonoColor; }
    const std::string& getAnmPrefix() const { return anmPrefix; }
    const std::string& getOnlyThisTimeStdAnm() const { return onlyThisTimeStdAnm; }
    const std::string& getOnlyThisTimeWalkAnm() const { return onlyThisTimeWalkAnm; }

    void setUserID(unsigned id) { userID = id; }
    void setLifeState(int state) { lifeState = state; }
    void setCurrentCondition(int condition) { currentCondition = condition; }
    void setAnmPrefix(const std::string& prefix) { anmPrefix = prefix; }
    void setInAir(bool on) { inAir = on; }
    void setSwitchSide(bool on) { switchSide = on; }
    void setMainEquipResIndex(int index) { mainEquipResIndex = index; }
    void setZombieSourceUnitID(int id) { zombieSourceUnitID = id; }
    // Walk actions running; never below 0.
    void addWalkActionCount(int delta);

protected:
    // Hooks filled with the unit's movement, damage and skill pictures.
    virtual void updateDelayVoice(float) {}
    virtual void updateDeadAnm() {}
    virtual void updateShiverAndQuake() {}
    virtual void updateKindMarks(bool) {}
    virtual void playSummonVoice() {}
    virtual void onZombieAppear() {}
    // Sets the model's mono colour back to the base colour.
    virtual void setBaseMonoColorTo();

    // Scale x 0, then grows to its scale after 0.5 s in 0.25 s, with the white flash.
    void growIn(float scaleX, float scaleY, bool voice);
    void whiteFlash(AEAnm::ChrNode* model);
    void updateChrNode(float dt);
    void moveFollowingEffects();
    // Whether the current animation has looped since it started.
    bool hasCurrentAnmLooped(const char* name) const;
    void watchAnmLoop();
    // The animation suffix the unit's equipment gives its attacks; the
    // battle unit record carries none yet.
    std::string getAtkAnmSuffix() const { return std::string(); }

    AEAnm::ChrNode* chrNode = nullptr;
    float modelScale = 1.f;
    int initialDir = 1;
    engine::Rect modelRect;
    engine::Point paramBasePoint{0.f, 100.f};
    int walkActionCount = 0;
    int deadWaitFrames = 0;
    int lifeState = 0;
    int deathKeen = 0;
    bool inAir = false;
    bool switchSide = false;
    bool hideShadow = false;
    int shadowHideFrames = 0;
    int switchSideDir = 0;
    float baseScaleX = 1.f;
    float baseScaleY = 1.f;
    int currentCondition = 0;
    unsigned userID = 0;
    int unitID = 0;
    int unitSize = 0;
    DataBase::NeoSkillAction neoSkillAction = DataBase::NEO_SKILL_ACTION_NONE;
    unsigned creatorID = 0;
    float delayVoiceSec = 0.f;
    int delayVoiceGroup = 0;
    bool reviveHold = false;
    bool skillEffectsFollow = false;
    bool recoverEffectsFollow = false;
    bool conditionEffectsFollow = false;
    bool ghostShown = true;
    bool voiceMode = false;
    bool berserkVoice = false;
    bool showSkillIcon = false;
    bool stabbed = false;
    engine::Color4B baseMonoColor{128, 128, 128, 0};
    int vacuumDelayFrames = 0;
    std::string anmPrefix;
    std::string onlyThisTimeStdAnm;
    std::string onlyThisTimeWalkAnm;
    int mainEquipResIndex = 0;
    int equipIndex[kEquipIndexCount] = {0, 0, 0, 0, 0};
    int loopSEHandle = -1;
    AEAnm::ChrNode* extendModel = nullptr;
    int zombieSourceUnitID = 0;
    engine::Point darknessMaskOffset{0.f, 0.f};
    engine::Point darknessMaskScale{1.f, 1.f};
    unsigned duelPartnerID = 0;
    std::string loopWatchAnm;
    bool loopWatchLooped = false;
};

}  // namespace BtlClient
