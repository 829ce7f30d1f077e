/*
 * Lets a player type a room code on a keypad and takes them to the matching room to join or watch.
 * The digits gather in mCode, while mDigitIndex holds the index of the last one typed, -1 when
 * there is none; the two must change together. update drives the steps: input, then a check that
 * waits for the request object's answer, then a mode change, an error dialog or a return to input.
 */
#include "BattleEntry/AuiCodeInput.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "Util/TextManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

const engine::Color3B kWhite(255, 255, 255);
constexpr int kNumberFontType = 1;
constexpr const char* kKeyPrefix = "AuiCodeInput.button_";

const char* text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

// A screen whose set-up failed may already sit in the town's interface
// layer: let it go from there rather than delete it under its parent.
// Sprite letters take their own size, not the placeholder's.
void fitLetters(GUIFont* font) {
    if (font) font->ignoreContentAdaptWithSize(true);
}

// The reference from new is still held here, since create() has not yet called autorelease.
// Leaving the parent first therefore cannot destroy the screen, and the release then drops that
// last reference.
void discard(engine::Node* screen) {
    screen->removeFromParent();
    screen->release();
}

}  // namespace

AuiCodeInput::AuiCodeInput() : BuiBase(kName, kLayoutFile), Singleton<AuiCodeInput>(this) {}

AuiCodeInput* AuiCodeInput::create() {
    // A screen still owned by the lobby is let go by it, never deleted here.
    Singleton<AuiCodeInput>::mpInstance = nullptr;
    auto* screen = new AuiCodeInput();
    if (!screen->init()) {
        discard(screen);
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Accepts the prefix followed by exactly one digit. "AuiCodeInput.button_7" gives 7, while
// "AuiCodeInput.button_12", "AuiCodeInput.button_clear" and null give -1.
int AuiCodeInput::keyDigitOf(const char* name) {
    const char* at = name ? std::strstr(name, kKeyPrefix) : nullptr;
    if (!at) return -1;
    at += std::strlen(kKeyPrefix);
    if (at[0] < '0' || at[0] > '9' || at[1] != '\0') return -1;
    return at[0] - '0';
}

// Turns the battle mode reported for a code into the lobby mode to enter: 72 gives 89, and 51
// stays 51. The result 0 means no such room, so 0 can never be used as a target in the table.
int AuiCodeInput::joiningModeOf(int battleMode) {
    // The member rooms of versus, trophy and stadium versus battles.
    static const int kModes[][2] = {{51, 51}, {52, 57},  {53, 63},  {72, 89},
                                    {73, 95}, {121, 136}, {122, 140}, {123, 144}};
    for (const auto& row : kModes) {
        if (row[0] == battleMode) return row[1];
    }
    return 0;
}

bool AuiCodeInput::init() {
    if (!BuiBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    if (!root) return false;
    mStep = STEP_START;
    // The viewer flag picks which of the two confirm buttons is enabled and labelled; updateInput
    // treats a push on either alike.
    const bool watching = AuiCtrl::sbViewerMode;
    engine::ui::Widget* watch = getChildByNameRec(root, "AuiCodeInput.button_watch");
    engine::ui::Widget* join = getChildByNameRec(root, "AuiCodeInput.button_join");
    enableButton(watch, watching);
    enableButton(join, !watching);
    if (watching) {
        setLabelTextWithWidget(watch, "text_title", text("AUI_TXT_APPO_VIEW_DECIDE1"), true, false);
        setLabelTextWithWidget(watch, "text_lead", text("AUI_TXT_APPO_VIEW_DECIDE2"), true, false);
    } else {
        setLabelTextWithWidget(join, "text_title", text("AUI_TXT_APPO_DECIDE1"), true, false);
        setLabelTextWithWidget(join, "text_lead", text("AUI_TXT_APPO_DECIDE2"), true, false);
    }
    setLabelTextWithWidget(getChildByNameRec(root, "AuiCodeInput.button_clear"), "text_clear",
                           text("AUI_TXT_APPO_CLEAR"), true, false);
    setLabelTextWithWidget(getChildByNameRec(root, "frame_comment"), "text_comment", text("AUI_TXT_INPUT_CODE"), true,
                           false);
    if (engine::ui::Widget* keys = getChildByNameRec(root, "code")) {
        for (int d = 0; d <= 9; ++d) {
            const std::string name = "NC_" + std::to_string(d);
            fitLetters(createGUIFontWithParent(keys, name.c_str(), nullptr, std::to_string(d).c_str(),
                                               kNumberFontType, 0, kWhite));
        }
    }
    // The names built here, counted from 1, are the ones drawCode looks up as k + 1, so the two
    // must stay in step.
    for (int k = 1; k <= kMaxDigits; ++k) {
        const std::string place = "num" + std::to_string(k);
        const std::string font = "NC_number_" + std::to_string(k);
        fitLetters(createGUIFontWithParent(getChildByNameRec(root, place), "NC_number", font.c_str(), "-",
                                           kNumberFontType, 0, kWhite));
    }
    scheduleUpdate();
    return true;
}

// Place 1 shows the last digit typed and higher places show earlier ones. After 4, 0, 7 the value
// is 407 and mDigitIndex is 2, so places 1 to 3 show 7, 0, 4 and any further ones "-". The index
// is needed because the value alone loses leading zeros: after 0, 5 it is just 5, yet two places
// must be filled.
void AuiCodeInput::drawCode(int value) {
    for (int k = 0; k < kMaxDigits; ++k) {
        const std::string font = "NC_number_" + std::to_string(k + 1);
        if (mDigitIndex < k) {
            setFontASText(font.c_str(), "-");
            continue;
        }
        int digit = value;
        for (int i = 0; i < k; ++i) digit /= 10;
        setFontASText(font.c_str(), std::to_string(digit % 10).c_str());
    }
}

void AuiCodeInput::clearCode() {
    mDigitIndex = -1;
    mCode = 0;
    drawCode(0);
}

void AuiCodeInput::update(float dt) {
    BuiBase::update(dt);
    switch (mStep) {
        case STEP_START:
            mLastResult = 0;
            mStep = STEP_INPUT;
            break;
        case STEP_INPUT:
            updateInput();
            break;
        case STEP_CHECK:
            updateCheck();
            break;
        case STEP_ERROR_DIALOG:
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
            // An unknown code lets the player try again from an empty display; any other error
            // leaves for mode 25.
            if (mLastResult == AuiActCmdCtrl::kInvalidEntryCode) {
                clearCode();
                mStep = STEP_INPUT;
            } else if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
                lobby->setMode(25);
            }
            break;
        default:
            break;
    }
}

// The clear, join and watch names begin with the same prefix as the digit keys, so they must be
// tested first; otherwise keyDigitOf would return -1 and their push would be thrown away.
void AuiCodeInput::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (!released || !*released) return;
    const std::string name = released;
    if (name.find("AuiCodeInput.button_clear") != std::string::npos) {
        clearCode();
        accept(false);
        return;
    }
    if (name.find("AuiCodeInput.button_join") != std::string::npos ||
        name.find("AuiCodeInput.button_watch") != std::string::npos) {
        AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
        // Tests the index, not mCode, so that a single 0 counts as input.
        if (mDigitIndex < 0 || !requests) {
            refuse();
            return;
        }
        char code[16];
        // Pads with zeros to five digits: 407 is sent as "00407", and typing 5 or 0, 5 sends the
        // same "00005".
        std::snprintf(code, sizeof code, "%05d", mCode);
        requests->sendCmd_checkEntryCode(code);
        accept(true);
        mStep = STEP_CHECK;
        return;
    }
    if (name.find(kKeyPrefix) == std::string::npos) return;
    const int digit = keyDigitOf(name.c_str());
    if (digit < 0) {
        input->clearLastReleased();  // not one of the keys
        return;
    }
    // The last place is already filled. Refusing here also keeps mCode below ten to the power of
    // kMaxDigits.
    if (mDigitIndex >= kMaxDigits - 1) {
        refuse();
        return;
    }
    mCode = mCode * 10 + digit;
    ++mDigitIndex;
    drawCode(mCode);
    accept(false);
}

// Returns without changing the step until the request has ended, so the check is simply repeated
// each frame.
void AuiCodeInput::updateCheck() {
    AuiActCmdCtrl* requests = AuiActCmdCtrl::mpInstance;
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!requests || !lobby || !requests->isAccEnd()) return;
    mLastResult = requests->getAccResult();
    if (mLastResult == 0) {
        const int mode = joiningModeOf(requests->mEntryBattleMode);
        if (mode != 0) {
            // The room code and room mode are set before setMode, so that they are in place when
            // the next screen is made. Nothing of this screen is touched afterwards.
            lobby->mRoomCode = mCode;
            lobby->mbFriendRoom = false;
            AuiCtrl::siRoomMode = 4;
            lobby->setMode(mode);
            return;
        }
        // A room this screen cannot join: as good as an unknown code.
        mLastResult = AuiActCmdCtrl::kInvalidEntryCode;
    }
    if (requests->createErrorDialog(mLastResult)) {
        mStep = STEP_ERROR_DIALOG;
        return;
    }
    // No dialog for this result: let the player type again.
    clearCode();
    mStep = STEP_INPUT;
}

}  // namespace CslTown
