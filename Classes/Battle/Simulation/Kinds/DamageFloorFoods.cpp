/*
 * Runs a dropped food item as a small state machine that turns a friendly unit stepping on it into
 * a new one. initialize sets the cell, life and born unit; update then takes foodState from new
 * through appearing to waiting, where searchSwordman looks for an eater. A meal leads straight to
 * the ending state, while a life that runs out leads there through vanishing. searchSwordman
 * checks the unit record, removes the eater, calls bornOneFattySwordman and hands over any carried
 * beans.
 */
#include "Battle/Simulation/Kinds/DamageFloorFoods.h"

#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/ChrParamFattySwordMan.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
constexpr int kWarnFirst = 180;
constexpr int kWarnSecond = 90;
constexpr int kBeansPassedStep = 3;
}  // namespace

void DamageFloorFoods::initialize(unsigned owner, const DataBase::UnitInfo* ownerInfo, int bornUnit, IXYH cell,
                                  bool paramUp, float ratio) {
    ownerChrID = owner;
    bornUnitID = bornUnit;
    isParamUp = paramUp ? 1 : 0;
    paramUpRatio = ratio;
    const DataBase::MasterSkill* skill = ownerInfo ? ownerInfo->getMasterSkill() : nullptr;
    // Without a skill record the life is 0, so the first update starts the fade and the food is
    // never up for eating.
    lifeFrames = skill ? skill->nskillFrame : 0;
    foodState = kNew;
    fadeFrames = 0;
    waitFrames = 0;
    setMyPosAndCollision(cell);
}

void DamageFloorFoods::update() {
    if (!battleData || isErase || foodState == kEnded) return;
    // The tests are for equality, so a life that starts at 100 skips the first warning and gives
    // just the second, at 90.
    if (lifeFrames == kWarnFirst) noticeDamageFloorEffect(3, 0, 0, 0);
    else if (lifeFrames == kWarnSecond) noticeDamageFloorEffect(4, 0, 0, 0);
    else if (lifeFrames == 0 && foodState != kVanishing) {
        noticeDamageFloorEffect(5, 0, 0, 0);
        foodState = kVanishing;
    }
    // fadeFrames grows by one per vanishing update, so it reaches 18 after 18 of them, and the
    // next one sends notice 6 and erases the floor.
    if (fadeFrames > kFadeFrames) {
        noticeDamageFloorEffect(6, 0, 0, 0);
        foodState = kEnding;
    }
    switch (foodState) {
    case kNew:
        noticeDamageFloorEffect(0, myIPos.x, myIPos.y, kShowAnm);
        foodState = kAppearing;
        break;
    case kAppearing:
        // The old value is compared, so 0 to 60 fail and the 62nd update in this state moves on.
        if (waitFrames++ > kAppearWait) foodState = kWaiting;
        break;
    case kWaiting:
        if (searchSwordman()) foodState = kEnding;
        break;
    case kEnding:
        isErase = true;
        foodState = kEnded;
        break;
    default:
        break;
    }
    // Life runs down just from the waiting state on, so the time spent appearing does not shorten
    // it.
    if (foodState >= kWaiting) {
        if (foodState == kVanishing) ++fadeFrames;
        if (lifeFrames > 0) --lifeFrames;
    }
}

bool DamageFloorFoods::searchSwordman() {
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapFriendUnit(found, myIPos, *this, Battle::IChrSize(0, 0, 1, 1), false, nullptr);
    ChrParam* eater = nullptr;
    for (Object* object : found) {
        if (!object || object->getChrID() == 0) return false;
        ChrParam* chr = object->castChrParam();
        if (!chr || chr->getNeoSkillAction() != kEaterKind || chr->invincibleFrame > 0) continue;
        if (!chr->isTargetOfAttack(static_cast<int>(chrID)) || !chr->isEnableEatFood()) continue;
        eater = chr;
        break;
    }
    if (!eater) return false;
    // The eater only leaves once its FattySwordMan can be made: otherwise the
    // Swordman would be lost and its beans carried by nobody.
    const DataBase::AllUsers* users = battleData->SVDB();
    if (!users || !users->GetUnitInfoWithUnitID(userID, bornUnitID)) return false;
    // This, the eater's ID and its cell are read before deadProc, as the steps after it work from
    // these copies and not from the eater.
    const unsigned beansID = eater->oniBeansFloorChrID;
    if (beansID != 0) eater->noticeCancelToDamageFloorOniBeans(false);
    const unsigned eaterID = eater->getChrID();
    FattySwordManParam born;
    born.cell = eater->getMyIPos();
    eater->deadProc();
    const unsigned newID = bornOneFattySwordman(bornUnitID, born);
    if (newID == 0) return false;
    noticeDamageFloorEffect(2, static_cast<int>(eaterID), static_cast<int>(newID), 0);
    ChrParam* made = battleData->getChrParam(newID);
    DamageFloorParam* floor = beansID != 0 ? battleData->getDamageFloorParam(beansID) : nullptr;
    if (made && floor && floor->getDamageFloorType() == DamageFloorOniBeans::kType) {
        auto* beans = static_cast<DamageFloorOniBeans*>(floor);
        // The link runs both ways, so unit and floor must be changed together.
        made->oniBeansFloorChrID = beansID;
        beans->carrierChrID = newID;
        const DataBase::MasterUnitParameter* master = made->getMasterUnitParameter();
        if (master && master->antiOniBeansPickupPer == 0)
            made->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, kBeansPassedStep, 1, static_cast<int>(beansID));
    }
    return true;
}

unsigned DamageFloorFoods::bornOneFattySwordman(int unit, FattySwordManParam born) {
    IXYH cell = born.cell;
    cell.x = static_cast<int>(static_cast<float>(cell.x) - 1.0f);
    ChrParam* made = battleData->createUnitChr(userID, unit, cell, 0, 0, 0);
    if (!made) return 0;
    auto* fatty = made->kindNumber == kBornKind ? static_cast<ChrParamFattySwordMan*>(made) : nullptr;
    if (fatty) fatty->originalFlag = false;
    const DataBase::UnitInfo* record = made->getUnitInfo();
    if (record) {
        made->setInvincibleFrame(kBornInvincibleFrames);
        made->thinkSpecial = false;
        made->thinkWaitFrame = kBornInvincibleFrames;
    }
    BattleServerCmd::CmdCreateUnit cmd(userID, made->getChrID(), chrID, made->getTeamIndexOfObj(), unit, kBornKind,
                                       made->getMyIPos());
    // Goes out before the param-up and badge steps, so the new unit is announced before the badge
    // notice that refers to it.
    cmd.sendCmd(serverInstance);
    if (record && isParamUp && fatty) fatty->setParamUp(paramUpRatio, record);
    if (made->getBadgeEffectRank() > 0) made->noticeBadgeEffect();
    return made->getChrID();
}

}  // namespace BtlServer
