/*
 * Shows the presents waiting for the player one server page at a time, and collects either a
 * single one or the page's presents together. update() starts the first list request; after that
 * handleList() turns released button names into requests, and each answer callback sets the next
 * step. Collecting ends in requestPage(), so the rows are rebuilt from a fresh server answer
 * instead of being edited locally. mNowPage, mbWaiting and the step pair are shared by all
 * requests, and counts noted before a collect are compared with the player's counts after it. Row
 * placement is borrowed from UIMailBox.
 */
#include "Chat/UIPresentPageVer.h"

#include <algorithm>
#include <climits>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIPresentGetDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/ActCmdPresent.h"
#include "Chat/TownBoxKit.h"
#include "Chat/UIMailBox.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;
using TownBoxKit::child;
using TownBoxKit::guiLayer;
using TownBoxKit::indexAfter;
using TownBoxKit::setText;
using Util::JsonValue;

namespace {

// Decide how recCmd_presentGetOneCallBack() updates the player. Unit, bugu and bugu set reload the
// whole player, exchange changes no local count, and any other kind raises one item counter.
constexpr int kKindUnit = 2;
constexpr int kKindBugu = 3;
constexpr int kKindBuguSet = 4;
constexpr int kKindExchange = 6;
const engine::Color3B kCurrentPageColour(128, 128, 128);
const engine::Color3B kWhite(255, 255, 255);

std::string textOf(const std::string& id) { return UIUtil::textOf(id.c_str()); }

// Server counts and times are ints; a sum past the range saturates.
int saturatedSum(int a, int b) {
    // Widened before adding, since an int overflow is undefined: 2147483647 + 1 is computed as
    // 2147483648 and then clamped to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

}  // namespace

// --- pure pieces --------------------------------------------------------------------------------------

bool UIPresentPageVer::presentDataParse(const Json::Value& response, const Util::DateTime& server,
                                        std::vector<PRESENT_DATA>& out, PAGE_INFO& page) {
    // Cleared first, so a false return also leaves an empty list. In that case page is untouched,
    // and the caller keeps its old paging.
    out.clear();
    const Json::Value& list = JsonValue::member(response, "itemList");
    if (!list.isArray()) return false;
    const std::string limitFormat = textOf("PRESENT_GET_LIMIT_TIME");
    for (const Json::Value& e : list) {
        // Anything past the cap is dropped, which bounds the number of row widgets layoutRows()
        // creates.
        if (out.size() >= kMaxPresents) break;
        PRESENT_DATA p;
        bool dated = false;
        // An entry that is not an object is still added with default values, so the list keeps the
        // server's order and count up to the cap.
        if (e.isObject()) {
            dated = TownBoxKit::readDate(e, "createDate", p.createDate);
            if (dated) p.createDate.toString(p.createText, 1);
            JsonValue::readInt(e, "itemID", p.itemID);
            JsonValue::readInt(e, "kind", p.kind);
            JsonValue::readInt(e, "messageTid", p.messageTid);
            JsonValue::readInt(e, "presentID", p.presentID);
            JsonValue::readInt(e, "value", p.value);
            JsonValue::readString(e, "message", p.message);
            JsonValue::readString(e, "title", p.title);
            int o = 0;
            for (const Json::Value& option : JsonValue::getArray(e, "messageTidOption")) {
                // Options beyond the fixed array are ignored. Slots are filled from the front
                // without gaps, and fillOptions() relies on that when it stops at the first unset
                // one.
                if (o >= kOptionCount) break;
                OPTION& slot = p.options[o++];
                JsonValue::readInt(option, "type", slot.type);
                JsonValue::readString(option, "value", slot.value);
                slot.isSet = true;
            }
            const Json::Value& limit = JsonValue::member(e, "limitDate");
            if (limit.isString()) p.limitDate.parse(limit.asCString());
        }
        std::string remain;
        // The cast makes the whole subtraction 64-bit, so two distant dates cannot overflow. A
        // limit at 5000 with the server at 1400 leaves 3600 seconds; a limit already passed gives
        // a negative number.
        UIUtil::remainSecToStringSec(static_cast<long long>(p.limitDate.mPassedSec) - server.mPassedSec, remain);
        UIUtil::replaceString(limitFormat, "%s", remain, p.limitText);
        // Both the age and the remaining time are prepared here; layoutRows() picks which of the
        // two a row shows.
        if (dated) p.createDate.getLastLoginFormatString(server, p.timeText, false, false, false);
        out.push_back(std::move(p));
    }
    JsonValue::readInt(response, "totalNum", page.totalNum);
    JsonValue::readInt(response, "nowPageNum", page.nowPage);
    JsonValue::readInt(response, "totalPageNum", page.totalPage);
    return true;
}

// The ellipsis is added only if splitString really shortened the title, which shows in the byte
// length. A title that fits is returned as it came.
std::string UIPresentPageVer::titleText(const std::string& title, const std::string& ellipsis) {
    const std::string cut = UIUtil::splitString(title, kTitleLimit);
    return cut.size() < title.size() ? cut + ellipsis : title;
}

// Replaces the "%s" marks from left to right. A non-zero type means the value is a text id to look
// up, otherwise it is used literally. Marks without an option stay as written, and options without
// a mark are dropped.
std::string UIPresentPageVer::fillOptions(const std::string& message, const OPTION (&options)[kOptionCount]) {
    std::string out = message;
    size_t from = 0;
    for (const OPTION& option : options) {
        if (!option.isSet) break;
        const size_t at = out.find("%s", from);
        if (at == std::string::npos) break;
        const std::string text = option.type != 0 ? textOf(option.value) : option.value;
        out.replace(at, 2, text);
        // The search goes on behind the inserted text, so a mark inside an option is not filled by
        // the next one: "%s got %s" with "A%s" and "B" becomes "A%s got B".
        from = at + text.size();
    }
    return out;
}

// Returns the title for the row and stores the texts the get dialog shows later. A title sent by
// the server wins, and is cut for the row but kept whole in dispTitle. Without one, both title and
// message come from the master dialog named by messageTid, and both are empty if that record is
// not found. It overwrites present.message, so run it once per parsed present; a second pass could
// fill marks that came from an option.
std::string UIPresentPageVer::resolveTexts(PRESENT_DATA& present, const std::string& ellipsis) {
    std::string shown;
    if (!present.title.empty()) {
        shown = titleText(present.title, ellipsis);
        present.dispTitle = present.title;
    } else {
        const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
        const DataBase::MasterDialog* dialog =
            master ? master->mMasterDialogArray.getRecordSearchID(present.messageTid, true) : nullptr;
        shown = dialog ? textOf(dialog->ttlTID) : std::string();
        present.dispTitle = shown;
        present.message = dialog ? textOf(dialog->dlgTID) : std::string();
    }
    present.message = fillOptions(present.message, present.options);
    present.dispMessage = present.message;
    return shown;
}

// Lists the buttons from left to right: the top button unless on page 1, up to two pages either
// side of the current one, and the last button unless on the final page. Page 5 of 10 gives top,
// 3, 4, 5, 6, 7, last; page 1 of 10 gives 1, 2, 3, last.
std::vector<std::string> UIPresentPageVer::pageButtonNames(int nowPage, int totalPage) {
    std::vector<std::string> names;
    if (nowPage > 1) names.emplace_back(kTopButton);
    // Page counts come from the server: the run is counted wide, so no end overflows.
    for (long long p = static_cast<long long>(nowPage) - 2; p <= static_cast<long long>(nowPage) + 2; ++p) {
        if (p < 1) continue;
        if (p > totalPage) break;
        names.push_back(getPageButtonName(static_cast<int>(p)));
    }
    if (nowPage < totalPage) names.emplace_back(kLastButton);
    return names;
}

std::string UIPresentPageVer::getPageButtonName(int page) { return kPageButtonPrefix + std::to_string(page); }

// Works out how much of a present is still missing from the local count. With 10 before and a
// value of 5, the player should hold 15: a count of 10 now needs 5, 12 needs 3, and 15 needs
// nothing. The result is capped at the value, so a count that dropped to 8 meanwhile gets 5, not
// 7.
int UIPresentPageVer::countStillToAdd(int before, int now, int value) {
    if (value <= 0) return 0;
    const int owed = saturatedSum(before, value);
    if (now >= owed) return 0;
    return std::min(value, owed - now);
}

// Six item ids have their own counters in an array whose order does not follow the ids; 42 comes
// second, for example. Every other id from 12 upward, including 40, uses mItemCounts, and ids
// below 12 are ignored here. The sum saturates instead of wrapping.
void UIPresentPageVer::addItemCount(PlayerInfo& player, int itemID, int n) {
    int* counter = nullptr;
    switch (itemID) {
        case 36: counter = &player.mItemCount6[0]; break;
        case 42: counter = &player.mItemCount6[1]; break;
        case 37: counter = &player.mItemCount6[2]; break;
        case 38: counter = &player.mItemCount6[3]; break;
        case 39: counter = &player.mItemCount6[4]; break;
        case 41: counter = &player.mItemCount6[5]; break;
        default:
            if (itemID >= 12) counter = &player.mItemCounts[itemID];
            break;
    }
    if (counter) *counter = saturatedSum(*counter, n);
}

// --- creation -----------------------------------------------------------------------------------------

UIPresentPageVer::UIPresentPageVer()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority, GUI_OPEN_EFFECT_SCALE),
      Singleton<UIPresentPageVer>(this) {}

// Null when the layout cannot be used. The frame's back and close buttons are enabled only after a
// successful open, and handleList() polls them to close the box.
UIPresentPageVer* UIPresentPageVer::create() {
    UIPresentPageVer* box = createTakingOver<UIPresentPageVer>([] { return new UIPresentPageVer(); });
    if (!TownBoxKit::openInFrame(box, "UIPresentPageVer", kLayoutFile, "present box")) return nullptr;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setBackCloseEnabled(true, true);
    return box;
}

// Gives back the box's reference on the row template, which is null if init() failed before
// finding it.
UIPresentPageVer::~UIPresentPageVer() {
    if (mpTemplate) mpTemplate->release();
}

bool UIPresentPageVer::init() {
    if (!GUIBase::init()) return false;
    TownBoxKit::setHeader(mpRootWidget, kTitleIcon, "PRESENT_TITLE");
    if (!TownBoxKit::findList(mpRootWidget, "gift_list", mpScrollView, mpTemplate, mInitInnerSize)) return false;
    // The icons beside the counts.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_icons.plist");
    // Registered with the rest, so that the rows' and pages' buttons carry the screen's name.
    setupTouchEvent();
    TownBoxKit::detachTemplate(mpTemplate);
    setTouchEnabled(true);
    // The template's button stays off and is switched on in each clone, so only real rows can be
    // pressed.
    if (Widget* get = child(mpTemplate, kGetButton)) get->setTouchEnabled(false);
    // Hidden until layoutRows() has rows to show, so that nothing can be collected before the
    // first answer.
    allGetButtonEnable(false);
    mpPageTemplate = child(mpRootWidget, "Present.button_page");
    mpTopTemplate = child(mpRootWidget, "Present.button_page_top");
    mpLastTemplate = child(mpRootWidget, "Present.button_page_last");
    // These three stay in the layout as hidden patterns, and layoutPageButtons() clones them. Any
    // of them may be missing from the layout.
    for (Widget* t : {mpPageTemplate, mpTopTemplate, mpLastTemplate}) {
        if (!t) continue;
        t->setVisible(false);
        t->setTouchEnabled(false);
    }
    scheduleUpdate();
    return true;
}

bool UIPresentPageVer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return GUIBase::ccTouchBegan(touch, event);
}

// --- requests -----------------------------------------------------------------------------------------

void UIPresentPageVer::sendCmd_presentList() {
    // Asks for the page in mNowPage, so whoever wants another page must set that first, as
    // requestPage() does.
    WaitingMark::waitOn();
    mbWaiting = true;
    if (TownBoxKit::queue(ActCmdPresentListPageVer(mNowPage), this,
                          actcmd_selector(UIPresentPageVer::recCmd_presentListCallBack), true))
        TownBoxKit::sendNow();
}

// Notes what the answer callback needs before sending: which present was picked, and the food and
// item counts as they are now. They must be read here, because the answer itself may already raise
// the player's counts.
void UIPresentPageVer::sendCmd_presentGetOne(int index) {
    if (index < 0 || index >= static_cast<int>(mPresentList.size())) return;
    mGetIndex = index;
    const PRESENT_DATA& present = mPresentList[static_cast<size_t>(index)];
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // -1 stands for an unknown count and keeps playFoodSoundIfGrown() silent when there is no
    // player.
    mFoodBefore = player ? player->getFoodCount() : -1;
    mItemBefore = player ? player->getItemCount(present.itemID) : 0;
    WaitingMark::waitOn();
    mbWaiting = true;
    if (!TownBoxKit::queue(ActCmdPresentGetOne(static_cast<unsigned int>(present.presentID)), this,
                           actcmd_selector(UIPresentPageVer::recCmd_presentGetOneCallBack), false))
        return;
    MainController::mpInstance->requestFieldBadgeCount(true);
    TownBoxKit::sendNow();
}

// Collects the page given by mNowPage, not the whole box. No item count is noted, because the
// answer callback reloads the whole player.
void UIPresentPageVer::sendCmd_presentGetMax() {
    WaitingMark::waitOn();
    mbWaiting = true;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    mFoodBefore = player ? player->getFoodCount() : -1;
    if (!TownBoxKit::queue(ActCmdPresentGetMax2(mNowPage), this,
                           actcmd_selector(UIPresentPageVer::recCmd_presentGetMaxCallBack), true))
        return;
    MainController::mpInstance->requestFieldBadgeCount(true);
    TownBoxKit::sendNow();
}

// The usual way to reload or change a page. Page and steps are set before sending, since the
// request reads mNowPage and the answer moves on to mNextStep.
void UIPresentPageVer::requestPage(int page) {
    mNowPage = page;
    mStep = STEP_WAIT;
    mNextStep = STEP_LIST;
    sendCmd_presentList();
}

// Lowers the waiting mark only on an error. After a success mbWaiting stays set, because a reload
// or a layout still follows, and recCmd_presentListCallBack() lowers the mark once the rows stand.
int UIPresentPageVer::answerCode() {
    const int code = ActCmdMgr::msLastErr;
    if (code != 0 && mbWaiting) {
        WaitingMark::waitOff();
        mbWaiting = false;
    }
    return code;
}

void UIPresentPageVer::recCmd_presentListCallBack(const Json::Value& answer) {
    // Emptied before the error check. After a failed request handleList() therefore reacts only to
    // the frame's back and close buttons.
    mPresentList.clear();
    if (const int code = answerCode(); code != 0) {
        mStep = STEP_LIST_FAILED;
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, guiLayer(), nullptr, nullptr);
        return;
    }
    // Whatever the last layout left goes before the new one: rows are not kept twice.
    TownBoxKit::removeAll(mRowList);
    TownBoxKit::removeAll(mPageButtonList);
    // Filled with the current paging, as presentDataParse() writes into it only when the answer
    // holds an item list.
    PAGE_INFO page{mNowPage, mTotalPage, mTotalNum};
    const Util::DateTime server = HTTPDataMediator::getVirtualServerTime();
    if (presentDataParse(answer, server, mPresentList, page)) {
        // The server's numbers are clamped, so the page buttons work with pages from 1 upward and
        // the count label shows no negative total.
        mNowPage = std::max(1, page.nowPage);
        mTotalPage = std::max(1, page.totalPage);
        mTotalNum = std::max(0, page.totalNum);
        Util::SaveData::setInt(kSaveRecord, kSaveKey, server.mPassedSec);
        Util::SaveData::save();
    }
    // Runs even if the answer could not be parsed; the list is empty then and the box shows its
    // empty text.
    setUpParam();
    mStep = mNextStep;
    Widget* inner = mpScrollView ? mpScrollView->getInnerContainer() : nullptr;
    // The new layout has jumped to the top. Only after collecting a single present is the earlier
    // offset restored, and only if it is greater than the new one, so a shorter list does not
    // start above its top. A page change or collecting the page stays at the top.
    if (mLastAction == ACTION_GET_ONE && inner && mScrollY > inner->getPosition().y)
        inner->setPosition(engine::Point(inner->getPosition().x, mScrollY));
    if (mbWaiting) WaitingMark::waitOff();
    mbWaiting = false;
}

// Compares the food count with the one noted before the request. The note is reset to -1 each
// time, so a later answer cannot play the sound from an old value.
void UIPresentPageVer::playFoodSoundIfGrown() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (mFoodBefore >= 0 && player && player->getFoodCount() > mFoodBefore) Sound::SoundManager::playFoodSEForPresent();
    mFoodBefore = -1;
}

// Separates three kinds of error. kErrGetMax leaves rows and list alone, so the player can pick
// something else; kErrExpired reloads the page; any other code ends in STEP_LIST_FAILED. On
// success the dialog is opened and the player's counts updated from the old list entry, and then
// the page is reloaded.
void UIPresentPageVer::recCmd_presentGetOneCallBack(const Json::Value&) {
    const int code = answerCode();
    if (code == kErrGetMax) {
        ErrorDialog::create("DLT_MSG_present_get_max", guiLayer(), nullptr, nullptr);
        mStep = mNextStep;
        return;
    }
    if (code == kErrExpired) {
        refreshScreen();
        ErrorDialog::create("DLT_MSG_present_expiration", guiLayer(), nullptr, nullptr);
        requestPage(mNowPage);
        return;
    }
    if (code != 0) {
        mStep = STEP_LIST_FAILED;
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, guiLayer(), nullptr, nullptr);
        return;
    }
    refreshScreen();
    playFoodSoundIfGrown();
    // Noted before the reload, whose layout jumps to the top; recCmd_presentListCallBack() uses it
    // to return to the same place.
    if (Widget* inner = mpScrollView ? mpScrollView->getInnerContainer() : nullptr) mScrollY = inner->getPosition().y;
    // The index was set when the request was sent, and it is checked again because the list may
    // have been emptied meanwhile.
    if (mGetIndex >= 0 && mGetIndex < static_cast<int>(mPresentList.size())) {
        const PRESENT_DATA& present = mPresentList[static_cast<size_t>(mGetIndex)];
        if (UIPresentGetDialog* dialog = UIPresentGetDialog::create()) {
            UIPresentGetDialog::PRESENT_GET_DIALOG_DATA data;
            data.itemID = present.itemID;
            data.count = present.value;
            data.itemKind = present.kind;
            data.title = present.dispTitle;
            data.message = present.dispMessage;
            data.dateText = present.createText;
            dialog->openDialog(UIPresentGetDialog::TYPE_ONE, data, TownBoxKit::dialogParent(this));
        }
        if (PlayerInfo* player = GetCurrentPlayerInfo()) {
            if (present.kind == kKindUnit || present.kind == kKindBugu || present.kind == kKindBuguSet) {
                // These kinds are more than one counter, so the player is read again as a whole.
                player->initWithSaveData();
            } else if (present.kind != kKindExchange) {
                // The answer's player info may already hold the new count.
                addItemCount(*player, present.itemID,
                             countStillToAdd(mItemBefore, player->getItemCount(present.itemID), present.value));
            }
        }
    }
    // Comes last, so the dialog and the counts are finished with the old entry before a new list
    // replaces it.
    requestPage(mNowPage);
}

// kErrPartial is treated as a success in which some presents stayed behind, and only then is the
// number not received read. Both numbers stay 0 if the answer does not carry them.
void UIPresentPageVer::recCmd_presentGetMaxCallBack(const Json::Value& answer) {
    const int code = answerCode();
    if (code != 0 && code != kErrPartial) {
        mStep = STEP_LIST_FAILED;
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, guiLayer(), nullptr, nullptr);
        return;
    }
    int received = 0;
    int notReceived = 0;
    JsonValue::readInt(answer, "receiptNum", received);
    if (code == kErrPartial) JsonValue::readInt(answer, "noReceiptNum", notReceived);
    refreshScreen();
    // The collected entries are dropped at once; the list is filled again by the page request
    // below.
    mPresentList.clear();
    playFoodSoundIfGrown();
    if (UIPresentGetDialog* dialog = UIPresentGetDialog::create())
        dialog->openAllGetDialog(received, notReceived, TownBoxKit::dialogParent(this));
    requestPage(mNowPage);
    // The answer is not walked item by item, so one reload of the player covers everything that
    // was collected.
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->initWithSaveData();
}

// --- layout -------------------------------------------------------------------------------------------

void UIPresentPageVer::refreshScreen() {
    // Rows and page buttons go right away, so the old ones cannot be pressed while the next page
    // is loading.
    TownBoxKit::removeAll(mRowList);
    TownBoxKit::removeAll(mPageButtonList);
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        // Adding zero leaves every amount as it is; the calls are made for what these methods do
        // besides adding.
        player->addKeenCount(0);
        player->addFoodCount(0, 0);
        player->addRubyCount(0, false);
        player->addDragonMedal(0, false);
        player->addCastlePt(0, false);
    }
}

void UIPresentPageVer::allGetButtonEnable(bool on) {
    if (Widget* button = child(mpRootWidget, kAllGetButton)) {
        button->setVisible(on);
        button->setTouchEnabled(on);
    }
}

// Rebuilds the box from mPresentList and the paging values. Rows and page buttons must have been
// removed before, since the layout appends to both lists.
void UIPresentPageVer::setUpParam() {
    if (mpScrollView && mpTemplate) {
        const float h = mpTemplate->getSize().height;
        setText(mpRootWidget, "present_text", textOf("PRESENT_TITLE"));
        mpCountLabel = TownBoxKit::placeCountLabel(mpRootWidget, "NR_number", kCountLabel, std::to_string(mTotalNum),
                                                   mpCountLabel);
        if (Widget* place = child(mpRootWidget, "NR_number")) place->setVisible(true);
        if (mpCountLabel) mpCountLabel->setVisible(true);
        // Restores the layout's own size, because fitRows() only enlarges the container and the
        // previous page may have been longer.
        mpScrollView->setInnerContainerSize(mInitInnerSize);
        // An empty page gets its own text and neither rows nor page buttons; the collect button is
        // hidden along with them.
        if (mPresentList.empty()) {
            setText(mpRootWidget, "mail_text", textOf("PRESENT_NONE"));
            setText(mpRootWidget, "note_text", " ");
            allGetButtonEnable(false);
        } else {
            setText(mpRootWidget, "mail_text", " ");
            layoutRows(h);
        }
    }
    // The chest's badge follows the box after every layout.
    if (MainController* town = MainController::mpInstance) town->setPlazaBadgeCount("PRZ", mTotalNum, true);
}

// Expects the scroll view and the template to exist, which setUpParam() has checked. Without the
// note widget nothing is laid out, because the rows are placed below it.
void UIPresentPageVer::layoutRows(float h) {
    Widget* note = child(mpRootWidget, "note_text");
    if (!note) return;
    setText(mpRootWidget, "note_text", textOf("PRESENT_MAX_DELETE"));
    if (Widget* all = child(mpRootWidget, kAllGetButton)) setText(all, "text", textOf("PRESENT_GET_PAGE"));
    const int n = static_cast<int>(mPresentList.size());
    const float noteH = note->getSize().height;
    const float top = UIMailBox::fitRows(mpScrollView, note, n, h);
    const float viewW = mpScrollView->getSize().width;
    const float rowW = mpTemplate->getSize().width;
    const std::string ellipsis = textOf("THREE_POINT_LEADER");
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    // A non-zero master value switches all rows from the age of the present to the time left;
    // without master data the age is shown.
    const bool showLimit = master && master->mMasterValueArray.getRecordValueByID(kLimitTimeValueID, true) != 0;
    InputManager* input = InputManager::getInstance();
    for (int i = 0; i < n; ++i) {
        // Not const, because resolveTexts() stores the display title and message that the get
        // dialog uses after a collect.
        PRESENT_DATA& present = mPresentList[static_cast<size_t>(i)];
        Widget* row = mpTemplate->clone();
        if (!row) continue;
        row->setPosition(UIMailBox::rowPosition(i, top, h, noteH, viewW, rowW));
        setText(row, "title_text", resolveTexts(present, ellipsis));
        UIPresentGetDialog::setupCountWithIcon(this, child(row, "NC_present"), present.itemID, present.kind,
                                               present.value);
        setText(row, "time_text", showLimit ? present.limitText : present.timeText);
        if (Widget* get = child(row, kGetButton)) {
            setText(get, "text", textOf("PRESENT_GET"));
            // The index in the name is how handleList() finds the present, so it must be the
            // position in mPresentList even when an earlier clone failed.
            get->setName(std::string(kGetButton) + std::to_string(i));
            get->setTouchEnabled(true);
            if (input) input->setupTouchEvent(get, static_cast<const char*>(nullptr));
        }
        if (Widget* place = child(row, "null_icon_present")) {
            if (GUIPresentItemIcon* icon = GUIPresentItemIcon::create(present.itemID, present.kind))
                place->addChild(icon);
        }
        row->setVisible(true);
        mpScrollView->addChild(row);
        mRowList.push_back(row);
    }
    allGetButtonEnable(true);
    layoutPageButtons();
}

void UIPresentPageVer::layoutPageButtons() {
    Widget* holder = child(mpRootWidget, "null_page");
    if (!holder || !mpPageTemplate) return;
    InputManager* input = InputManager::getInstance();
    for (const std::string& name : pageButtonNames(mNowPage, mTotalPage)) {
        // A name that is neither top nor last belongs to a numbered page. If the matching pattern
        // is missing, that button is left out and the others close the gap.
        Widget* source = name == kTopButton ? mpTopTemplate : name == kLastButton ? mpLastTemplate : mpPageTemplate;
        Widget* button = source ? source->clone() : nullptr;
        if (!button) continue;
        button->setName(name);
        if (source == mpPageTemplate) {
            const int page = indexAfter(name, kPageButtonPrefix);
            // The number in white on the button's own caption.
            setText(button, "text", std::to_string(page));
            if (auto* caption = dynamic_cast<engine::ui::Label*>(child(button, "text"))) caption->setColor(kWhite);
            // Greys the button of the page being shown.
            if (page == mNowPage) setColorAll(button, kCurrentPageColour);
        }
        mPageButtonList.push_back(button);
    }
    holder->setVisible(true);
    const float width = mpPageTemplate->getContentSize().width;
    const size_t count = mPageButtonList.size();
    float x = mpPageTemplate->getPosition().x;
    // Shifts the start left so that the whole run is centred on the pattern's position. With 5
    // buttons 60 wide around x = 300, the first is at 300 - 150 + 30 = 180 and the last at 420. A
    // single button stays where the pattern is.
    if (count >= 2) x = x - static_cast<float>(count) * 0.5f * width + mpPageTemplate->getSize().width * 0.5f;
    for (Widget* button : mPageButtonList) {
        button->setVisible(true);
        button->setTouchEnabled(true);
        button->setPosition(engine::Point(x, mpPageTemplate->getPosition().y));
        if (input) input->setupTouchEvent(button, static_cast<const char*>(nullptr));
        holder->addChild(button);
        x += width;
    }
}

// --- steps --------------------------------------------------------------------------------------------

void UIPresentPageVer::handleList() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // Checked before anything else, so an empty box or one whose request failed can still be
    // closed.
    if (frame && (frame->isBackPushed() || frame->isClosePushed())) {
        mStep = STEP_CLOSING;
        return;
    }
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released || mPresentList.empty()) return;
    const std::string name = released;
    if (name.find(kGetButton) != std::string::npos) {
        // Cleared before the index is checked, so a name with an unusable number is not looked at
        // again on each update.
        input->clearLastReleased();
        const int index = indexAfter(name, kGetButton);
        if (index < 0 || index >= static_cast<int>(mPresentList.size())) return;
        mLastAction = ACTION_GET_ONE;
        Sound::SoundManager::playSE4UI_Ok();
        mStep = STEP_WAIT;
        mNextStep = STEP_LIST;
        sendCmd_presentGetOne(index);
        return;
    }
    if (name.find(kAllGetButton) != std::string::npos) {
        mLastAction = ACTION_GET_ALL;
        Sound::SoundManager::playSE4UI_Ok();
        input->clearLastReleased();
        mStep = STEP_WAIT;
        mNextStep = STEP_LIST;
        sendCmd_presentGetMax();
        return;
    }
    // -1 means that no page button was released, and the name is then left uncleared. Top maps to
    // page 1, last to mTotalPage, and a numbered button to the number in its own name.
    int page = -1;
    if (name == kTopButton) page = 1;
    else if (name == kLastButton) page = mTotalPage;
    else if (name.compare(0, std::char_traits<char>::length(kPageButtonPrefix), kPageButtonPrefix) == 0)
        page = indexAfter(name, kPageButtonPrefix);
    if (page < 1) return;
    mLastAction = ACTION_PAGE;
    Sound::SoundManager::playSE4UI_Ok();
    // Takes the old page down at once, so the list is blank until the new answer is laid out.
    refreshScreen();
    input->clearLastReleased();
    requestPage(page);
}

// Tells the tutorial last, when the step is closed and the singleton no longer points here. The
// singleton is cleared only if it still names this box, so one that took over stays registered.
void UIPresentPageVer::close() {
    mStep = STEP_CLOSED;
    CslTownBasisWindow::closeWithContent(this);
    if (Singleton<UIPresentPageVer>::mpInstance == this) Singleton<UIPresentPageVer>::mpInstance = nullptr;
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->uiCloseCallback(kScreenName);
}

// While a request runs the step is STEP_WAIT, which falls to the default branch, so no press is
// handled until the answer sets the step.
void UIPresentPageVer::update(float dt) {
    GUIBase::update(dt);
    switch (mStep) {
    case STEP_START:
        mStep = STEP_WAIT;
        mNextStep = STEP_LIST;
        sendCmd_presentList();
        return;
    case STEP_LIST:
    case STEP_LIST_FAILED: handleList(); return;
    case STEP_CLOSING: close(); return;
    default: return;
    }
}

void UIPresentPageVer::onExit() {
    // Requests still under way hold this object as callback target, so they are dropped before the
    // node leaves the scene.
    TownBoxKit::dropRequests(this, mbWaiting);
    GUIBase::onExit();
}

}  // namespace CslTown
