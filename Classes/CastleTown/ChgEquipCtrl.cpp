/*
 * Runs the change of equipment as a small state machine: open starts the frame updates, and update
 * calls the step function for mStep and stores the step it returns. Choosing a unit notes what it
 * wears in mWornBefore; pieces put on go into the player state at once and into mChanges. Leaving
 * the equipment screen compares the two maps, sends the difference and queues the earlier pieces
 * in mPending, from which recCmd_DressUp undoes a refused request. Answers must come in the order
 * of the requests, as each is matched to the oldest entry.
 */
#include "CastleTown/ChgEquipCtrl.h"

#include <algorithm>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdUnitDressUp.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/TrnUnitAvatar.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitDiagram.h"
#include "CastleTown/UnitSaveData.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "Util/SaveData.h"

namespace CslTown {

namespace {

// Null for an ID of 0 or less and while there is no master data; callers test for null and pass
// over such a piece.
const DataBase::MasterUnitBugu* buguRecord(int id) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m && id > 0 ? m->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false) : nullptr;
}
PlayerInfo* player() { return GetCurrentPlayerInfo(); }
UnitInfo* ownUnit(int unitID) {
    PlayerInfo* p = player();
    return p && unitID > 0 ? p->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}

}  // namespace

// Indexed by EStep, so the entries must keep the enum's order: the equipment step (1) stands
// before the unit selection (2), although the unit is chosen first.
int (ChgEquipCtrl::*const ChgEquipCtrl::mStepFunctions[STEP_MAX])(float) = {
    &ChgEquipCtrl::stepDisable, &ChgEquipCtrl::stepSelBugu, &ChgEquipCtrl::stepSelUnit, &ChgEquipCtrl::stepQuit};

ChgEquipCtrl* ChgEquipCtrl::create(MainController& controller) {
    auto* ctrl = new ChgEquipCtrl(controller);
    if (!ctrl->init()) {
        delete ctrl;
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

// Called from a destructor, close runs this class's version even if a subclass overrides it.
ChgEquipCtrl::~ChgEquipCtrl() { close(); }

bool ChgEquipCtrl::init() { return engine::Node::init(); }

void ChgEquipCtrl::update(float dt) {
    if (mStep < 0 || mStep >= STEP_MAX) return;
    const auto step = mStepFunctions[static_cast<size_t>(mStep)];
    mStep = (this->*step)(dt);
}

// --- what a unit has ----------------------------------------------------------------------

int ChgEquipCtrl::getUncheckedCount(int unitID) {
    const PlayerInfo* p = player();
    if (!p) return 0;
    int count = 0;
    for (const BuguInfo* bugu : p->mBugus) {
        const DataBase::MasterUnitBugu* m = buguRecord(bugu->mBuguID);
        // This count goes by mChecked in the player's record, while the unseen mark in
        // setupBuguParamList comes from UnitSaveData.
        if (m && m->bguLv > 0 && m->bguUnitID == unitID && bugu->mChecked == 0) ++count;
    }
    return count;
}

std::vector<UIChgEquipTop::BuguParam> ChgEquipCtrl::setupBuguParamList(int unitID) {
    std::vector<int> owned;
    if (player()) getBuguIDList(unitID, 0, owned);
    const UnitInfo* unit = ownUnit(unitID);
    const UnitSaveData seen(unitID);
    std::vector<UIChgEquipTop::BuguParam> plain, rare;
    for (int id : owned) {
        const DataBase::MasterUnitBugu* m = buguRecord(id);
        if (!m || m->bguID <= 0) continue;
        UIChgEquipTop::BuguParam piece;
        piece.ID = id;
        piece.eqPos = m->bguEqPos;
        // Compares record addresses: the slot must hold the very record found in the table. When
        // the player does not own the unit, no piece counts as worn.
        piece.equipped = unit && unit->getEquipBugu(m->bguEqPos) == m ? 1 : 0;
        piece.unseen = m->bguLv >= 1 && !seen.isBuguCheckedAtEquip(id) ? 1 : 0;
        (m->isRare() ? rare : plain).push_back(piece);
    }
    auto byID = [](const UIChgEquipTop::BuguParam& a, const UIChgEquipTop::BuguParam& b) { return a.ID < b.ID; };
    // Plain IDs 7 and 3 with rare IDs 5 and 2 come out as 3, 7, 2, 5.
    std::sort(plain.begin(), plain.end(), byID);
    std::sort(rare.begin(), rare.end(), byID);
    plain.insert(plain.end(), rare.begin(), rare.end());
    return plain;
}

// --- opening and closing --------------------------------------------------------------------

void ChgEquipCtrl::open() {
    mResult = RESULT_NONE;
    mUnitID = Util::SaveData::getInt(kLastUnitRecord, kLastUnitKey, kDefaultUnitID);
    if (!ownUnit(mUnitID)) mUnitID = kDefaultUnitID;
    mLastCheckedUnit = mUnitID;
    mChanges.clear();
    const PlayerInfo* p = player();
    if (!mpDetail)
        mpDetail = LabScreenUtil::openDetailPanel(mController, mUnitID, UIUnitDetail::BG_CASTLE,
                                                  p ? p->getCastleLevel() : 1);
    mStep = STEP_SEL_UNIT;
    // The detail panel has to be made before this call, which passes it on to the unit selection.
    openUnitSelect();
    scheduleUpdate();
}

void ChgEquipCtrl::openUnitSelect() {
    if (mpSelect) return;
    mpSelect = LabScreenUtil::openUnitSelection(mController, mUnitID, "UI_TTL_EQUIP_UNIT_SEL", getUncheckedCount,
                                                mpDetail);
}

void ChgEquipCtrl::openEquipTop() {
    if (mpEquipTop) return;
    UIChgEquipTop* top = UIChgEquipTop::create(mController);
    if (!top) return;
    engine::safeAssign(mpEquipTop, top);
    mController.addNodeToGUILayer(top);
    top->setup(mUnitID, setupBuguParamList(mUnitID));
    top->open();
    if (mpDetail) {
        mpDetail->changeDisplayType(UIUnitDetail::DISPLAY_UNIT_LIST2, true);
        mpDetail->displaySimple();
    }
}

void ChgEquipCtrl::closeEquipTop() { LabScreenUtil::closeScreen(mpEquipTop); }

void ChgEquipCtrl::close() {
    closeEquipTop();
    LabScreenUtil::closeScreen(mpSelect);
    if (mpDetail) mpDetail->releaseEditBox();
    LabScreenUtil::closeScreen(mpDetail);
}

// STEP_QUIT repeats itself, so the result set here stays readable until open resets it.
int ChgEquipCtrl::finish(int result) {
    close();
    mResult = result;
    return STEP_QUIT;
}

// --- steps ----------------------------------------------------------------------------------------

int ChgEquipCtrl::stepDisable(float) { return STEP_DISABLE; }
int ChgEquipCtrl::stepQuit(float) { return STEP_QUIT; }

int ChgEquipCtrl::stepSelUnit(float) {
    if (!mpSelect) return STEP_SEL_UNIT;
    const int unit = LabScreenUtil::pollUnitSelection(mpSelect, mpDetail, mLastCheckedUnit, kLastUnitKey);
    if (unit == LabScreenUtil::UNIT_SELECTION_BACK) return finish(RESULT_BACK);
    if (unit == LabScreenUtil::UNIT_SELECTION_CLOSE) return finish(RESULT_CLOSE);
    if (unit <= 0) return STEP_SEL_UNIT;
    mUnitID = unit;
    if (mpDetail) mpDetail->releaseEditBox();
    LabScreenUtil::closeScreen(mpSelect);
    // Noted before the equipment screen opens: stepSelBugu changes the player state at once, and
    // the earlier pieces could not be read from it afterwards. Empty slots get no entry.
    mWornBefore.clear();
    mChanges.clear();
    if (const UnitInfo* own = ownUnit(mUnitID))
        for (const auto& [pos, bugu] : own->mEquipBugu)
            if (bugu) mWornBefore[pos] = bugu->bguID;
    openEquipTop();
    return STEP_SEL_BUGU;
}

int ChgEquipCtrl::stepSelBugu(float) {
    if (!mpEquipTop) return STEP_SEL_BUGU;
    // Back and the panel's unit button both lead to the unit list. Leaving is tested before the
    // pieces, so a piece pushed in the same frame is not put on.
    if (mpEquipTop->isBackPushed() || (mpDetail && mpDetail->isUnitChgPushed(true))) {
        sendChangedEquipList();
        changeTrnUnitAvatar();
        closeEquipTop();
        openUnitSelect();
        return STEP_SEL_UNIT;
    }
    if (mpEquipTop->isClosePushed()) {
        sendChangedEquipList();
        changeTrnUnitAvatar();
        return finish(RESULT_CLOSE);
    }
    if (mpDetail && mpDetail->isDetailToggled(true)) {
        mpDetail->toggleMode();
        if (mpDetail->mbSimple) UIUtil::unhideUI(mpEquipTop);
        else UIUtil::hideUI(mpEquipTop);
    }
    const int pushed = mpEquipTop->getPushedBuguID(true);
    if (pushed <= 0) return STEP_SEL_BUGU;
    mpEquipTop->changeEquip(pushed);
    if (PlayerInfo* p = player()) p->changeUnitEquip(mUnitID, pushed);
    if (mpDetail) mpDetail->changeUnit(mUnitID, true, true, true);
    // A piece the table does not know is shown worn but never sent.
    if (const DataBase::MasterUnitBugu* m = buguRecord(pushed)) mChanges[m->bguEqPos] = pushed;
    return STEP_SEL_BUGU;
}

// --- sending ----------------------------------------------------------------------------------------

void ChgEquipCtrl::sendChangedEquipList() {
    std::vector<int> list;
    std::map<int, int> before;
    // mChanges holds just the last piece for a slot. Slot 1 that wore 100, changed to 200 and back
    // to 100, is skipped; slot 2, empty before and now wearing 300, puts 300 into list and 0 into
    // before, where 0 means nothing was worn.
    for (const auto& [pos, id] : mChanges) {
        const auto worn = mWornBefore.find(pos);
        const int was = worn == mWornBefore.end() ? 0 : worn->second;
        if (was == id) continue;
        list.push_back(id);
        before[pos] = was;
    }
    mChanges.clear();
    // Without a net change there is no request, and so there must be no mPending entry either, or
    // later answers would be matched to the wrong one.
    if (list.empty()) return;
    ActCmdUnitDressUp cmd(mUnitID, list);
    cmd.setCallback(this, actcmd_selector(ChgEquipCtrl::recCmd_DressUp));
    // Queued before the command is handed over, so the entry is there whenever the answer comes.
    // It carries its own map because mWornBefore is refilled when the next unit is chosen.
    mPending.emplace_back(mUnitID, before);
    mController.addActCmd(cmd);
}

void ChgEquipCtrl::recCmd_DressUp(const Json::Value&) {
    if (mPending.empty()) return;
    // A copy, not a reference: pop_front destroys the entry, while unitID and before are still
    // used below. The entry goes on success too, so that the next answer finds its own.
    const auto [unitID, before] = mPending.front();
    mPending.pop_front();
    const int err = ActCmdMgr::msLastErr;
    if (err == 0) return;
    // The server kept the earlier pieces: so does the player state.
    PlayerInfo* p = player();
    UnitInfo* unit = ownUnit(unitID);
    if (p && unit) {
        for (const auto& [pos, was] : before) {
            // With before holding 100 for slot 1 and 0 for slot 2, slot 1 gets piece 100 back, and
            // slot 2 is emptied by hand below, as there is no piece to put on.
            if (was > 0) {
                p->changeUnitEquip(unitID, was);
                continue;
            }
            // The worn piece has to be looked up before the slot is erased, or its record would
            // keep its mEquip mark.
            if (const DataBase::MasterUnitBugu* worn = unit->getEquipBugu(pos))
                if (BuguInfo* record = p->getBuguInfo(worn->bguID)) record->mEquip = 0;
            unit->mEquipBugu.erase(pos);
        }
        p->updateUnitEquipInfo();
    }
    if (unitID == mUnitID) mWornBefore.clear();
    if (const UnitInfo* own = unitID == mUnitID ? ownUnit(unitID) : nullptr)
        for (const auto& [pos, bugu] : own->mEquipBugu)
            if (bugu) mWornBefore[pos] = bugu->bguID;
    ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, nullptr, nullptr);
}

void ChgEquipCtrl::changeTrnUnitAvatar() {
    const PlayerInfo* p = player();
    if (!p || p->mTrainings.empty()) return;
    const TrainingInfo* first = *p->mTrainings.begin();
    // The avatar is refreshed just when the unit dressed here is the one in the first training.
    if (!first || first->mUnitID != mUnitID) return;
    refreshTrnUnitAvatar(mController, mUnitID);
}

}  // namespace CslTown
