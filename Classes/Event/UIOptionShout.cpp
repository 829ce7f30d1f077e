/*
 * Runs a settings screen for short messages kept in numbered slots, one set of texts and server
 * data for each of two kinds. The screen asks the server for its slots and stays hidden until the
 * answer fills the slot list, from which the labels and buttons are then set up. After that, the
 * polled name of the last released button drives it: a slot opens an edit box, sends its text, and
 * closes again once the server accepts it. The busy mark and its flag go up with each request and
 * come down in the answer or when the screen leaves. A separate switch turns the showing of these
 * messages on or off in the player's option record.
 */
#include "Event/UIOptionShout.h"

#include <cstdio>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/OptionInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

namespace {

// The strings are text ids to look up, not display text. The last two are printf patterns that
// need a slot number before they are looked up.
struct KindTexts {
    int titleIcon;
    const char* title;
    const char* lead;
    const char* setting;
    const char* setting2;
    const char* notes;
    const char* okButton;
    const char* editButton;
    const char* caption;  // %d: the slot
    const char* builtIn;  // %02d: the slot
};

const KindTexts kKindTexts[2] = {
    {84, "OPTION_ITEM_SHOUT", "OPTION_SHOUT", "OPTION_SHOUT_SETTING", "OPTION_SHOUT_SETTING2", "OPTION_SHOUT_NOTES",
     "OPTION_SHOUT_CHANGE_BTN", "OPTION_SHOUT_EDIT_BTN", "OPTION_SHOUT_FLICK_%d", "FIXED_SHOUT_%02d"},
    {85, "OPTION_ITEM_WATCH_SHOUT", "OPTION_WATCH_SHOUT", "OPTION_WATCH_SHOUT_SETTING", "OPTION_WATCH_SHOUT_SETTING2",
     "OPTION_WATCH_SHOUT_NOTES", "OPTION_WATCH_SHOUT_CHANGE_BTN", "OPTION_WATCH_SHOUT_EDIT_BTN",
     "OPTION_WATCH_SHOUT_FLICK_%d", "FIXED_WATCH_SHOUT_%02d"},
};

// Kind 2 takes the second set and any other value the first, so the index cannot leave the
// two-entry table.
const KindTexts& textsOf(int kind) { return kKindTexts[kind == 2 ? 1 : 0]; }

// Fills the one integer of a pattern: "FIXED_SHOUT_%02d" with 3 gives "FIXED_SHOUT_03". A result
// over 63 characters would be cut, so keep widget names and text ids shorter than that.
std::string format(const char* pattern, int n) {
    char id[64];
    std::snprintf(id, sizeof id, pattern, n);
    return id;
}

std::string slotName(const char* pattern, int n) { return format(pattern, n); }

// The number after the name's last "_"; 0 for none.
int slotOfName(const std::string& name) {
    const std::size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 >= name.size()) return 0;
    int n = 0;
    for (std::size_t i = underscore + 1; i < name.size(); ++i) {
        // A non-digit makes the whole name invalid rather than ending the number. The size test
        // runs before the multiplication, so n stays at 10009 or below and cannot overflow.
        // "OptionShout.button_ok_3" gives 3, "button_ok_3x" gives 0.
        if (name[i] < '0' || name[i] > '9' || n > 1000) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Both commands share this start: the base command's own fields first, then the kind.
void writeKind(Json::Value& out, const ActCmdBase& cmd, int kind) {
    cmd.writeAct(out);
    out[Json::StaticString("kind")] = kind;
}

}  // namespace

void ActCmdGetShoutMessage::toJson(Json::Value& out) const { writeKind(out, *this, mKind); }

// The id here is the one the server gave for the slot, not the slot's position on the screen.
void ActCmdSetShoutMessage::toJson(Json::Value& out) const {
    writeKind(out, *this, mKind);
    out[Json::StaticString("shoutID")] = mShoutID;
    out[Json::StaticString("message")] = mMessage;
}

// A slot's number is its position in this result, counted from 1, not its shoutID. An element
// without an integer shoutID is skipped and takes no number, so if the second of four is bad, the
// third becomes slot 2. A response that is not an array gives no slots.
std::vector<UIOptionShout::Slot> UIOptionShout::readSlots(const Json::Value& response) {
    std::vector<Slot> slots;
    if (!response.isArray()) return slots;
    for (const Json::Value& element : response) {
        if (slots.size() >= static_cast<std::size_t>(kSlotCount)) break;
        if (!JsonValue::isInt(element, "shoutID")) continue;
        Slot s;
        s.shoutID = JsonValue::getInt(element, "shoutID");
        JsonValue::readString(element, "message", s.message);
        slots.push_back(s);
    }
    return slots;
}

UIOptionShout* UIOptionShout::create(int kind) {
    return made(new UIOptionShout(), [kind](UIOptionShout* s) { return s->init(kind); });
}

UIOptionWatchShout* UIOptionWatchShout::create() {
    return made(new UIOptionWatchShout(), [](UIOptionWatchShout* s) { return s->init(2); });
}

// Open edit boxes are dropped before the list is cleared, because the slots hold the pointers to
// them.
UIOptionShout::~UIOptionShout() {
    for (EDIT_DATA& data : mSlots) removeEditBox(data);
    mSlots.clear();
}

bool UIOptionShout::init(int kind) {
    // Reduced to 1 or 2 here, so the text lookup and the commands sent later agree on the kind.
    mKind = kind == 2 ? 2 : 1;
    const KindTexts& t = textsOf(mKind);
    if (!initScreen(t.titleIcon, t.title)) return false;
    // Nothing to show until the server's slots arrive.
    setVisible(false);
    sendCmd_ShoutList();
    scheduleUpdate();
    return true;
}

void UIOptionShout::onExit() {
    // A screen that has left hears no answer, and its busy mark goes.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    // The flag tells whether this screen still has the busy mark up, so waitOff is called here
    // only for a waitOn of its own.
    if (mbWaiting) {
        mbWaiting = false;
        WaitingMark::waitOff();
    }
    GUIBase::onExit();
}

void UIOptionShout::sendCmd_ShoutList() {
    MainController* town = MainController::mpInstance;
    // Leaves before the busy mark goes up, since without a town controller no answer would come to
    // take it down.
    if (!town) return;
    WaitingMark::waitOn();
    mbWaiting = true;
    HTTPDataMediator::msbAcceptEncodeing = true;
    ActCmdGetShoutMessage cmd(mKind);
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIOptionShout::recCmd_ShoutListCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// Rebuilds the slots from the answer. The old boxes go first, while their pointers are still in
// the list, and setUp runs after the list is filled because it loops over the slots received.
void UIOptionShout::recCmd_ShoutListCallBack(const Json::Value& response) {
    for (EDIT_DATA& data : mSlots) removeEditBox(data);
    mSlots.clear();
    for (const Slot& s : readSlots(response)) {
        EDIT_DATA data;
        data.shoutID = s.shoutID;
        data.message = s.message;
        mSlots.push_back(data);
    }
    setUp();
    setVisible(true);
    mbWaiting = false;
    WaitingMark::waitOff();
}

// Puts the screen in its resting state: each received slot shows its text with the edit button
// touchable, while its OK button is disabled and its edit frame hidden.
void UIOptionShout::setUp() {
    const KindTexts& t = textsOf(mKind);
    setText(find("icon_mark"), "text_lead", t.lead);
    setText(find("icon_name"), "text_title", t.setting);
    setText(find("icon_name"), "text_caution", t.setting2);
    setText(mpRootWidget, "text_caution", t.notes);
    Widget* shout = find("shout");
    Widget* change = find("shout_change");
    Util::TextManager* texts = Util::TextManager::getInstance();
    for (int n = 1; n <= static_cast<int>(mSlots.size()); ++n) {
        if (Widget* ok = find(slotName("OptionShout.button_ok_%d", n).c_str())) {
            if (Widget* label = getChildByNameRec(ok, "text_ok")) createGUIStFont2Cache(label, texts->getText(t.okButton));
            enableButton(ok, false);
        }
        if (Widget* edit = shout ? getChildByNameRec(shout, slotName("OptionShout.button_change_%d", n)) : nullptr) {
            if (Widget* label = getChildByNameRec(edit, "text_change"))
                createGUIStFont2Cache(label, texts->getText(t.editButton));
            edit->setTouchEnabled(true);
        }
        if (Widget* plate = shout ? getChildByNameRec(shout, slotName("icon_mark_red_%d", n)) : nullptr) {
            setText(plate, "text_title", format(t.caption, n).c_str());
            if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(plate, "text_shout")))
                updateLabelText(label, getFixedName(n, true).c_str(), true, engine::Color3B(0, 0, 0), 0.f);
        }
        if (Widget* frame = change ? getChildByNameRec(change, slotName("frame_name_%d", n)) : nullptr)
            frame->setVisible(false);
    }
    if (Widget* display = find("null_display")) {
        display->setVisible(true);
        setText(display, "text_switch", "OPTION_SHOUT_SHOW");
    }
    setupButton();
}

// Without a player the flag reads 0, so the switch shows as off.
int UIOptionShout::getFlag() const {
    const OptionInfo* o = options();
    return o ? o->showShout : 0;
}

// Changes the option record in memory only; unlike a message edit, no command is sent from here.
void UIOptionShout::setFlag(int value) {
    if (OptionInfo* o = options()) o->showShout = value;
}

void UIOptionShout::setupButton() {
    const bool shown = getFlag() != 0;
    enableButton(find("OptionShout.button_switch_on"), shown);
    enableButton(find("OptionShout.button_switch_off"), !shown);
}

// Slot numbers start at 1, as in the widget names, while the list starts at 0. Numbers out of
// range, including the 0 that slotOfName returns for a bad name, give null. The pointer is good
// only until the list is rebuilt.
UIOptionShout::EDIT_DATA* UIOptionShout::slot(int n) {
    return n >= 1 && n <= static_cast<int>(mSlots.size()) ? &mSlots[static_cast<std::size_t>(n - 1)] : nullptr;
}

const UIOptionShout::EDIT_DATA* UIOptionShout::slot(int n) const {
    return n >= 1 && n <= static_cast<int>(mSlots.size()) ? &mSlots[static_cast<std::size_t>(n - 1)] : nullptr;
}

engine::EditBox* UIOptionShout::getEditBox(int n) const {
    const EDIT_DATA* data = slot(n);
    return data ? data->edit : nullptr;
}

// The slot's own message wins. When it is empty, builtIn chooses between an empty string and the
// built-in text: slot 3 of kind 2 looks up "FIXED_WATCH_SHOUT_03".
std::string UIOptionShout::getFixedName(int n, bool builtIn) const {
    if (const EDIT_DATA* data = slot(n); data && !data->message.empty()) return data->message;
    if (!builtIn) return std::string();
    const char* text = Util::TextManager::getInstance()->getText(format(textsOf(mKind).builtIn, n));
    return text ? text : "";
}

void UIOptionShout::removeEditBox(EDIT_DATA& data) { dropEditBox(data.edit); }

// Opens slot n for editing by swapping which of its two buttons can be used, showing the frame and
// making an edit box over it. changeNormal undoes each of these steps.
void UIOptionShout::changeEdit(int n) {
    EDIT_DATA* data = slot(n);
    if (!data) return;
    enableButton(find(slotName("OptionShout.button_ok_%d", n).c_str()), true);
    if (Widget* edit = find(slotName("OptionShout.button_change_%d", n).c_str())) edit->setTouchEnabled(false);
    Widget* change = find("shout_change");
    if (Widget* frame = change ? getChildByNameRec(change, slotName("frame_name_%d", n)) : nullptr)
        frame->setVisible(true);
    if (data->edit) return;  // already open
    Widget* image = change ? getChildByNameRec(change, slotName("frame_name_skeleton_%d", n)) : nullptr;
    Widget* font = change ? getChildByNameRec(change, "TextField_skeleton") : nullptr;
    engine::EditBox* box = createEditBoxIrregular(this, image, font, "", n + 3);
    if (!box) return;
    box->setVisible(true);
    box->setEnabled(true);
    // The length limit comes from master data, not from the layout.
    box->setMaxLength(masterValue(464));
    // The box starts with the text the plate shows, so a slot without its own message opens on the
    // built-in one.
    box->setText(getFixedName(n, true));
    data->edit = box;
}

void UIOptionShout::changeNormal(int n) {
    EDIT_DATA* data = slot(n);
    if (!data) return;
    enableButton(find(slotName("OptionShout.button_ok_%d", n).c_str()), false);
    if (Widget* edit = find(slotName("OptionShout.button_change_%d", n).c_str())) edit->setTouchEnabled(true);
    Widget* change = find("shout_change");
    if (Widget* frame = change ? getChildByNameRec(change, slotName("frame_name_%d", n)) : nullptr)
        frame->setVisible(false);
    // The text must be taken before the box is removed, and the label below is drawn from this
    // message. If the box was left empty, the label goes back to the built-in text.
    if (data->edit) data->message = data->edit->getText();
    removeEditBox(*data);
    Widget* shout = find("shout");
    Widget* plate = shout ? getChildByNameRec(shout, slotName("icon_mark_red_%d", n)) : nullptr;
    if (auto* label = dynamic_cast<engine::ui::Label*>(plate ? getChildByNameRec(plate, "text_shout") : nullptr))
        updateLabelText(label, getFixedName(n, true).c_str(), true, engine::Color3B(0, 0, 0), 0.f);
}

// Sends the text of slot n's open box; a closed or unknown slot sends nothing. The box stays open
// until the answer, since the callback still needs it.
void UIOptionShout::sendCmd_ShoutMessage(int n) {
    EDIT_DATA* data = slot(n);
    MainController* town = MainController::mpInstance;
    if (!data || !data->edit || !town) return;
    WaitingMark::waitOn();
    mbWaiting = true;
    // The answer's callback is not given a slot number, so it is kept here for it.
    mSendingSlot = n;
    HTTPDataMediator::msbAcceptEncodeing = true;
    ActCmdSetShoutMessage cmd(static_cast<unsigned int>(data->shoutID), data->edit->getText(), mKind);
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIOptionShout::recCmd_ShoutMessageCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UIOptionShout::recCmd_ShoutMessageCallBack(const Json::Value&) {
    // The response itself is ignored; success or failure is read from the command manager's last
    // error code.
    const int code = ActCmdMgr::msLastErr;
    const int n = mSendingSlot;
    if (code == 0) {
        // Accepted: closing the slot is also what stores the box's text as its message.
        changeNormal(n);
    } else {
        const char* id = code == 10500 ? "DLT_ERR_INPUT_OVER"
                         : code == 10501 ? "DLT_NG_WARD"
                         : code == 10502 ? "DLT_PARAM_ERROR"
                                         : nullptr;
        // Other error codes open no dialog here, but the text is still put back below.
        if (id) ErrorDialog::createForCurScene(id, code, nullptr, nullptr);
        // The refused text goes; the box stays open on what the slot had.
        if (EDIT_DATA* data = slot(n); data && data->edit) data->edit->setText(data->message);
    }
    mbWaiting = false;
    WaitingMark::waitOff();
}

// Handles at most one released button per call, picked by a part of its name. The slot number
// comes from the name's end, so "OptionShout.button_ok_2" sends slot 2.
void UIOptionShout::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    if (name.find("OptionShout.button_change_") != std::string::npos) {
        accept(false);
        changeEdit(slotOfName(name));
    } else if (name.find("OptionShout.button_ok_") != std::string::npos) {
        accept(false);
        sendCmd_ShoutMessage(slotOfName(name));
    } else if (name.find("OptionShout.button_switch_on") != std::string::npos) {
        accept(false);
        // The button on view names the present state, so releasing "on" turns the setting off: the
        // flag goes from 1 to 0 and setupButton then shows the "off" button.
        setFlag(0);
        setupButton();
    } else if (name.find("OptionShout.button_switch_off") != std::string::npos) {
        accept(false);
        setFlag(1);
        setupButton();
    }
}

}  // namespace CslTown
