/*
 * Runs the stage-select screen of a subdue raid, in a solo and a multi variant that differ in
 * battle kind and event mode. init turns the scheduled event into mpSubdue and mStages; update
 * then moves mStep through preload, status request, layout and picking to the ticket check, and
 * from there into a battle or back to town. A stage is drawn from two lists read with the same
 * index, mStages from the master data and mSubdueInfoList from the request object, so their orders
 * have to agree. What gets placed is held in mPlaced until clearStages lets it go.
 */
#include "BattleEntry/AuiSubdue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Animation/AepDataPreLoader.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSubdue.h"
#include "CastleTown/MasterData/MasterSubdueStage.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/ItemIcon.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {

constexpr int kTitleIcon = 152;
constexpr int kPreloadGroup = 1;
constexpr int kSoloPurchaseItem = 29;
constexpr int kMultiPurchaseItem = 30;
constexpr int kSoloConfirmKind = 5;
constexpr int kMultiConfirmKind = 6;
constexpr float kSegmentLift = 30.f;
constexpr float kSegmentLength = 160.f;
constexpr float kFixedY = -40.f;
constexpr float kZigzag = 24.f;
constexpr float kScrollFirstX = 120.f;
constexpr float kScrollY = 76.f;
constexpr float kScrollStep = 200.f;
constexpr float kScrollPad = 30.f;
// Shown as the base count when a stage's battle field record is missing or invalid.
constexpr int kDefaultForts = 3;
// Side margins of the fixed layout, looked up with the stage count minus one: three stages take
// 200 on each side. A single stage sits at the centre whatever its margin.
const float kFixedMargins[AuiSubdueBase::kFixedLayoutMax] = {0.f, 300.f, 200.f, 120.f, 120.f, 120.f};
const engine::Color3B kObtained(166, 166, 166);
constexpr const char* kStagePrefix = "AuiSubdue.STG";

float screenWidth() { return engine::Director::getInstance()->getWinSize().width; }

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// A name that the layout lacks is skipped silently.
void showWidget(AuiSubdueBase* screen, const char* name, bool on) {
    if (engine::ui::Widget* w = screen->widget(name)) w->setVisible(on);
}

}  // namespace

AuiSubdueBase::AuiSubdueBase() : BuiBase(kScreenName, kLayoutFile) { mStages.reserve(kStageRoom); }

AuiSubdueBase::~AuiSubdueBase() {
    clearStages();
    // The map hangs on the frame's background node, not on this screen, so it would stay behind if
    // it weren't detached here. Without a frame only our own reference is dropped.
    if (mpMap && CslTownBasisWindow::mpInstance) mpMap->removeFromParent();
    engine::safeRelease(mpMap);
    // A preloader that is still set means step 1 never finished, so the waiting mark turned on in
    // step 0 still has to be turned off.
    if (mpPreloader) WaitingMark::waitOff();
}

// The ticket item that a battle kind asks for, used both for the count on the detail panel and for
// the check before a battle. An unknown kind gives 0.
int AuiSubdueBase::ticketItemOf(int kind) {
    switch (kind) {
    case kSolo: return 27;
    case kMulti: return 28;
    case kSpecialSolo: return 48;
    case kSpecialMulti: return 49;
    default: return 0;
    }
}

// The battle kind has to be set before this runs, because getSubdueRecord filters the stages by
// it.
bool AuiSubdueBase::init() {
    if (!BuiBase::init()) return false;
    showWidget(this, "null_down", false);
    showWidget(this, "frame_panel", false);
    showWidget(this, "null_left", false);
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(widget("ScrollView"));
    if (mpScrollView) {
        mpScrollView->setClippingEnabled(false);
        // Both layouts replace the inner width later but keep this height.
        mInnerSize = mpScrollView->getInnerContainerSize();
    }
    // Only a pattern for placeStage to clone. It is disabled so that it takes no touches itself,
    // and each clone is enabled again.
    mpTemplateButton = widget("AuiSubdue.button_dummy");
    if (mpTemplateButton) {
        mpTemplateButton->setEnabled(false);
        mpTemplateButton->setTouchEnabled(false);
    }
    // The map behind everything, covering the window.
    mpMap = engine::Sprite::create(kMapPicture);
    if (mpMap) {
        // Our own reference, given back in the destructor, keeps the pointer valid even if the
        // frame's node lets go of the map first.
        mpMap->retain();
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Size pic = mpMap->getContentSize();
        // The larger ratio covers both axes: a 1000 x 500 picture in a 1200 x 800 window gets
        // max(1.6, 1.2) = 1.6 and overhangs at the sides.
        if (pic.width > 0.f && pic.height > 0.f) mpMap->setScale(std::max(win.height / pic.height, win.width / pic.width));
        mpMap->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
        CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        if (engine::Node* back = frame ? frame->getBackgroundNode() : nullptr) back->addChild(mpMap, 0);
    }
    // mpSubdue may still be null after this. init succeeds all the same, and step 2 of update then
    // shows the end dialog.
    getSubdueRecord();
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (mpSubdue) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            mpSubdue->plistName.empty() ? "ui_battle_signboard.plist" : mpSubdue->plistName + ".plist");
    }
    // The frame draws titles as text: the raid's title picture has no place
    // there, so both cases show the raid's caption.
    if (frame) frame->setTitle(kTitleIcon, "AUI_SUBDUE", nullptr);
    if (engine::ui::Widget* pivot = widget("pivot_center")) pivot->setOpacity(0);
    mStep = 0;
    return true;
}

// Takes the first record from getRecords, or from getFutureRecords when there is none, and reads
// the raid's id from its param1. Every early return leaves mpSubdue null and mStages empty.
void AuiSubdueBase::setupSubdueRecord(int eventMode) {
    mpSubdue = nullptr;
    mSubdueID = 0;
    mStages.clear();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    mEvents = player->mBattleEventSchedule.getRecords(&eventMode, 1);
    if (mEvents.empty()) mEvents = player->mBattleEventSchedule.getFutureRecords(&eventMode, 1);
    if (mEvents.empty()) return;
    mSubdueID = mEvents.front().param1;
    mpSubdue = master()->mMasterSubdueArray.getRecord(mSubdueID);
    if (!mpSubdue) return;
    const int mode = isSoloKind(mBattleKind) ? 1 : 2;
    std::vector<int> ids;
    master()->mMasterSubdueStageArray.enumerateStageIDWithSubdueID(mSubdueID, ids);
    // The order matters beyond looks: placeStage opens a stage when the one at the index before it
    // is cleared, so ascending ids set the order of play.
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        const DataBase::MasterSubdueStage* stage = master()->mMasterSubdueStageArray.getRecord(id);
        if (stage && stage->subdueID == mSubdueID && stage->mode == mode) mStages.push_back(stage);
    }
}

// A false result sends step 2 to the end dialog instead of waiting for an answer.
bool AuiSubdueBase::sendStatusRequest() {
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (!req) return false;
    switch (mBattleKind) {
    case kSolo: return req->sendCmd_subdueInfo(mSubdueID);
    case kMulti: return req->sendCmd_subdueInfoMulti(mSubdueID);
    case kSpecialSolo: return req->sendCmd_specialSubdueInfo(mSubdueID);
    case kSpecialMulti: return req->sendCmd_specialSubdueInfoMulti(mSubdueID);
    default: return false;
    }
}

// Only an index present in both lists can be drawn: 5 stages with 4 statuses give 4. Without a
// request object the count is 0, which also keeps the layouts from calling placeStage, where that
// pointer is used unchecked.
int AuiSubdueBase::drawnCount() const {
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    const size_t statuses = req ? req->mSubdueInfoList.size() : 0;
    return static_cast<int>(std::min(statuses, mStages.size()));
}

// A stage that was never placed has no entry and counts as closed.
bool AuiSubdueBase::isStageOpen(int stageID) const {
    auto it = mStageOpen.find(stageID);
    return it != mStageOpen.end() && it->second;
}

// Undoes placeStage. Each node leaves the input manager and its parent before its reference is
// released, since the release may destroy it.
void AuiSubdueBase::clearStages() {
    for (engine::Node* node : mPlaced) {
        if (auto* w = dynamic_cast<engine::ui::Widget*>(node)) {
            if (InputManager* input = InputManager::getInstance()) input->removeTouchEvent(w);
        }
        node->removeFromParent();
        node->release();
    }
    mPlaced.clear();
    // Neither pointer owns anything: the segment is one of the nodes just released, and the cursor
    // is a child of a stage button and goes with it.
    mpPendingSegment = nullptr;
    mpCursor = nullptr;
}

void AuiSubdueBase::setupInitialLayout() {
    mStageOpen.clear();
    clearStages();
    const int count = drawnCount();
    // Panels and buttons sit at depths 1 to count, so count + 1 lifts the picked button above them
    // all.
    mRaisedDepth = count + 1;
    showWidget(this, "null_down", true);
    showWidget(this, "null_left", true);
    showWidget(this, "frame_panel", false);
    if (isSoloKind(mBattleKind)) showWidget(this, "frame_comment", false);
    kit::setText(getRootWidget(), "text_attack", kit::text("AUI_SUBDUE_BTN_ATTACK"));
    kit::setText(getRootWidget(), "text_comment", kit::text("AUI_SUBDUE_GUID"));
    if (count > kFixedLayoutMax) setupScrollLayout();
    else setupFixedLayout();
}

// Places a stage's panel, the line to the next stage and a touch button. Call it in index order
// from 0, since newGiven, locked and the pending line carry over from the stage before.
void AuiSubdueBase::placeStage(engine::Node* layer, int index, int count, const engine::Point& pos, bool& newGiven,
                               bool& locked) {
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    const AuiSubdueInfo& status = req->mSubdueInfoList[static_cast<size_t>(index)];
    const DataBase::MasterSubdueStage* stage = mStages[static_cast<size_t>(index)];
    // Stage 0 is open; the next opens once this one is cleared.
    const bool open = index == 0 || req->mSubdueInfoList[static_cast<size_t>(index - 1)].mIsClear != 0;
    if (!open) locked = true;
    SubdueStageInfo info;
    info.stageID = stage->stageID;
    info.difficulty = stage->diffID;
    const std::vector<int>& stars = status.mStarList;
    // A short or empty star list reads as stars not won.
    info.star1 = stars.size() > 0 && stars[0] != 0;
    info.star2 = stars.size() > 1 && stars[1] != 0;
    info.star3 = stars.size() > 2 && stars[2] != 0;
    info.locked = !open;
    info.lineToNext = index + 1 < count;
    info.hasRecord = status.mIsCharenge != 0;
    info.complete = status.mAllStar;
    // Marks the first open stage without a challenge, and no other. With stage 0 cleared and
    // challenged, stage 1 open but untried and stage 2 closed, stage 1 gets the mark. Once a
    // closed stage is met, locked stays set and no later stage can get it.
    info.isNew = !newGiven && !locked && open && status.mIsCharenge == 0;
    if (info.isNew || locked) newGiven = true;
    info.showStars = true;
    info.newMarkPos = engine::Point(static_cast<float>(stage->newX), static_cast<float>(stage->newY));
    info.cursorPos = engine::Point(static_cast<float>(stage->csrX), static_cast<float>(stage->csrY));
    mStageOpen[stage->stageID] = open;

    // Finishes the line left by the previous stage, so it has to run before this stage stores its
    // own line below.
    linkSegment(pos);
    GUIStagePanel* panel = GUIStagePanel::create(&info);
    if (panel) {
        panel->setPosition(pos);
        layer->addChild(panel, index + 1);
        // mPlaced holds a reference of its own, matched by the release in clearStages.
        panel->retain();
        mPlaced.push_back(panel);
        MonochromaticSprite* segment = info.lineToNext && panel->getIconPtr()
                                           ? panel->getIconPtr()->getLineMapSprite() : nullptr;
        if (segment) {
            engine::Node* node = segment;
            // Anchored at its left end, the line turns and stretches about this stage. Its angle
            // and length wait for linkSegment, when the next position is known. Depth index keeps
            // it below its own panel at index + 1.
            node->setAnchorPoint(engine::Point(0.f, 0.5f));
            node->setPosition(engine::Point(pos.x, pos.y + kSegmentLift));
            layer->addChild(node, index);
            node->retain();
            mPlaced.push_back(node);
            mpPendingSegment = node;
            mPendingFrom = pos;
        }
    }
    if (mpTemplateButton) {
        engine::ui::Widget* button = mpTemplateButton->clone();
        if (button) {
            char name[16];
            // Stage 7 is named STG007. pollStageButtons finds the digits behind kStagePrefix and
            // turns them back into 7.
            std::snprintf(name, sizeof name, "STG%03d", stage->stageID);
            button->setName(name);
            button->setEnabled(true);
            button->setVisible(true);
            button->setTouchEnabled(true);
            button->setPosition(pos);
            layer->addChild(button, index + 1);
            InputManager::getInstance()->setupTouchEvent(button, kScreenName);
            button->retain();
            mPlaced.push_back(button);
        }
    }
}

// Turns and stretches the pending line to reach pos. atan2 counts counter-clockwise and the node
// clockwise, hence the minus. From (0, -16) to (160, -64) the angle is about -16.7 degrees, so the
// rotation is 16.7, and the scale is 167 / 160, about 1.04. The lift is the same for every line,
// so it cancels out.
void AuiSubdueBase::linkSegment(const engine::Point& pos) {
    if (!mpPendingSegment) return;
    const float dx = pos.x - mPendingFrom.x;
    const float dy = pos.y - mPendingFrom.y;
    const float degrees = std::atan2(dy, dx) * 180.f / 3.14159265f;
    mpPendingSegment->setRotation(-degrees);
    mpPendingSegment->setScaleX(std::sqrt(dx * dx + dy * dy) / kSegmentLength);
    mpPendingSegment = nullptr;
}

void AuiSubdueBase::setupFixedLayout() {
    engine::ui::Widget* pivot = widget("pivot_center");
    const int count = drawnCount();
    const float width = screenWidth();
    if (mpScrollView) {
        mpScrollView->setInnerContainerSize(engine::Size(width, mInnerSize.height));
        mpScrollView->jumpToTop();
    }
    if (!pivot || count < 1) return;
    const float margin = kFixedMargins[std::min(count, kFixedLayoutMax) - 1];
    const float usable = width - 2.f * margin;
    bool newGiven = false, locked = false;
    for (int i = 0; i < count; ++i) {
        float x = 0.f;
        // x is relative to the central pivot. Three stages in a window 960 wide have 960 - 2 x 200
        // = 560 to use and land at -280, 0 and 280. A single stage stays at 0, which also avoids
        // dividing by count - 1 = 0.
        if (count > 1) x = -usable / 2.f + usable / static_cast<float>(count - 1) * static_cast<float>(i);
        // One or two stages stay level; from three on, y alternates between -16 and -64.
        const float zig = count >= 3 ? (i % 2 == 1 ? -kZigzag : kZigzag) : 0.f;
        placeStage(pivot, i, count, engine::Point(x, kFixedY + zig), newGiven, locked);
    }
}

void AuiSubdueBase::setupScrollLayout() {
    if (engine::ui::Widget* pivot = widget("pivot_center")) pivot->setOpacity(0);
    const int count = drawnCount();
    if (!mpScrollView || count < 1) return;
    mpScrollView->setSize(engine::Size(screenWidth(), mpScrollView->getSize().height));
    // Ten stages give 30 + 200 x 10 = 2030. The last one sits at 120 + 200 x 9 = 1920, which
    // leaves 110 to its right.
    mpScrollView->setInnerContainerSize(
        engine::Size(kScrollPad + kScrollStep * static_cast<float>(count), mInnerSize.height));
    mpScrollView->jumpToTop();
    bool newGiven = false, locked = false;
    for (int i = 0; i < count; ++i) {
        const float zig = i % 2 == 0 ? kZigzag : -kZigzag;
        placeStage(mpScrollView, i, count,
                   engine::Point(kScrollFirstX + kScrollStep * static_cast<float>(i), kScrollY + zig), newGiven,
                   locked);
    }
    // Towards the first stage not challenged yet.
    const std::vector<AuiSubdueInfo>& statuses = AuiActCmdCtrl::mpInstance->mSubdueInfoList;
    // Stage 0 counts as not challenged while stage 1 is untried, so a player who has tried only
    // the first stage keeps the view at the start.
    auto challenged = [&](int i) {
        if (i == 0 && count > 1 && statuses[1].mIsCharenge == 0) return false;
        return statuses[static_cast<size_t>(i)].mIsCharenge != 0;
    };
    // With every stage challenged the view goes to the last one.
    int k = count - 1;
    for (int i = 0; i < count; ++i) {
        if (!challenged(i)) {
            k = i;
            break;
        }
    }
    if (k != 0) {
        // Stage index 4 of 10 scrolls to 5 / 10, or 50 percent; the last index gives 100.
        mpScrollView->scrollToPercentHorizontal(static_cast<float>(k + 1) / static_cast<float>(count) * 100.f, 1.f,
                                                true);
    }
}

// All checks come before the first change to the panel, so a false result leaves the details of
// the earlier pick on show. A status without an enemy id fails too, as the battle set-up needs
// that id.
bool AuiSubdueBase::setupStageDetail(int stageID) {
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (stageID == 0 || !isStageOpen(stageID) || !req) return false;
    const DataBase::MasterSubdueStage* stage = master()->mMasterSubdueStageArray.getRecord(stageID);
    if (!stage) return false;
    AuiSubdueInfo* status = req->getSubdueInfoWithStageID(stageID);
    if (!status || status->mEnemyID <= 0) return false;

    showWidget(this, "frame_panel", true);
    showWidget(this, "null_left", false);
    // Step 6 listens for null_button, not for this widget, so it is kept from taking the touch.
    if (engine::ui::Widget* label = widget("button_attack")) {
        label->setEnabled(false);
        label->setTouchEnabled(false);
    }
    // The captions are matched by kSolo + i, so their order has to follow the values of the battle
    // kinds.
    const char* captions[] = {"typo_limit_single", "typo_limit_multi", "typo_limit_single_s", "typo_limit_multi_s"};
    for (int i = 0; i < 4; ++i) showWidget(this, captions[i], mBattleKind == kSolo + i);
    if (mBattleKind != kSolo) showWidget(this, "frame_comment", false);
    mSelectedEnemyID = status->mEnemyID;

    // The third reward is the item on show; a shorter list shows none.
    if (mpRewardIcon) {
        mpRewardIcon->removeFromParent();
        mpRewardIcon = nullptr;
    }
    const bool allStars = status->mAllStar;
    if (status->mRewardList.size() >= 3) {
        const AuiSubdueReward& reward = status->mRewardList[2];
        engine::ui::Widget* holder = widget("NC_number");
        GUIItemIcon* icon = holder ? GUIItemIcon::create(reward.mItemKind, reward.mItemID, reward.mItemNum, false)
                                   : nullptr;
        if (icon) {
            icon->setColor(allStars ? kObtained : kit::kOpen);
            holder->addChild(icon);
            mpRewardIcon = icon;
        }
        showWidget(this, "image_get", allStars);
    } else {
        showWidget(this, "image_get", false);
    }
    // The boss belongs to the raid, not to the stage, so it is created at the first pick and kept
    // for later ones.
    if (!mpBoss && mpSubdue) {
        if (engine::ui::Widget* pivot = widget("pivot_button")) {
            pivot->setVisible(true);
            pivot->setOpacity(0);
            mpBoss = GUIAEAnm::createWithoutInfo(mpSubdue->mdlName.c_str(), mpSubdue->atkName.c_str(), 0);
            if (mpBoss) pivot->addChild(mpBoss);
        }
    }
    const std::vector<int>& stars = status->mStarList;
    const char* on[] = {"frame_fort_on", "frame_castle_on", "frame_boss_on"};
    const char* off[] = {"frame_fort_off", "frame_castle_off", "frame_boss_off"};
    for (size_t i = 0; i < 3; ++i) {
        const bool won = i < stars.size() && stars[i] != 0;
        showWidget(this, on[i], won);
        showWidget(this, off[i], !won);
    }
    engine::ui::Widget* root = getRootWidget();
    kit::setText(root, "text_title", kit::text(stage->snTID.c_str()));
    kit::setText(root, "text_summons_max", kit::text("AUI_SMN_BALL_MAX"));
    kit::numberAt(root, "NL_summons_max", "smnMax", status->mAtkCost[0], kit::kOpen);
    kit::setText(root, "text_summons_start", kit::text("AUI_SMN_BALL_START"));
    kit::numberAt(root, "NL_summons_start", "smnStart", status->mStartCost[0], kit::kOpen);
    kit::setText(root, "text_fort", kit::text("AUI_SMN_FORTRESS"));
    const DataBase::MasterBtlField* field = master()->mMasterBtlFieldArray.getMasterBtlField(status->mBtlFldID);
    const int forts = field && field->isValid() ? field->getLocateBaseCount() : kDefaultForts;
    kit::numberAt(root, "NL_fort", "frtCnt", forts, kit::kOpen);
    kit::setText(root, "text_button", kit::text("AUI_SUBDUE"));
    kit::numberAt(root, "NC_limit", "limitCnt", kit::itemCount(ticketItemOf(mBattleKind)), kit::kOpen);
    kit::setText(root, "text_money", kit::text("AUI_SMN_REWARD_MONEY"));
    kit::numberAt(root, "NR_money", "rewardMoney", status->mMoney, kit::kOpen);
    kit::setText(root, "text_bonus", kit::text("AUI_REWARD_ITEM"));
    // A negative limit shows as 00:00, and 185 seconds show as 03:05.
    const int seconds = std::max(0, status->mTimeLimit);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", seconds / 60, seconds % 60);
    kit::textAt(root, "NL_time", "timeMMSS", time);
    return true;
}

// mSelectedStageID has to be set first, as a negative one returns at once. The cursor becomes a
// child of the button, so csrX and csrY are offsets within it and the cursor follows its scaling.
void AuiSubdueBase::setupCursor(const char* buttonName, int stageID) {
    if (mSelectedStageID < 0) return;
    if (mpCursor) {
        mpCursor->removeFromParent();
        mpCursor = nullptr;
    }
    const DataBase::MasterSubdueStage* stage = master()->mMasterSubdueStageArray.getRecord(stageID);
    engine::ui::Widget* button = buttonName ? widget(buttonName) : nullptr;
    if (!stage || !button) return;
    mpCursor = GUIAEAnm::createWithoutInfo("UI_CST02", "MENU_atk_trgl", 0);
    if (!mpCursor) return;
    mpCursor->setPosition(engine::Point(static_cast<float>(stage->csrX), static_cast<float>(stage->csrY)));
    button->addChild(mpCursor);
}

// The button shrinks, overshoots and then stays at 1.15 until inactiveStageButton brings it back
// to 1. Just one name and one depth are remembered, so the previous button has to be let down
// before this is called.
void AuiSubdueBase::animateStageButton(const char* buttonName) {
    engine::ui::Widget* button = buttonName ? widget(buttonName) : nullptr;
    if (!button) return;
    button->stopAllActions();
    button->setScale(0.8f);
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.35f), engine::ScaleTo::create(0.1f, 1.15f),
                                               nullptr));
    mAnimatedButton = buttonName;
    mAnimatedDepth = button->getLocalZOrder();
    button->setLocalZOrder(mRaisedDepth);
}

void AuiSubdueBase::inactiveStageButton() {
    engine::ui::Widget* button = mAnimatedButton.empty() ? nullptr : widget(mAnimatedButton.c_str());
    if (button) {
        button->stopAllActions();
        button->runAction(engine::ScaleTo::create(0.1f, 1.f));
        if (mAnimatedDepth >= 0) button->setLocalZOrder(mAnimatedDepth);
    }
    mAnimatedButton.clear();
    mAnimatedDepth = -1;
}

// Passes the stage and enemy on, then switches the lobby to mode 67 for solo kinds or 70 for the
// others. Without a lobby or a request object the screen stays as it is.
void AuiSubdueBase::gotoNextMode(bool acceptSound) {
    if (acceptSound) accept(false);
    else if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    AuiCtrl* lobby = AuiCtrl::getInstance();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (!lobby || !req) return;
    lobby->setSubdueRecord(mSelectedStageID);
    const bool solo = isSoloKind(mBattleKind);
    if (mBattleKind == kSpecialSolo || mBattleKind == kSpecialMulti)
        req->setupSpecialSubdueBattle(solo, mSelectedStageID, mSelectedEnemyID);
    else
        req->setupSubdueBattle(solo, mSelectedStageID, mSelectedEnemyID);
    // setMode may drop the last other reference to this screen. The extra one keeps it alive, and
    // autorelease gives it back later, so the callers further up still return into a live object.
    retain();
    lobby->setMode(solo ? 67 : 70, 0);
    autorelease();
}

void AuiSubdueBase::pollStageButtons(const std::string& name) {
    const size_t at = name.find(kStagePrefix);
    if (at == std::string::npos) return;
    const int stageID = std::atoi(name.c_str() + at + std::char_traits<char>::length(kStagePrefix));
    // Another tap on the picked stage is used up without a sound or a new animation.
    if (stageID == mSelectedStageID) {
        if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
        return;
    }
    // Runs before any selection state changes, so a refused stage leaves the earlier pick, its
    // cursor and mStep alone.
    if (!setupStageDetail(stageID)) {
        refuse();
        return;
    }
    inactiveStageButton();
    mSelectedStageID = stageID;
    // Cuts off whatever stands before the prefix, leaving the name by which the widget is looked
    // up.
    const std::string button = name.substr(at);
    animateStageButton(button.c_str());
    setupCursor(button.c_str(), stageID);
    accept(false);
    mStep = 6;
}

// One ticket is enough to go on. Without one, the two normal kinds may offer a purchase while the
// matching purchase item is held; the special kinds go straight to the refusal. No ticket is taken
// here.
void AuiSubdueBase::checkTickets() {
    if (kit::itemCount(ticketItemOf(mBattleKind)) >= 1) {
        gotoNextMode(true);
        return;
    }
    if (mBattleKind == kSolo || mBattleKind == kMulti) {
        const bool solo = mBattleKind == kSolo;
        const int purchases = kit::itemCount(solo ? kSoloPurchaseItem : kMultiPurchaseItem);
        if (purchases > 0) {
            if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
            setupConfirmCtrlBuyTicket(solo ? kSoloConfirmKind : kMultiConfirmKind, purchases);
            mStep = 7;
            return;
        }
    }
    refuse();
    ErrorDialog::createForCurScene(mBattleKind == kSolo || mBattleKind == kMulti ? "DLT_MSG_SUBDUE_CANNT_PLAY"
                                                                                 : "DLT_MSG_SPECIAL_SUBDUE_CANNT_PLAY",
                                   -1, nullptr, nullptr);
    mStep = 9;
}

// Holds the screen over setMode in the same way as gotoNextMode. The town's field, touches and
// movement are released after the switch, if there is a town.
void AuiSubdueBase::leaveToTown() {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    retain();
    if (lobby) lobby->setMode(3, 0);
    if (CastleTownMain* town = CastleTownMain::mpInstance) {
        town->PauseField(false);
        town->setTouchEnabled(true);
        town->getTouchesController().setMoveLockOff();
    }
    autorelease();
}

// Step 5 waits for a first pick; step 6 has one and also accepts the attack button. Step 7 polls
// the purchase confirmation. Steps 9 and 10 wait for a dialog's button, 9 returning to the pick
// and 10 leaving for the town.
void AuiSubdueBase::update(float dt) {
    BuiBase::update(dt);
    InputManager* input = InputManager::getInstance();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    switch (mStep) {
    case 0:
        mpPreloader = AEAnm::AepDataPreLoader::create(kPreloadGroup);
        if (mpPreloader) {
            addChild(mpPreloader);
            WaitingMark::waitOn();
            mStep = 1;
        } else {
            mStep = 2;
        }
        break;
    case 1:
        if (!mpPreloader->isEnd()) break;
        if (mpPreloader->getErrorCount() > 0) {
            std::vector<std::string> failed;
            mpPreloader->getErrorList(failed);
        }
        mpPreloader->removeFromParent();
        // The destructor reads a set pointer as a waiting mark still on, so it has to be cleared
        // together with waitOff.
        mpPreloader = nullptr;
        WaitingMark::waitOff();
        mStep = 2;
        break;
    case 2:
        if (mpSubdue && sendStatusRequest()) {
            mStep = 3;
        } else {
            ErrorDialog::createForCurScene("DLT_MSG_SUBDUE_END", -1, nullptr, nullptr);
            mStep = 10;
        }
        break;
    case 3:
        if (!req || !req->isAccEnd()) break;
        // An answer without statuses, or a raid without stages for this mode, ends just like a
        // missing event.
        if (drawnCount() == 0) {
            ErrorDialog::createForCurScene("DLT_MSG_SUBDUE_END", -1, nullptr, nullptr);
            mStep = 10;
            break;
        }
        setupInitialLayout();
        mStep = 5;
        break;
    case 5:
    case 6: {
        const char* released = input ? input->getLastReleasedName(false) : nullptr;
        if (!released) break;
        const std::string name = released;
        if (mStep == 6 && name.find("AuiSubdue.null_button") != std::string::npos) {
            checkTickets();
            // The ticket check may already have switched the lobby's mode, so nothing more is done
            // with the screen in this frame.
            return;
        }
        pollStageButtons(name);
        break;
    }
    case 7: {
        const int result = updateConfirmCtrl();
        // 3 goes on to the battle and 13 returns to the pick; with any other result the step polls
        // again on the next frame.
        if (result == 3) {
            gotoNextMode(false);
            return;
        }
        if (result == 13) mStep = 6;
        break;
    }
    case 9:
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) mStep = 6;
        break;
    case 10:
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) {
            // Step 11 has no case of its own, so later updates do nothing and the screen leaves
            // only once.
            mStep = 11;
            leaveToTown();
            return;
        }
        break;
    default:
        break;
    }
}

// --- the two screens

AuiAloneSubdue* AuiAloneSubdue::create() {
    return kit::makeScreen<AuiAloneSubdue>([] { return new AuiAloneSubdue(); });
}

bool AuiAloneSubdue::init() {
    // Comes before the base init, which already uses the kind to choose the stages. Updates are
    // scheduled only after that has succeeded.
    setBattleKind(AuiCtrl::mbSpecialSubdue ? kSpecialSolo : kSolo);
    if (!AuiSubdueBase::init()) return false;
    scheduleUpdate();
    return true;
}

// Event modes of the solo raids: 17 for the special one, 8 for the normal one. The same flag chose
// the battle kind in init, so the two match.
void AuiAloneSubdue::getSubdueRecord() { setupSubdueRecord(AuiCtrl::mbSpecialSubdue ? 17 : 8); }

AuiMultiSubdue* AuiMultiSubdue::create() {
    return kit::makeScreen<AuiMultiSubdue>([] { return new AuiMultiSubdue(); });
}

bool AuiMultiSubdue::init() {
    setBattleKind(AuiCtrl::mbSpecialSubdue ? kSpecialMulti : kMulti);
    if (!AuiSubdueBase::init()) return false;
    scheduleUpdate();
    return true;
}

// The multi raids' event modes are one above the solo ones: 18 special, 9 normal.
void AuiMultiSubdue::getSubdueRecord() { setupSubdueRecord(AuiCtrl::mbSpecialSubdue ? 18 : 9); }

}  // namespace CslTown
