/*
 * Shows the collaboration state in a town window and leads from it to the subdue selection or the
 * partner app. The opening steps send the requests; the answer is stored in mAnswer, setUp paints
 * the widgets from it, and only then does mState let update react to taps. Leaving is a one-way
 * step: the state changes before the window is removed, so later frames handle no further input.
 */
#include "Event/UINnkEvent.h"

#include "CastleTown/ActCmdCollabo.h"
#include "CastleTown/CollaboWindow.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/ui/ScrollView.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// A null parent gives null, so lookups can be chained: when a panel is missing from the layout,
// the widgets below it are skipped and the rest of the page is still filled.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

void setShown(Widget* widget, bool on) {
    if (widget) widget->setVisible(on);
}

}  // namespace

UINnkEvent::UINnkEvent()
    : Base(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UINnkEvent>(this) {}

// The lambda is written inside a member because the constructor is protected and replaceLive could
// not call it directly.
UINnkEvent* UINnkEvent::create() { return replaceLive<UINnkEvent>([] { return new UINnkEvent(); }); }

UINnkEvent::~UINnkEvent() = default;

bool UINnkEvent::init() {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(CollaboWindow::kTitleIcon, "COLLABO_RIBBON_TITLE", nullptr);
    CollaboWindow::setupPageView(mpRootWidget);
    // The result is not needed here, but update reads the same singleton through mpInstance
    // without a null test and so relies on it existing by then.
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    CollaboWindow::playMusic();
    sendCmd_CollaboInfo();
    return true;
}

void UINnkEvent::sendCmd_CollaboInfo() {
    if (CollaboWindow::sendEventRequests(this, actcmd_selector(UINnkEvent::recCmd_BattleInfoCallBack),
                                         actcmd_selector(UINnkEvent::recCmd_CollaboInfoCallBack)))
        mbWaiting = true;
}

void UINnkEvent::recCmd_BattleInfoCallBack(const Json::Value& response) { CollaboWindow::readBattleSchedule(response); }

void UINnkEvent::recCmd_CollaboInfoCallBack(const Json::Value& response) {
    // An answer that takeAnswer refuses changes nothing, neither mAnswer nor the widgets nor the
    // waiting mark.
    if (!takeAnswer()) return;
    CollaboRecords::readEventAnswer(response, mAnswer);
    setUp();
    // STATE_LEAVING is final: an answer taken after update began to leave must not switch button
    // handling on again.
    if (mState != STATE_LEAVING) mState = STATE_SET_UP;
    WaitingMark::waitOff();
}

void UINnkEvent::setUp() {
    Widget* view = child(mpRootWidget, "ScrollView");
    Widget* received = child(view, "frame_panel_02");
    if (Widget* items = child(received, "null_item")) {
        items->setVisible(true);
        items->setOpacity(255);
    }
    setShown(child(received, "image_achieve"), mAnswer.receiveFlag == 1);
    Widget* sent = child(view, "frame_panel_03");
    Widget* reward = child(sent, "nnk_event.button_reward");
    const bool done = mAnswer.send.missionComplete == 1;
    // The two captions exclude each other, and only the exact value 1 counts as done. The tint
    // follows the same flag: 255 keeps the button's colours, 128 halves them.
    setShown(child(reward, "typo_reward"), done);
    setShown(child(reward, "typo_not"), !done);
    if (reward) reward->setColor(done ? engine::Color3B(255, 255, 255) : engine::Color3B(128, 128, 128));
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (player && player->mCollaboEventInfo.mMissionCompleteView == 1 && sent) {
        // The badge points at the mission: the page scrolls to its signboard.
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(view);
        Widget* signboard = child(sent, "title_signboard");
        // A position refers to the anchor point, so the part of the height above the anchor is
        // added to reach the top edge. With y 300, height 200 and anchor 0.5 the top is 400; a
        // signboard 60 high then gives 370.
        const float top = sent->getPositionY() + sent->getSize().height * (1.f - sent->getAnchorPoint().y);
        const float y = top - (signboard ? signboard->getSize().height / 2.f : 0.f);
        if (scroll && scroll->getInnerContainer()) {
            scroll->getInnerContainer()->runAction(
                engine::Sequence::create(engine::DelayTime::create(kBadgeScrollDelay),
                                         engine::MoveTo::create(kBadgeScrollTime, engine::Point(sent->getPositionX(), y)),
                                         nullptr));
        }
    }
    // Cleared after the test above has read it, so the scroll happens for one setUp only. It is
    // cleared even if the panel was missing and nothing scrolled.
    if (player) player->mCollaboEventInfo.mMissionCompleteView = 0;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->visibleCollaboBtn();
}

bool UINnkEvent::checkInstall() const { return libplatformmisc::isAppInstalled(mAnswer.send.packageName); }

void UINnkEvent::openAppOrStore(const std::string& scheme, const std::string& store) const {
    // Asked at the tap rather than when the answer arrives, so an app installed while the window
    // is open is already found.
    libplatformmisc::openUrl(checkInstall() ? scheme : store);
}

void UINnkEvent::update(float dt) {
    GUIBase::update(dt);
    if (mbRemoved || mState != STATE_SET_UP || !getParent()) return;
    // The frame's buttons are tested before the window's own, so they win when both were pushed in
    // the same frame.
    if (takeFramePush()) {
        mState = STATE_LEAVING;
        remove();
        return;
    }
    const std::string name = releasedName();
    if (name.empty()) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (name.find("nnk_event.button_subdue") != std::string::npos) {
        mState = STATE_LEAVING;
        handOverToSubdue(false);
        remove();
    } else if (name.find("nnk_event.button_reward") != std::string::npos) {
        // The window stays open after this tap, so the release is consumed; otherwise the next
        // frame would handle it again. A tap before the mission is done is consumed without
        // effect.
        input->clearLastReleased();
        if (mAnswer.send.missionComplete == 1) openAppOrStore(mAnswer.send.urlScheme, mAnswer.send.store);
    } else if (name.find("nnk_event.button_nnk") != std::string::npos) {
        input->clearLastReleased();
        openAppOrStore(mAnswer.login.urlScheme, mAnswer.login.store);
    }
}

void UINnkEvent::remove() {
    // Another window may have become the live instance by now, so the pointer is cleared only
    // while it still refers to this one.
    if (leaveFrame() && mpInstance == this) mpInstance = nullptr;
}

}  // namespace CslTown
