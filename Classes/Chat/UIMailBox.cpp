/*
 * Shows the player's mails as rows in a scroll view and lets them be read, deleted one by one or
 * deleted together. A step variable run from update() decides what is polled: the first update
 * requests the list, and each request parks the box in STEP_WAIT until its callback moves it to
 * mNextStep or, on an error, to STEP_LIST_FAILED. The callbacks change mMailList first and then
 * rebuild the rows from it, so a row's number is also its index in that list. Button presses are
 * not delivered by callback; handleList() reads the last released widget name and takes the index
 * from it.
 */
#include "Chat/UIMailBox.h"

#include <cmath>
#include <cstdlib>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/UIMailOpenDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/ActCmdMail.h"
#include "Chat/TownBoxKit.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;
using TownBoxKit::child;
using TownBoxKit::guiLayer;
using TownBoxKit::indexAfter;
using TownBoxKit::setText;

namespace {

// Pairs a colour badge in the row layout with the text id of its caption.
struct Badge {
    const char* widget;
    const char* textID;
};
// Indexed directly by mail type 1 to 3. Entry 0 is a filler that keeps the numbers aligned, and
// badgeOf() and badgeTextOf() never hand it out.
const Badge kBadges[4] = {{"", ""}, {"mail_blue", "MAIL_BLUE"}, {"mail_red", "MAIL_RED"}, {"mail_orang", "MAIL_ORENGE"}};
const engine::Color3B kOutline(0, 0, 0);
constexpr float kOutlineWidth = 1.f;

// The box's own labels: the bold font with a black outline, and the drop
// shadow but on the row's lead.
void setOutlinedText(engine::ui::Widget* parent, const char* name, const std::string& text, bool shadow) {
    // A widget that is missing or is not a Label is skipped silently, so a layout without one of
    // these texts still works.
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name));
    if (!label) return;
    if (shadow) {
        GUIBase::updateLabelText(label, text.c_str(), true, kOutline, kOutlineWidth);
        return;
    }
    label->setFontName(GUIBase::kDefaultFontName);
    if (engine::LabelTTF* renderer = label->getLabelRenderer()) renderer->enableStroke(kOutline, kOutlineWidth, false);
    label->setText(text);
}

}  // namespace

// --- pure pieces --------------------------------------------------------------------------------------

void UIMailBox::readMails(const Json::Value& answer, unsigned int lastVisit, const Util::DateTime& serverTime,
                          std::vector<MAIL_DATA>& out) {
    // Cleared before the type check, so an answer that is not an array leaves an empty list rather
    // than the previous mails.
    out.clear();
    if (!answer.isArray()) return;
    for (const Json::Value& e : answer) {
        if (out.size() >= kMaxMails) break;
        MAIL_DATA mail;
        bool dated = false;
        // An element that is not an object still becomes a mail with default values, so it takes
        // up a row like the others.
        if (e.isObject()) {
            dated = TownBoxKit::readDate(e, "createDate", mail.createDate);
            JsonValue::readInt(e, "mailboxID", mail.mailboxID);
            JsonValue::readInt(e, "type", mail.type);
            JsonValue::readString(e, "message", mail.message);
            JsonValue::readString(e, "title", mail.title);
        }
        if (dated) mail.createDate.getLastLoginFormatString(serverTime, mail.timeText, false, false, false);
        // Strictly later counts as new: with a last visit of 1000, a mail made at 1000 is old and
        // one made at 1001 is new. A last visit of 0, the default when nothing was saved, marks
        // every mail with a non-zero time.
        mail.isNew = lastVisit < static_cast<unsigned int>(mail.createDate.mPassedSec);
        out.push_back(std::move(mail));
    }
}

// The size test counts bytes, not characters, so a title in a multi-byte script reaches the limit
// sooner. A title of 32 bytes is returned whole; one of 33 bytes goes through splitString and gets
// the ellipsis.
std::string UIMailBox::titleText(const std::string& title, const std::string& ellipsis) {
    if (title.size() <= 32) return title;
    return UIUtil::splitString(title, kTitleLimit) + ellipsis;
}

// A line break within the first bytes ends the lead early: "Hello\nWorld" gives "Hello" plus the
// ellipsis, as the break sits at byte 5. A break beyond kLeadBreakMax is ignored and the character
// limit applies. The ellipsis is added in both cases, even to a short message, since the row
// invites the player to open the mail.
std::string UIMailBox::leadText(const std::string& message, const std::string& ellipsis) {
    const size_t brk = message.find('\n');
    if (brk != std::string::npos && brk <= kLeadBreakMax) return message.substr(0, brk) + ellipsis;
    return UIUtil::splitString(message, kLeadLimit) + ellipsis;
}

// Done by hand rather than with a printf call, because a downloaded format with extra specifiers
// would read arguments that were not passed. With n = 3, "%d/%d 100%%" becomes "3/%d 100%": the
// first "%d" is filled, the second is copied, and the pair collapses to one sign.
std::string UIMailBox::countText(const std::string& format, int n) {
    // The format is downloaded text: its first "%d" takes the count, every
    // other "%" stays as written ("%%" reads as one).
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 'd' && !filled) {
                out += std::to_string(n);
                filled = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// The range check keeps the index inside kBadges whatever type the server sends; 0, 4 or a
// negative number falls back to entry 1.
const char* UIMailBox::badgeOf(int type) { return type >= 1 && type <= 3 ? kBadges[type].widget : kBadges[1].widget; }

const char* UIMailBox::badgeTextOf(int type) {
    return type >= 1 && type <= 3 ? kBadges[type].textID : kBadges[1].textID;
}

// Two mails share a line, so an odd count is rounded up. For 5 rows of height 100 and a note of
// height 40 that is 3 lines of 86, plus 60 for the note and 10 spare, which makes 328.
float UIMailBox::requiredHeight(int n, float h, float noteH) {
    const int pairs = (n + 1) / 2;
    return (h - kRowOverlap) * static_cast<float>(pairs) + 1.5f * noteH + 10.f;
}

// Even indices go left and odd ones right, with the two columns meeting at the middle of the view.
// With top 328, h 100, noteH 40, viewW 800 and rowW 380, row 3 lies one line down at y = 328 - 24
// - 60 - 86 = 158 and x = 590, while row 2 has x = 210. The note terms must agree with
// requiredHeight(), or the last line leaves the container.
engine::Point UIMailBox::rowPosition(int i, float top, float h, float noteH, float viewW, float rowW) {
    const float y = top - 0.6f * noteH - 1.5f * noteH - static_cast<float>(i / 2) * (h - kRowOverlap);
    const float x = (i % 2 == 0) ? (viewW - rowW) * 0.5f : (viewW + rowW) * 0.5f;
    return engine::Point(x, y);
}

// Shared with the present box. It only enlarges the container, so a caller that rebuilds a shorter
// list must first restore the initial size, as setUpParam() does. The returned top is read after
// the growth and is what rowPosition() expects.
float UIMailBox::fitRows(engine::ui::ScrollView* view, Widget* note, int n, float h) {
    const float noteH = note->getSize().height;
    const float need = requiredHeight(n, h, noteH);
    engine::Size inner = view->getInnerContainerSize();
    if (inner.height < need) {
        inner.height = need;
        view->setInnerContainerSize(inner);
    }
    const float top = view->getInnerContainerSize().height;
    note->setPosition(engine::Point(note->getPosition().x, top - 0.6f * noteH));
    view->jumpToTop();
    return top;
}

// --- creation -----------------------------------------------------------------------------------------

UIMailBox::UIMailBox()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority, GUI_OPEN_EFFECT_SCALE),
      Singleton<UIMailBox>(this) {}

// Gives null when the box could not be opened in the window frame, so callers must check before
// using it.
UIMailBox* UIMailBox::create() {
    UIMailBox* box = createTakingOver<UIMailBox>([] { return new UIMailBox(); });
    return TownBoxKit::openInFrame(box, "UIMailBox", kLayoutFile, "mail box") ? box : nullptr;
}

// Both dialogs and the row template are held by reference and given back here. The template may
// still be null when init() stopped early.
UIMailBox::~UIMailBox() {
    closeConfirmDialog();
    closeMailOpenDialog();
    if (mpTemplate) mpTemplate->release();
}

// The order matters: the list and its template must be found before touch events are set up, and
// the template is detached only after that. A false return makes the box unusable.
bool UIMailBox::init() {
    if (!GUIBase::init()) return false;
    TownBoxKit::setHeader(mpRootWidget, kTitleIcon, "MAILBOX_TITLE");
    if (!TownBoxKit::findList(mpRootWidget, "mail_list", mpScrollView, mpTemplate, mInitInnerSize)) return false;
    // Registered with the rest, so that the rows' buttons carry the screen's name.
    setupTouchEvent();
    TownBoxKit::detachTemplate(mpTemplate);
    setTouchEnabled(true);
    // The template itself must not react to touches; setUpParam() switches the button on again in
    // each clone.
    if (Widget* open = child(mpTemplate, kOpenButton)) open->setTouchEnabled(false);
    scheduleUpdate();
    return true;
}

bool UIMailBox::ccTouchBegan(engine::Touch* touch, engine::Event* event) { return GUIBase::ccTouchBegan(touch, event); }

// --- requests -----------------------------------------------------------------------------------------

namespace {
template <typename Cmd>
void queueAndSend(Cmd&& cmd, engine::Ref* target, SEL_ActCmdCallback callback, bool gzip) {
    // Nothing is sent when the command could not be queued.
    if (TownBoxKit::queue(std::forward<Cmd>(cmd), target, callback, gzip)) TownBoxKit::sendNow();
}
}  // namespace

// mbWaiting records that this box raised the waiting mark, so that answeredWell() lowers it once
// and onExit() knows whether one is still up.
void UIMailBox::sendCmd_mailList() {
    WaitingMark::waitOn();
    mbWaiting = true;
    queueAndSend(ActCmdMailList(), this, actcmd_selector(UIMailBox::recCmd_mailListCallBack), true);
}

void UIMailBox::sendCmd_mailAllDelete() {
    WaitingMark::waitOn();
    mbWaiting = true;
    queueAndSend(ActCmdMailAllDelete(), this, actcmd_selector(UIMailBox::recCmd_mailAllDelete), false);
}

// The index is a position in mMailList and is turned into the server's mailbox id here. It is
// checked before the waiting mark goes up, so a bad index raises no mark.
void UIMailBox::sendCmd_mailDelete(int index) {
    if (index < 0 || index >= static_cast<int>(mMailList.size())) return;
    WaitingMark::waitOn();
    mbWaiting = true;
    queueAndSend(ActCmdMailDelete(static_cast<unsigned int>(mMailList[static_cast<size_t>(index)].mailboxID)), this,
                 actcmd_selector(UIMailBox::recCmd_mailDelete), false);
}

// Must run first in every answer callback, since it reads the error code of the latest command
// from shared state and lowers the waiting mark. On failure it sets the step itself, so callbacks
// just return and leave mMailList as it was. STEP_LIST_FAILED is handled like STEP_LIST, so the
// player can still close the box.
bool UIMailBox::answeredWell() {
    const int code = ActCmdMgr::msLastErr;
    if (mbWaiting) WaitingMark::waitOff();
    mbWaiting = false;
    if (code == 0) return true;
    mStep = STEP_LIST_FAILED;
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, guiLayer(), nullptr, nullptr);
    return false;
}

void UIMailBox::recCmd_mailListCallBack(const Json::Value& answer) {
    if (!answeredWell()) return;
    // The previous visit is read before the current time is stored below. With the order swapped,
    // mails that came in since that visit would no longer be marked as new.
    const unsigned int lastVisit = static_cast<unsigned int>(Util::SaveData::getInt(kSaveRecord, kSaveKey, 0));
    const Util::DateTime server = HTTPDataMediator::getVirtualServerTime();
    readMails(answer, lastVisit, server, mMailList);
    Util::SaveData::setInt(kSaveRecord, kSaveKey, server.mPassedSec);
    Util::SaveData::save();
    // setUpParam() appends to mRowList, so the old rows have to go first or they would be shown
    // twice.
    removeCloneList();
    setUpParam();
    mStep = mNextStep;
}

// The local list is emptied without asking the server again; setUpParam() then shows the empty
// state.
void UIMailBox::recCmd_mailAllDelete(const Json::Value&) {
    if (!answeredWell()) return;
    removeCloneList();
    mMailList.clear();
    setUpParam();
    mStep = mNextStep;
}

// Removes the mail that openMail() noted in mOpenIndex, again without a new list request. The rows
// are rebuilt in full, because the numbers in the button names behind the deleted mail all shift
// down by one.
void UIMailBox::recCmd_mailDelete(const Json::Value&) {
    if (!answeredWell()) return;
    Widget* inner = mpScrollView ? mpScrollView->getInnerContainer() : nullptr;
    // Remembered because the new layout jumps to the top of the list. The old offset is put back
    // only when it is greater than the new one: -200 before against -500 after returns to -200,
    // while -600 before stays at -500, so the list does not start above its new top.
    const float before = inner ? inner->getPosition().y : 0.f;
    removeCloneList();
    if (mOpenIndex >= 0 && mOpenIndex < static_cast<int>(mMailList.size()))
        mMailList.erase(mMailList.begin() + mOpenIndex);
    setUpParam();
    if (inner && before > inner->getPosition().y) inner->setPosition(engine::Point(inner->getPosition().x, before));
    closeMailOpenDialog();
    mStep = mNextStep;
}

// --- layout -------------------------------------------------------------------------------------------

void UIMailBox::AllDeleteButtonEnable(bool on) {
    if (Widget* button = child(mpRootWidget, kAllDeleteButton)) {
        button->setVisible(on);
        button->setTouchEnabled(on);
    }
}

void UIMailBox::removeCloneList() { TownBoxKit::removeAll(mRowList); }

// Builds everything that depends on mMailList. Callers must have removed the old rows. Without the
// note widget no rows are laid out, as its height is part of their positions.
void UIMailBox::setUpParam() {
    if (!mpScrollView || !mpTemplate) return;
    const int n = static_cast<int>(mMailList.size());
    const float h = mpTemplate->getSize().height;
    // Back to the size from the layout, since fitRows() can only enlarge it; otherwise a list that
    // became shorter would keep blank space at its end.
    mpScrollView->setInnerContainerSize(mInitInnerSize);
    Widget* frame = child(mpRootWidget, "frame_mail");
    setOutlinedText(frame ? frame : mpRootWidget, "mail_text", UIUtil::textOf("MAIL_TEXT"), true);
    // The label from the previous layout is passed in again, so that repeated layouts can reuse
    // it.
    mpCountLabel = TownBoxKit::placeCountLabel(mpRootWidget, "NC_number", kCountLabel,
                                               countText(UIUtil::textOf("MAIL_HAVE_NUM"), n),
                                               dynamic_cast<engine::ui::Label*>(mpCountLabel));
    if (Widget* button = child(mpRootWidget, kAllDeleteButton)) setText(button, "text", UIUtil::textOf("MAIL_ALL_DELETE"));
    Widget* note = child(mpRootWidget, "note_text");
    if (!note) return;
    setText(mpRootWidget, "note_text", UIUtil::textOf("MAIL_MAX_DELETE"));
    // An empty box hides the delete button, blanks the note and replaces the heading, then leaves
    // before any row work.
    if (n == 0) {
        AllDeleteButtonEnable(false);
        setText(mpRootWidget, "note_text", " ");
        setOutlinedText(frame ? frame : mpRootWidget, "mail_text", UIUtil::textOf("MAIL_NONE"), true);
        return;
    }
    AllDeleteButtonEnable(true);
    const float noteH = note->getSize().height;
    const float top = fitRows(mpScrollView, note, n, h);
    const float viewW = mpScrollView->getSize().width;
    const float rowW = mpTemplate->getSize().width;
    const std::string ellipsis = UIUtil::textOf("THREE_POINT_LEADER");
    InputManager* input = InputManager::getInstance();
    for (int i = 0; i < n; ++i) {
        const MAIL_DATA& mail = mMailList[static_cast<size_t>(i)];
        Widget* row = mpTemplate->clone();
        // A failed clone leaves a gap in the grid. The button names use i, not the place in
        // mRowList, so the other rows still open the right mail.
        if (!row) continue;
        row->setPosition(rowPosition(i, top, h, noteH, viewW, rowW));
        if (Widget* open = child(row, kOpenButton)) {
            setText(open, "text", UIUtil::textOf("MAIL_OPEN"));
            // The row number is appended to the name, as in "MailBox.open_button3", and
            // handleList() reads it back to find the mail.
            open->setName(std::string(kOpenButton) + std::to_string(i));
            open->setTouchEnabled(true);
            if (input) input->setupTouchEvent(open, static_cast<const char*>(nullptr));
        }
        setOutlinedText(row, "time_text", mail.timeText, true);
        setOutlinedText(row, "title_text", titleText(mail.title, ellipsis), true);
        setOutlinedText(row, "lead_text", leadText(mail.message, ellipsis), false);
        // A clone brings all three badges from the template, so they are hidden first and just the
        // one for this type is shown.
        for (int t = 1; t <= 3; ++t)
            if (Widget* badge = child(row, kBadges[t].widget)) badge->setVisible(false);
        if (Widget* badge = child(row, badgeOf(mail.type))) {
            badge->setVisible(true);
            setText(badge, "text", UIUtil::textOf(badgeTextOf(mail.type)));
            if (mail.isNew) {
                if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
                    mark->setPosition(engine::Point(mark->getPosition().x, mark->getPosition().y + 50.f));
                    badge->addChild(mark);
                }
            }
        }
        row->setVisible(true);
        mpScrollView->addChild(row);
        mRowList.push_back(row);
    }
}

// --- dialogs ------------------------------------------------------------------------------------------

void UIMailBox::closeConfirmDialog() {
    // The box's own reference keeps the pointer valid even if the dialog has already left its
    // parent, hence the parent test before removing it. Calling this with no dialog open does
    // nothing.
    if (!mpConfirmDialog) return;
    if (mpConfirmDialog->getParent()) mpConfirmDialog->removeFromParent();
    mpConfirmDialog->release();
    mpConfirmDialog = nullptr;
}

void UIMailBox::closeMailOpenDialog() {
    if (!mpMailOpenDialog) return;
    if (mpMailOpenDialog->getParent()) mpMailOpenDialog->removeFromParent();
    mpMailOpenDialog->release();
    mpMailOpenDialog = nullptr;
}

// Copies the mail into the dialog's own MAIL_DATA, which is a different struct from the box's. A
// bad index or a failed create leaves the step unchanged, so the list stays in use.
void UIMailBox::openMail(int index) {
    if (index < 0 || index >= static_cast<int>(mMailList.size())) return;
    Sound::SoundManager::playSE4UI_Ok();
    closeMailOpenDialog();
    UIMailOpenDialog* dialog = UIMailOpenDialog::create();
    if (!dialog) return;
    const MAIL_DATA& mail = mMailList[static_cast<size_t>(index)];
    UIMailOpenDialog::MAIL_DATA data;
    data.title = mail.title;
    data.tagKind = mail.type;
    data.body = mail.message;
    data.mailID = mail.mailboxID;
    data.tagTextID = badgeTextOf(mail.type);
    data.date = mail.createDate;
    engine::Node* parent = TownBoxKit::dialogParent(this);
    // Retained before it is opened, so the dialog stays valid for update() to poll until
    // closeMailOpenDialog() releases it.
    dialog->retain();
    mpMailOpenDialog = dialog;
    dialog->openDialog(data, parent);
    mOpenIndex = index;
    mStep = STEP_READING;
}

// --- steps --------------------------------------------------------------------------------------------

void UIMailBox::handleList() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // Tested before the button names, so the box can be closed even when it holds no mails.
    if (frame && (frame->isBackPushed() || frame->isClosePushed())) {
        mStep = STEP_CLOSING;
        return;
    }
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released || mMailList.empty()) return;
    const std::string name = released;
    if (name.find(kOpenButton) != std::string::npos) {
        const int index = indexAfter(name, kOpenButton);
        // The released name stays readable until it is cleared; without this the same press would
        // be handled again on a later update.
        input->clearLastReleased();
        openMail(index);
        return;
    }
    if (name == kAllDeleteButton) {
        Sound::SoundManager::playSE4UI_Ok();
        input->clearLastReleased();
        UITextDialog* dialog = UITextDialog::create(engine::Point(0.f, 0.f), 0, 5);
        if (!dialog) return;
        closeConfirmDialog();
        dialog->retain();
        mpConfirmDialog = dialog;
        dialog->open("DLT_MSG_delete_all", guiLayer(), nullptr, nullptr);
        dialog->setTouchEnabled(true);
        dialog->setVisible(true);
        mStep = STEP_CONFIRM;
    }
}

void UIMailBox::close() {
    if (MainController* town = MainController::mpInstance) {
        // The count goes to zero because the box was visited, while the animation depends on
        // whether mails remain in it.
        town->setPlazaBadgeCount("POS", 0, false);
        town->setPlazaTouchNodeAnm("POS", !mMailList.empty());
    }
    mStep = STEP_CLOSED;
    closeConfirmDialog();
    closeMailOpenDialog();
    CslTownBasisWindow::closeWithContent(this);
    // Cleared only if it still points here, so that a box which has taken over the singleton is
    // not forgotten.
    if (Singleton<UIMailBox>::mpInstance == this) Singleton<UIMailBox>::mpInstance = nullptr;
}

void UIMailBox::update(float dt) {
    GUIBase::update(dt);
    switch (mStep) {
    case STEP_START:
        AllDeleteButtonEnable(false);
        mStep = STEP_WAIT;
        // Step and next step are set before sending, because the answer callback copies mNextStep
        // into mStep and must not be overwritten afterwards.
        mNextStep = STEP_LIST;
        sendCmd_mailList();
        return;
    case STEP_LIST:
    case STEP_LIST_FAILED: handleList(); return;
    case STEP_CONFIRM: {
        // A missing dialog counts as closed, which returns the box to the list instead of leaving
        // it stuck in this step. Other button values mean no answer yet.
        const int button = mpConfirmDialog ? mpConfirmDialog->getLastButton() : UIDialogBase::DLG_BTN_CLOSE;
        if (button == UIDialogBase::DLG_BTN_YES) {
            closeConfirmDialog();
            setTouchEnabled(false);
            mStep = STEP_WAIT;
            mNextStep = STEP_LIST;
            sendCmd_mailAllDelete();
        } else if (button == UIDialogBase::DLG_BTN_NO || button == UIDialogBase::DLG_BTN_CLOSE) {
            closeConfirmDialog();
            mStep = STEP_LIST;
        }
        return;
    }
    case STEP_READING: {
        if (!mpMailOpenDialog) {
            mStep = STEP_LIST;
            return;
        }
        if (mpMailOpenDialog->isClosedByCloseButton() || mpMailOpenDialog->isKeyBackPushed(true)) {
            closeMailOpenDialog();
            mStep = STEP_LIST;
            return;
        }
        const int button = mpMailOpenDialog->getLastButton();
        // In the reading dialog NO is the delete button and OK just closes. On delete the dialog
        // stays up during the request, and recCmd_mailDelete() closes it once the mail is gone.
        if (button == UIDialogBase::DLG_BTN_NO) {
            Sound::SoundManager::playSE4UI_Close();
            mStep = STEP_WAIT;
            mNextStep = STEP_LIST;
            sendCmd_mailDelete(mOpenIndex);
        } else if (button == UIDialogBase::DLG_BTN_OK) {
            Sound::SoundManager::playSE4UI_Decide();
            closeMailOpenDialog();
            mStep = STEP_LIST;
        }
        return;
    }
    case STEP_CLOSING: close(); return;
    default: return;
    }
}

void UIMailBox::onExit() {
    // Queued commands hold this object as callback target, so they are dropped when it leaves the
    // scene; an answer arriving later would otherwise reach a box that may be gone.
    TownBoxKit::dropRequests(this, mbWaiting);
    GUIBase::onExit();
}

}  // namespace CslTown
