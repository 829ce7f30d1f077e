/*
 * Opens a collaboration event's window from its master record and turns button releases into
 * hand-overs to other screens. A shared base holds the state, the server requests and the leaving;
 * the two derived windows add the title, the page view and their own button names. Each derived
 * init runs the base init first and sends the requests last, and each derived update runs the base
 * update first, then reads buttons only while the state is still STATE_OPEN. Once the state is
 * STATE_LEAVING nothing here sets it back, so a window hands over only once.
 */
#include "Event/UIBaseCollaboEvent.h"

#include "CastleTown/ActCmdCollabo.h"
#include "CastleTown/CollaboWindow.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

// Gives the shared empty record when the master data is not loaded or has no such ID, so callers
// can read fields without a null test; create() tells that case by a record ID of 0.
const DataBase::MasterCollaboEvent& recordOf(int id) {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterCollaboEvent* record =
        master ? master->mMasterCollaboEventArray.getRecord(id, true) : nullptr;
    return record ? *record : DataBase::MasterCollaboEvent::empty();
}

// "versatility_event." + the record's name, or none.
std::string buttonName(const std::string& name) {
    // "btn_a" becomes "versatility_event.btn_a", the form update() compares with the released
    // name. An empty name stays empty instead of becoming a bare prefix, which lets update() skip
    // that button.
    return name.empty() ? std::string() : std::string(UIVersatilityCollaboEvent::kScreenName) + "." + name;
}

}  // namespace

// --- the base ------------------------------------------------------------------------------------

UIBaseCollaboEvent::UIBaseCollaboEvent(const char* name, const std::string& layout, int eventID)
    : Base(name, layout, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UIBaseCollaboEvent>(this),
      mEventID(eventID) {}

UIBaseCollaboEvent* UIBaseCollaboEvent::create(int id) {
    const DataBase::MasterCollaboEvent& record = recordOf(id);
    if (id == 0 || record.id == 0) return nullptr;
    return replaceLive<UIBaseCollaboEvent>([&record, id]() -> UIBaseCollaboEvent* {
        // ID 9 still needs a master record, since its layout comes from there; only its buttons
        // are fixed in code.
        if (id == kAOTEventID) return new UIAOTEveCollaboEvent(record);
        return new UIVersatilityCollaboEvent(record);
    });
}

UIBaseCollaboEvent::~UIBaseCollaboEvent() = default;

bool UIBaseCollaboEvent::init() {
    if (!GUIBase::init()) return false;
    mState = STATE_OPEN;
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void UIBaseCollaboEvent::sendCmd_CollaboInfo() {
    // The wait begins only when the requests were really sent. Of the two answers, the schedule's
    // is just read; the collaboration's is the one that ends the wait.
    if (CollaboWindow::sendEventRequests(this, actcmd_selector(UIBaseCollaboEvent::recCmd_BattleInfoCallBack),
                                         actcmd_selector(UIBaseCollaboEvent::recCmd_CollaboInfoCallBack)))
        mbWaiting = true;
}

void UIBaseCollaboEvent::recCmd_BattleInfoCallBack(const Json::Value& response) { CollaboWindow::readBattleSchedule(response); }

void UIBaseCollaboEvent::recCmd_CollaboInfoCallBack(const Json::Value& response) {
    if (!takeAnswer()) return;
    // An answer can arrive after a hand-over has begun; keeping STATE_LEAVING stops it from making
    // the buttons live again.
    if (mState != STATE_LEAVING) mState = STATE_OPEN;
    WaitingMark::waitOff();
    CollaboRecords::readEventAnswer(response, mAnswer);
}

void UIBaseCollaboEvent::update(float dt) {
    GUIBase::update(dt);
    if (mbRemoved || mState != STATE_OPEN || !getParent()) return;
    if (takeFramePush()) {
        mState = STATE_LEAVING;
        remove();
    }
}

void UIBaseCollaboEvent::leaveToShop() {
    mLeft = 1;
    mState = STATE_LEAVING;
    Sound::SoundManager::playSE4UI_Ok();
    // The release is used up here, so the screen that opens next does not find this button's name
    // still waiting.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    if (MainController* town = MainController::mpInstance) town->openShop(2, true, true);
    remove();
}

void UIBaseCollaboEvent::subdueMove(bool special) {
    mState = STATE_LEAVING;
    handOverToSubdue(special);
    remove();
}

void UIBaseCollaboEvent::remove() {
    // The pointer may already belong to a newer window, so it is cleared only while it still names
    // this one.
    if (leaveFrame() && mpInstance == this) mpInstance = nullptr;
}

// --- the event with its own buttons ------------------------------------------------------------------

UIAOTEveCollaboEvent::UIAOTEveCollaboEvent(const DataBase::MasterCollaboEvent& record)
    : UIBaseCollaboEvent(kScreenName, record.exportJson, record.id) {}

bool UIAOTEveCollaboEvent::init() {
    if (!UIBaseCollaboEvent::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(CollaboWindow::kTitleIcon, "COLLABO_RIBBON_TITLE_AOT", nullptr);
    CollaboWindow::setupPageView(mpRootWidget);
    CollaboWindow::playMusic();
    sendCmd_CollaboInfo();
    return true;
}

void UIAOTEveCollaboEvent::update(float dt) {
    UIBaseCollaboEvent::update(dt);
    // The base update may just have closed the window, so the state is checked again before a
    // button is read.
    if (mState != STATE_OPEN) return;
    const std::string name = releasedName();
    if (name.find("aot_event.button_subdue") != std::string::npos) {
        leaveToShop();
    } else if (name.find("aot_event.button_reward") != std::string::npos) {
        subdueMove(true);
    }
}

// --- the general event ----------------------------------------------------------------------------

UIVersatilityCollaboEvent::UIVersatilityCollaboEvent(const DataBase::MasterCollaboEvent& record)
    : UIBaseCollaboEvent(kScreenName, record.exportJson, record.id),
      mTitleTID(record.collaboTitle),
      mShopButton(buttonName(record.shopButton)),
      mSubdueButton(buttonName(record.subdueButton)),
      mSpSubdueButton(buttonName(record.spSubdueButton)),
      mTermTID(record.termTID) {}

bool UIVersatilityCollaboEvent::init() {
    if (!UIBaseCollaboEvent::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(CollaboWindow::kTitleIcon, mTitleTID.c_str(), nullptr);
    CollaboWindow::setupPageView(mpRootWidget);
    Util::TextManager* texts = Util::TextManager::getInstance();
    // Without a term ID, or with one that has no text, the layout's own schedule text stays.
    if (!mTermTID.empty() && texts->isExist(mTermTID.c_str()))
        CollaboWindow::setBlackText(mpRootWidget, "text_schedule", texts->getText(mTermTID.c_str()));
    CollaboWindow::playMusic();
    sendCmd_CollaboInfo();
    return true;
}

void UIVersatilityCollaboEvent::update(float dt) {
    UIBaseCollaboEvent::update(dt);
    if (mState != STATE_OPEN) return;
    const std::string name = releasedName();
    if (name.empty()) return;
    // Names must match in full, unlike the substring search of event 9. If a record gives two
    // buttons the same name, the order shop, subdue, special subdue decides.
    if (!mShopButton.empty() && name == mShopButton) {
        leaveToShop();
    } else if (!mSubdueButton.empty() && name == mSubdueButton) {
        subdueMove(false);
    } else if (!mSpSubdueButton.empty() && name == mSpSubdueButton) {
        subdueMove(true);
    }
}

}  // namespace CslTown
