/*
 * Drives the modal dialog from opening to answer, on a record table and a text table loaded in
 * SetUp(). A dialog is opened by its message key; a button release reaches the InputManager by a
 * tap or a direct touchEvent(), and the dialog polls for it frame by frame on its way through
 * opening, open, closing and closed. The answer goes to Owner, which keeps a list so that a
 * missing or doubled answer shows. The InputManager is shared with other screens, so the cases
 * also check what the dialog takes from it and what it leaves.
 */
#include "GUI/GuiDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/InputManager.h"
#include "Util/TextManager.h"
#include "WidgetsTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace {

using engine::Point;
using engine::Size;

// Receives the dialog's callback. It derives from engine::Ref because the dialog calls back
// through an object and a member selector.
class Owner : public engine::Ref {
public:
    void onAnswer(int button) { answers.push_back(button); }
    std::vector<int> answers;
};

class GuiDialogTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override {
        widgetstest::WidgetsTest::SetUp();
        // The owner of the tables first: making it replaces the live text table.
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        // Button codes are 1 for OK, 2 for No, 3 for Yes and 0 for none, and a code counts in
        // whichever slot it stands: record 3 has its Yes in the third. A 1 in the first slot
        // overrides the rest, so record 2 shows OK alone despite its 3 and 2. TTL_MISSING has no
        // entry in the text table, which leaves that dialog without a title.
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonText(R"({"ParamArray":[
            {"id":1,"ttlTID":"TTL_ASK","dlgTID":"DLG_ASK","b1btn":3,"b2btn":2,"b3btn":0},
            {"id":2,"ttlTID":"TTL_NOTE","dlgTID":"DLG_NOTE","b1btn":1,"b2btn":3,"b3btn":2},
            {"id":3,"ttlTID":"","dlgTID":"DLG_YES_ONLY","b1btn":0,"b2btn":0,"b3btn":3},
            {"id":4,"ttlTID":"TTL_MISSING","dlgTID":"DLG_NO_ONLY","b1btn":2,"b2btn":0,"b3btn":0}]})"));
        Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray":[
            {"tid":"BTN_OK","txtString":"OK"},{"tid":"BTN_NO","txtString":"No"},
            {"tid":"BTN_YES","txtString":"Yes"},{"tid":"TTL_ASK","txtString":"Question"},
            {"tid":"DLG_ASK","txtString":"Go on?"},{"tid":"TTL_NOTE","txtString":"Notice"},
            {"tid":"DLG_NOTE","txtString":"Done."},{"tid":"DLG_YES_ONLY","txtString":"Only yes"},
            {"tid":"DLG_NO_ONLY","txtString":"Only no"}]})");
        input = InputManager::getInstance();
        // The fixture owns this one reference, which TearDown() gives back.
        owner = new Owner();
    }
    void TearDown() override {
        // The base goes first, so the owner outlives whatever is torn down there and a dialog
        // still open does not lose its callback target early.
        widgetstest::WidgetsTest::TearDown();
        owner->release();
    }

    GuiDialog* openFor(const char* key) {
        return GuiDialog::open(key, owner, guidialog_selector(Owner::onAnswer));
    }
    engine::ui::Widget* find(GuiDialog* dialog, const char* name) {
        return GUIBase::getChildByNameRec(dialog->getRootWidget(), name);
    }
    // Shown and touchable, as a player sees a button.
    bool offered(GuiDialog* dialog, const char* name) {
        // A button that is not in the layout counts as not offered, the same as a hidden or
        // disabled one.
        engine::ui::Widget* w = find(dialog, name);
        return w && w->isVisible() && w->isTouchEnabled() && w->isEnabledThroughAncestors();
    }
    void tapButton(GuiDialog* dialog, const char* name) {
        engine::ui::Widget* w = find(dialog, name);
        // A fatal assertion leaves this helper only; the calling test runs on after a missing
        // button.
        ASSERT_NE(w, nullptr) << name;
        tap(w->getWorldPosition());
    }

    InputManager* input = nullptr;
    Owner* owner = nullptr;
};

TEST_F(GuiDialogTest, OpensOnTheRunningSceneAboveScreens) {
    GuiDialog* dialog = openFor("DLG_ASK");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), GuiDialog::kZOrder);
    EXPECT_EQ(dialog->getTouchPriority(), -200);
    EXPECT_EQ(dialog->getScreenName(), "Dialog");
    EXPECT_EQ(dialog->getLayoutFile(), "dialog_text.ExportJson");
    // No frame has been pumped yet, so this is the state open() itself leaves behind.
    EXPECT_EQ(dialog->getStep(), GuiDialog::STEP_OPENING);
    EXPECT_TRUE(dialog->isVisible());
    // Its buttons carry its name.
    EXPECT_NE(find(dialog, "Dialog.dialog_yes"), nullptr);
    // The plain name must be gone: releases are reported by name, and the screen's prefix is what
    // tells this dialog's buttons from another screen's.
    EXPECT_EQ(find(dialog, "dialog_yes"), nullptr);
    for (const char* price : {"Dialog.dialog_money", "Dialog.dialog_cp", "Dialog.dialog_ruby", "Dialog.dialog_food",
                              "Dialog.dialog_friend"}) {
        engine::ui::Widget* w = find(dialog, price);
        ASSERT_NE(w, nullptr) << price;
        EXPECT_FALSE(w->isVisible()) << price;
        EXPECT_FALSE(w->isEnabled()) << price;
    }
}

TEST_F(GuiDialogTest, TheRecordDecidesTheButtonsAndTexts) {
    // An unknown key still opens a dialog, but one with no text and none of the three answer
    // buttons, so callers cannot take a non-null result as proof that the record exists.
    struct Case {
        const char* key;
        bool ok, no, yes;
        const char* title;  // null: the title is hidden
        const char* message;
    } cases[] = {
        {"DLG_ASK", false, true, true, "Question", "Go on?"},
        {"DLG_NOTE", true, false, false, "Notice", "Done."},  // b1btn 1: OK alone
        {"DLG_YES_ONLY", false, false, true, nullptr, "Only yes"},
        {"DLG_NO_ONLY", false, true, false, nullptr, "Only no"},
        {"DLG_UNKNOWN", false, false, false, nullptr, nullptr},  // the empty record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GuiDialog* dialog = openFor(c.key);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(offered(dialog, "Dialog.dialog_ok"), c.ok);
        EXPECT_EQ(offered(dialog, "Dialog.dialog_no"), c.no);
        EXPECT_EQ(offered(dialog, "Dialog.dialog_yes"), c.yes);
        // The labels keep their plain layout names; the prefix is on the buttons.
        auto* title = dynamic_cast<engine::ui::Label*>(find(dialog, "dialog_title_name"));
        auto* message = dynamic_cast<engine::ui::Label*>(find(dialog, "dialog_text"));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(title->isVisible(), c.title != nullptr);
        if (c.title) {
            EXPECT_EQ(title->getStringValue(), c.title);
        }
        EXPECT_EQ(message->isVisible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(message->getStringValue(), c.message);
            EXPECT_EQ(message->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
            EXPECT_EQ(message->getFontName(), "Helvetica-Bold");
        }
        // The caption is checked in every case, also where the Yes button is not offered: it is
        // set regardless of the record, and the hidden button can still be found.
        auto* yesText = dynamic_cast<engine::ui::Label*>(find(dialog, "Dialog.dialog_yes")->getChildByName("text"));
        ASSERT_NE(yesText, nullptr);
        EXPECT_EQ(yesText->getStringValue(), "Yes");
        dialog->removeFromParent();
    }
}

// Each button, tapped through the touch dispatcher and polled frame by frame.
TEST_F(GuiDialogTest, AReleasedButtonClosesItAndAnswersOnce) {
    // OK and the close button share BUTTON_OTHER and set neither yes nor no, so the owner cannot
    // tell them apart by the answer.
    struct Case {
        const char* key;
        const char* button;
        int answer;
        bool yes, no;
    } cases[] = {
        {"DLG_ASK", "Dialog.dialog_yes", GuiDialog::BUTTON_YES, true, false},
        {"DLG_ASK", "Dialog.dialog_no", GuiDialog::BUTTON_NO, false, true},
        {"DLG_NOTE", "Dialog.dialog_ok", GuiDialog::BUTTON_OTHER, false, false},
        {"DLG_ASK", "Dialog.dialog_close", GuiDialog::BUTTON_OTHER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The owner serves all the cases, so an earlier answer would spoil the exact comparison
        // below.
        owner->answers.clear();
        GuiDialog* dialog = openFor(c.key);
        ASSERT_NE(dialog, nullptr);
        pump.step();
        tapButton(dialog, c.button);
        // With false the name is only read and stays in place, which is why it can be checked
        // again after more frames.
        EXPECT_STREQ(input->getLastReleasedName(false), c.button);
        pump.step(4);  // still opening: the release waits
        EXPECT_EQ(dialog->getStep(), GuiDialog::STEP_OPENING);
        EXPECT_STREQ(input->getLastReleasedName(false), c.button);
        // Five frames have passed by now, and at most three more may go by before the dialog
        // leaves its opening phase and takes the waiting release.
        ASSERT_TRUE(pump.runUntil([&] { return dialog->getStep() == GuiDialog::STEP_CLOSING; }, 3));
        EXPECT_EQ(input->getLastReleasedName(false), nullptr);  // taken
        EXPECT_EQ(dialog->isYes(), c.yes);
        EXPECT_EQ(dialog->isNo(), c.no);
        EXPECT_EQ(input->dialog_isYes(), c.yes);
        EXPECT_EQ(input->dialog_isNo(), c.no);
        // Closing takes two frames. The first settles the result, here and in the InputManager;
        // the owner hears of it in the second, when the dialog is already hidden and takes no
        // touches.
        EXPECT_TRUE(owner->answers.empty());
        pump.step();
        EXPECT_EQ(dialog->getStep(), GuiDialog::STEP_CLOSED);
        EXPECT_EQ(owner->answers, std::vector<int>{c.answer});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->isTouchEnabled());
        // Closed: later releases are not its business, and no second answer comes.
        input->touchEvent(c.button, InputManager::TOUCH_EVENT_ENDED);
        pump.step(10);
        EXPECT_EQ(owner->answers.size(), 1u);
        EXPECT_STREQ(input->getLastReleasedName(false), c.button);
        // The closed dialog left this release where it was, so the test drops it itself.
        input->clearLastReleased();
        dialog->removeFromParent();
    }
}

TEST_F(GuiDialogTest, OpeningClearsTheInputManager) {
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_ENDED);
    // Flags left by an earlier dialog would otherwise read as the result of the one just opened.
    input->setDialogResult(true, false, true);
    openFor("DLG_ASK");
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_FALSE(input->dialog_isYes());
    EXPECT_FALSE(input->dialog_isClosed());
}

TEST_F(GuiDialogTest, ReleasesOfOtherScreensAreLeftAlone) {
    GuiDialog* dialog = openFor("DLG_ASK");
    // Ten frames bring the dialog past its opening phase, so from here on it is really polling
    // when the foreign release arrives.
    pump.step(10);
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_ENDED);
    pump.step(10);
    EXPECT_EQ(dialog->getStep(), GuiDialog::STEP_OPEN);
    // The name must survive the polling, or the screen it belongs to would miss its own button.
    EXPECT_STREQ(input->getLastReleasedName(false), "Shop.buy");
    EXPECT_TRUE(owner->answers.empty());
}

TEST_F(GuiDialogTest, TakesEveryTouchFromTheScreensBehind) {
    engine::ui::Layout* root = engine::ui::Layout::create();
    root->setSize(Size(1136, 640));
    engine::ui::Button* behind = engine::ui::Button::create();
    behind->setSize(Size(100, 100));
    behind->setPosition(Point(50, 50));
    int touched = 0;
    behind->addTouchEventListener([&touched](engine::Ref*, engine::ui::TouchEventType) { ++touched; });
    root->addChild(behind);
    host(root, 10);
    pump.step();
    tap(Point(50, 50));
    // One tap raises two events, the press and the release. The count therefore stays at 2 while
    // the dialog is open and reaches 4 with the tap after it has closed.
    EXPECT_EQ(touched, 2);

    GuiDialog* dialog = openFor("DLG_ASK");
    pump.step(10);
    tap(Point(50, 50));  // no button of the dialog there
    EXPECT_EQ(touched, 2);

    // Closed, it lets the touches through again.
    input->touchEvent("Dialog.dialog_no", InputManager::TOUCH_EVENT_ENDED);
    // The dialog is past its opening phase, so three frames are enough to take the release, close
    // and reach the final step.
    pump.step(3);
    ASSERT_EQ(dialog->getStep(), GuiDialog::STEP_CLOSED);
    tap(Point(50, 50));
    EXPECT_EQ(touched, 4);
}

TEST_F(GuiDialogTest, WithoutAnOwnerTheAnswerGoesNowhere) {
    // Neither a missing owner nor a missing callback stops a dialog from opening. The one without
    // an owner still runs through to closed and records its yes; there is just nobody to call.
    GuiDialog* dialog = GuiDialog::open("DLG_ASK", nullptr, nullptr);
    GuiDialog* noCallback = GuiDialog::openWithCallbackObject("DLG_ASK", owner, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(noCallback, nullptr);
    pump.step(10);
    input->touchEvent("Dialog.dialog_yes", InputManager::TOUCH_EVENT_ENDED);
    pump.step(3);
    EXPECT_EQ(dialog->getStep(), GuiDialog::STEP_CLOSED);
    EXPECT_TRUE(dialog->isYes());
    EXPECT_TRUE(owner->answers.empty());
}

// The layout fits each window the game launches with, and taps still land.
TEST_F(GuiDialogTest, WorksAtEveryDesignResolution) {
    const Size windows[] = {Size(960, 640), Size(1136, 640), Size(2048, 1536)};
    for (const Size& win : windows) {
        SCOPED_TRACE(win.width);
        // Frame and design size are set before the dialog opens, because the root widget's scale
        // is already checked before the first frame. Both get the same numbers, so the window adds
        // no scaling of its own.
        director()->setFrameSize(win.width, win.height);
        director()->setDesignResolutionSize(win.width, win.height, engine::ResolutionPolicy::SHOW_ALL);
        owner->answers.clear();
        GuiDialog* dialog = openFor("DLG_ASK");
        ASSERT_NE(dialog, nullptr);
        EXPECT_FLOAT_EQ(dialog->getRootWidget()->getScaleX(), getWidgetScaleOnScreen());
        // Eight frames cover the opening phase, so the release is not held back and the three
        // frames after the tap suffice for the answer. The tap aims at the button's world
        // position, which includes the scale of the layout.
        pump.step(8);
        tapButton(dialog, "Dialog.dialog_no");
        pump.step(3);
        EXPECT_EQ(owner->answers, std::vector<int>{GuiDialog::BUTTON_NO});
        // The dialog goes before the next window size is set, so each round has a single dialog
        // laid out for its own resolution.
        dialog->removeFromParent();
    }
}

}  // namespace
