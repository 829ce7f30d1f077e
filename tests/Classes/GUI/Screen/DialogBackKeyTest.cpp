/*
 * Follows dialogs from opening to their answer and checks who owns the back key meanwhile. Opening
 * a dialog takes a layer ID from the input manager and closing gives it back, while the answer
 * reaches the callback only as frames are pumped. The test dialog is its own callback target and
 * collects the answers it receives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GUI/InputManager.h"
#include "GUI/UIDialogBase.h"
#include "ScreenTestKit.h"

namespace {

// A plain dialog that stays in its parent once closed.
class PlainDialog : public UIDialogBase {
public:
    static PlainDialog* create(const char* name) {
        auto* dialog = new PlainDialog(name);
        if (!dialog->init()) {
            // A failed init gives up the only reference, so the half-built dialog is destroyed and
            // the caller gets null.
            dialog->release();
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
    void answer(EDialogButton button) { answers.push_back(button); }
    // Returning false refuses the button, and the dialog then stays open.
    bool onButtonPushed(const std::string&) override { return accepting; }
    std::vector<EDialogButton> answers;
    bool accepting = true;

private:
    explicit PlainDialog(const char* name) : UIDialogBase(name, 5) {}
};

class DialogBackKeyTest : public screentest::ScreenTest {
protected:
    PlainDialog* open(const char* name) {
        PlainDialog* dialog = PlainDialog::create(name);
        dialog->open("", "", "", scene, dialog, dialogbutton_selector(PlainDialog::answer));
        return dialog;
    }
};

TEST_F(DialogBackKeyTest, ADialogClosedWithoutAButtonGivesTheBackKeyToTheOneBelow) {
    PlainDialog* below = open("CstDlgBelow");
    PlainDialog* top = open("CstDlgTop");
    pump.step(10);
    EXPECT_EQ(InputManager::getInstance()->getLayerIDArr(), (std::vector<int>{1, 2}));
    // The layer ID is returned inside close() itself, before any frame runs, so the dialog below
    // owns the back key at once.
    EXPECT_TRUE(top->close());
    EXPECT_EQ(InputManager::getInstance()->getLayerIDArr(), std::vector<int>{1});
    pump.step(10);
    // Closing without a button still produces exactly one answer, the one that stands for no
    // button.
    ASSERT_EQ(top->answers, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_NONE});
    EXPECT_NE(top->getParent(), nullptr);  // closed, hidden, still there

    below->keyBackClicked();
    pump.step(10);
    EXPECT_EQ(below->answers, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_CLOSE});
    EXPECT_TRUE(InputManager::getInstance()->getLayerIDArr().empty());
}

TEST_F(DialogBackKeyTest, OpeningAgainKeepsOneSlotAndReopeningAClosedDialogTakesANewOne) {
    PlainDialog* dialog = open("CstDlgTxt");
    // The dialog is already open, so it keeps ID 1 and does not take a second one that would stay
    // behind after closing.
    dialog->open("", "", "", scene, dialog, dialogbutton_selector(PlainDialog::answer));
    EXPECT_EQ(InputManager::getInstance()->getLayerIDArr(), std::vector<int>{1});
    pump.step(10);
    dialog->keyBackClicked();
    pump.step(10);
    EXPECT_TRUE(InputManager::getInstance()->getLayerIDArr().empty());
    dialog->open("", "", "", scene, dialog, dialogbutton_selector(PlainDialog::answer));
    EXPECT_EQ(InputManager::getInstance()->getLayerIDArr(), std::vector<int>{1});
    pump.step(10);
    dialog->keyBackClicked();
    pump.step(10);
    // Three calls to open but only two closings, hence two answers.
    EXPECT_EQ(dialog->answers.size(), 2u);
}

TEST_F(DialogBackKeyTest, ARefusedButtonKeepsTheDialogOpenAndTheNameForTheNextFrame) {
    PlainDialog* dialog = open("CstDlgKeep");
    dialog->accepting = false;
    pump.step(10);
    InputManager::getInstance()->touchEvent("CstDlgKeep.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
    // The dialog sees the release within these frames and refuses it, and the name is left
    // unconsumed in the input manager.
    pump.step(3);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPEN);
    EXPECT_STREQ(InputManager::getInstance()->getLastReleasedName(false), "CstDlgKeep.dialog_ok");
    dialog->accepting = true;
    // No new touch is sent: the name still waiting is polled again, accepted this time, and
    // answered once.
    pump.step(10);
    EXPECT_EQ(dialog->answers, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_NONE});
}

}  // namespace
