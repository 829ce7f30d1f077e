/*
 * Shows a festival event's entry page in the town's window frame and opens a web link that the
 * server supplies. create() checks the layout, takes down a live page and puts the new one in the
 * frame; init() already sends the request, and its answer fills mUrl for the link button.
 * mbWaiting records that this page has the busy mark on, so either the answer or onExit() takes it
 * off. A failed answer closes the page.
 */
#include "Event/UIFesEntry.h"

#include "CastleTown/ActCmdFestival.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Util/AssetContainer.h"
#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "engine/ui/ScrollView.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace CslTown {

namespace {

// Falls back to the shared empty record when the master data or the event's row is absent, so the
// result can be read without a null test.
const DataBase::MasterFestivalEventRes& recordOf(int eventID) {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterFestivalEventRes* record =
        master ? master->mMasterFestivalEventResArray.getRecord(eventID, true) : nullptr;
    return record ? *record : DataBase::MasterFestivalEventRes::empty();
}

// A layout the page may open: a plain file name, downloaded or packaged.
bool isPageLayout(const std::string& name) {
    // A true result turns the name down before it is used in either file lookup.
    if (Util::FileManager::checkFileName(name, false)) return false;
    return ::assetIsExistFile(name.c_str()) || Util::FileManager::isFileExistInResouces(name.c_str());
}

}  // namespace

UIFesEntry::UIFesEntry(const std::string& layout)
    : GUIBase(kScreenName, layout, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE),
      Singleton<UIFesEntry>(this) {}

UIFesEntry* UIFesEntry::create(int eventID) {
    const std::string layout = recordOf(eventID).entryPageJson;
    // The layout is checked before the live page is touched, so an event without a usable layout
    // leaves the current page open.
    if (!isPageLayout(layout)) return nullptr;
    if (UIFesEntry* live = mpInstance) {
        // Registering the new one would delete a page its parent owns.
        mpInstance = nullptr;
        live->remove();
    }
    auto* page = new UIFesEntry(layout);
    if (!page->init(eventID)) {
        // The page is not yet auto-released and has no parent, so it is deleted directly. The
        // former page is already gone by then.
        delete page;
        return nullptr;
    }
    page->autorelease();
    CslTownBasisWindow::openWithContent(page);
    return page;
}

UIFesEntry::~UIFesEntry() = default;

bool UIFesEntry::init(int eventID) {
    if (!GUIBase::init()) return false;
    mEventID = eventID;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, recordOf(eventID).ribbonTitleTID.c_str(), nullptr);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpRootWidget, "ScrollView"));
    engine::ui::Widget* page = view ? getChildByNameRec(view, "null_page") : nullptr;
    if (page) {
        // The view scrolls over the whole page, its top at the view's top.
        const float before = view->getInnerContainerSize().height;
        view->setInnerContainerSize(page->getSize());
        // The old inner height has to be read before the resize. With an old height of 600, a page
        // 1000 high and a position of 600, the page moves to 600 + 1000 - 600 = 1000, which keeps
        // its distance from the top edge.
        page->setPositionY(page->getPositionY() + page->getSize().height - before);
        view->jumpToTop();
    }
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    sendCmd_FesEntryPage();
    return true;
}

void UIFesEntry::sendCmd_FesEntryPage() {
    MainController* town = MainController::mpInstance;
    // Without the town there is nothing to send through; returning before waitOn() avoids a busy
    // mark that no answer would take off.
    if (!town) return;
    WaitingMark::waitOn();
    mbWaiting = true;
    HTTPDataMediator::msbAcceptEncodeing = true;
    ActCmdFesEntry cmd;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIFesEntry::recCmd_FesEntryPage));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UIFesEntry::recCmd_FesEntryPage(const Json::Value& response) {
    // Cleared first, so that the onExit() following a removal does not take the busy mark off a
    // second time.
    mbWaiting = false;
    if (const int code = ActCmdMgr::msLastErr; code != 0) {
        engine::Node* layer = MainController::mpInstance ? MainController::mpInstance->getGUILayer() : nullptr;
        // The dialog is given the town's GUI layer rather than this page, because the page is
        // removed right after.
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, layer, nullptr, nullptr);
        WaitingMark::waitOff();
        remove();
        return;
    }
    Util::JsonValue::readString(response, "url", mUrl);
    WaitingMark::waitOff();
}

void UIFesEntry::remove() {
    // A second call does nothing, so a failed answer and a back push cannot both close the frame.
    if (mbRemoved) return;
    mbRemoved = true;
    // The town comes back as the page leaves, not when it is deleted at the
    // end of the frame: by then a new page may hold the frame.
    CslTownBasisWindow::closeWithContent(this);
    if (mpInstance == this) mpInstance = nullptr;
}

void UIFesEntry::onExit() {
    // A page that has left hears no answer, and its busy mark goes.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    if (mbWaiting) {
        mbWaiting = false;
        WaitingMark::waitOff();
    }
    GUIBase::onExit();
}

bool UIFesEntry::ccTouchBegan(engine::Touch* touch, engine::Event* event) { return GUIBase::ccTouchBegan(touch, event); }

void UIFesEntry::update(float dt) {
    GUIBase::update(dt);
    if (mbRemoved || !getParent()) return;
    // Back and close come before the link, so a link released in the same frame is not opened by a
    // page that is leaving. The push is cleared before the page goes, so that it is not read again
    // by whatever next uses the frame.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        frame && (frame->isBackPushed() || frame->isClosePushed())) {
        frame->clearPushed();
        remove();
        return;
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released && std::string(released).find(kLinkButton) != std::string::npos) {
        // Clearing the name makes one release open the link once; names of other buttons are left
        // untouched here.
        input->clearLastReleased();
        libplatformmisc::openUrl(mUrl);
    }
}

}  // namespace CslTown
