/*
 * Gives the collaboration windows their common way in and out of the town. Requests go out through
 * sendNow under the busy mark, and takeAnswer sorts out the collaboration error when they are
 * answered. On the way out leaveFrame calls giveTownBack, whose path depends on whether mLeft
 * marks a hand-over, and onExit drops the requests still open.
 */
#include "CastleTown/CollaboWindow.h"

#include "BattleEntry/AuiActCmd.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdCollabo.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {
namespace CollaboWindow {

void setupPageView(engine::ui::Widget* root) {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(root, "ScrollView"));
    engine::ui::Widget* page = view ? GUIBase::getChildByNameRec(view, "null_page") : nullptr;
    if (!page) return;
    view->setInnerContainerSize(page->getSize());
    view->jumpToTopLeft();
    // A page 1200 high is placed at y 600.
    page->setPositionY(page->getSize().height / 2.f);
}

bool openErrorIfCollabo(int code) {
    if (code != ActCmdCollaboInfo::kErrCollabo && code != ActCmdCollaboSetUrlScheme::kErrScheme) return false;
    WaitingMark::waitOff();
    CastleTownMain* town = CastleTownMain::mpInstance;
    ErrorDialog::createForCurScene("DLT_MSG_collabo_error", -1, town,
                                   town ? dialogbutton_selector(CastleTownMain::reentryDialogCallback) : nullptr);
    return true;
}

bool sendNow(const std::vector<const ActCmdBase*>& requests) {
    MainController* town = MainController::mpInstance;
    // Tested before the busy mark goes up, since with no request sent no answer would come to take
    // it down.
    if (!town) return false;
    // Only the mark is raised here, not the window's mbWaiting; a window that relies on
    // dropRequests to lower the mark has to set that flag itself.
    WaitingMark::waitOn();
    HTTPDataMediator::msbAcceptEncodeing = true;
    for (const ActCmdBase* request : requests) town->addActCmd(*request);
    town->sendActCmdForce();
    return true;
}

bool sendEventRequests(engine::Ref* window, SEL_ActCmdCallback schedule, SEL_ActCmdCallback info) {
    ActCmdBattleEvent scheduleCmd;
    scheduleCmd.setCallback(window, schedule);
    scheduleCmd.setAcceptEncoding(true);
    ActCmdCollaboInfo infoCmd;
    infoCmd.setCallback(window, info);
    infoCmd.setAcceptEncoding(true);
    return sendNow({&scheduleCmd, &infoCmd});
}

void readBattleSchedule(const Json::Value& response) {
    // After an error or an empty answer the player keeps the schedule held so far.
    if (ActCmdMgr::msLastErr != 0 || response.isNull()) return;
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->mBattleEventSchedule.initWithJson(response);
}

void giveTownBack(engine::Node* window, bool handedOver) {
    if (!window) return;
    if (!handedOver) {
        CslTownBasisWindow::closeWithContent(window);
        return;
    }
    window->retain();  // leaving the frame may drop the last hold on it
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame && frame->getContent() == window) frame->setContent(nullptr);
    else if (window->getParent()) window->removeFromParent();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->openGauges();
    // Balances the retain above, but later than release would: leaveFrame is still running on this
    // window when the call returns.
    window->autorelease();
}

void dropRequests(engine::Ref* window, bool& waiting) {
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(window);
    // Only a window that is itself waiting lowers the mark, so one raised for somebody else's
    // request stays up.
    if (waiting) {
        waiting = false;
        WaitingMark::waitOff();
    }
}

void setBlackText(engine::ui::Widget* root, const char* name, const char* text) {
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, name));
    if (!label) return;
    label->setText(text ? text : "");
    label->setColor(engine::Color3B(0, 0, 0));
}

void playMusic() {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
        sound->playBGM("BGM_TITLE", kMusicVolume, 0.f);
}

// --- Base

bool Base::ccTouchBegan(engine::Touch* touch, engine::Event* event) { return GUIBase::ccTouchBegan(touch, event); }

void Base::onExit() {
    dropRequests(this, mbWaiting);
    GUIBase::onExit();
}

bool Base::takeFramePush() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || (!frame->isBackPushed() && !frame->isClosePushed())) return false;
    // Cleared so that one push is reported once; back and close are not told apart.
    frame->clearPushed();
    return true;
}

std::string Base::releasedName() const {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    // rfind from position 0 matches at the start alone, and the dot keeps similar names apart: for
    // a screen "Foo", "Foo.ok" passes and "FooBar.ok" does not.
    if (!released || std::string(released).rfind(getScreenName() + ".", 0) != 0) return std::string();
    return released;
}

bool Base::leaveFrame() {
    if (mbRemoved) return false;
    // Set before the frame is touched, so a call that comes back in while the window is being
    // removed returns false.
    mbRemoved = true;
    giveTownBack(this, mLeft != 0);
    return true;
}

bool Base::takeAnswer() {
    mbWaiting = false;
    // Any code but kErrCollabo is passed on as 0, which opens no dialog. True therefore does not
    // mean success: after 13002, for instance, this still returns true, and the caller has to look
    // at msLastErr.
    return !openErrorIfCollabo(ActCmdMgr::msLastErr == ActCmdCollaboInfo::kErrCollabo ? ActCmdMgr::msLastErr : 0);
}

void Base::handOverToSubdue(bool special) {
    // Marks the hand-over, so that a later leaveFrame keeps the field as it is and shows just the
    // gauges.
    mLeft = 1;
    Sound::SoundManager::playSE4UI_Ok();
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    // Set before create, so the value is in place while the selection is being made.
    AuiCtrl::mbSpecialSubdue = special;
    AuiCtrl::create(66, 0, 0);
    // After the selection is made: making it clears the mark.
    AuiCtrl::sbCollabo = true;
}

}  // namespace CollaboWindow
}  // namespace CslTown
