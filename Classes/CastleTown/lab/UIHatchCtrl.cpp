/*
 * Runs the egg-hatch flow as a step machine: open() shows the egg list, and each update() runs the
 * function of the current step and keeps the step it returns. The chosen ID goes from the list
 * through mSelectID to the detail panel and on to the owner. The list is only hidden while the
 * detail panel is up, so going back needs no rebuild. Back and close are read from the list in the
 * first step and from the window frame in the second.
 */
#include "CastleTown/lab/UIHatchCtrl.h"

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/lab/UISelectEgg.h"
#include "CastleTown/ui/UIUtil.h"

namespace CslTown {

using LabScreenUtil::closeScreen;
using LabScreenUtil::unitRecordOrEmpty;

// The step value is the index, so the order here has to follow EStep; swapping two entries would
// run the wrong step.
int (UIHatchCtrl::*const UIHatchCtrl::mStepFunctions[STEP_MAX])(float) = {
    &UIHatchCtrl::stepDisable, &UIHatchCtrl::stepSelEgg, &UIHatchCtrl::stepCnfmRes, &UIHatchCtrl::stepQuit};

UIHatchCtrl::~UIHatchCtrl() { closeAll(); }

void UIHatchCtrl::open() {
    mResult = RESULT_NONE;
    mSelectID = 0;
    mStep = STEP_SEL_EGG;
    openEggList();
    scheduleUpdate();
}

void UIHatchCtrl::close() { closeScreen(mpEggList); }

void UIHatchCtrl::closeAll() {
    close();
    removeDetail();
}

void UIHatchCtrl::update(float dt) { mStep = runStep(this, mStep, mStepFunctions, dt); }

// Does nothing while a list exists, which lets stepSelEgg() call it every frame: a list that could
// not be created is tried again on the next one.
void UIHatchCtrl::openEggList() {
    if (mpEggList) return;
    UISelectEgg* list = UISelectEgg::create(mController);
    if (!list) return;
    engine::safeAssign(mpEggList, list);
    mController.addNodeToGUILayer(list);
    std::vector<UISelectEgg::EggParam> eggs;
    if (const PlayerInfo* player = GetCurrentPlayerInfo())
        for (const UnitInfo* egg : player->getDeckInfo().mEggs)
            if (egg) eggs.push_back({egg->mUnitID, unitRecordOrEmpty(egg->mUnitID).nameE});
    list->setup(eggs);
    list->open();
}

// Needs mSelectID set first, since the panel's unit and its hatch time both come from it.
void UIHatchCtrl::openDetail() {
    if (mpDetail) return;
    UIUnitDetail* detail = UIUnitDetail::create(&mController);
    if (!detail) return;
    engine::safeAssign(mpDetail, detail);
    mController.addNodeToGUILayer(detail);
    UIUnitDetail::Config config;
    config.mUnitID = mSelectID;
    config.mDisplayType = UIUnitDetail::DISPLAY_HATCH;
    config.mbSimple = false;
    config.mBgKind = UIUnitDetail::BG_LAB;
    // Without a laboratory the background falls back to record 1.
    config.mBgRecordID = mpLab ? mpLab->mLv : 1;
    config.condButtonAllowed = false;
    config.arrowsAllowed = true;
    detail->setup(config);
    detail->setPositionX(detail->getPositionX() - UIUtil::getCorrectWidthByScreen() / 2.f);
    detail->setHatchMinute(unitRecordOrEmpty(mSelectID).eggTime);
    detail->open();
    if (mpEggList) UIUtil::hideUI(mpEggList);
}

void UIHatchCtrl::removeDetail() { closeScreen(mpDetail); }

int UIHatchCtrl::finish(int result) {
    closeAll();
    mResult = result;
    return STEP_QUIT;
}

int UIHatchCtrl::stepDisable(float) { return STEP_DISABLE; }
int UIHatchCtrl::stepQuit(float) { return STEP_QUIT; }

int UIHatchCtrl::stepSelEgg(float) {
    openEggList();
    if (!mpEggList) return STEP_SEL_EGG;
    if (mpEggList->isBackPushed()) return finish(RESULT_BACK);
    if (mpEggList->isClosePushed()) return finish(RESULT_CLOSE);
    const int pushed = mpEggList->getPushedItemID();
    if (pushed <= 0) return STEP_SEL_EGG;
    mSelectID = pushed;
    // Cleared before the step changes; otherwise the same egg would still count as pushed after a
    // return to the list and reopen its panel.
    mpEggList->clearPushedItemID();
    openDetail();
    return STEP_CNFM_RES;
}

int UIHatchCtrl::stepCnfmRes(float) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        if (frame->isBackPushed()) {
            frame->clearPushed();
            removeDetail();
            if (mpEggList) UIUtil::unhideUI(mpEggList);
            return STEP_SEL_EGG;
        }
        if (frame->isClosePushed()) {
            frame->clearPushed();
            return finish(RESULT_CLOSE);
        }
    }
    if (mpDetail && mpDetail->isDecidePushed(true)) {
        removeDetail();
        mResult = RESULT_HATCH;
        return STEP_QUIT;
    }
    return STEP_CNFM_RES;
}

}  // namespace CslTown
