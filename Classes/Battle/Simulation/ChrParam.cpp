/*
 * Builds battle units from a user's unit record and answers what the battle asks of them:
 * effective attack, defence and HP, side and mirrored position, and whether a skill, an attack or
 * a carrier may act on them now. The create functions attach the world, the owner and a fresh
 * character ID before the initialisation runs, because that step already queries the unit.
 * Strength values are worked out on each call from the record, flat bonuses and current
 * conditions. Units, partners, carriers and event subscribers refer to each other by character ID
 * and look each other up at use, since the other may have left the battle. Parent links, effects
 * and a raised summon HP are sent out as commands through the server instance.
 */
#include "Battle/Simulation/ChrParam.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParamFactory.h"
#include "Battle/Simulation/Kinds/ChrParamSamuraiBeetle.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {

// ceil(value x factor) without leaving the int range.
int scaleCeil(int value, float factor) {
    // The product is rounded to float before it is widened, and that decides the result: 10 x 1.1f
    // becomes exactly 11 and stays 11, where a double product of about 11.0000002 would be rounded
    // up to 12.
    const double scaled = std::ceil(static_cast<double>(static_cast<float>(value) * factor));
    // A NaN or infinite product leaves the value as it was. This has to come first, because NaN
    // passes both range checks below and casting it to int is undefined.
    if (!std::isfinite(scaled)) return value;
    if (scaled >= 2147483647.0) return 2147483647;
    if (scaled <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(scaled);
}

}  // namespace

// Remembers one blocking unit and lets go of it slowly. The same ID again raises the count and
// refills life to 2; another ID only costs one life. With 7, 7, 9, 9, 9 the life goes 2, 2, 1, 0,
// -1, so the third 9 takes over with count 1. A 7 in between would refill the life and keep 7.
void MoveBlock::add(unsigned id) {
    // ID 0 means nothing is in the way and forgets the remembered unit at once, whatever life it
    // has left.
    if (id == 0) {
        chrID = 0;
        count = 0;
        life = 0;
        return;
    }
    if (chrID == 0) {
        chrID = id;
        count = 1;
        life = 2;
    } else if (chrID == id) {
        if (count < INT16_MAX) ++count;
        life = 2;
    } else {
        --life;
        if (life < 0) {
            chrID = id;
            count = 1;
            life = 2;
        }
    }
}

// Creation -------------------------------------------------------------------

ChrParam::ChrParam() = default;

ChrParam::~ChrParam() = default;

// Returns null without a world or when the factory makes nothing for the skill's kind. A non-null
// result is fully initialised.
ChrParam* ChrParam::createWithUnitInfo(BattleData* world, unsigned user, int unit, const DataBase::UnitInfo& info,
                                       unsigned madeChr, int madeUnit, int fox, const Json::Value* restoredOwnState) {
    if (!world) return nullptr;
    const DataBase::MasterUnitParameter* master = info.getMasterUnitParameter();
    // The kind is the skill's at the unit's skill level: a unit without that
    // skill record is a plain unit.
    const DataBase::MasterSkill* skill = info.getMasterSkill();
    const int kind = skill ? skill->nskillAction : 0;
    ChrParam* chr = ChrParamFactory::create(kind);
    if (!chr) return nullptr;
    chr->setBattleData(world);
    chr->setUserID(user);
    // The ID is drawn only once the unit exists, so a kind the factory refuses uses up no
    // character ID.
    chr->setChrID(world->GetNeoChrID());
    chr->unitID = unit;
    chr->madeUnitID = madeUnit;
    // foxFrame and kindNumber must be in place before initWithUnitInfo(): getMaxHp(), which it may
    // call, branches on the first, and a skill used at summoning copies the second into
    // skillAction.
    chr->foxFrame = fox;
    chr->madeChrID = madeChr;
    chr->kindNumber = kind;
    // The initialisation that follows writes HP, cool time, skill count and the wait frames
    // afresh, so it has the last word on those fields.
    if (restoredOwnState) chr->setIndividualParameterByJson(*restoredOwnState);
    chr->initWithUnitInfo(info);
    if (master && master->mvTypeSky != 0) chr->cancelMoveAction = true;
    return chr;
}

// Makes a unit that no user owns. It bypasses the factory, so the skill does not choose the class
// and kindNumber keeps its default, and the team is handed in because there is no owner to derive
// it from.
NoUserChrParam* NoUserChrParam::createWithUnitInfo(BattleData* world, DataBase::TeamIndex team, int unit,
                                                   const DataBase::UnitInfo& info) {
    if (!world) return nullptr;
    NoUserChrParam* chr = new NoUserChrParam();
    chr->setBattleData(world);
    chr->setUserID(kNoUserID);
    chr->setChrID(world->GetNeoChrID());
    chr->unitID = unit;
    // The team first: the initialisation may already ask for it.
    chr->teamIndex = team;
    chr->initWithUnitInfo(info);
    return chr;
}

// Expects the world, owner and IDs to be set already. The master and skill records may each be
// missing: without a master record the size and summon bonuses are left alone, without a skill
// record there is no cool time and no use limit.
bool ChrParam::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const DataBase::MasterUnitParameter* master = info.getMasterUnitParameter();
    const DataBase::MasterSkill* skill = info.getMasterSkill();

    // This is the record's own maximum, without plsMaxHp or summonHpBonus. initFox() sets the HP
    // again for a unit whose foxFrame is not 0.
    hp = info.getMaxHp();
    coolTime = skill ? skill->nskillCoolTime : 0;
    const int uses = skill ? skill->nskillCount : 0;
    // A use count of 0 in the record means no limit and is stored as -1, because isUsefulSkill()
    // refuses a count of exactly 0. A record with 3 gives 3, a record with 0 gives -1.
    skillCount = uses == 0 ? -1 : uses;

    if (master) {
        const int8_t* size = master->refSizeArray4();
        chrSize = Battle::IChrSize(size[0], size[1], size[2], size[3]);
    }

    setSex(info.getSex());
    thinkWaitFrame = kStartWaitFrame;
    thinkSpecial = false;
    invincibleFrame = kStartWaitFrame;
    qsandTimer = kStartWaitFrame;

    // If two items share a position, the later one stays, as addEquipment() replaces by position.
    for (const DataBase::ModelEquipInfo& item : info.getModelEquip()) addEquipment(Battle::_equipment(item));

    // Must come after skillCount is set, which the gate reads. The gate does not vouch for the
    // skill record, so the pointer is tested as well before its start frame is read.
    if (isUsefulSkill(&info, kSkillWhenSummon) && skill) {
        skillAction = kindNumber;
        skillWaitFrame = skill->nskillStartFrame;
    }

    if (facilitator) {
        scaleEnemyAtkForCondition =
            facilitator->isScaleOfEnemyUnitAtkForCondition() || facilitator->isVersusModeAndConditionReflection();
        antiDamageRateChange = facilitator->isAntiDamageValueRateChangeForBattleMode();
    }

    const int masterSize = master ? master->size : 0;
    if (facilitator && master && facilitator->isFasterSummonParamUp(battleData, masterSize)) {
        const int atkPermil = facilitator->getFasterSummonAtkPermil();
        const int defPermil = facilitator->getFasterSummonDefPermil();
        const int hpPermil = facilitator->getFasterSummonHpPermil();
        const int skillPercent = facilitator->getFasterSummonSkillPercent();
        // The bonuses are thousandths of the master record's base values, not of the levelled
        // unit: 150 permil of a base attack of 2000 adds 300. The product is taken in 64 bits
        // because it can pass the int range before the division, and the division drops fractions.
        if (atkPermil > 0) summonAtkBonus = clampToInt32(static_cast<int64_t>(atkPermil) * master->atk / 1000);
        if (defPermil > 0) summonDefBonus = clampToInt32(static_cast<int64_t>(defPermil) * master->def / 1000);
        if (hpPermil > 0) summonHpBonus = clampToInt32(static_cast<int64_t>(hpPermil) * master->HP / 1000);
        if (skillPercent > 0) neoSkillAddPercent = skillPercent;
        // Only units of size 3 have their current HP lifted to the raised maximum here, and the
        // new value is announced. For other sizes hp stays at the record's maximum while
        // getMaxHp() already includes the bonus.
        if (masterSize == 3 && hp != getMaxHp()) {
            hp = getMaxHp();
            BattleServerCmd::CmdUnitStatus cmd(userID, chrID, unitID, info.getLevel(), info.getSkillLevel(), hp,
                                               info.getLeaderSkillLevel());
            cmd.sendCmd(serverInstance);
        }
    }
    return true;
}

// Object's slots ----------------------------------------------------------------

DataBase::CollisionLevel ChrParam::getCollisionLevel() const {
    // Yields 1 to 4: team A on land is 1, any other team on land 2, team A off the land 3, any
    // other team off the land 4. The team is the one after a side switch, so a switched unit
    // changes level.
    int level = 1;
    if (getTeamIndexOfObj() != DataBase::TEAM_INDEX_A) level += 1;
    if (!isOnLand()) level += 2;
    return static_cast<DataBase::CollisionLevel>(level);
}

bool ChrParam::isEnableWriteCollition() const {
    if (thinkSpecial) return false;
    if (unitID == kCannonUnitID) return false;
    if (duelPartnerChrID != 0) return false;
    return heldState == 0;
}

IXYH ChrParam::getOriginalMyIPos() const {
    IXYH pos(myIPos.x, myIPos.y, myIPos.h);
    if (battleData && isSwitchSide()) {
        // Mirrors x across the field and corrects for the unit's front and back extent. With width
        // 100, front 2 and back 1, x = 10 becomes 100 + 1 - 10 - 2 - 1 = 88, and mirroring 88
        // gives 10 again. The sum is 64-bit so that it is clamped rather than overflowing.
        pos.x = clampToInt32(static_cast<int64_t>(getFieldWidth()) + chrSize.back - myIPos.x - chrSize.front - 1);
    }
    return pos;
}

float ChrParam::getCenterFPosY() const { return getCenterMyFXYH().y; }

std::string ChrParam::getLog() const {
    std::ostringstream out;
    out << " ChrID=" << chrID << " Model=" << getModelIndex().getStr();
    return out.str();
}

// The side the unit fights for now: A and B trade places while it is switched, and any other team
// value passes through unchanged. getOriginalTeamIndex() gives the side before the switch.
int ChrParam::getTeamIndexOfObj() const {
    const int team = getOriginalTeamIndex();
    if (!isSwitchSide()) return team;
    if (team == DataBase::TEAM_INDEX_A) return DataBase::TEAM_INDEX_B;
    if (team == DataBase::TEAM_INDEX_B) return DataBase::TEAM_INDEX_A;
    return team;
}

bool ChrParam::isEnableToOccupyBuilding() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    return info && info->isEnableToOccupyBuilding();
}

bool ChrParam::isEnableToAttackToBuilding() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    return info && info->isEnableToAttackBuilding();
}

int ChrParam::getMasterUnitID() const {
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    return master ? master->ID : 0;
}

DataBase::PowerParam ChrParam::getPowAtk() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return DataBase::PowerParam();
    DataBase::PowerParam pow = info->getPowAtk();
    // Flat bonuses are added before the ratios, so the ratios scale them too: 100 with bonuses of
    // 20 and 30 under a ratio of 0.5 ends at 75, not at 100.
    pow.calculated = Battle::satAdd(Battle::satAdd(pow.calculated, plsAtk), summonAtkBonus);
    if (condition.isEffective(DataBase::CONDITION_DEFENCE_ATTACK_DOWN)) pow.scaleFloat(cond14AtkRatio);
    // The switch ratio is an addition to 1, so 0.2 means 1.2 times the attack; 0 means no change.
    // It applies on top of the condition's ratio.
    if (battleData && battleData->switchSideAtkPowRatio != 0.f && isTemporarilySwitched())
        pow.scaleFloat(1.f + battleData->switchSideAtkPowRatio);
    return pow;
}

// The argument plays no part here. eventSetChild() uses this test too, so a unit that cannot be
// attacked cannot be picked up either.
bool ChrParam::isTargetOfAttack(int) const {
    if (thinkSpecial || eraseFlag || duelPartnerChrID != 0 || heldState != 0 || parentChrID != 0) return false;
    return unitID != kCannonUnitID && unitID != kHiddenUnitID;
}

bool ChrParam::isTargetOfFairy() const {
    if (thinkSpecial) return false;
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    if (master && master->antiFairyFlag != 0) return false;
    // A hurt unit is always worth a visit; one at full HP only while it is not already sped up.
    if (hp != getMaxHp()) return true;
    return !condition.isEffective(DataBase::CONDITION_SPEED_UP);
}

void ChrParam::removeAllChild() {
    // Works on a copy, because each removeChild() erases from children and would invalidate a loop
    // over the list itself.
    const std::vector<unsigned> ids = children;
    for (unsigned id : ids) removeChild(id);
    children.clear();
}

// Only announces the link; parentChrID is changed in setParent(). A parent of 0 announces a
// release.
void ChrParam::grabed(unsigned parent, int connectIndex) {
    BattleServerCmd::CmdSetParent cmd(userID, chrID, parent, connectIndex);
    cmd.sendCmd(serverInstance);
}

// Without a direction the blow goes one step towards lower x.
void ChrParam::setSkillBrowCell(int cells) { setSkillBrowCell(cells, IXYH(-1, 0, 0)); }

void ChrParam::setSkillBrowCell(int cells, const IXYH& dir) {
    skillBlowCells = cells;
    skillBlowDir.set(dir.x, dir.y, dir.h);
}

// Own slots -------------------------------------------------------------------------

int ChrParam::getPowDef() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    int def = Battle::satAdd(Battle::satAdd(info ? info->getPowDef() : 0, plsDef), summonDefBonus);
    // The two lowering conditions do not add up: when both are in effect, only defDownRatio
    // counts.
    if (condition.isEffective(DataBase::CONDITION_DEFENCE_DOWN)) {
        def = scaleCeil(def, defDownRatio);
    } else if (condition.isEffective(DataBase::CONDITION_DEFENCE_ATTACK_DOWN)) {
        def = scaleCeil(def, cond14DefRatio);
    }
    // Scales the value already rounded up above, so rounding can happen twice: 101 x 0.5 gives 51,
    // and 51 x 1.5 gives 77, while 101 x 0.75 in one go would give 76.
    if (battleData && battleData->switchSideDefPowRatio != 0.f && isTemporarilySwitched())
        def = scaleCeil(def, 1.f + battleData->switchSideDefPowRatio);
    return def;
}

int ChrParam::getMaxHp() const {
    // A fox's own maximum replaces the whole sum, so plsMaxHp and the summon bonus do not count
    // for it. Otherwise a unit without a record starts from 1.
    if (foxFrame != 0 && foxMaxHp > 0) return foxMaxHp;
    const DataBase::UnitInfo* info = getUnitInfo();
    return Battle::satAdd(Battle::satAdd(info ? info->getMaxHp() : 1, plsMaxHp), summonHpBonus);
}

// The attack type picks between the record's shooting and striking frames, as in
// getDuelInterval(). Without a record each falls back to the frame counter the unit currently
// holds.
int ChrParam::getDuelHitFrame(const DataBase::UnitInfo* info) const {
    if (!info) return attackHitFrame;
    return getAttackAtkType() != 0 ? info->getFrameShootOut() : info->getFrameAtkHit();
}

int ChrParam::getDuelInterval(const DataBase::UnitInfo* info) const {
    if (!info) return thinkWaitFrame;
    return getAttackAtkType() != 0 ? info->getFrmShootInter() : info->getFrmAtkInter();
}

bool ChrParam::isInvalidGatsPushStopCheck(const ChrParam* gat) const {
    return gat && gat->getTeamIndexOfObj() == getTeamIndexOfObj();
}

// A push has no effect on a unit under the bat debuff, on one of the same side, or on one that
// already carries a gats debuff.
bool ChrParam::isInvalidGatsPush(const ChrParam* gat) const {
    if (debuffBat) return true;
    if (gat && gat->getTeamIndexOfObj() == getTeamIndexOfObj()) return true;
    return hasGatDebuff();
}

// The counterpart of the push: a stab counts only from the very unit that placed the debuff. With
// debuffGatsChrID 12, a stab by 12 is valid and one by 15 is not.
bool ChrParam::isInvalidGatsStab(const ChrParam* gat) const {
    if (debuffBat) return true;
    if (!hasGatDebuff()) return true;
    return !gat || debuffGatsChrID != gat->chrID;
}

namespace {
// The beetle that started the duel this unit stands in; null when the
// partner is gone or started none.
ChrParamSamuraiBeetle* duelInitiatorOf(const ChrParam& unit, const BattleData* world) {
    ChrParam* partner = world && unit.duelPartnerChrID ? world->getChrParam(unit.duelPartnerChrID) : nullptr;
    // This test is what makes the cast below valid; it relies on the factory making a
    // ChrParamSamuraiBeetle for kKind.
    if (!partner || partner->kindNumber != ChrParamSamuraiBeetle::kKind) return nullptr;
    auto* beetle = static_cast<ChrParamSamuraiBeetle*>(partner);
    return beetle->isDuelInitiator() ? beetle : nullptr;
}
}  // namespace

void ChrParam::duelEnd(bool cancelled) {
    // The beetle that started the duel ends it and tells how.
    if (ChrParamSamuraiBeetle* beetle = duelInitiatorOf(*this, battleData)) {
        // A cancelled duel is reported to the beetle as time running out, any other end as the
        // enemy having fallen. This unit's own duel fields are left to the beetle's step.
        beetle->duelSkillEnd(cancelled ? ChrParamSamuraiBeetle::kStepTimeUp : ChrParamSamuraiBeetle::kStepEnemyFell);
        return;
    }
    ChrParam* partner = battleData && duelPartnerChrID ? battleData->getChrParam(duelPartnerChrID) : nullptr;
    // The partner is released only if it still points back here, so one that has since entered
    // another duel keeps it.
    if (partner && partner->duelPartnerChrID == chrID) partner->clearDuel();
    clearDuel();
}

bool ChrParam::isTargetNbbHealBall() const {
    if (parentChrID != 0 || duelPartnerChrID != 0 || heldState != 0) return false;
    return !hasGatDebuff();
}

unsigned ChrParam::getNmkChildTargetChrID() const { return unitID == kNmkUnitID ? madeChrID : chrID; }

// Links the unit to a carrier, or frees it when parent is 0. With detach it first leaves the old
// carrier's list; removeChild() passes false because it has already done that. Only a release is
// announced from here, so whoever sets a new parent sends the command, as eventSetChild() does.
bool ChrParam::setParent(unsigned parent, bool detach) {
    if (detach && parentChrID != 0) {
        ChrParam* old = battleData ? battleData->getChrParam(parentChrID) : nullptr;
        if (old) old->removeChildList(chrID);
    }
    if (parent != 0) {
        ChrParam* carrier = battleData ? battleData->getChrParam(parent) : nullptr;
        // The carrier may have left the battle. The unit then ends up with no parent, and false
        // tells the caller to stop.
        if (!carrier) {
            parentChrID = 0;
            return false;
        }
        carrier->addChildList(chrID);
    } else {
        grabed(0, 0);
    }
    parentChrID = parent;
    fallDown();
    return true;
}

bool ChrParam::isUsefulSkillAtShootWithTargetObject(const DataBase::UnitInfo* info, const Object* target) {
    // Shooting at a building does not set off the skill; a null target is judged by the unit's
    // record alone.
    if (target && target->castBuildingParam()) return false;
    return isUsefulSkillAtShoot(info);
}

void ChrParam::noticeBadgeEffect_in_SummonUnit() {
    if (foxFrame == 0) noticeBadgeEffect(getBadgeEffectRank());
}

void ChrParam::cancelAllAction(CancelType type) {
    // Subscribers hear of it first, while the duel, attack and skill are still in place for them
    // to look at. The cancelling below wipes that state.
    runObjectEvent(BattleChr::OBJECT_EVENT_CANCEL_ALL_ACTION, BattleChr::ObjectEventParam(type));
    gravityFloorChrID = 0;
    cancelDuel(type);
    cancelAtack(type);
    cancelNeoSkill(type);
}

void ChrParam::cancelAtack(CancelType) {
    attackHitFrame = 0;
    shotFrame = 0;
}

void ChrParam::cancelNeoSkill(CancelType) { skillWaitFrame = 0; }

void ChrParam::cancelDuel(CancelType) {
    if (duelPartnerChrID != 0) duelEnd(true);
}

// A duel runs while the time of the beetle that started it does.
bool ChrParam::isDuelTimeUp() const {
    const ChrParamSamuraiBeetle* beetle = duelInitiatorOf(*this, battleData);
    return beetle && beetle->isOwnDuelRunning();
}

// The skill gate -------------------------------------------------------------

bool ChrParam::isUsefulSkill(const DataBase::UnitInfo* info, int when) {
    // These bars hold even for a requested skill: duelling, debuffed, cancelled, carried or
    // carrying units use none.
    if (duelPartnerChrID != 0 || debuffBat || skillCancel || parentChrID != 0 || !children.empty()) return false;
    if (isSkillCoolTime()) return false;
    // A pending skillRequest skips only the record's own test and therefore works with a null
    // info. The use count and the no-skill condition are still checked afterwards.
    if (!skillRequest) {
        if (!info) return false;
        float scale = 1.f;
        if (battleData && battleData->switchSideSkillRatio != 0.f && isTemporarilySwitched())
            scale = 1.f + battleData->switchSideSkillRatio;
        if (!info->isEnableNeoSkill(when, scale, getNeoSkillAddPercent(), false)) return false;
    }
    if (skillCount == 0) return false;
    return !condition.isEffective(DataBase::CONDITION_NO_SKILL);
}

// Records ------------------------------------------------------------------------

const DataBase::UserInfo* ChrParam::getUserInfo() const {
    DataBase::AllUsers* users = serverInstance ? serverInstance->SVDB() : nullptr;
    return users ? users->GetUserInfo(userID) : nullptr;
}

const DataBase::MasterSkill* ChrParam::getMasterSkill() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    return info ? info->getMasterSkill() : nullptr;
}

int ChrParam::getOriginalTeamIndex() const { return battleData ? battleData->getTeamIndex(userID) : 0; }

bool ChrParam::isFine() const {
    if (eraseFlag) return false;
    // A unit without a record has no maximum to measure against and counts as fine.
    if (!getUnitInfo()) return true;
    return hp >= getMaxHp() && !condition.isBadFeel();
}

int ChrParam::getSize() const {
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    return master ? master->size : 0;
}

bool ChrParam::isFloating() const {
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    return master && master->mvTypeSky == 0 && master->antiEQPer > 99;
}

bool ChrParam::isOnCastleWall() const { return isOnLand() && myIPos.h >= 1 && !isChileOfOtherChrParam(); }

// The carrier must still exist: a parentChrID left over from a unit that has gone does not count.
// Checks that read parentChrID directly are stricter.
bool ChrParam::isChileOfOtherChrParam() const {
    return parentChrID != 0 && battleData && battleData->getChrParam(parentChrID) != nullptr;
}

FXYH ChrParam::getCenterMyFXYH() const {
    // Half a cell moves x and y from the cell's corner to its middle, so cell (3, 4) becomes (3.5,
    // 4.5); the height gets no such shift. The master record's draw offsets come on top.
    FXYH pos(static_cast<float>(myIPos.x) + 0.5f, static_cast<float>(myIPos.y) + 0.5f, static_cast<float>(myIPos.h));
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    if (master) {
        pos.x += master->getDrawOfsX();
        pos.y += master->getDrawOfsY();
        pos.h += master->getDrawOfsH();
    }
    return pos;
}

_code4C ChrParam::getModelIndex() const {
    // A model set on the unit itself wins over the record's; the value 0 means none is set.
    if (modelIndex.getValue() != 0) return modelIndex;
    const DataBase::UnitInfo* info = getUnitInfo();
    return info ? info->getModelCode() : _code4C();
}

bool ChrParam::isMCode(const char* text) const {
    const DataBase::UnitInfo* info = getUnitInfo();
    return info && info->getModelCode() == text;
}

// Equipment -------------------------------------------------------------------------

void ChrParam::addEquipment(const Battle::_equipment& item) {
    // There is one item per position. The replacement goes to the end of the list, so the places
    // that getEquipment() counts by can shift.
    equipments.erase(std::remove_if(equipments.begin(), equipments.end(),
                                    [&](const Battle::_equipment& e) { return e.position == item.position; }),
                     equipments.end());
    equipments.push_back(item);
}

void ChrParam::addEquipment(const _code4C& code, int index) {
    Battle::_equipment item;
    // The code's numeric value serves as the position, and eraseEquipment() and
    // getEquipmentIndex() search by the same conversion.
    item.position = static_cast<int32_t>(code.getValue());
    item.index = index;
    addEquipment(item);
}

void ChrParam::eraseEquipment(const _code4C& code) {
    const int32_t position = static_cast<int32_t>(code.getValue());
    auto it = std::find_if(equipments.begin(), equipments.end(),
                           [&](const Battle::_equipment& e) { return e.position == position; });
    if (it != equipments.end()) equipments.erase(it);
}

int ChrParam::getEquipmentIndex(const _code4C& code) const {
    const int32_t position = static_cast<int32_t>(code.getValue());
    for (const Battle::_equipment& e : equipments) {
        if (e.position == position) return e.index;
    }
    // A missing item also gives 0, so the result cannot be told apart from an item whose index is
    // 0.
    return 0;
}

const Battle::_equipment* ChrParam::getEquipment(int i) const {
    if (i < 0 || i >= getEquipCount()) return nullptr;
    return &equipments[static_cast<size_t>(i)];
}

// Notices and badges ---------------------------------------------------------------

void ChrParam::noticeNeoSkillEffect(DataBase::NeoSkillAction action, int step, int p1, int p2) {
    BattleServerCmd::CmdNeoSkillEffect cmd(userID, chrID, action, step, p1, p2);
    cmd.sendCmd(serverInstance);
}

// The rank of the owner's badge when that badge lifts this unit, else 0.
int ChrParam::getBadgeEffectRank() const {
    if (!facilitator) return 0;
    const BattleServerFacilitator::BadgeEffectValues badge = facilitator->getBadgeEffectValues(userID);
    if (badge.unitID <= 0 || badge.unitID != unitID || badge.rank <= 0) return 0;
    return badge.rank;
}

void ChrParam::noticeBadgeEffect(int rank) {
    if (foxFrame != 0 || badgeNoticed) return;
    if (rank >= 1 && rank <= 3) noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 1, rank, 0);
    // Set even when the rank sent nothing, so the first call settles the matter for this unit.
    badgeNoticed = true;
}

void ChrParam::noticeBadgeEffect() {
    if (foxFrame == 0) noticeBadgeEffect(getBadgeEffectRank());
}

// Ignores both the fox state and an earlier notice, yet still marks the badge as noticed, so
// noticeBadgeEffect() stays quiet afterwards.
void ChrParam::noticeBadgeEffectEnforced() {
    const int rank = getBadgeEffectRank();
    if (rank >= 1 && rank <= 3) noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 1, rank, 0);
    badgeNoticed = true;
}

void ChrParam::setDebuffGats(unsigned gat) {
    debuffGatsChrID = gat;
    // Shares its action with the badge notice; the step tells them apart, 1 for the badge and 2
    // for this debuff. An ID of 0 is sent as well.
    noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 2, static_cast<int>(gat), 0);
}

// Frees this side only; duelEnd() takes care of the partner.
void ChrParam::clearDuel() {
    duelPartnerChrID = 0;
    shotFrame = 0;
    attackHitFrame = 0;
}

// Fox change -------------------------------------------------------------------------

void ChrParam::initFox(int maxHp, int baseHp, int atkBonus, int defBonus, int extra) {
    foxMaxHp = maxHp;
    foxBaseHp = baseHp;
    // The bonuses replace what plsAtk and plsDef held; they are not added to it.
    plsAtk = atkBonus;
    plsDef = defBonus;
    foxExtra = extra;
    // Comes last because getMaxHp() reads the foxMaxHp stored above.
    if (foxFrame != 0) hp = getMaxHp();
}

// The fox time stands still while the unit is on the switched side or its condition keeps it from
// attacking.
bool ChrParam::isEnableFoxFrame() const { return !isSwitchSide() && condition.isEnableAttack(); }

void ChrParam::updateFoxFrame() {
    if (foxFrame > 0 && isEnableFoxFrame()) {
        --foxFrame;
        // The end is marked with -1, since 0 means the unit was never a fox: a foxFrame of 1 goes
        // to 0 and then at once to -1. Tests for a value other than 0 thus still see a fox, and
        // the countdown does not run again.
        if (foxFrame == 0) foxFrame = -1;
    }
}

const DataBase::UnitInfo* ChrParam::getFoxUnitInfo() const {
    DataBase::AllUsers* users = serverInstance ? serverInstance->SVDB() : nullptr;
    if (!users) return nullptr;
    // For a fox this is the record of the unit named by madeUnitID; for any other unit it is the
    // owner's kFoxUnitID record.
    return users->GetUnitInfoWithUnitID(userID, foxFrame != 0 ? madeUnitID : kFoxUnitID);
}

// Children and parent --------------------------------------------------------------

bool ChrParam::addChildList(unsigned child) {
    // False means the child was not added, either because the list is full or because it is
    // already there.
    if (static_cast<int>(children.size()) >= kMaxChildren) return false;
    if (std::find(children.begin(), children.end(), child) != children.end()) return false;
    children.push_back(child);
    return true;
}

void ChrParam::removeChildList(unsigned child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

void ChrParam::removeChild(unsigned child) {
    // Off the list first, so a released child is not counted any more.
    removeChildList(child);
    ChrParam* chr = battleData ? battleData->getChrParam(child) : nullptr;
    if (!chr) return;
    chr->setParent(0, false);
    onAfterRemoveChild(chr);
}

// Picks up a free unit as a child. It must be open to attack and have no carrier yet; conditions
// and running actions are dropped only once the link has succeeded.
void ChrParam::eventSetChild(ChrParam* child, int connectIndex) {
    if (!child || child == this) return;
    if (!child->isTargetOfAttack(static_cast<int>(chrID)) || child->parentChrID != 0) return;
    child->clearCollision();
    if (!child->setParent(chrID, true)) return;
    child->removeAllCondition();
    child->cancelAllAction(CANCEL_TYPE_SET_CHILD);
    // Sent from here because setParent() announces nothing for a parent other than 0.
    BattleServerCmd::CmdSetParent cmd(userID, child->chrID, chrID, connectIndex);
    cmd.sendCmd(serverInstance);
}

// Object events ----------------------------------------------------------------------

BattleChr::ObjectEvent* ChrParam::addObjectEvent(unsigned subscriber) {
    // A subscriber has one entry at most, and asking again returns the existing one. Removing a
    // subscriber shifts the entries behind it, so the pointer is for immediate use only.
    if (BattleChr::ObjectEvent* found = getObjectEvent(subscriber)) return found;
    objectEvents.push_back(ObjectEventEntry{subscriber, BattleChr::ObjectEvent()});
    return &objectEvents.back().event;
}

void ChrParam::addObjectEventID(unsigned subscriber, int id) { addObjectEvent(subscriber)->addEventID(id); }

void ChrParam::removeObjectEvent(unsigned subscriber) {
    objectEvents.erase(std::remove_if(objectEvents.begin(), objectEvents.end(),
                                      [&](const ObjectEventEntry& e) { return e.chrID == subscriber; }),
                       objectEvents.end());
}

void ChrParam::removeObjectEventID(unsigned subscriber, int id) {
    BattleChr::ObjectEvent* event = getObjectEvent(subscriber);
    if (!event) return;
    event->removeEventID(id);
    // The entry goes with its last event ID, and the pointer found above is no longer valid after
    // that.
    if (event->getEventIDs().empty()) removeObjectEvent(subscriber);
}

BattleChr::ObjectEvent* ChrParam::getObjectEvent(unsigned subscriber) {
    for (ObjectEventEntry& e : objectEvents) {
        if (e.chrID == subscriber) return &e.event;
    }
    return nullptr;
}

void ChrParam::runObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam& param) {
    // Collect first: a subscriber may change the list while it is called.
    std::vector<unsigned> listeners;
    for (const ObjectEventEntry& e : objectEvents) {
        if (e.event.isEnableEventID(id)) listeners.push_back(e.chrID);
    }
    for (unsigned subscriber : listeners) {
        // Looked up just before its turn, since an earlier listener may have removed it from the
        // battle. One that is gone loses its whole subscription, not just this event.
        Object* object = battleData ? battleData->getObject(subscriber) : nullptr;
        if (!object) {
            removeObjectEvent(subscriber);
            continue;
        }
        // A listener that returns true is done with this event and is not called for it again; its
        // other event IDs stay subscribed.
        if (object->OnObjectEvent(id, param)) removeObjectEventID(subscriber, id);
    }
}

}  // namespace BtlServer
