#pragma once
// The entry-code screen: a keypad of ten digit keys takes a room code of at
// most five digits, which is sent as five characters (zeros ahead), and the
// server's answer names the room's battle, whose joining room opens next.
// An unknown code, or a code of a battle this screen cannot join, clears the
// code and lets the player type again.

#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiCodeInput : public BuiBase, public Singleton<AuiCodeInput> {
public:
    static constexpr const char* kName = "AuiCodeInput";
    static constexpr const char* kLayoutFile = "cbz_code.ExportJson";
    static constexpr int kMaxDigits = 5;
    static constexpr int kTitleIcon = 153;

    enum EStep { STEP_START = 0, STEP_INPUT = 1, STEP_CHECK = 2, STEP_ERROR_DIALOG = 3 };

    // Null when the layout cannot be loaded; it becomes the live screen.
    static AuiCodeInput* create();
    bool init() override;
    void update(float dt) override;
    // The digit places show the value's last digits ("num1" the last one),
    // "-" where no digit has been typed.
    void drawCode(int value);

    // The key's digit in a released name ("AuiCodeInput.button_7"); -1 for
    // any other name.
    static int keyDigitOf(const char* name);
    // The joining mode of a battle mode the code answer names; 0 for none.
    static int joiningModeOf(int battleMode);

protected:
    AuiCodeInput();

private:
    void updateInput();
    void updateCheck();
    void clearCode();

    int mStep = STEP_START;
    int mLastResult = 0;
    int mDigitIndex = -1;  // the digits typed minus one
    int mCode = 0;
};

}  // namespace CslTown
