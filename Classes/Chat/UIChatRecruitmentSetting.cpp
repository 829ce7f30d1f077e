/*
 * Runs the recruitment form on one working copy of the parameters, mParams. setup fills in missing
 * choices, checks the fields and draws them; after that, released buttons arrive through update
 * and finished text through the edit box callbacks. A changed field is written to mParams and its
 * widgets are redrawn, and the checked fields also set or clear a bit in mErrors, which decides
 * whether OK can be touched. League class and strength bounds go through a retained picker dialog
 * that update polls while mState is STATE_PICKER. init has to succeed before setup, since it makes
 * the boxes and labels and reads the limits.
 */
#include "Chat/UIChatRecruitmentSetting.h"

#include <cstdio>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIChatRecruitmentDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/UIChatMenuBase.h"
#include "GUI/GUIScrollbar.h"
#include "GUI/InputManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kRed(255, 0, 0);
constexpr const char* kPrefix = "ChatRecruitmentSetting.";

const char* text(const char* id) { return UIChatMenuBase::text(id); }
int masterValue(int id) { return UIChatMenuBase::masterValue(id); }

// Builds the full widget name: "btn_style_on" and 2 give "ChatRecruitmentSetting.btn_style_on2".
std::string prefixed(const char* base, int k) { return kPrefix + std::string(base) + std::to_string(k); }

// The decimal number right after `key` in the name; -1 when there is none
// or it runs past nine digits.
int numberAfter(const std::string& name, const std::string& key) {
    const size_t at = name.find(key);
    if (at == std::string::npos) return -1;
    const std::string digits = name.substr(at + key.size());
    // The digits must run to the end of the name, so "btn_time_on4" gives 4 and "btn_time_on4x"
    // gives -1. Nine digits reach 999999999 at most, which fits an int; std::stoi throws on a
    // number that does not.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

// One UTF-8 character at `at` by its lead byte; a cut sequence reads what
// is there.
unsigned decode(const std::string& s, size_t& at) {
    // The ideographic space E3 80 80 shows the steps: the lead 0xE3 means three bytes and leaves
    // 3, the next byte makes 0xC0 and the last one 0x3000.
    const unsigned char lead = static_cast<unsigned char>(s[at]);
    const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned cp = n == 1 ? lead : n == 2 ? (lead & 0x1Fu) : n == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (size_t i = 1; i < n && at + i < s.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3Fu);
    // Moves on by the full length even when the sequence is cut, so `at` may end up past the
    // string. Callers have to loop on at < size, as isValidText does.
    at += n;
    return cp;
}

// Takes code points and not bytes, because most of these blanks need several bytes in UTF-8. Line
// breaks are in the table too, so a body of nothing but empty lines counts as blank.
bool isBlank(unsigned cp) {
    static const unsigned kBlanks[] = {0x20,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                                       0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000, 0x2028,
                                       0x2029, 0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x85};
    for (unsigned b : kBlanks)
        if (cp == b) return true;
    return false;
}

}  // namespace

// Two-step creation: a failed init deletes the half-built screen and gives null. On success the
// screen is autoreleased, so a caller that keeps it must retain it or add it to a parent.
UIChatRecruitmentSetting* UIChatRecruitmentSetting::create() {
    auto* screen = new UIChatRecruitmentSetting();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The picker usually hangs on the window frame and not on this screen, so it would stay visible
// after the form is gone. It is taken off its parent first, then the reference held here is
// dropped.
UIChatRecruitmentSetting::~UIChatRecruitmentSetting() {
    if (mpPicker && mpPicker->getParent()) mpPicker->removeFromParent();
    engine::safeRelease(mpPicker);
}

// Stops at the first character that is not blank. An empty string never enters the loop and is
// refused, as is a string of U+3000 and plain spaces.
bool UIChatRecruitmentSetting::isValidText(const std::string& s) {
    for (size_t at = 0; at < s.size();)
        if (!isBlank(decode(s, at))) return true;
    return false;
}

bool UIChatRecruitmentSetting::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return GuiLayer::ccTouchBegan(touch, event);
}

bool UIChatRecruitmentSetting::init() {
    if (!GUIBase::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_rank_info.plist");
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "GCHAT_RECRUITMENT_SETTING", nullptr);
    // Read before the boxes are made, because the limits feed their maximum lengths and the body
    // placeholder, and later the checks and the counter.
    mTitleLimit = masterValue(kMasterValueTitleLimit);
    mTextLimit = masterValue(kMasterValueTextLimit);

    static const LabelTextEntry kLabels[] = {{"title_text", "GCHAT_RECRUITMENT_TITLE"},
                                             {"contents_text", "GCHAT_RECRUITMENT_TEXT"},
                                             {"style_text", "GCHAT_RECRUITMENT_STYLE"},
                                             {"time_text", "GCHAT_RECRUITMENT_ACTIVITY_TIME"},
                                             {"class_text", "GCHAT_RECRUITMENT_CLASS"},
                                             {"class_text1", "GCHAT_RECRUITMENT_GREATER_THAN"},
                                             {"class_text2", "GCHAT_RECRUITMENT_LESS_THAN"},
                                             {"tsuyop_text", "GCHAT_RECRUITMENT_TSUYOP"},
                                             {"tsuyop_text1", "GCHAT_RECRUITMENT_GREATER_THAN"},
                                             {"tsuyop_text2", "GCHAT_RECRUITMENT_LESS_THAN"}};
    _setupLabelText(kLabels, static_cast<int>(sizeof(kLabels) / sizeof(kLabels[0])));
    Widget* root = getRootWidget();
    static const LabelTextEntry kButtonTexts[] = {{"btn_style_text1", "GCHAT_RECRUITMENT_STYLE_1"},
                                                  {"btn_style_text2", "GCHAT_RECRUITMENT_STYLE_2"},
                                                  {"btn_style_text3", "GCHAT_RECRUITMENT_STYLE_3"},
                                                  {"btn_time_text1", "GCHAT_RECRUITMENT_ACTIVITY_TIME_1"},
                                                  {"btn_time_text2", "GCHAT_RECRUITMENT_ACTIVITY_TIME_2"},
                                                  {"btn_time_text3", "GCHAT_RECRUITMENT_ACTIVITY_TIME_3"},
                                                  {"btn_time_text4", "GCHAT_RECRUITMENT_ACTIVITY_TIME_4"},
                                                  {"btn_time_text5", "GCHAT_RECRUITMENT_ACTIVITY_TIME_5"},
                                                  {"btn_class_text1", "GCHAT_RECRUITMENT_DEFAULT"},
                                                  {"btn_tsuyop_text1", "GCHAT_RECRUITMENT_DEFAULT"}};
    for (const auto& b : kButtonTexts)
        if (Widget* label = getChildByNameRec(root, b.name)) createGUIStFont2Cache(label, text(b.textId));
    if (Widget* ok = getChildByNameRec(root, "chat_ok_button")) setLabelTextWithWidget(ok, "text", text("BTN_OK"), true, false);

    // Tries the direct path to the number first and falls back to a search at any depth under the
    // same frame. With neither, showCount does nothing.
    mpCountLabel = getChildByNameHierarchy(getChildByNameRec(root, "frame_text_count"), "text_num");
    if (!mpCountLabel) mpCountLabel = getChildByNameRec(getChildByNameRec(root, "frame_text_count"), "text_num");
    // Without this scroll view no edit box is made. The other methods therefore test both box
    // pointers before using them.
    if (auto* page = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView_page"))) {
        engine::Node* inner = page->getInnerContainer();
        Widget* titleField = getChildByNameRec(getChildByNameRec(page, "title_text_space"), "TextField");
        mpTitleBox = createEditBoxMultiline(inner, titleField, text("GCHAT_RECRUITMENT_TITLE_PLACEHOLDER"));
        if (mpTitleBox) {
            mpTitleBox->setInputMode(kTitleInputMode);
            mpTitleBox->setReturnType(kTitleReturnType);
            mpTitleBox->setMaxLength(mTitleLimit);
            mpTitleBox->setDelegate(this);
        }
        // The downloaded formats get their number only, never printf.
        std::string placeholder = UIUtil::formatText(text("GCHAT_RECRUITMENT_TEXT_PLACEHOLDER"), {mTextLimit});
        // A long placeholder is shortened with a count of 127 / 3 = 42, since 42 UTF-8 characters
        // of three bytes take 126 bytes and stay within the 127.
        if (placeholder.size() > kPlaceholderBytes) placeholder = UIUtil::splitString(placeholder, kPlaceholderBytes / 3);
        Widget* textField = getChildByNameRec(getChildByNameRec(page, "contents_text_space"), "TextField");
        mpTextBox = createEditBoxMultiline(inner, textField, placeholder.c_str());
        if (mpTextBox) {
            mpTextBox->setMaxLength(mTextLimit);
            mpTextBox->setMaxLine(masterValue(kMasterValueTextLines));
            mpTextBox->setDelegate(this);
        }
        const std::string note = UIUtil::formatText(text("GCHAT_RECRUITMENT_TEXT_NOTE"), {masterValue(kMasterValueTextLines)});
        setLabelTextWithWidget(page, "text_memo", note.c_str(), true, false);
        // The body box scrolls its own lines: its bar follows it.
        mpTextScrollbarWidget = getChildByNameRec(root, "scrol_bar");
        // Comes after the body box because the bar is bound to it. The bar widget owns the
        // scrollbar as its child, so mpTextScrollbar is a plain pointer and is not released here.
        if (mpTextScrollbarWidget && mpTextBox) {
            mpTextScrollbar = GUIScrollbarForScrollView::create(mpTextScrollbarWidget, mpTextBox);
            if (mpTextScrollbar) mpTextScrollbarWidget->addChild(mpTextScrollbar);
        }
        if (Widget* bar = getChildByNameRec(root, "scrol_bar_chat")) {
            if (GUIScrollbar* scrollbar = GUIScrollbar::create(bar, page)) bar->addChild(scrollbar);
        }
    }
    // The labels start empty and are kept by the number returned. showTsuyo writes and shows them
    // later, so they have to exist before setup runs.
    mTsuyoLowLabel = addLabelASWithWidget(root, "NC_tsuyop1", "", 1, 1, kWhite);
    mTsuyoHighLabel = addLabelASWithWidget(root, "NC_tsuyop2", "", 1, 1, kWhite);
    setupTouchEvent();
    scheduleUpdate();
    // Set last: until then the state is STATE_INIT, in which update ignores all buttons.
    mState = STATE_INPUT;
    return true;
}

void UIChatRecruitmentSetting::open() { UIChatMenuBase::openAboveFrame(this); }

// Loads a recruitment into the form. The checks run on mParams before updateOkButton, which reads
// the error bits they leave.
void UIChatRecruitmentSetting::setup(const ChatRecruitmentParams& params) {
    if (Widget* group = getChildByNameRec(getRootWidget(), "group_name"))
        setLabelTextWithWidget(group, "text", params.chatRoomName.c_str(), true, false);
    mParams = params;
    // A style or time below 1 means nothing was chosen yet, and the first option is taken. The
    // style and time error bits are therefore clear after setup.
    if (mParams.styleType < 1) mParams.styleType = 1;
    if (mParams.activeTimeType < 1) mParams.activeTimeType = 1;
    checkTitle();
    checkBody();
    checkStyle();
    checkTime();
    if (mpTitleBox) mpTitleBox->setText(mParams.title);
    if (mpTextBox) mpTextBox->setText(mParams.body);
    resizeTextScrollbar();
    // Counts the text in the box and not mParams.body, so it has to follow setText.
    showCount();
    showStyle();
    showTime();
    showClass();
    showTsuyo();
    updateOkButton();
}

// Checked here although the box has a maximum length, because the title can also come from setup.
// A title of blanks alone is an error just like an empty one.
void UIChatRecruitmentSetting::checkTitle() {
    const std::string& t = mParams.title;
    setError(ERROR_TITLE, t.empty() || UIUtil::stringLength(t) > mTitleLimit || !isValidText(t));
}

void UIChatRecruitmentSetting::checkBody() {
    const std::string& t = mParams.body;
    setError(ERROR_BODY, t.empty() || UIUtil::stringLength(t) > mTextLimit || !isValidText(t));
}

// Reads the box directly, so the counter follows the typing while mParams.body still holds the
// text from before the edit. With a limit of 100, 12 characters show "12/100" in white and 101
// show "101/100" in red.
void UIChatRecruitmentSetting::showCount() {
    auto* label = dynamic_cast<engine::ui::Label*>(mpCountLabel);
    if (!label) return;
    const int n = mpTextBox ? UIUtil::stringLength(mpTextBox->getText()) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%d", n, mTextLimit);
    label->setText(buffer);
    label->setColor(n > mTextLimit ? kRed : kWhite);
}

// A name missing from the layout is skipped without an error.
void UIChatRecruitmentSetting::setButtonVisible(const char* base, int k, bool on) {
    if (Widget* w = getChildByNameRec(getRootWidget(), prefixed(base, k))) w->setVisible(on);
}

// An option is a pair of widgets of which one is visible. With style 2 chosen, on2, off1 and off3
// show, and the other three are hidden.
void UIChatRecruitmentSetting::showStyle() {
    for (int k = 1; k <= 3; ++k) {
        setButtonVisible("btn_style_off", k, k != mParams.styleType);
        setButtonVisible("btn_style_on", k, k == mParams.styleType);
    }
}

// Works on pairs as showStyle does, over the five times.
void UIChatRecruitmentSetting::showTime() {
    for (int k = 1; k <= 5; ++k) {
        setButtonVisible("btn_time_off", k, k != mParams.activeTimeType);
        setButtonVisible("btn_time_on", k, k == mParams.activeTimeType);
    }
}

// Button 1 stands for no restriction, button 2 for the lower bound and button 3 for the upper one.
// A bound of 0 is unspecified. With the range set, a minimum of 3 and a maximum of 0, button 2 is
// on with the league's pictures, while button 3 is off and shows its text.
void UIChatRecruitmentSetting::showClass() {
    Widget* root = getRootWidget();
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const bool f = mParams.leagueClassRangeSet;
    setButtonVisible("btn_class_off", 1, f);
    setButtonVisible("btn_class_on", 1, !f);
    const int bounds[2] = {mParams.leagueClassMin, mParams.leagueClassMax};
    for (int n = 2; n <= 3; ++n) {
        const int v = bounds[n - 2];
        // The on button needs both the range flag and a bound. The picture and text further down
        // follow the bound alone, so a remembered league stays visible after the range is switched
        // off.
        const bool set = f && v > 0;
        // The record is looked up for a positive bound and loaded master data only. When there is
        // none, or its texture name is empty, the widget keeps the texture it had.
        const DataBase::MasterLeague* league = v > 0 && master ? master->mMasterLeagueArray.getRecord(v, false) : nullptr;
        setButtonVisible("btn_class_off", n, !set);
        setButtonVisible("btn_class_on", n, set);
        if (set && league && !league->buttonTex.empty()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(getChildByNameRec(root, prefixed("btn_class_on", n)))) {
                button->loadTextureNormal(league->buttonTex, engine::ui::TextureResType::PLIST);
                button->loadTexturePressed(league->buttonTex, engine::ui::TextureResType::PLIST);
            }
        }
        const std::string img = "btn_class_img" + std::to_string(n);
        if (Widget* w = getChildByNameRec(root, img)) {
            w->setVisible(v > 0);
            auto* image = dynamic_cast<engine::ui::ImageView*>(w);
            if (v > 0 && image && league && !league->textTex.empty())
                image->loadTexture(league->textTex, engine::ui::TextureResType::PLIST);
        }
        if (Widget* w = getChildByNameRec(root, "btn_class_text" + std::to_string(n))) w->setVisible(v < 1);
    }
}

// Same button scheme as showClass, with a number label in place of the picture. A minimum of 5000
// and no maximum show 5000 at the lower bound and the default text at the upper one.
void UIChatRecruitmentSetting::showTsuyo() {
    Widget* root = getRootWidget();
    const bool f = mParams.tsuyoPtRangeSet;
    setButtonVisible("btn_tsuyop_off", 1, f);
    setButtonVisible("btn_tsuyop_on", 1, !f);
    const int bounds[2] = {mParams.tsuyoPtMin, mParams.tsuyoPtMax};
    const int labels[2] = {mTsuyoLowLabel, mTsuyoHighLabel};
    for (int n = 2; n <= 3; ++n) {
        const int v = bounds[n - 2];
        setButtonVisible("btn_tsuyop_off", n, !(f && v > 0));
        setButtonVisible("btn_tsuyop_on", n, f && v > 0);
        // The label gets a value for a real bound only; otherwise it is hidden and keeps its old
        // number unseen.
        if (v >= 1) setLabelValue(labels[n - 2], v);
        setLabelVisible(labels[n - 2], v >= 1);
        if (Widget* w = getChildByNameRec(root, "btn_tsuyop_text" + std::to_string(n))) w->setVisible(v < 1);
    }
}

// Turning off touch is what keeps a faulty form from being accepted, because update does not look
// at mErrors when OK is released. Call this after any check that may change a bit.
void UIChatRecruitmentSetting::updateOkButton() {
    // Looked up with the screen's prefix, the form in which update sees released names; init finds
    // the same button by its bare name before setupTouchEvent.
    Widget* ok = getChildByNameRec(getRootWidget(), std::string(kPrefix) + "chat_ok_button");
    if (!ok) return;
    ok->setTouchEnabled(mErrors == 0);
    setColorAll(ok, mErrors == 0 ? kWhite : kGrey);
}

// Keeps the boxes from starting an edit while the picker is open. update switches them off when it
// opens the picker and on again when a button closes it.
void UIChatRecruitmentSetting::setBoxesTouchable(bool on) {
    if (mpTitleBox) mpTitleBox->setTouchEnabled(on);
    if (mpTextBox) mpTextBox->setTouchEnabled(on);
}

// Opens the dialog but leaves mState alone, so the caller must enter STATE_PICKER for the choice
// to be polled. With a picker already open nothing changes, not even mPickerKind.
bool UIChatRecruitmentSetting::openPickerDialog(int kind) {
    if (mpPicker) return true;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || kind < PICKER_CLASS_LOW || kind > PICKER_TSUYO_HIGH) return false;
    UIChatRecruitmentPickerDialog* picker = UIChatRecruitmentPickerDialog::create();
    if (!picker) return false;
    engine::safeAssign(mpPicker, picker);
    mPickerKind = kind;
    engine::Node* parent = CslTownBasisWindow::mpInstance;
    // Without a window frame the picker goes on this screen's parent, and on the screen itself if
    // it has none.
    if (!parent) parent = getParent() ? getParent() : this;
    // Kinds 0 and 1 pick a class and 2 and 3 pick strength, so the order of EPicker matters here.
    // The player's own value is passed on to the dialog.
    if (kind <= PICKER_CLASS_HIGH)
        picker->openClass(parent, player->mLeagueClass);
    else
        picker->openTsuyoP(parent, player->mTsuyoPt);
    return true;
}

// The dialog is closed while the reference is still held, then released. openPickerDialog makes a
// new one only once mpPicker is empty.
void UIChatRecruitmentSetting::closePicker() {
    if (mpPicker) {
        mpPicker->closeAndRemove(true);
        engine::safeRelease(mpPicker);
    }
    mPickerKind = PICKER_NONE;
}

// Keeps the lower bound at or below the upper one when both are specified, by moving the other
// bound to the new value. The range counts as set while at least one bound is above 0. An unknown
// kind returns before anything is written.
void UIChatRecruitmentSetting::applyPicked(int kind, int c) {
    const bool classKind = kind == PICKER_CLASS_LOW || kind == PICKER_CLASS_HIGH;
    int& lo = classKind ? mParams.leagueClassMin : mParams.tsuyoPtMin;
    int& hi = classKind ? mParams.leagueClassMax : mParams.tsuyoPtMax;
    bool& flag = classKind ? mParams.leagueClassRangeSet : mParams.tsuyoPtRangeSet;
    if (kind == PICKER_CLASS_LOW || kind == PICKER_TSUYO_LOW) {
        lo = c;
        if (c >= 1) {
            // With an upper bound of 5, picking 7 as the lower bound raises the upper to 7. An
            // upper bound of 0 is open and stays 0.
            if (hi > 0 && hi < c) hi = c;
            flag = true;
        } else {
            // Clearing the lower bound keeps the range on if an upper bound remains: 0 and 5 leave
            // it set, 0 and 0 switch it off.
            flag = hi > 0;
        }
    } else if (kind == PICKER_CLASS_HIGH || kind == PICKER_TSUYO_HIGH) {
        hi = c;
        // The mirror case: with a lower bound of 6, picking 3 as the upper bound lowers the other
        // to 3.
        if (c >= 1 && lo > 0 && c < lo) lo = c;
        flag = c >= 1 || lo > 0;
    } else {
        return;
    }
    if (classKind)
        showClass();
    else
        showTsuyo();
}

// Handles at most one thing per call. While the picker is open its buttons alone are polled, and
// released names of the form are not read.
void UIChatRecruitmentSetting::update(float dt) {
    GUIBase::update(dt);
    if (mState == STATE_PICKER) {
        if (!mpPicker) {
            mState = STATE_INPUT;
            return;
        }
        const int button = mpPicker->getLastButton();
        if (button == UIDialogBase::DLG_BTN_NONE) return;
        // The value and kind must be used before closePicker, which releases the dialog and resets
        // mPickerKind. Any other button closes it with the bounds untouched.
        if (button == UIDialogBase::DLG_BTN_OK) applyPicked(mPickerKind, mpPicker->getSelectedValue());
        closePicker();
        setBoxesTouchable(true);
        mState = STATE_INPUT;
        return;
    }
    if (mState != STATE_INPUT) return;
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (!released || !*released) return;
    const std::string name = released;
    const std::string p = kPrefix;
    // A choice is pressed on the part that shows: its on or its off button.
    auto pair = [&](const char* base, int k) { return name == p + base + "_on" + std::to_string(k) || name == p + base + "_off" + std::to_string(k); };
    // Gives the option number from either half of the pair, or -1 when the name belongs to another
    // button. For "btn_time_off4" the on key is not found, the off key is, and the result is 4.
    auto choice = [&](const char* base) {
        const int on = numberAfter(name, p + base + "_on");
        return on >= 0 ? on : numberAfter(name, p + base + "_off");
    };
    if (name == p + "chat_ok_button") {
        accept(true);
        mResult = 1;
        return;
    }
    if (const int k = choice("btn_style"); k >= 0) {
        // Pressing the option already chosen changes nothing and falls through to clearing the
        // release.
        if (k != mParams.styleType) {
            mParams.styleType = k;
            checkStyle();
            showStyle();
            updateOkButton();
            accept(false);
        }
    } else if (const int t = choice("btn_time"); t >= 0) {
        if (t != mParams.activeTimeType) {
            mParams.activeTimeType = t;
            checkTime();
            showTime();
            updateOkButton();
            accept(false);
        }
    } else if (pair("btn_class", 1)) {
        // Clears the flag alone and keeps both bounds, so whoever reads the parameters must look
        // at the flag before the numbers. The kept bounds count again in applyPicked: with an old
        // upper bound of 2, picking 4 as the lower one turns the range on and raises the upper to
        // 4.
        if (mParams.leagueClassRangeSet) {
            mParams.leagueClassRangeSet = false;
            showClass();
            accept(false);
        }
    } else if (pair("btn_tsuyop", 1)) {
        if (mParams.tsuyoPtRangeSet) {
            mParams.tsuyoPtRangeSet = false;
            showTsuyo();
            accept(false);
        }
    } else {
        static const struct {
            const char* base;
            int k;
            int kind;
        } kBounds[] = {{"btn_class", 2, PICKER_CLASS_LOW},
                       {"btn_class", 3, PICKER_CLASS_HIGH},
                       {"btn_tsuyop", 2, PICKER_TSUYO_LOW},
                       {"btn_tsuyop", 3, PICKER_TSUYO_HIGH}};
        bool found = false;
        for (const auto& b : kBounds) {
            if (!pair(b.base, b.k)) continue;
            // Set even if the dialog does not open, so the release is still cleared below and is
            // not tried again on the next frame.
            found = true;
            if (openPickerDialog(b.kind)) {
                mState = STATE_PICKER;
                setBoxesTouchable(false);
            }
            break;
        }
        // A name this form does not know is left in place and not cleared.
        if (!found) return;
    }
    input->clearLastReleased();
}

void UIChatRecruitmentSetting::editBoxEditingDidBegin(EditBoxMultiline* box) {
    auto* page = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(getRootWidget(), "ScrollView_page"));
    if (page && box) {
        // For a box anchored at its centre, t is the container position that puts the box's top
        // edge at the top of the page. With a page 600 high and a box 200 high at y 900, t is 600
        // - 900 - 100 = -400. A container at -300 moves down to -400; one at -500 stays, as the
        // top is already in view.
        const float t = page->getSize().height - box->getPositionY() - box->getAnchorPoint().y * box->getViewSize().height;
        if (t < page->getInnerContainer()->getPositionY()) page->getInnerContainer()->setPosition(Point(0.f, t));
        // The page is held still during the edit so that it does not move under the box.
        // editBoxEditingDidEnd turns inertia and touch back on.
        page->stopAutoScrollChildren();
        page->setInertiaScrollEnabled(false);
        page->setTouchEnabled(false);
    }
    if (box == mpTextBox && mpTextScrollbarWidget) mpTextScrollbarWidget->setVisible(false);
}

// Called after setup, typing and the end of an edit, since the body's length decides the bar. Does
// nothing when the layout gave no bar or no body box.
void UIChatRecruitmentSetting::resizeTextScrollbar() {
    if (mpTextScrollbar) mpTextScrollbar->updateSize();
}

// Typing in the body refreshes the counter and the bar only. mParams, the error bits and OK wait
// for the end of the edit.
void UIChatRecruitmentSetting::editBoxTextChanged(EditBoxMultiline* box, const std::string&) {
    if (box != mpTextBox) return;
    showCount();
    resizeTextScrollbar();
}

// The point where typed text enters mParams; until then getParams returns the previous title and
// body. The field is checked first, then OK is updated from the new error bits.
void UIChatRecruitmentSetting::editBoxEditingDidEnd(EditBoxMultiline* box) {
    if (auto* page = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(getRootWidget(), "ScrollView_page"))) {
        page->setInertiaScrollEnabled(true);
        page->setTouchEnabled(true);
    }
    if (box == mpTitleBox) {
        mParams.title = box->getText();
        checkTitle();
        updateOkButton();
    } else if (box == mpTextBox) {
        mParams.body = box->getText();
        checkBody();
        updateOkButton();
        resizeTextScrollbar();
        if (mpTextScrollbarWidget) mpTextScrollbarWidget->setVisible(true);
    }
}

}  // namespace CslTown
