#pragma once
// The simulation's unit: one summoned fighter of one user on the field. It
// keeps its whole state here (hit points, bonuses, skill and duel state, fox
// form, children, conditions, subscriptions), reads its statistics from its
// battle-time unit record through the battle's user table on every use, and
// is written into and rebuilt from the resume record. The unit kinds derive
// from it and give it their special skill by overriding its virtual
// operations; the factory picks the kind from the unit's skill.
//
// Decisions, attacks, damage and movement are filled in by the later unit
// rules; until then their slots keep neutral answers, marked below.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/Object.h"
#include "Battle/Simulation/ObjectCondition.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Code4C.h"

namespace DataBase {
class UnitInfo;
class UserInfo;
}  // namespace DataBase

namespace BtlServer {

// Why a unit's actions are cancelled; the number travels to the kinds.
enum CancelType : int {
    CANCEL_TYPE_NONE = 0,
    // A condition put on the unit (stone, sleep, swoon, charm), charm ending, a press.
    CANCEL_TYPE_STONE = 3,
    CANCEL_TYPE_SLEEP = 4,
    CANCEL_TYPE_SWOON = 5,
    CANCEL_TYPE_CHARM = 6,
    CANCEL_TYPE_CHARM_END = 7,
    CANCEL_TYPE_PRESS = 16,
    // The unit was taken up as the child of another.
    CANCEL_TYPE_SET_CHILD = 14,
};

// Who blocked the last moves, and how often in a row.
struct MoveBlock {
    uint32_t chrID = 0;
    int16_t count = 0;
    // Misses left before the block is forgotten.
    int16_t life = 0;

    // 0 clears; the same ID counts up; another ID wears the block down and
    // takes its place once life drops below 0.
    void add(unsigned id);
};

// One shot that a player ordered, first in first out.
struct _userShot {
    IXYH target;
    uint32_t userID = 0;
};

// One subscriber to this unit's events and the events it listens to.
struct ObjectEventEntry {
    unsigned chrID = 0;
    BattleChr::ObjectEvent event;
};

class ChrParam : public Object {
public:
    static constexpr int kMaxChildren = 2;
    static constexpr int kFoxUnitID = 22100;
    static constexpr int kCannonUnitID = 50000;
    static constexpr int kNmkUnitID = 50010;
    // A unit of no body that is never attacked.
    static constexpr int kHiddenUnitID = 50030;
    // Frames of the first wait, the start invincibility and the quicksand timer.
    static constexpr int kStartWaitFrame = 40;
    // The skill trigger "when summoned".
    static constexpr int kSkillWhenSummon = 6;

    // Creation ---------------------------------------------------------------

    // The unit of the kind of `info`'s skill, linked to the world, with a new
    // character ID and initialised from the record; null without world.
    // The caller registers and places it. A resumed unit's own saved state
    // (`restoredOwnState`) is read before the kind initialises, so that the
    // kind does not announce again what it did before the resume.
    static ChrParam* createWithUnitInfo(BattleData* world, unsigned userID, int unitID,
                                        const DataBase::UnitInfo& info, unsigned madeChrID, int madeUnitID,
                                        int foxFrame, const Json::Value* restoredOwnState = nullptr);
    // createWithUnitInfo for the record's user and unit, then the rest of the record.
    static ChrParam* createForRestartWithUnitLocationInfo(BattleData* world, const DataBase::UnitInfo& info,
                                                          const Battle::UnitLocationInfo& record);

    ChrParam();
    ~ChrParam() override;

    // Object's slots ---------------------------------------------------------

    DataBase::CollisionLevel getCollisionLevel() const override;
    bool isEnableWriteCollition() const override;
    IXYH getOriginalMyIPos() const override;
    float getCenterFPosY() const override;
    bool isEnableErase() const final { return eraseFlag; }
    std::string getLog() const override;
    const ChrParam* castChrParam() const override { return this; }
    ChrParam* castChrParam() override { return this; }
    int getTeamIndexOfObj() const override;
    bool isEnableToOccupyBuilding() const override;
    bool isEnableToAttackToBuilding() const override;
    int getMasterUnitID() const final;
    DataBase::PowerParam getPowAtk() const override;
    // Not while held, carried, duelling, erased or in a special hold; never the cannon.
    bool isTargetOfAttack(int attackerChrID) const override;
    // A fairy may heal it: hurt, or at full health without the speed-up.
    bool isTargetOfFairy() const override;
    bool isOnLand() const override { return !flying; }
    bool isSwitchSide() const override { return switchSide || permanentSwitchSide; }
    int getAtkUnitID() const override { return getMasterUnitID(); }
    // A melee hit of the unit `atkUnitID`: its strength against this unit,
    // the defence (unless ignored) and the anti-damage tier give the amount.
    bool damageToAttack(unsigned attackerChrID, int atkUnitID, const DataBase::PowerParam& atk, Battle::DmgType type,
                        bool knockBack, bool ignoreDefence) override;
    // A bullet hit: the amount as for a melee hit, the knock-back and the
    // damage type from the bullet type.
    bool damageByBullet(unsigned bulletChrID, unsigned shooterChrID, int atkUnitID, int bulletType,
                        const DataBase::PowerParam& atk, bool ignoreDefence) override;
    bool damage(int amount) override;
    bool damageOfPoison(int amount) override;
    bool recover(int amount, Battle::DmgType type) override;
    using Object::appendCondition;
    void appendCondition(DataBase::ConditionIndex index, int frames, int percent) override;
    void removeCondition(DataBase::ConditionIndex index) override;
    void removeAllCondition() override;
    using Object::setParent;
    void removeAllChild() override;
    void grabed(unsigned parentChrID, int connectIndex) override;
    bool fallFromCastleWall() override;
    void setSkillBrowCell(int cells) override;
    void setSkillBrowCell(int cells, const IXYH& dir) override;
    // The skills' conditions; each but the speed-up may be resisted.
    void defDownByNeoSkillAction(DataBase::NeoSkillAction action, int subtract, int percent, int frames) override;
    void speedUpByNeoSkillAction(DataBase::NeoSkillAction action, int percent, int frames) override;
    // `value`: thousands the interval percent, the rest the move percent.
    void velocityChangeBySkillKumonosu(DataBase::NeoSkillAction action, int value, int frames) override;
    bool appendConditionByMstSkill(DataBase::ConditionIndex index, const DataBase::MasterSkill* skill) override;

    // Own virtual operations, in slot order -----------------------------------

    virtual int8_t getSex() const { return sex; }
    virtual void setSex(int8_t value) { sex = value; }
    virtual int getPowDef() const;
    virtual int getMaxHp() const;
    // Frames of a normal and of an attack step: the record's (60 and 40
    // without one) plus the bonus, sped up, slowed, faster on ice; the
    // quicksand's slide frames.
    virtual int getCalculatedFrameMoveNormal() const;
    virtual int getCalculatedFrameMoveAttack() const;
    virtual int getQsandSlideFrame() const;
    virtual float getSkillBuchigireModeRatio_AtkInterval() const { return 1.0f; }
    virtual float getSkillBuchigireModeRatio_NormalMoveFrame() const { return 1.0f; }
    virtual bool getCancelMoveAction() const { return cancelMoveAction; }
    virtual void setCancelMoveAction(bool on) { cancelMoveAction = on; }
    virtual bool getEraseCollisionToEnemy() const { return eraseCollisionToEnemy; }
    virtual void setEraseCollisionToEnemy(bool on) { eraseCollisionToEnemy = on; }
    // False, writing nothing, without world, erased or dead.
    virtual bool setToUnitLocationInfo(Battle::UnitLocationInfo& record) const;
    // The kind's own state in the resume record; nothing in the plain unit.
    virtual void setIndividualParameterByJson(const Json::Value&) {}
    virtual void getIndividualParameterToJsonValue(Json::Value&) const {}
    virtual void restartInit() {}
    // The common end of every damage: true when the damage was taken.
    virtual bool damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                   unsigned attacker2ChrID, bool allowDamageSkill);
    virtual bool damagePreProc(const DataBase::UnitInfo*, int&, Battle::DmgType, bool, unsigned) { return false; }
    virtual bool damagePostProc(const DataBase::UnitInfo*, int&, Battle::DmgType, bool, unsigned) { return false; }
    virtual bool eventUseSkillWhenDead(const DataBase::UnitInfo*, int, unsigned, unsigned, bool) { return false; }
    // Tells the subscribers, drops the children; the first call marks the
    // unit erased and counts the kill.
    virtual void deadProc();
    virtual void removeConditionSkill(DataBase::ConditionIndex) {}
    virtual bool isConditionSkill(DataBase::ConditionIndex) const { return false; }
    virtual ChrParam* makeUnitWithNeoSkillAction(BattleData*, int, DataBase::NeoSkillAction) { return nullptr; }
    virtual void actionAfterMadeUnit(BattleData*, ChrParam*) {}
    virtual void setInvincibleFrameCheckStatus(int frames) { invincibleFrame = frames; }
    virtual bool isInvincible(Battle::DmgType) const { return invincibleFrame > 0; }
    virtual int getDuelHitFrame(const DataBase::UnitInfo* info) const;
    virtual int getDuelInterval(const DataBase::UnitInfo* info) const;
    // Starts a shot: the countdown to firing and the wait to the next decision.
    virtual bool requestShoot(const Object* target);
    virtual int getAttackAtkType() const;
    virtual int getShootAtkType(const Object* target) const;
    virtual void nskillAttack(const DataBase::UnitInfo*) {}
    // Turns the unit to the other side when condition 8 came or went; true when it turned.
    virtual bool updateSwitchSide(bool flag);
    virtual void setDebuffBat(bool on) { debuffBat = on; }
    virtual bool isInvalidGatsPushStopCheck(const ChrParam* gat) const;
    virtual bool isInvalidGatsPush(const ChrParam* gat) const;
    virtual bool isInvalidGatsStab(const ChrParam* gat) const;
    virtual void duelEnd(bool cancelled);
    virtual bool isTargetNbbHealBall() const;
    // Whether a gravity floor may pull the unit now.
    virtual bool isEnableGravity() const;
    virtual unsigned getNmkChildTargetChrID() const;
    virtual int getFoxChangeSkillUseCount() const { return skillCount; }
    virtual void setFoxChangeSkillUseCount(int count) { skillCount = count; }
    virtual void takeOverParam_FoxChangeOtherUnit(ChrParam*) {}
    virtual void takeOverParam_OtherUnitReturnFox(ChrParam*) {}
    // `detach`: the old parent lets go of this unit first.
    virtual bool setParent(unsigned parentChrID, bool detach);
    virtual void onAfterRemoveChild(ChrParam*) {}
    // The resume record is outside input: 0, a repeated child or a third one is ignored.
    virtual void appendChildChrIDForRestart(unsigned childChrID) {
        if (childChrID != 0) addChildList(childChrID);
    }
    virtual int getParentConnectIndex() const { return 0; }
    // A parent may move the position its child takes (in the child's coordinates).
    virtual void updateChildPos(IXYH&) {}
    // The skill step: the cool time runs down, a pending skill fires when its wait ends.
    virtual bool updateNeoSkill();
    virtual bool neoSkillProc(const DataBase::UnitInfo*) { return true; }
    // The skill gate at an attack (trigger 1 or 7) and at a shot (3 or 7).
    virtual bool isUsefulSkillAtAttack(const DataBase::UnitInfo* info);
    virtual bool isUsefulSkillAtShoot(const DataBase::UnitInfo* info);
    virtual bool isUsefulSkillAtShootWithTargetObject(const DataBase::UnitInfo* info, const Object* target);
    virtual int getNeoSkillAddPercent() const { return neoSkillAddPercent; }
    virtual bool requestSkillResurrect() { return false; }
    virtual void noticeBadgeEffect_in_SummonUnit();
    virtual void cancelAllAction(CancelType type);
    virtual void cancelAtack(CancelType type);
    virtual void cancelNeoSkill(CancelType type);
    virtual void cancelDuel(CancelType type);
    virtual int getSpecialCreateUnitID(int n) const { return getSpecialCreateUnitID_from_UnitList(n); }
    virtual bool initWithUnitInfo(const DataBase::UnitInfo& info);
    virtual void initAfterSummonUnit(const DataBase::UnitInfo&) {}
    // The targets that start an attack (and set attackAim), and those the
    // hit reaches; the count found.
    virtual int enumerateChrForAttackStart(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info);
    virtual int enumerateChrForAttackHit(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info);
    virtual bool neoSkillProcAtDamageToEnemy(Object*, const DataBase::UnitInfo*) { return true; }
    // Whether castle walls stop this unit, whether it stops friends, and
    // whether it may step into a cell (the enemies, buildings and friends
    // it would newly stand on).
    virtual bool toChechCastleWall_in_isAbleToMoveTo() const;
    virtual bool isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo() const;
    virtual bool isAbleToMoveTo(const IXYH& cell);
    // The cascade; returns the code of the step that decided.
    virtual int thinkForBattle();
    virtual int getWriteCollisionInterval() const { return 30; }
    virtual bool think_duel(const DataBase::UnitInfo* info);
    virtual bool isDuelTimeUp() const;
    virtual bool think_First(const DataBase::UnitInfo*) { return false; }
    virtual bool think_Last(const DataBase::UnitInfo*) { return false; }
    virtual bool think_Landing(const DataBase::UnitInfo* info);
    virtual bool think_Attack(const DataBase::UnitInfo* info);
    virtual bool think_ShootToUnit(const DataBase::UnitInfo* info);
    virtual bool isEnableRideMoveGiantRobot() const { return false; }
    virtual bool isEnableRideGiantRobot() const { return false; }
    virtual bool isEnableEatFood() const { return false; }
    virtual bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo*, const std::vector<unsigned>&) {
        return false;
    }
    virtual bool think_UseSkillWithShootCancel(const DataBase::UnitInfo*, const std::vector<unsigned>&) {
        return false;
    }
    virtual void getShootTargetChrID(unsigned&) const {}
    // The two walking steps of the cascade: toward an enemy in the search
    // area, or the normal way; each queues a walk or waits. The forward
    // step gives its frames, 0 when it does not move.
    virtual bool think_MoveToEnemy(const DataBase::UnitInfo* info);
    virtual bool think_MoveNormal(const DataBase::UnitInfo* info);
    virtual int think_Move_Front(IXYH& step, const DataBase::UnitInfo* info);
    // A confused unit may hit itself instead of attacking; true when it did.
    virtual bool attackToMyselfByConfuse();
    // A used skill and a skill step both start the cool time.
    virtual void OnSkillUse();
    virtual void OnSkillUpdate();
    virtual void SkillCoolTimeStart(int type);
    virtual bool isSkillCoolTime() const { return coolTimeCounter > 0; }

    // Decision cascade -------------------------------------------------------

    // The wait after a started attack or shot, and a take-off's climb.
    static constexpr int kActionWaitFrame = 120;
    static constexpr int kTakeoffFrame = 30;
    static constexpr int kTakeoffHeight = 3;

    // Once a frame: the timers run; a carried unit follows its carrier,
    // any other decides, its code kept in lastThinkResult.
    void think();
    bool think_Special(const DataBase::UnitInfo* info);
    bool think_Fox(const DataBase::UnitInfo* info);
    bool think_Takeoff(const DataBase::UnitInfo* info);
    bool think_ShootInterval(const DataBase::UnitInfo*) { return false; }
    bool think_ShootUserOperation(const DataBase::UnitInfo* info);
    bool think_Wait(const DataBase::UnitInfo* info);
    bool isEnableTakeoffAndLanding(const DataBase::UnitInfo* info) const;
    bool isEnableAttack(const DataBase::UnitInfo* info) const;
    bool isEnableMoveToEnemy(const DataBase::UnitInfo* info) const;
    bool isEnableMoveNormal(const DataBase::UnitInfo* info) const;
    bool isEnableDuelAtack(const DataBase::UnitInfo* info) const;
    bool isEnableWriteCollisionForWaitAction() const { return duelPartnerChrID == 0 && heldState == 0; }
    // A skill used in place of an attack or shot: a slowed unit waits less.
    void changeWaitFrameByConditionAfterSkillThink();
    // The record's trigger time and chance; may draw. False without record.
    bool isEnableNeoSkill(const DataBase::UnitInfo* info, int when, float scale) const;
    // Uses left after one more; -1 stays unlimited.
    int decNeoSkillCount();
    int getNeoSkillCount() const;
    int getNeoSkillAction() const;
    void setNeoSkillWaitFrame(int frames) { skillWaitFrame = frames; }
    void setInvincibleFrame(int frames) { invincibleFrame = frames; }

    // Movement ---------------------------------------------------------------

    // The one walk kind that a Gat's debuff does not stop.
    static constexpr int kWalkKindDespiteGatDebuff = 10;

    // The whole way back to the start cell in one step; 0 when already there.
    int think_Move_ToStartPos(IXYH& step, const DataBase::UnitInfo* info);
    // The battle cells a body at `cell` would stand on: one cell, or those
    // of a larger box not inside the box at the current position.
    void enumerateMoveBattlePos(std::vector<IXYH>& out, const IXYH& cell, DataBase::CollisionLevel level) const;
    // No building pushes the body away from the cell.
    bool isNoBuilding(const IXYH& cell) const;
    void getPosYMinMax(int& min, int& max) const;
    int moveFrameChangeBySkillCondition(const DataBase::UnitInfo* info, int frames) const;
    int moveFrameChangeByThinkMoveSpeedType(int frames, int base) const;
    // Speed type 9 and its percent on a frozen ice block of an ice field.
    void updateThinkMoveSpeedType(const IXYH& step);
    // The master move type on land or in the sky; 0 without record.
    int getCurrentMoveType() const;
    // The record's search offsets; empty without record.
    const DataBase::SearchOfsArray& refSearchOffsetArray() const;
    bool isEnableExecEventWalk(const IXYH& cell, int frames, int kind) const;
    void eventWalkSpecial(const IXYH& cell, int frames, int kind);
    // The push of the quicksand under the unit while the slide is due.
    IXYH getQsandSlideOffset() const;
    void checkQsandSlide();
    // Once a frame while a gravity floor pulls: one step toward it.
    void updateGravityMove();
    void requestGravitySlide(IXYH& cell, int frames, int kind);
    bool isEnableKngLift(const DataBase::UnitInfo* info) const;
    void setPermanentSwitchSideEnabled(bool on);
    void sendServerCmd_SwitchSide(bool switched, bool flag);

protected:
    // The movement rules' steps.
    int calcMoveFrame(const DataBase::UnitInfo* info, int base) const;
    // A walk event to the cell, and the wait that it takes.
    void queueWalk(const IXYH& target, int frames);
    // A short random wait in place.
    bool standAWhile();
    void mirrorForSideChange(bool wasSwitched);

public:
    // Attacks and shots --------------------------------------------------------

    // Bits of the master atkType.
    static constexpr int kAtkTypeMelee = 0x1;
    static constexpr int kAtkTypeShooter = 0x2;
    static constexpr int kAtkTypeUserShot = 0x10;
    static constexpr int kAtkTypeShootsOwnTeam = 0x20;
    // The cells ahead that a shot without target lands on.
    static constexpr int kShotAtGroundAhead = 6;

    // The record's attack and shot areas (their ability variants when the
    // leader ability is on and the variant has cells); empty without record.
    const DataBase::AttackOfsArray& refAttackOffsetArray() const;
    const DataBase::AttackOfsArray& refShootOffsetArray() const;
    int getBestBullet(const DataBase::UnitInfo* info) const;
    void requestAttack();
    void requestParalyzedAttack();
    void requestParalyzedShoot();
    // Once a frame: runs the hit and shot countdowns down; a hit or a shot on
    // the frame a countdown reaches 0.
    void updateAttack();
    void stackUserShot(unsigned userID, const IXYH& cell);
    int enumerateEnemyToAttack(Battle::FindChrInfoArray& list, uint8_t checkBits) const;
    int enumerateEnemyToAttack_LAND_SKY(Battle::FindChrInfoArray& list) const;
    // The land-and-sky enemies in reach that a hit strikes: the flyers only,
    // or else the ground units, or the buildings when there is no ground unit.
    int enumerateChrForAttackHitOnLevel(Battle::FindChrInfoArray& list, bool flyersOnly) const;
    // Awake units before sleeping ones, at random among them; draws.
    int getBestTargetIndex(Battle::FindChrInfoArray list) const;
    // The flying units above height 2; the index of one of them (the favouring
    // draw), -1 when there is none.
    int pickupFlyingCharaFromFindChrArray(const Battle::FindChrInfoArray& list, Battle::FindChrInfoArray& out) const;
    void noticeAtkDamageToEnemy();
    void noticeDuelDamageToEnemy();
    void shootOutToEnemy();
    void shootOutToEnemyAtLandAndSky(int bulletType);
    void shootToMyTargetPos(const _userShot& shot);
    void atkIntervalChangeBySkillCondition(const DataBase::UnitInfo* info);
    void shotIntervalChangeBySkillCondition(const DataBase::UnitInfo* info);

    // Records --------------------------------------------------------------

    // The battle-time record of this unit in the user table; null when missing.
    const DataBase::UnitInfo* getUnitInfo() const { return getUnitInfoForUpdate(); }
    const DataBase::UserInfo* getUserInfo() const;
    const DataBase::MasterUnitParameter* getMasterUnitParameter() const {
        const DataBase::UnitInfo* info = getUnitInfo();
        return info ? info->getMasterUnitParameter() : nullptr;
    }
    const DataBase::MasterSkill* getMasterSkill() const;
    // The world's team of the user, without the side exchange; 0 without world.
    int getOriginalTeamIndex() const;
    bool isFine() const;
    int getSize() const;
    bool isLargeUnit() const { return getSize() == 3; }
    bool isLSize() const { return getSize() == 3; }
    bool isFloating() const;
    bool isOnCastleWall() const;
    // Whether parentChrID names a unit the world still has.
    bool isChileOfOtherChrParam() const;
    FXYH getCenterMyFXYH() const;
    _code4C getModelIndex() const;
    void setModelIndex(const _code4C& code) { modelIndex = code; }
    bool isMCode(const char* text) const;
    // The skill gate: whether the skill may trigger now at that moment
    // (`when`, the skill trigger times). May draw from the random source.
    bool isUsefulSkill(const DataBase::UnitInfo* info, int when);
    // Always 0: no list of made units is kept; kinds fall back to their own IDs.
    int getSpecialCreateUnitID_from_UnitList(int) const { return 0; }

    // Resume -----------------------------------------------------------------

    // Every field of the record except the identity and the links.
    void setParamsForRestart(const Battle::UnitLocationInfo& record);
    // Puts what a resume record restored back into the simulation's ranges.
    void clampRestoredState();
    // After a restart: the kind rebuilds its state, or a fox change ends.
    void restartInitSystem();

    // Equipment ------------------------------------------------------------

    void addEquipment(const Battle::_equipment& item);
    void addEquipment(const _code4C& code, int index);
    void eraseEquipment(const _code4C& code);
    // 0 when absent.
    int getEquipmentIndex(const _code4C& code) const;
    int getEquipCount() const { return static_cast<int>(equipments.size()); }
    // Null out of range.
    const Battle::_equipment* getEquipment(int i) const;
    void clearEquipment() { equipments.clear(); }

    // Skill notices and badges ---------------------------------------------

    void noticeNeoSkillEffect(DataBase::NeoSkillAction action, int step, int p1, int p2);
    int getBadgeEffectRank() const;
    void noticeBadgeEffect(int rank);
    void noticeBadgeEffect();
    void noticeBadgeEffectEnforced();

    // Gat debuff -------------------------------------------------------------

    void setDebuffGats(unsigned gatChrID);

    // Duel -------------------------------------------------------------------

    void clearDuel();

    // Fox change -------------------------------------------------------------

    void initFox(int maxHp, int baseHp, int atkBonus, int defBonus, int extra);
    // Not switched and free to attack.
    bool isEnableFoxFrame() const;
    void updateFoxFrame();
    const DataBase::UnitInfo* getFoxUnitInfo() const;

    // Children and parent ----------------------------------------------------

    bool addChildList(unsigned childChrID);
    void removeChildList(unsigned childChrID);
    void clearChildList() { children.clear(); }
    bool isParent() const { return !children.empty(); }
    void removeChild(unsigned childChrID);
    void eventSetChild(ChrParam* child, int connectIndex);
    unsigned getParentChrID() const { return parentChrID; }
    const std::vector<unsigned>& getChildren() const { return children; }

    // Object events ----------------------------------------------------------

    BattleChr::ObjectEvent* addObjectEvent(unsigned subscriberChrID);
    void addObjectEventID(unsigned subscriberChrID, int id);
    void removeObjectEvent(unsigned subscriberChrID);
    void removeObjectEventID(unsigned subscriberChrID, int id);
    BattleChr::ObjectEvent* getObjectEvent(unsigned subscriberChrID);
    void runObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param);
    const std::vector<ObjectEventEntry>& getObjectEvents() const { return objectEvents; }

    // Damage, healing and conditions ---------------------------------------

    // The damage types given a meaning by the damage rules.
    static constexpr Battle::DmgType kDmgTypeDirect = Battle::DMG_TYPE_NORMAL;
    static constexpr Battle::DmgType kDmgTypePoison = static_cast<Battle::DmgType>(1);
    static constexpr Battle::DmgType kDmgTypeConfuse = static_cast<Battle::DmgType>(2);
    static constexpr Battle::DmgType kDmgTypeNoDamageSkill = static_cast<Battle::DmgType>(12);
    static constexpr Battle::DmgType kDmgTypeBlow = static_cast<Battle::DmgType>(15);
    static constexpr Battle::DmgType kDmgTypeNoPostStep = static_cast<Battle::DmgType>(30);
    static constexpr int kKnockBackCells = 4;
    static constexpr int kKnockBackFrames = 60;
    // The value IDs of the 75 and 50 anti-damage tiers.
    static constexpr int kAntiDmgValue075ID = 396;
    static constexpr int kAntiDmgValue050ID = 395;

    // The damage ratio of the anti-damage tier that the attacker falls in;
    // -1 when none applies.
    float getAntiDamageValueRatio(int atkUnitID) const;
    // True when the skill of that kind has no effect on this unit; may draw.
    bool isAvoidSkill(DataBase::NeoSkillAction kind, int subtract) const;
    // False without record; `cure` also ends the conditions but the speed-up.
    bool _recover(int amount, Battle::DmgType type, bool cure);
    void removeAllGoodCondition();
    void removeAllBadCondition();
    // Once a frame: the conditions count down, then the poison bites.
    void updateCondition();
    void sendServerCmd_ChangeCondition(DataBase::ConditionIndex index);
    // The change command for every condition in effect, in ascending order.
    void sendServerCmd_ChangeConditionIfNeed();
    void setCondition(const ObjectCondition& block);
    void copyCondition(const ChrParam* from, bool notify);
    // x scaled by the slow interval while slowed.
    float getFrameByConditionSlow(float frames) const;
    int getFrameByConditionSlow(int frames) const;
    bool isTargetOfAttack_ByThinkSpecial() const { return !thinkSpecial; }
    bool isTargetOfFairy_ByThinkSpecial() const { return !thinkSpecial; }
    bool isTargetOfDamage_ByByThinkSpecial() const { return !thinkSpecial; }
    bool isTargetOfSkill_ByThinkSpecial() const { return !thinkSpecial; }
    bool isEnableWriteCollition_ByThinkSpecial() const { return !thinkSpecial; }
    bool isEnableQsandSlide_ByThinkSpecial() const { return !thinkSpecial; }
    // A change of form hands attack, defence and max HP from one record of
    // the user to another; false when either record is missing.
    bool takeOverParam(int fromUnitID, int toUnitID, float hpRatio, float atkRatio, float defRatio, bool doHp,
                       bool doAtk, bool doDef);
    bool takeOverParam(int toUnitID, float hpRatio, float atkRatio, float defRatio, bool doHp, bool doAtk,
                       bool doDef);
    void noticeCancelToDamageFloorOniBeans(bool flag);
    void noticeUnitDeadToDamageFloorOniBeans();

    // Members, in this order -----------------------------------------------

    int8_t sex = 0;
    _code4C modelIndex;
    int32_t unitID = 0;
    std::vector<Battle::_equipment> equipments;
    int32_t hp = 0;
    bool flying = false;
    bool boss = false;
    bool switchSide = false;
    bool permanentSwitchSide = false;
    bool berserkMode = false;
    bool moveModeLock = false;
    bool cancelMoveAction = false;
    bool eraseCollisionToEnemy = false;
    bool debuffBat = false;
    bool badgeNoticed = false;
    int32_t foxFrame = 0;
    int32_t foxMaxHp = 0;
    int32_t foxBaseHp = 0;
    int32_t foxExtra = 0;
    int32_t heldState = 0;
    uint32_t debuffGatsChrID = 0;
    uint32_t duelPartnerChrID = 0;
    uint32_t gravityFloorChrID = 0;
    uint32_t oniBeansFloorChrID = 0;
    int32_t thinkWaitFrame = 0;
    int32_t waitCollisionCounter = 0;
    int32_t sidestepDir = 0;
    int32_t qsandTimer = 0;
    int32_t gravityStepTimer = 0;
    int32_t staggerFrame = 0;
    int32_t plsMaxHp = 0;
    int32_t plsAtk = 0;
    int32_t plsDef = 0;
    int32_t plsFrmMvN = 0;
    int32_t plsFrmMvA = 0;
    int32_t invincibleFrame = 0;
    float defDownRatio = 1.0f;
    float speedUpRatio = 1.0f;
    float slowIntervalRatio = 1.0f;
    float slowMoveRatio = 1.0f;
    float cond14AtkRatio = 1.0f;
    float cond14DefRatio = 1.0f;
    int32_t summonAtkBonus = 0;
    int32_t summonDefBonus = 0;
    int32_t summonHpBonus = 0;
    int32_t neoSkillAddPercent = 0;
    int32_t skillCount = 0;
    std::vector<_userShot> userShots;
    int32_t attackHitFrame = 0;
    int32_t shotFrame = 0;
    int32_t attackAim = 0;
    bool thinkSpecial = false;
    int32_t thinkSpecialWaitFrame = 0;
    int32_t thinkSpecialDamage = 0;
    int32_t thinkSpecialDamageType = 0;
    int32_t kindNumber = 0;
    int32_t skillAction = 0;
    int32_t skillWaitFrame = 0;
    int32_t coolTimeCounter = 0;
    int32_t coolTime = 0;
    bool skillUsedInThink = false;
    bool skillCancel = false;
    bool skillRequest = false;
    bool attackSkill = false;
    bool deadSkill = false;
    bool damageSkill = false;
    int32_t skillBlowCells = 0;
    IXYH skillBlowDir;
    int32_t blowCells2 = 0;
    IXYH blowDir2;
    bool eraseFlag = false;
    ObjectCondition condition;
    std::vector<ObjectEventEntry> objectEvents;
    int32_t gutsUsed = 0;
    bool scaleEnemyAtkForCondition = false;
    bool antiDamageRateChange = false;
    int32_t madeUnitID = 0;
    uint32_t madeChrID = 0;
    uint32_t parentChrID = 0;
    std::vector<unsigned> children;
    MoveBlock buildingBlock;
    MoveBlock friendBlock;
    int32_t lastThinkResult = 0;
    int32_t moveSpeedType = 0;
    int32_t moveSpeedPercent = 0;

protected:
    // The condition reads of the stat rules.
    bool hasGatDebuff() const { return debuffGatsChrID != 0; }
    // The world's switch-side ratio applies: switched, but not for good.
    bool isTemporarilySwitched() const { return switchSide && !permanentSwitchSide; }
    // The damage rules' steps.
    DataBase::UnitInfo* getUnitInfoForUpdate() const {
        // A record found stays the answer while no record was rebound, copied
        // over or destroyed and no host changed its user table.
        const UnitInfoFound& found = unitInfoFound;
        if (found.info && found.epoch == DataBase::UnitInfo::getBindingEpoch() && found.host == serverInstance &&
            found.userID == userID && found.unitID == unitID) {
            return found.info;
        }
        return findUnitInfo();
    }
    int calcDamageFromAttacker(int atkUnitID, const DataBase::PowerParam& power, bool ignoreDefence) const;
    void sendDamageCmd(Battle::DmgType type, int amount, int killTeam, int keen, bool blown);
    void endFoxChange();

private:
    // The record getUnitInfo found last and what it was found under: the
    // master-unit queries of every frame ask for it many times.
    struct UnitInfoFound {
        DataBase::UnitInfo* info = nullptr;
        const BattleServerInstance* host = nullptr;
        uint32_t userID = 0;
        int32_t unitID = 0;
        uint64_t epoch = 0;
    };
    mutable UnitInfoFound unitInfoFound;
    // Looks the record up in the host's user table and notes it.
    DataBase::UnitInfo* findUnitInfo() const;
};

// A unit of no user, such as the castle cannon: it fights for a fixed team.
class NoUserChrParam : public ChrParam {
public:
    static NoUserChrParam* createWithUnitInfo(BattleData* world, DataBase::TeamIndex team, int unitID,
                                              const DataBase::UnitInfo& info);

    int getTeamIndexOfObj() const override { return teamIndex; }

    int32_t teamIndex = DataBase::TEAM_INDEX_NONE;
};

}  // namespace BtlServer
