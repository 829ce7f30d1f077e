/*
 * Runs the qualifying window as a small state machine that update() steps once per frame. A
 * request sets mResult to -1 and raises the busy mark, its callback stores the error code and the
 * parsed answer, and SEQ_WAIT holds until then before moving to mNextSeq. Entering one of the four
 * page states goes through setSeq, changeTab and changeView, which drops the old plates and builds
 * the new page from the stored records. Ranking plates are clones of hidden layout templates,
 * placed downwards in a scroll view whose height is then fitted to them.
 */
#include "Event/UIFesQualify.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CastleTown/ActCmdFestival.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace CslTown {

using engine::ui::Widget;
using namespace UIFesQualifyElement;

// Static, so it outlives the window: changeTab writes it at each real tab change and create()
// hands it to init().
UIFesQualify::ETab UIFesQualify::msLastTab = UIFesQualify::TAB_ENTRY;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr int kNumberFont = 1;
// Pairs in the order solo, tag, trio, with the plate for others at the even index and the player's
// own after it. The builders compute indices from this, so own trio is 4 + 1 = 5.
const char* const kTemplateNames[6] = {"rank_others_solo", "rank_own_solo", "rank_others_tag",
                                       "rank_own_tag",     "rank_others_trio", "rank_own_trio"};
// Indexed by ETab, like the icons below; setupTab reads both with the same index.
const char* const kTabTexts[4] = {"FES_QUF_TAB_1", "FES_QUF_TAB_2", "FES_QUF_TAB_3", "FES_QUF_TAB_4"};
const int kTabIcons[4] = {53, 66, 67, 69};
// These are compared with the names InputManager reports for released widgets, and the two ranking
// buttons are also looked up in the layout by them, so the spelling has to stay exactly as the
// layout has it.
const char* const kLinkButton = "UIFesQlf.btn_link";
const char* const kHiddenButton = "UIFesQlf.btn_ranking_hidden";
const char* const kDisplayButton = "UIFesQlf.btn_ranking_diplay";

// A null parent gives null, so lookups can be chained through a widget the layout lacks.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

void setText(Widget* parent, const char* name, const std::string& text) {
    GUIBase::setLabelText(parent, name, text, true, kBlack, 0.f);
}

// Takes a dotted path, which tells apart labels that share a name in different frames, such as
// text_condition in the solo and multi sets. A path that leads to no label is silently ignored.
void setTextAt(Widget* parent, const char* path, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameHierarchy(parent, path)))
        GUIBase::updateLabelText(label, text.c_str(), true, kBlack, 0.f);
}

// Switches visibility and the enabled state together, so a hidden widget does not stay enabled.
// Null is allowed.
void show(Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setEnabled(on);
}

// A white number in the placeholder `name` under `parent`.
void setNumber(Widget* parent, const char* name, int n) {
    if (parent) GUIBase::createGUIFontForNumberWithParent(parent, name, name, n, kNumberFont, 0, kWhite);
}

std::string text(const char* id) { return UIUtil::textOf(id); }

DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Null without a player, without loaded master data or with event ID 0, so callers have to test
// the result before reading texts from it.
const DataBase::MasterCollaboEvent* openEvent() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    DataBase::MasterData* m = master();
    if (!player || !m) return nullptr;
    const int id = player->mCollaboEventInfo.getCollaboEventID();
    return id != 0 ? m->mMasterCollaboEventArray.getRecord(id, false) : nullptr;
}

}  // namespace

// --- creation --------------------------------------------------------------------------------------

UIFesQualify::UIFesQualify()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_NONE),
      Singleton<UIFesQualify>(this) {}

// A window that fails init() is deleted here, since it has not been handed to the autorelease pool
// yet; after autorelease() it must not be deleted by hand.
UIFesQualify* UIFesQualify::create() {
    if (UIFesQualify* live = mpInstance) {
        // Registering the new one would delete a window its parent owns.
        mpInstance = nullptr;
        // close() works on the saved pointer, because mpInstance is already cleared at this point.
        live->close();
    }
    auto* window = new UIFesQualify();
    if (!window->init(msLastTab)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

// The detail text timer is removed here as well, for a window destroyed while a ranking is
// showing.
UIFesQualify::~UIFesQualify() { stopDetailText(); }

// Order matters here: the tabs and page pointers must exist before the first page is built, and
// the window stays hidden until setSeq enters a page state. With the tag tab remembered, the path
// is SEQ_WAIT for the entry info, SEQ_FETCH_TAG, SEQ_WAIT for the ranking, then SEQ_TAG, where the
// window appears.
bool UIFesQualify::init(int tab) {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "COLLABO_RIBBON_TITLE_FES_QUF", nullptr);
    // TAB_NONE stands for no choice and falls back to the remembered tab.
    mInitialTab = tab == TAB_NONE ? msLastTab : static_cast<ETab>(tab);
    setupTab();
    setupView();
    setVisible(false);
    show(mpEntryPage, false);
    show(mpRankingPage, false);
    // The entry info is fetched whichever tab opens, because the ranking headers also read the
    // player's entries from it.
    sendCmd_qualifyInfo(true);
    ESeq first = tabToSeq(mInitialTab);
    // A tab value outside the four pages gives SEQ_NONE and opens the entry page instead.
    if (first == SEQ_NONE) first = SEQ_ENTRY;
    setSeq(SEQ_WAIT, first, true);
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

// The layout numbers its tabs from 2 to 5, while the vectors are indexed 0 to 3 to match ETab. A
// missing widget is stored as null rather than skipped, because skipping it would shift the later
// tabs onto wrong values.
void UIFesQualify::setupTab() {
    mOnTabs.clear();
    mOffTabs.clear();
    for (int i = 2; i <= 5; ++i) {
        const std::string n = "tab" + std::to_string(i);
        Widget* on = child(mpRootWidget, (n + "_on").c_str());
        Widget* off = child(mpRootWidget, (n + "_off").c_str());
        mOnTabs.push_back(on);
        mOffTabs.push_back(off);
        const auto icon = static_cast<EBasisIcon>(kTabIcons[i - 2]);
        if (on) setupTabButton(on, kTabTexts[i - 2], icon, 0, 0.8f);
        if (off) setupTabButton(off, kTabTexts[i - 2], icon, 0, 0.8f);
    }
}

// Records the layout's original measures once, before a page is moved or resized, and fills the
// texts that stay the same while the window lives. Later layout steps are computed from these
// saved values, so repeated view changes do not add up errors.
void UIFesQualify::setupView() {
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"));
    mpEntryPage = child(mpRootWidget, "fes_entry");
    mpRankingPage = child(mpRootWidget, "fes_ranking");
    if (mpScrollView) mBaseSize = mpScrollView->getInnerContainerSize();
    // Distance of a page from the far corner of the original container. With a base height of 1000
    // and a page at y 200 the offset is 800; in a container grown to 1500 the page goes to 1500 -
    // 800 = 700 and keeps its distance from the top.
    const auto offsetOf = [this](Widget* page) {
        return engine::Point(mBaseSize.width - page->getPositionX(), mBaseSize.height - page->getPositionY());
    };
    if (mpEntryPage) {
        mDefaultOffsets["fes_entry"] = offsetOf(mpEntryPage);
        if (const DataBase::MasterCollaboEvent* event = openEvent()) {
            if (!event->collaboTitle.empty()) {
                // Replaces the general title set in init() when the event record has its own.
                if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
                    frame->setTitle(kTitleIcon, event->collaboTitle.c_str(), nullptr);
            }
            if (!event->termTID.empty()) setTextAt(mpEntryPage, "frame_schedule.text_schedule", text(event->termTID.c_str()));
            // Empty entries are left out, so the rotation has no blank steps.
            for (const std::string* id : {&event->fesQufDetail1, &event->fesQufDetail2, &event->fesQufDetail3,
                                          &event->fesQufDetail4, &event->fesQufDetail5})
                if (!id->empty()) mDetailTexts.push_back(*id);
        }
        setTextAt(mpEntryPage, "solo_entry_set.text_condition", text("FES_QUF_FINAL_COND_SINGLE"));
        setTextAt(mpEntryPage, "multi_entry_set.text_condition", text("FES_QUF_FINAL_COND_MULTI"));
        setTextAt(mpEntryPage, "text_season_off", text("FES_QUF_FINAL_TERM_END"));
        setTextAt(mpEntryPage, "multi_entry_set.btn_entry_pass.typo_pass", text("FES_QUF_BTN_PASSED"));
    }
    if (mpRankingPage) {
        mDefaultOffsets["fes_ranking"] = offsetOf(mpRankingPage);
        mpTypoTop = child(mpRankingPage, "typo_top");
        mpTypoYou = child(mpRankingPage, "typo_you");
        mpLine = child(mpRankingPage, "tsuyop_line");
        // layoutPlates moves this line below the last plate, so the original position is kept as
        // the reference.
        if (mpLine) mLinePosition = mpLine->getPosition();
        for (int i = 0; i < 6; ++i) {
            mpTemplates[i] = child(mpRankingPage, kTemplateNames[i]);
            // The templates stay hidden and serve as sources for clonePlate; their own positions
            // still give the start of the list.
            if (mpTemplates[i]) mpTemplates[i]->setVisible(false);
        }
        // The page's distance from the top of the view to the first plate.
        if (mpTemplates[0])
            mHeaderHeight = std::fabs(mDefaultOffsets["fes_ranking"].y) + std::fabs(mpTemplates[0]->getPositionY());
        setTextAt(mpRankingPage, "image_banner.btn_ranking_diplay.btn_text", text("FES_QUF_BTN_JOIN_DISPLAY"));
        setTextAt(mpRankingPage, "image_banner.btn_ranking_hidden.btn_text", text("FES_QUF_BTN_JOIN_DISPLAY"));
    }
}

// SEQ_CLOSED is set first so that a further update() of this window falls into the default case
// and does not close it twice.
void UIFesQualify::close() {
    mSeq = SEQ_CLOSED;
    CslTownBasisWindow::closeWithContent(this);
}

// The requests go before the base class leaves, so no queued answer can call back into a window
// that is on its way out.
void UIFesQualify::onExit() {
    dropRequests();
    GUIBase::onExit();
}

void UIFesQualify::dropRequests() {
    // A window that has left hears no more answers, and its busy mark goes.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    // -1 means a request is still open and its busy mark is up; -2 means none is. Resetting to -2
    // keeps a second call from taking the mark down again.
    if (mResult == -1) {
        WaitingMark::waitOff();
        mResult = -2;
    }
}

// --- requests --------------------------------------------------------------------------------------

void UIFesQualify::acc_ready() {
    // -1 is what isAccEnd() tests, so SEQ_WAIT holds from here until acc_end or dropRequests
    // replaces it.
    mResult = -1;
    WaitingMark::waitOn();
}

// Callbacks call this first and then branch on mResult, where 0 means success. The code is copied
// out of a static that other commands share.
void UIFesQualify::acc_end() {
    mResult = ActCmdMgr::msLastErr;
    WaitingMark::waitOff();
}

namespace {

// Hands a command to the town's controller with this window as callback target, which is also the
// key dropRequests removes it by. With `gzip`, both the mediator's shared flag and the command's
// own flag are set; `force` sends the queue at once.
template <class Cmd>
void queue(Cmd& cmd, UIFesQualify* window, SEL_ActCmdCallback callback, bool gzip, bool force) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    if (gzip) {
        HTTPDataMediator::msbAcceptEncodeing = true;
        cmd.setAcceptEncoding(true);
    }
    cmd.setCallback(window, callback);
    town->addActCmd(cmd);
    if (force) town->sendActCmdForce();
}

}  // namespace

void UIFesQualify::sendCmd_qualifyInfo(bool force) {
    // Tested before acc_ready, as in the other senders: without a controller no answer would come,
    // mResult would stay -1 and the busy mark would stay up.
    if (!MainController::mpInstance) return;
    acc_ready();
    ActCmdFestivalQualifyInfo cmd;
    queue(cmd, this, actcmd_selector(UIFesQualify::qualifyInfoCallBack), true, force);
}

void UIFesQualify::sendCmd_setOption(bool force) {
    if (!MainController::mpInstance) return;
    acc_ready();
    // Sends both selector values together, even if just one of them changed.
    ActCmdFestivalSetOption cmd(mSingleSelector.getValue(), mMultiSelector.getValue());
    queue(cmd, this, actcmd_selector(UIFesQualify::setOptionCallBack), false, force);
}

void UIFesQualify::sendCmd_rankingSingle(bool force) {
    if (!MainController::mpInstance) return;
    acc_ready();
    ActCmdFestivalQualifyRankingSingle cmd;
    queue(cmd, this, actcmd_selector(UIFesQualify::rankingSingleCallBack), true, force);
}

void UIFesQualify::sendCmd_rankingTag(bool force) {
    if (!MainController::mpInstance) return;
    acc_ready();
    ActCmdFestivalQualifyRankingTag cmd;
    queue(cmd, this, actcmd_selector(UIFesQualify::rankingTagCallBack), true, force);
}

void UIFesQualify::sendCmd_rankingTrio(bool force) {
    if (!MainController::mpInstance) return;
    acc_ready();
    ActCmdFestivalQualifyRankingTrio cmd;
    queue(cmd, this, actcmd_selector(UIFesQualify::rankingTrioCallBack), true, force);
}

// The old entries are cleared before the result is looked at, so a failed request leaves none
// behind.
void UIFesQualify::qualifyInfoCallBack(const Json::Value& response) {
    acc_end();
    mQualifyInfo.clearEntries();
    if (mResult == 0) mQualifyInfo.initWithJson(response);
}

void UIFesQualify::setOptionCallBack(const Json::Value& response) {
    acc_end();
    if (mResult != 0) return;
    const Json::Value& update = Util::JsonValue::member(response, "isUpdate");
    // The record takes over the new values only when the server reports an update. Otherwise it
    // keeps the old ones, and the selectors return to them when the entry page is next built.
    if (update.isInt() && update.asInt() != 0) {
        mQualifyInfo.mFesJoinSingle = mSingleSelector.getValue();
        mQualifyInfo.mFesJoinMulti = mMultiSelector.getValue();
    }
}

void UIFesQualify::rankingSingleCallBack(const Json::Value& response) {
    acc_end();
    mSingleInfo.clear();
    if (mResult == 0) mSingleInfo.initWithJson(response);
}

// Tag and trio answers share mMultiInfo, so the later one replaces the earlier, and mTagFlag notes
// which kind it holds. This works because choosing either tab fetches its ranking again.
void UIFesQualify::rankingTagCallBack(const Json::Value& response) {
    acc_end();
    if (mResult != 0) return;
    mMultiInfo.initWithJson(response);
    mMultiInfo.mTagFlag = 1;
}

void UIFesQualify::rankingTrioCallBack(const Json::Value& response) {
    acc_end();
    if (mResult != 0) return;
    mMultiInfo.initWithJson(response);
    mMultiInfo.mTagFlag = 0;
}

// --- sequences and tabs ----------------------------------------------------------------------------

UIFesQualify::ESeq UIFesQualify::tabToSeq(int tab) {
    switch (tab) {
    case TAB_ENTRY: return SEQ_ENTRY;
    case TAB_SINGLE: return SEQ_FETCH_SINGLE;
    case TAB_TAG: return SEQ_FETCH_TAG;
    case TAB_TRIO: return SEQ_FETCH_TRIO;
    default: return SEQ_NONE;
    }
}

// A selector that was not initialised does not count, which covers the time when entries are
// closed and buildQualifyInfo returns before setting the selectors up.
bool UIFesQualify::needEntryChangeReq() const {
    if (mTab != TAB_ENTRY) return false;
    if (mSingleSelector.isInitialized() && mSingleSelector.getValue() != mQualifyInfo.mFesJoinSingle) return true;
    return mMultiSelector.isInitialized() && mMultiSelector.getValue() != mQualifyInfo.mFesJoinMulti;
}

void UIFesQualify::setSeq(ESeq seq, ESeq next, bool force) {
    // The page states lie in the same order as ETab, so subtraction gives the tab: SEQ_TAG is 7,
    // and 7 - 5 = 2 is TAB_TAG. Changing the order of either enum breaks this. Other states leave
    // the shown page alone, so the old page stays visible during a fetch.
    if (seq >= SEQ_ENTRY && seq <= SEQ_TRIO) {
        changeTab(static_cast<ETab>(seq - SEQ_ENTRY), force);
        setVisible(true);
    }
    mSeq = seq;
    mNextSeq = next;
}

void UIFesQualify::changeTab(ETab tab, bool force) {
    // Without `force`, asking for the current tab does nothing and the page is not rebuilt.
    if (!force && tab == mTab) return;
    mTab = tab;
    msLastTab = tab;
    for (std::size_t i = 0; i < mOnTabs.size(); ++i) {
        const bool current = static_cast<int>(i) == tab;
        show(mOnTabs[i], current);
        // show() has just enabled the current tab's picture, but it must not react to touches;
        // only the "off" pictures of the other tabs do.
        if (mOnTabs[i]) mOnTabs[i]->setTouchEnabled(false);
        show(mOffTabs[i], !current);
        if (mOffTabs[i]) mOffTabs[i]->setTouchEnabled(!current);
    }
    // A newly chosen ranking starts with the list of entrants.
    changeView(tab, true);
}

// Input is read just in the entry and ranking states, so tab and frame buttons are not acted on
// while a request is running or an error is shown.
void UIFesQualify::update(float dt) {
    GUIBase::update(dt);
    switch (mSeq) {
    case SEQ_WAIT:
        if (!isAccEnd()) break;
        // Any result but 0 counts as failure here, including the -2 that remains when no request
        // could be sent.
        if (mResult != 0) {
            ErrorDialog::createWithErrorText(mResult, CslTownBasisWindow::mpInstance, nullptr, nullptr);
            mSeq = SEQ_ERROR;
            break;
        }
        // Forced for the first page, not after that; changeView clears mbFirstView.
        setSeq(mNextSeq == SEQ_NONE ? SEQ_ENTRY : mNextSeq, SEQ_NONE, mbFirstView);
        break;
    case SEQ_FETCH_SINGLE:
        sendCmd_rankingSingle(true);
        // The wait state is set after sending and carries the page to show once the answer has
        // arrived.
        setSeq(SEQ_WAIT, SEQ_SINGLE, false);
        break;
    case SEQ_FETCH_TAG:
        sendCmd_rankingTag(true);
        setSeq(SEQ_WAIT, SEQ_TAG, false);
        break;
    case SEQ_FETCH_TRIO:
        sendCmd_rankingTrio(true);
        setSeq(SEQ_WAIT, SEQ_TRIO, false);
        break;
    case SEQ_ENTRY: updateEntry(); break;
    case SEQ_SINGLE:
    case SEQ_TAG:
    case SEQ_TRIO: updateRanking(); break;
    case SEQ_CLOSING: close(); break;
    case SEQ_ERROR:
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) close();
        break;
    default: break;
    }
}

// Returns true when it used a press on the frame's back or close button, and the callers then skip
// the other input for this frame. A pending entry change goes out first; SEQ_CLOSING then closes
// the window after a good answer.
bool UIFesQualify::updateBasisWindow() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || !(frame->isBackPushed() || frame->isClosePushed())) return false;
    // The press is cleared before it is acted on, so that it is not taken up again in a later
    // frame.
    frame->clearPushed();
    if (needEntryChangeReq()) {
        sendCmd_setOption(true);
        setSeq(SEQ_WAIT, SEQ_CLOSING, false);
    } else {
        close();
    }
    return true;
}

// Matches the released widget against the "off" tabs; the index found is the ETab value. If the
// entries were changed, the save is sent first and the chosen tab's state waits in mNextSeq.
bool UIFesQualify::updateTab() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return false;
    for (std::size_t i = 0; i < mOffTabs.size(); ++i) {
        if (!mOffTabs[i] || mOffTabs[i]->getName() != released) continue;
        accept(false);
        const ESeq s = tabToSeq(static_cast<int>(i));
        if (needEntryChangeReq()) {
            sendCmd_setOption(true);
            setSeq(SEQ_WAIT, s, false);
        } else {
            setSeq(s, SEQ_NONE, false);
        }
        return true;
    }
    return false;
}

void UIFesQualify::updateEntry() {
    if (updateBasisWindow() || updateTab()) return;
    // When the single selector reports a change, the multi selector is not updated in that frame.
    if (mSingleSelector.update() || mMultiSelector.update()) {
        accept(false);
        return;
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released && std::string(released) == kLinkButton) {
        accept(false);
        libplatformmisc::openUrl(text("FES_WEB_URL"));
    }
}

void UIFesQualify::updateRanking() {
    if (updateBasisWindow() || updateTab()) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    if (name == kHiddenButton || name == kDisplayButton) {
        accept(false);
        // Switching between the two lists needs no request, because one answer carries both the
        // entrants and the overall list.
        changeView(mTab, name == kDisplayButton);
    }
}

// --- views -----------------------------------------------------------------------------------------

void UIFesQualify::clearPlates() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    for (Widget* plate : mPlates) {
        // The touch registration made in clonePlate goes first, while the pointer is still valid;
        // removal from the page can free the plate.
        if (input) input->removeTouchEvent(plate);
        plate->removeFromParent();
    }
    mPlates.clear();
}

// Single entry point for rebuilding a page. Plates, timer and rotating text of the former view are
// removed first, since the ranking builders add plates and start the timer anew. If the layout
// lacks one of the two pages, the window hides itself.
void UIFesQualify::changeView(ETab tab, bool entrants) {
    if (!mpEntryPage || !mpRankingPage) {
        setVisible(false);
        return;
    }
    // Drops the release that led here, so the new view does not act on it.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    clearPlates();
    stopDetailText();
    setText(mpRankingPage, "text_ranking", "");
    mbEntrants = entrants;
    mbFirstView = false;
    switch (tab) {
    case TAB_ENTRY: buildQualifyInfo(); break;
    case TAB_SINGLE: buildRankingSingle(entrants); break;
    case TAB_TAG:
    case TAB_TRIO: buildRankingMulti(tab, entrants); break;
    default: break;
    }
}

void UIFesQualify::buildQualifyInfo() {
    show(mpRankingPage, false);
    show(mpEntryPage, true);
    Widget* info = child(mpEntryPage, "fes_info");
    // The content ends at the lower edge of fes_info, taking half of its height and half of the
    // base height. With a base of 900 and an info frame 400 high at y -300, the result is 300 +
    // (900 + 400) / 2 = 950.
    const float height =
        info ? std::fabs(info->getPositionY()) + (mBaseSize.height + info->getSize().height) / 2.f : mBaseSize.height;
    if (mpScrollView) {
        mpScrollView->setInnerContainerSize(engine::Size(mBaseSize.width, height));
        mpEntryPage->setPositionY(height - mDefaultOffsets["fes_entry"].y);
        mpScrollView->jumpToTop();
    }
    const bool open = mQualifyInfo.mIsSettingTime != 0;
    for (const char* name : {"solo_entry_set", "multi_entry_set", "line_s_1"}) show(child(mpEntryPage, name), open);
    show(child(mpEntryPage, "text_season_off"), !open);
    if (!open) return;
    const auto buttons = [this](std::initializer_list<const char*> names) {
        std::vector<Widget*> list;
        for (const char* n : names) list.push_back(child(mpEntryPage, n));
        return list;
    };
    // Button order follows the record's values: 0 is no entry and 1 is single here; below, 0 is
    // none, 1 tag and 2 trio, as buildRankingHeader also reads them.
    mSingleSelector.init(buttons({"UIFesQlf.btn_entry_no", "UIFesQlf.btn_entry_solo"}), mQualifyInfo.mFesJoinSingle);
    mMultiSelector.init(buttons({"UIFesQlf.btn_entry_m_no", "UIFesQlf.btn_entry_tag", "UIFesQlf.btn_entry_trio"}),
                        mQualifyInfo.mFesJoinMulti);
    Widget* pass = child(mpEntryPage, "UIFesQlf.btn_entry_pass");
    // A player already passed in multi gets the selector disabled together with the pass button;
    // otherwise that button is hidden and takes no touches.
    if (mQualifyInfo.mPassedMultiInfo != 0) {
        mMultiSelector.disable(pass);
    } else if (pass) {
        show(pass, false);
        pass->setTouchEnabled(false);
    }
}

void UIFesQualify::buildRankingBanner(ETab tab, bool entrants) {
    Widget* hidden = child(mpRankingPage, kHiddenButton);
    Widget* display = child(mpRankingPage, kDisplayButton);
    // The button for leaving the entrants list is enabled while that list shows, and the other one
    // while the overall list shows.
    enableButton(hidden, entrants);
    enableButton(display, !entrants);
    const char* logos[3] = {"logo_tsuyop_solo", "logo_tsuyop_tag", "logo_tsuyop_trio"};
    // The logos start at solo while ETab starts at the entry tab, hence the shift by one.
    for (int i = 0; i < 3; ++i)
        if (Widget* logo = child(mpRankingPage, logos[i])) logo->setVisible(tab == i + 1);
}

void UIFesQualify::buildRankingHeader(ETab tab) {
    Util::DateTime batch = tab == TAB_SINGLE ? mSingleInfo.mBatchTime : mMultiInfo.mBatchTime;
    // A default time means the record holds no batch time, so the server's current time is shown
    // instead.
    if (batch == Util::DateTime()) batch = HTTPDataMediator::getVirtualServerTime();
    std::string when;
    batch.getResionString(when);
    setText(mpRankingPage, "text_update", when + text("FES_QUF_RANKING_TIME_SUFFIX"));
    startDetailText();
    const char* comment = "";
    const FesQualifyInfo& q = mQualifyInfo;
    if (tab == TAB_SINGLE) {
        comment = q.mFesJoinSingle == 1 ? "FES_QUF_JOIN_SINGLE" : "FES_QUF_NOT_JOIN_SINGLE";
    } else if (q.mPassedMultiInfo != 0) {
        comment = "FES_QUF_ALREADY_PASSED_MULTI";
    } else if (tab == TAB_TAG) {
        // Value 2 is a trio entry, which rules out tag; the trio branch below mirrors this with
        // value 1.
        comment = q.mFesJoinMulti == 1 ? "FES_QUF_JOIN_TAG" : q.mFesJoinMulti == 2 ? "FES_QUF_CANT_JOIN_TAG"
                                                                                   : "FES_QUF_NOT_JOIN_TAG";
    } else {
        comment = q.mFesJoinMulti == 1 ? "FES_QUF_CANT_JOIN_TRIO" : q.mFesJoinMulti == 2 ? "FES_QUF_JOIN_TRIO"
                                                                                         : "FES_QUF_NOT_JOIN_TRIO";
    }
    setTextAt(mpRankingPage, "frame_comment.text_comment", text(comment));
    setTextAt(mpRankingPage, "frame_comment.text_notice",
              text(tab == TAB_SINGLE ? "FES_QUF_WARN_SINGLE" : "FES_QUF_WARN_MULTI"));
}

// The first plate goes exactly at `y`, the later ones below it. Three plates 100 high from y -200
// land at -200, -316 and -432, `y` ends at -432 and the result is 3 * 116 = 348. Null plates take
// no space.
float UIFesQualify::placePlates(const std::vector<Widget*>& plates, float& y) {
    float height = 0.f;
    bool first = true;
    for (Widget* plate : plates) {
        if (!plate) continue;
        const float h = plate->getSize().height;
        if (!first) y -= h + kPlateSpacing;
        first = false;
        plate->setPositionY(y);
        height += h + kPlateSpacing;
    }
    return height;
}

void UIFesQualify::buildRankingSingle(bool entrants) {
    show(mpEntryPage, false);
    show(mpRankingPage, true);
    buildRankingBanner(TAB_SINGLE, entrants);
    buildRankingHeader(TAB_SINGLE);
    const RankingListSingle& list = entrants ? mSingleInfo.mJoinList : mSingleInfo.mAllList;
    std::vector<Widget*> rows;
    // The player's own row inside the list uses the own template too, in addition to the separate
    // row at the end.
    for (const RankingElemSingle& row : list.mList) rows.push_back(buildRankingPlateSingle(row, row.isMine()));
    std::vector<Widget*> own;
    if (mSingleInfo.mbHasMyData) own.push_back(buildRankingPlateSingle(mSingleInfo.mMyData, true));
    layoutPlates(rows, own, mpTemplates[0], mpTemplates[1]);
}

void UIFesQualify::buildRankingMulti(ETab tab, bool entrants) {
    show(mpEntryPage, false);
    show(mpRankingPage, true);
    buildRankingBanner(tab, entrants);
    buildRankingHeader(tab);
    const bool tag = tab == TAB_TAG;
    const RankingListMulti& list = entrants ? mMultiInfo.mJoinList : mMultiInfo.mAllList;
    std::vector<Widget*> rows;
    for (const RankingElemMulti& team : list.mList)
        rows.push_back(buildRankingPlateMulti(team, team.isIncludeMyData(), tag));
    std::vector<Widget*> own;
    for (const RankingElemMulti& team : mMultiInfo.mMyTeams.mList) own.push_back(buildRankingPlateMulti(team, true, tag));
    layoutPlates(rows, own, mpTemplates[tag ? 2 : 4], mpTemplates[tag ? 3 : 5]);
}

// Places the list, the line below it and the player's own rows, adding up the content height on
// the way. An empty list shows the "none" text and keeps the base height, while the own rows then
// start from the template's position.
void UIFesQualify::layoutPlates(const std::vector<Widget*>& rows, const std::vector<Widget*>& own, Widget* templ,
                                Widget* ownTempl) {
    float y = templ ? templ->getPositionY() : 0.f;
    float content = mBaseSize.height;
    if (rows.empty()) {
        setText(mpRankingPage, "text_nodata", text("FES_QUF_RANKING_NONE"));
        if (mpTypoTop) mpTypoTop->setVisible(false);
        if (mpLine) {
            mpLine->setPosition(mLinePosition);
            mpLine->setVisible(false);
        }
    } else {
        content = mHeaderHeight + placePlates(rows, y);
        if (mpLine && templ) {
            // Keeps the layout's distance between template and line. With the template at -200,
            // the line at -280 and the last plate at -432, the line goes to -432 - 80 = -512.
            mpLine->setPosition(engine::Point(mLinePosition.x, y + (mLinePosition.y - templ->getPositionY())));
            mpLine->setVisible(true);
        }
        if (mpTypoTop) mpTypoTop->setVisible(true);
        setText(mpRankingPage, "text_nodata", "");
    }
    if (!own.empty() && mpTypoYou && ownTempl) {
        mpTypoYou->setVisible(true);
        mpTypoYou->setPositionY(y - kOwnRowsGap);
        // Half of both heights lets the first own plate begin where the label ends, if both are
        // anchored at their middle. A label at -464, 40 high, and a plate 100 high give -464 - 70
        // = -534.
        y = mpTypoYou->getPositionY() - (ownTempl->getSize().height + mpTypoYou->getSize().height) / 2.f;
        content += kOwnRowsGap + placePlates(own, y);
    } else if (mpTypoYou) {
        mpTypoYou->setVisible(false);
    }
    finishRanking(content);
}

void UIFesQualify::finishRanking(float contentHeight) {
    if (!mpScrollView) return;
    // The container does not shrink below its original height, so short lists keep the page at its
    // layout position.
    const float height = std::max(contentHeight, mBaseSize.height);
    mpScrollView->setInnerContainerSize(engine::Size(mBaseSize.width, height));
    mpRankingPage->setPositionY(height - mDefaultOffsets["fes_ranking"].y);
    mpScrollView->jumpToTop();
}

// --- plates ----------------------------------------------------------------------------------------

namespace {

// Ranks 1 to 3 show a mark instead of a number. From 4 on the number is set and the three marks
// are hidden; 0 or less gets neither.
void setRank(Widget* plate, int rank) {
    const char* marks[3] = {"ranking_first", "ranking_second", "ranking_third"};
    for (int i = 0; i < 3; ++i)
        if (Widget* mark = child(plate, marks[i])) mark->setVisible(rank == i + 1);
    if (rank > 3) setNumber(plate, "NC_ranking", rank);
}

void setBattleCount(Widget* plate, int count) {
    Widget* frame = child(plate, "frame_battle_num");
    if (!frame) return;
    // A negative count hides the frame, while 0 is a real value and is shown.
    frame->setVisible(count >= 0);
    if (count < 0) return;
    setText(frame, "text_title", text("FES_QUF_BATTLE_COUNT"));
    setNumber(frame, "NC_battle_num", count);
}

// `k` counts from 1, matching the layout's names such as text_name1 and unit1.
void setMember(Widget* plate, int k, const RankingUserInfo& user) {
    const std::string n = std::to_string(k);
    setText(plate, ("text_name" + n).c_str(), user.mName);
    const std::string unit = "unit" + n;
    GUIBase::setUnitIconToImageView(plate, unit.c_str(), user.mUnitID, user.mUnitName.c_str(), false);
    Widget* view = child(plate, unit.c_str());
    if (!view) return;
    // The face fills its place on the plate.
    if (auto* face = dynamic_cast<GUIUnitIcon*>(view->getChildByName(unit + GUIBase::kAddedUnitIconSuffix))) {
        const float width = face->getIconPtr() ? face->getIconPtr()->getContentSize().width : 0.f;
        // An icon 120 wide in a place 60 wide is scaled by 0.5. The width test avoids dividing by
        // zero when there is no icon or it has no size.
        if (width > 0.f) face->setScale(view->getSize().width / width);
    }
    // Scales the place itself, so the face inside grows with it: 0.5 becomes 0.75 in effect.
    if (g_isUseSDResource) view->setScale(1.5f);
}

}  // namespace

// The ranking page owns the clone and mPlates keeps a plain pointer for clearPlates. Null comes
// back for a missing template; the builders pass it on and placePlates skips it.
Widget* UIFesQualify::clonePlate(Widget* templ) {
    Widget* plate = templ ? templ->clone() : nullptr;
    if (!plate) return nullptr;
    // The template was hidden in setupView, so its copy has to be made visible.
    plate->setVisible(true);
    mpRankingPage->addChild(plate);
    mPlates.push_back(plate);
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->setupTouchEvent(plate, kScreenName);
    return plate;
}

Widget* UIFesQualify::buildRankingPlateSingle(const RankingElemSingle& row, bool own) {
    Widget* plate = clonePlate(mpTemplates[own ? 1 : 0]);
    if (!plate) return nullptr;
    setMember(plate, 1, row);
    setRank(plate, row.mRank);
    Widget* points = child(plate, "frame_tsuyop");
    setText(points, "text_tsuyop", text("FES_QUF_POINT_TITLE"));
    setNumber(points, "NR_tsuyop", row.mTsuyoPt);
    setNumber(child(plate, "icon_umap"), "NL_umap", row.mUmap);
    if (Widget* castle = child(plate, "icon_castle")) {
        GUIBase::createGUIFontWithParent(castle, "SL_lv", "SL_lv", text("UI_TXT_LV").c_str(), kNumberFont, 0, kWhite);
        setNumber(castle, "NL_number", row.mCastleLv);
    }
    if (Widget* units = child(plate, "icon_kyara")) {
        setText(units, "text_kyara", text("RANKING_UNIT_NUM"));
        setNumber(units, "NL_number", row.mUnitCount);
    }
    setBattleCount(plate, row.mBattleJoinCount);
    return plate;
}

Widget* UIFesQualify::buildRankingPlateMulti(const RankingElemMulti& team, bool own, bool tag) {
    // Tag plates start at index 2 and trio plates at 4, with 1 added for the own version.
    Widget* plate = clonePlate(mpTemplates[(tag ? 2 : 4) + (own ? 1 : 0)]);
    if (!plate) return nullptr;
    for (std::size_t k = 0; k < team.mMembers.size(); ++k) setMember(plate, static_cast<int>(k) + 1, team.mMembers[k]);
    setRank(plate, team.mRank);
    setText(plate, "text_team", text("FES_QUF_POINT_TITLE"));
    setNumber(plate, "NR_team", team.mTeamPt);
    setBattleCount(plate, team.mBattleJoinCount);
    return plate;
}

// --- the rotating detail text ----------------------------------------------------------------------

void UIFesQualify::startDetailText() {
    mDetailIndex = 0;
    if (mDetailTexts.empty()) return;
    // Shows the first text at once, because the timer fires for the first time after a full
    // interval.
    nextDetailText(0.f);
    schedule(schedule_selector(UIFesQualify::nextDetailText), kDetailInterval);
}

void UIFesQualify::stopDetailText() { unschedule(schedule_selector(UIFesQualify::nextDetailText)); }

void UIFesQualify::nextDetailText(float) {
    if (mDetailTexts.empty() || !mpRankingPage) return;
    setText(mpRankingPage, "text_ranking", text(mDetailTexts[mDetailIndex % mDetailTexts.size()].c_str()));
    // The index wraps round, so three texts run 0, 1, 2, 0.
    mDetailIndex = (mDetailIndex + 1) % mDetailTexts.size();
}

}  // namespace CslTown
