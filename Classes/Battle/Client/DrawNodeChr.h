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
#include "Battle/Client/DrawBulletNodeCreateInfo.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class AnmNode;
class ChrNode;
class QuadArray;
}

namespace engine {
class CallFunc;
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
    // Tags by which kinds find their decorations again.
    static constexpr int kSkillNameLabelTag = 1010;
    static constexpr int kNyankoBeamTag = 1300;
    static constexpr int kSuccubusMeterTag1 = 1301;
    static constexpr int kSuccubusMeterTag2 = 1302;
    static constexpr int kRedDragonTagFirst = 1311;
    static constexpr int kRedDragonTagLast = 1314;
    static constexpr int kTrollCloudTag = 1321;
    static constexpr int kTrollLandingSoundTag = 1322;
    static constexpr int kOwlEffectTag = 1331;
    static constexpr int kCrazyFlowerCountTag = 1341;
    static constexpr int kSgkWireTag = 1381;
    static constexpr int kKorpokkurSmokeTag = 1383;
    static constexpr int kBlueDragonTagFirst = 1390;
    static constexpr int kBlueDragonTagLast = 1393;
    static constexpr int kKngTag = 1400;
    static constexpr int kQbeTag = 1410;
    // Slow percentages below 1 count as 100, above 250 as 250.
    static float getSlowSpeedFactor(int percent);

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
    virtual void setDuelHpGauge(int hp, int maxHp);
    // In a duel with a samurai beetle the HP shows on the beetle's duel gauge.
    void setDuelIDVissibleHP(unsigned partnerID);
    void clearDuelID() { duelPartnerID = 0; }
    unsigned getDuelPartnerID() const { return duelPartnerID; }

    // --- hooks of the kind classes
    virtual void updateParentConnect(bool& iconsShown, bool& placed);
    virtual void updateNodeColor();
    virtual void OnCreateAndAppear(const AEAnm::CreateInfo& createInfo, const FXYH& pos, float scale);
    virtual void OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned userID);
    virtual void OnCreateSpecial(const AEAnm::CreateInfo& createInfo, const FXYH& pos, unsigned userID,
                                 int createType, int p1, int p2, int p3, ObjectData* objectData);
    virtual void OnNeoSkillEffect(int step, int p2, int p3, const DataBase::UnitInfo* unit, ObjectData* record,
                                  const BattleServerCmd::CmdNeoSkillEffect* cmd);
    virtual void OnRequestAnm_SKILL(int) {}
    virtual void OnEraseChrFunc() {}
    virtual const char* convertAnmName(const char* name, std::string& buffer) const;
    // convertAnmName's answer when the model has it, else the name as asked.
    const char* convertedAnmName(const char* name, std::string& buffer) const;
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
    virtual void requestAnm_Sleep() { changeAnmSafe("sleep"); }
    virtual void setShadowPosOffset();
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
    DataBase::NeoSkillAction getNeoSkillAction() const { return neoSkillKind; }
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
    bool isInAir() const { return inAir; }
    // A lifting floor holds the unit (no shadow) and, after a drop, pauses
    // the shadow or keeps it on the ground under a bouncing model.
    void setHeld(bool on) { hideShadow = on; }
    void setShadowPauseFrames(int frames) { shadowHideFrames = frames; }
    void setShadowFollowFrames(int frames) { shadowFollowFrames = frames; }
    void setSwitchSide(bool on) { switchSide = on; }
    void setMainEquipResIndex(int index) { mainEquipResIndex = index; }
    void setZombieSourceUnitID(int id) { zombieSourceUnitID = id; }
    // Walk actions running; never below 0.
    void addWalkActionCount(int delta);

    // --- walking, sliding, side switch and grabs
    static constexpr int kWalkActionTag = 5000;
    static constexpr int kSlideActionTag = 4999;
    static constexpr int kFlashSlideActionTag = 4998;
    static constexpr int kSwitchSideActionTag = 1200;
    void runAction_WalkAndStand(const FXYH& to, int frames, const std::string& walkAnm);
    virtual void runAction_SpecialWalkAndStand() {}
    virtual void runAction_SpecialAnmWalk(FXYH& to, int frames, int walkType);
    engine::CallFunc* createCallFunc_incWalkActionCount();
    engine::CallFunc* createCallFunc_decWalkActionCount();
    void stopMoveAction();
    void stopSlideAction(int tag);
    void runAction_Slide(const FXYH& to, int frames, int slideType);
    void runAction_SwitchSide(bool switched, bool immediate);
    void turnToSwitchedSide();
    void runAction_DownToMoveToMoveUp(float t1, const FXYH& p1, float t2, const FXYH& p2, float t3, const FXYH& p3);
    void runAction_DownToMoveUp(float t1, const FXYH& p1, float t2, const FXYH& p2);
    // --- attacks and shots
    void runAction_AttackAndStand(int attackType, bool skill);
    void runAction_ShootAndStand(int aim, bool skill, bool withVoice);
    void runAction_AttackAndPalalyzed(int hitFrames);
    void runAction_ShootAndPalalyzed(int hitFrames);
    void skillAnim_Paralyze();
    void skillAnim_Paralyze_Shoot();
    void runAction_BalloonNormalShoot();
    // The balloon turns its weapon towards the target, fires it and then
    // lets the bullet go; a flight shortened by the turn.
    void runAction_BalloonRotateWeapon(int degrees, unsigned bulletID, DrawBulletNodeCreateInfo info,
                                       const FXYH& cellOffset);
    void runAction_BalloonTryShotAnm();
    void runAction_BalloonAppendBullet();
    unsigned getBalloonBulletID() const { return balloonBulletID; }
    const DrawBulletNodeCreateInfo& getBalloonBulletInfo() const { return balloonBulletInfo; }
    // The charge: a jump to `to` that tilts the body, then a hop back.
    virtual void requestAnm_Rhino_Skill(float seconds, const FXYH& to, int jumpHeight, int angle, int backCells,
                                        int returnFrames, int returnHeight);
    void requestAnm_Rhino_Skill_End();
    // Only a model named "SPD" takes the field x of its bullet point.
    bool getBulletShotPosReviseX(FXYH& out) const;
    bool getDaichigiriBornPos(FXYH& out) const;
    bool getFrogBornPos(FXYH& out) const { return getNodePos("bullet", out); }
    // --- attachment
    void runAction_VacuumedByParent(float progress, float speed, int delayFrames);
    virtual void eventAddParentCZF();
    virtual void eventAddParentCHIMERA() {}
    virtual void eventRemoveParentCZF(unsigned parentID);
    virtual void eventRemoveParentCHIMERA(unsigned parentID);
    void runAction_fallDown();
    virtual void ClientCancelAllAction(int cancelType);
    int getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const override;
    // The unit kind's light spot: offset in points and scale of the size.
    void setDarknessMaskOffset(const engine::Point& offset) { darknessMaskOffset = offset; }
    void setDarknessMaskScale(const engine::Point& scale) { darknessMaskScale = scale; }
    float getVacuumProgress() const { return vacuumProgress; }
    int getVacuumDelayFrames() const { return vacuumDelayFrames; }
    int getSwitchSideDir() const { return switchSideDir; }
    bool isHideShadow() const { return hideShadow; }
    int getShadowHideFrames() const { return shadowHideFrames; }

    // --- hits, death and conditions
    void runAction_Damage(int dmgType, int damage, int hp, int maxHp, int teamIndex, int keen);
    void runAction_DamageAndBlowOff(int dmgType, int damage, int hp, int maxHp, int teamIndex, int keen,
                                    const FXYH& to, int frames);
    virtual int requestAnm_BlowOff();
    void effectDamage(bool flash, const std::string& effect, float x, float y, float scale);
    void effectDamage(bool flash, const std::string& effect) { effectDamage(flash, effect, 0.f, 45.f, 1.f); }
    void effectDamage2(bool flash, const std::string& effect);
    void effectDamageBat(bool flash, const std::string& effect);
    void requestAnm_Kraken_Skill() { effectDamage(true, "KRK_EFF_sumi_hit01"); }
    void runAction_DeadAndDisappear(int dmgType, int damage, int hp, int maxHp, int teamIndex, int keen, float blowX);
    bool requestAnm_DEAD(float blowX);
    int effectDeadDisappear(bool smoke);
    virtual bool isEffectDeadWithSmoke() const;
    void runAction_ZombieAndDisappear(int dmgType, int damage, int hp, int maxHp, int teamIndex, int keen,
                                      int unitSize);
    void onZombieDisappear();
    void effectZombieAppear();
    // Held by a stabbing unit: no shadow, no marks, no gauge.
    virtual void OnStabStart();
    virtual void OnStabEnd(int frames);
    virtual void OnStabCancel(int frames) { OnStabEnd(frames); }
    bool isStabbed() const { return stabbed; }
    void runAction_ScaleForPowerUp(float factor);
    float getModelScale() const { return modelScale; }
    // The skill button mark of kinds 1 to 3 (attack, defence, blow).
    void appendSkillButton(int kind);
    void runAction_SetCondition(int index, bool on, int value);
    void setConditionModel(int index, bool on, int value, bool release);
    void setDefaultModel(int index, bool on);
    virtual void setPetrificationModel(bool on);
    virtual void setSlowModel(bool on, int percent);
    virtual void setSpeedupModel(bool on, int percent);
    void setSleepModel(int index, bool on);
    void setPressModel(bool on, bool release);
    void startPressAnm();
    void returnPressAnm();
    void releasePress();
    void clearConditionModel();
    void setConditionIcon(int index, bool on);
    void setupConditionEffect(int index, bool on);
    void setConditionModelColor(int index, bool on);
    void setVisibleConditionEffect(bool on);
    void setVisibleConditionIcon(bool on);
    void setVisibleBadge(bool on);
    void setVisibleOniBeansGrow(bool on);
    void eraseAllDebugConditionLabel();
    // The hit effect of a damage type, the effect at death, and whether death blows the unit sideways.
    static const char* getHitEffectName(int dmgType);
    static const char* getDeadEffectName(int dmgType);
    static bool isDeadBlowType(int dmgType);
    int getQuakeJumpHeight() const { return quakeHeight; }
    bool isReviveHold() const { return reviveHold; }
    void setReviveHold(bool on) { reviveHold = on; }

    // --- colours
    // One tint of a condition: a colour pair that pulses over the period, for
    // frameLimit frames (0: endless).
    struct MonoColor4BDef {
        bool animate = false;
        int frameLimit = 0;
        float periodSec = 1.f;
        engine::Color4B first;
        engine::Color4B second;
    };
    static constexpr int kConditionColorCount = 19;
    static const MonoColor4BDef& getConditionColorDef(int index);
    void FlashNodeColor(const engine::Color4B& colour);
    bool FlashNodeColor2(const engine::Color4B& colour, int frames);
    bool FlashNodeColor3(const engine::Color4B& colour, int frames);
    void setConditionModelColorDirect(const MonoColor4BDef& record);
    // The vertex colour of the model and the extend model.
    void setColor(const engine::Color3B& colour) override;
    void setColorOfFieldAmbientRGB();
    const engine::Color4B& getShownMonoColor() const { return shownMonoColor; }

    // --- skills, voices and marks
    void OnNeoSkillEffect(DataBase::NeoSkillAction kind, int step, int p2, int p3, const DataBase::UnitInfo* unit,
                          ObjectData* record, const BattleServerCmd::CmdNeoSkillEffect* cmd);
    bool neoSkillAction(DataBase::NeoSkillAction kind, int step, int p2, int p3);
    void OnChrEffect(int kind, int step, int p2, int p3);
    // A short text over the unit ("MISS"); the third argument is not used.
    void setInfoText(const std::string& text, const engine::Color3B& colour, const engine::Color3B&);
    virtual void runAction_Recover(int dmgType, int, int hp, int maxHp, int teamIndex, bool tint);
    void initFrogH(int frames);
    float getFrogH();
    void appendBadgeEffect(int rank);
    int getBadgeRank() const { return badgeRank; }
    virtual void setupNeoSkillDelaySE(int, int voiceGroup);
    virtual int getVoiceMode(const DataBase::UnitInfo* unit) const;
    float getDelayVoiceSec() const { return delayVoiceSec; }
    void playLoopSEWithPosition(const char* name, const engine::Point& point, float volume);
    void stopLoopSE();
    int getLoopSEHandle() const { return loopSEHandle; }
    int getSpecialWalkMode() const { return specialWalkMode; }
    void playSE_with_Index(const std::string& name, int index);
    void playSE_with_MainEquipIndex(const std::string& name);

    // --- skill pictures
    // Nothing for effect 0; 1 widens the aura.
    void runAction_NeoSkillStart(int effect, const std::string& skillName, int dx, int dy);
    // The opening most kinds start their skill with: the skill animation,
    // the skill start with the name label moved by (dx, dy), the skill voice.
    void runNeoSkillOpening(const DataBase::UnitInfo* unit, int dx = 0, int dy = 0);
    void createNeoSkillEffect(DataBase::NeoSkillAction kind, int keen, unsigned victimID, int);
    void createRefrectEffect(DataBase::NeoSkillAction kind, int team);
    void runAction_VenusSkillThrowKiss();
    void requestAnm_ATK_KrakenArms();
    void requestAnm_ATK_KrakenOneArm(int index, int arm);
    void requestAnm_Minotaur_Skill(int step);
    void requestAnm_Minotaur_Effect(int step);
    bool requestAnm_Minotaur_CheckFollowNormalRules() const;
    void requestAnm_Balloon_Skill(int type, int frames, int);
    virtual void appendOniBeansGrow(bool);
    void updateOniBeansGrow();
    unsigned getOniBeansFloorID() const { return oniBeansFloorID; }
    // A picture of this unit's own model playing one animation; not added anywhere.
    AEAnm::AnmNode* createUnitAnm(const std::string& animation) const;
    void eraseChrFunc();
    void eraseChrScaleZero(int frames);
    void appendBossMark();
    void setShowSkillIcon(bool on) { showSkillIcon = on; }
    void updateFoxSkillIcon(bool iconsShown);

protected:
    // Removes the child of `tag` when there is one: most of a unit's
    // condition pictures and labels were never made.
    void removeTaggedChild(int tag) {
        if (engine::Node* child = getChildByTag(tag)) removeChild(child, true);
    }
    // Hooks filled with the unit's movement, damage and skill pictures.
    virtual void updateDelayVoice(float dt);
    virtual void updateDeadAnm();
    virtual void updateShiverAndQuake();
    virtual void updateKindMarks(bool shadowShown, bool iconsShown);
    virtual void playSummonVoice();
    void applyMonoColor(const engine::Color4B& colour);
    // The attack that freezes at its hit, then plays backwards.
    void runFreezingAttack(bool shoot, int hitFrames);
    void freezeAtHit();
    // Whether the icon or effect of a condition is shown.
    bool currentConditionPictures(int index) const;
    void updateConditionColor();
    void updateBadge();
    // Where marks sit over the body: the "debuff" point raised by 25 (size 1) or 30.
    engine::Point getMarkPointOverDebuff() const;
    // A catalogue effect added as a child; null without it.
    engine::Node* addEffectChild(const std::string& name, const engine::Point& at, int zOrder, int tag = -1);
    void clampFieldX(FXYH& pos) const;
    virtual void onZombieAppear();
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
    // The animations the per-frame request asks after every frame, looked up
    // once per model set; names the kind converts go the named way.
    enum FrameAnm : int {
        kFrameAnmStd,
        kFrameAnmWalk,
        kFrameAnmSleep,
        kFrameAnmDead,
        kFrameAnmDead02,
        kFrameAnmDead03,
        kFrameAnmHold,
        kFrameAnmBlow,
        kFrameAnmStdToWalk,
        kFrameAnmStdAndWalk,
        kFrameAnmWalkToStd,
        kFrameAnmCount
    };
    bool isCurrentAnm(FrameAnm anm) const;
    // Against `current`, the model's current array as read by the caller.
    bool isCurrentAnm(FrameAnm anm, const AEAnm::QuadArray* current) const;
    bool isExistAnm(FrameAnm anm) const;
    // Whether changeAnmSafe(the animation's name) would fail and leave the model as it was.
    bool changeFindsNothing(FrameAnm anm) const;
    // The model's array of the animation as last resolved (the cache may have
    // dropped the set since); false in `asNamed` when the kind converts its name.
    const AEAnm::QuadArray* frameAnmArray(FrameAnm anm, bool& asNamed) const;
    // Looks the arrays up in the model's present set.
    void resolveFrameAnmArrays() const;
    // Which model-specific hold the per-frame request keeps (from the model's name).
    enum class NormalAnmHold { None, Wyvern, Chimera, Mantis, Ghost, Frog, Berserker };
    NormalAnmHold normalAnmHoldOfModel() const;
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
    int shadowFollowFrames = 0;
    int switchSideDir = 0;
    float baseScaleX = 1.f;
    float baseScaleY = 1.f;
    int currentCondition = 0;
    unsigned userID = 0;
    int unitID = 0;
    int unitSize = 0;
    DataBase::NeoSkillAction neoSkillKind = DataBase::NEO_SKILL_ACTION_NONE;
    unsigned creatorID = 0;
    float delayVoiceSec = 0.f;
    int delayVoiceGroup = 0;
    int delayVoiceCue = -1;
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
    // The array and set stamp loopWatchAnm was read from.
    const AEAnm::QuadArray* loopWatchArray = nullptr;
    uint64_t loopWatchStamp = 0;
    // Set while loopWatchArray is the model's current array as read this
    // frame, for the frame's animation request to take instead of asking again.
    bool loopWatchFresh = false;
    mutable uint64_t frameAnmStamp = 0;
    mutable const AEAnm::QuadArray* frameAnmArrays[kFrameAnmCount] = {};
    // Where a kind converts a frame animation's name.
    mutable std::string frameAnmNameBuffer;
    NormalAnmHold normalAnmHold = NormalAnmHold::None;
    float vacuumProgress = 0.f;
    float vacuumSpeed = 0.f;
    float vacuumRotation = 0.f;
    int specialWalkMode = 0;
    int shiverStep = 0;
    int quakeStep = 0;
    int quakeHeight = 0;
    float quakeExtendBaseY = 0.f;
    // Colour stages: the short flash, the timed flash, the glow, the condition tint.
    engine::Color4B flash1Color{255, 255, 255, 255};
    int flash1Counter = 0;
    engine::Color4B flash2Color{128, 128, 128, 0};
    int flash2Counter = 0;
    int flash2Frames = 0;
    engine::Color4B flash3Color{128, 128, 128, 0};
    int flash3Counter = 0;
    int flash3Frames = 0;
    MonoColor4BDef conditionColorDef;
    bool conditionColorAnimating = false;
    int conditionColorFramesLeft = 0;
    float conditionColorAngle = 0.f;
    float conditionColorStep = 0.f;
    engine::Color4B shownMonoColor{128, 128, 128, 0};
    int frogFrames = 0;
    int frogCount = 0;
    int badgeRank = 0;
    int badgeCountdown = 0;
    bool dyingMoveStarted = false;
    unsigned balloonBulletID = 0;
    DrawBulletNodeCreateInfo balloonBulletInfo;
    FXYH balloonCellOffset;
    int rhinoBackCells = 0;
    int rhinoReturnFrames = 0;
    float rhinoReturnHeight = 0.f;
    unsigned oniBeansFloorID = 0;
};

}  // namespace BtlClient
