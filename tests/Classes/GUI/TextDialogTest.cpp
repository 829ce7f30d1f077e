/*
 * Drives the text, scroll and agreement dialogs through real scene nodes and checks what a player
 * would see: visible buttons, number labels, laid-out lines and reported button values. The
 * fixture opens a dialog on its scene, and the tests then alternate between advancing frames with
 * the pump and releasing a named button, so a result is read only after the frames that deliver
 * it. Callbacks are observed through the owner's recorded buttons, and everything else is read
 * from the dialog or its widget tree.
 */
#include "GUI/UITextDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/UIAgreementDialog.h"
#include "Util/LabelASFont.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using CslTown::UITextDialog;
using CslTown::UITextScrollDialog;
using dialogtest::Owner;

class TextDialogTest : public dialogtest::DialogTest {
protected:
    UITextDialog* openText(const char* id) {
        return UITextDialog::createAndOpen(id, scene, owner, dialogbutton_selector(Owner::onClose));
    }
    // The result follows the order of the names table, not the screen or the record, so expected
    // lists must be written in that order: "no" before "yes". The close button is not in the table
    // and has to be checked separately.
    static std::vector<std::string> shownButtons(GUIBase* dialog) {
        static const char* const names[] = {"ruby", "no",      "yes",    "ok",   "cp",    "friend", "food",
                                            "money", "mail",   "consent", "policy", "left", "right"};
        std::vector<std::string> out;
        for (const char* n : names) {
            if (shows(dialog, ("CstDlgTxt.dialog_" + std::string(n)).c_str())) out.push_back(n);
        }
        return out;
    }
    static std::string letters(GUIBase* dialog, int index) {
        Util::LabelASFont* font = dialog->getLabelAS(index);
        return font ? font->getString() : "<none>";
    }
};

TEST_F(TextDialogTest, TheRecordsKindShowsExactlyItsButtons) {
    const struct {
        const char* id;
        std::vector<std::string> buttons;
    } cases[] = {
        {"DLT_TXT_OK", {"ok"}},
        {"DLT_TXT_YESNO", {"no", "yes"}},
        {"DLT_TXT_CONSENT", {"consent"}},
        {"DLT_TXT_TERMS", {"consent", "policy"}},
        {"DLT_NONE", {}},
    };
    // Earlier dialogs are not closed between cases, so each check goes through the pointer just
    // returned.
    for (const auto& c : cases) {
        UITextDialog* dialog = openText(c.id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shownButtons(dialog), c.buttons) << c.id;
        EXPECT_EQ(dialog->getTouchPriority(), -200);
    }
}

TEST_F(TextDialogTest, YesCallsBackWith0AndTheButtonTableMapsEveryName) {
    UITextDialog* dialog = openText("DLT_TXT_YESNO");
    pump.step(8);
    release("CstDlgTxt.dialog_yes");
    pump.step(8);
    // Comparing the whole vector also proves that the release produced a single callback.
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_YES});
    EXPECT_NE(dialog->getParent(), nullptr);  // a text dialog stays, closed
    const struct {
        const char* name;
        int value;
    } map[] = {{"CstDlgTxt.dialog_close", 2},   {"CstDlgTxt.dialog_ruby", 7},    {"CstDlgTxt.dialog_no", 1},
               {"CstDlgTxt.dialog_yes", 0},     {"CstDlgTxt.dialog_ok", 3},      {"CstDlgTxt.dialog_mail", 13},
               {"CstDlgTxt.dialog_cp", 9},      {"CstDlgTxt.dialog_consent", 16}, {"CstDlgTxt.dialog_policy", 17},
               {"CstDlgTxt.dialog_left", 25},   {"CstDlgTxt.dialog_right", 26},  {"CstDlgTxt.dialog_money", 27},
               {"CstDlgTxt.dialog_friend", 27}, {"ErrorDlg.dialog_ok", 27}};
    // The prefix counts as well as the suffix: dialog_ok gives 3 under CstDlgTxt but 27 under
    // ErrorDlg, the same value that money and friend get.
    for (const auto& m : map) EXPECT_EQ(dialog->btnNameToType(m.name), m.value) << m.name;
}

TEST_F(TextDialogTest, AmountsAndTheRemainingCount) {
    UITextDialog* dialog = openText("DLT_TXT_OK");
    ASSERT_GE(dialog->getLimitLabel(), 0);
    dialog->setRemainCount(3);
    EXPECT_TRUE(shows(dialog, "blowoff_frame"));
    EXPECT_EQ(letters(dialog, dialog->getLimitLabel()), "3");
    // Zero hides the frame without rewriting the label, so visibility, not the text, tells whether
    // a count applies.
    dialog->setRemainCount(0);
    EXPECT_FALSE(shows(dialog, "blowoff_frame"));
    EXPECT_EQ(letters(dialog, dialog->getLimitLabel()), "3");  // the number stays

    // The second argument picks the colour, pink for true and white for false. The third drives
    // the remaining-count frame: 0 hides it, 2 brings it back.
    dialog->setRubyCount(120, true, 0);
    EXPECT_EQ(letters(dialog, dialog->getRubyLabel()), "120");
    EXPECT_EQ(dialog->getLabelAS(dialog->getRubyLabel())->getColor(), engine::Color3B(255, 115, 163));
    EXPECT_FALSE(shows(dialog, "blowoff_frame"));
    dialog->setRubyCount(5, false, 2);
    EXPECT_EQ(dialog->getLabelAS(dialog->getRubyLabel())->getColor(), engine::Color3B::white());
    EXPECT_TRUE(shows(dialog, "blowoff_frame"));

    dialog->setCpCountPlusIcon(40, false);
    engine::ui::Widget* cp = GUIBase::getChildByNameRec(dialog->getRootWidget(), "NC_cp");
    auto* digits = dynamic_cast<GUIFont*>(cp->getChildByName("UIUtisLASAI_LblAS"));
    ASSERT_NE(digits, nullptr);
    EXPECT_STREQ(digits->getStringValue(), "40");
    dialog->setCpCountPlusIcon(41, true);  // replaces the earlier amount
    int amounts = 0;
    // Each comparison adds 0 or 1. Counting is needed because a lookup by name could return one
    // match and miss a leftover label beside it.
    for (engine::Node* child : cp->getChildren()) amounts += child->getName() == "UIUtisLASAI_LblAS";
    EXPECT_EQ(amounts, 1);
}

TEST_F(TextDialogTest, AReopenedDialogReusesItsNumberLabels) {
    UITextDialog* dialog = openText("DLT_TXT_OK");
    const int fonts = dialog->getNumberFontCount();
    EXPECT_EQ(fonts, 4);
    dialog->setRubyCount(99, false, 0);
    pump.step(8);
    release("CstDlgTxt.dialog_ok");
    pump.step(8);
    ASSERT_EQ(dialog->getState(), UIDialogBase::STATE_CLOSED);
    // The same object is opened again instead of a new one being created, which is why the closed
    // state is asserted first.
    dialog->open("DLT_TXT_OK", scene, nullptr, nullptr);
    EXPECT_EQ(dialog->getNumberFontCount(), fonts);
    // The 99 set during the first opening must be gone, although the label that held it is kept.
    EXPECT_EQ(letters(dialog, dialog->getRubyLabel()), "");  // no old amount under a new one
    engine::ui::Widget* ruby = GUIBase::getChildByNameRec(dialog->getRootWidget(), "NC_ruby");
    EXPECT_EQ(ruby->getChildrenOfType<GUIFont>().size(), 1u);
}

TEST_F(TextDialogTest, TheScrollDialogLaysOutItsHeadAndTextLineByLine) {
    UITextScrollDialog* dialog = UITextScrollDialog::create(engine::Point(0.f, 0.f), 0, -200);
    ASSERT_NE(dialog, nullptr);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "ScrollView"));
    ASSERT_NE(view, nullptr);
    // Taken before any text is set, as the baseline for both height checks below.
    const float layoutHeight = view->getInnerContainerSize().height;
    // Rebuilds the visible text from the label positions on every call. Heights are negated so
    // that an ascending sort reads from top to bottom: labels at 200 and 170 become -200 and -170,
    // putting the higher one first.
    auto lines = [&] {
        std::vector<std::string> out;
        std::vector<std::pair<float, std::string>> ys;
        for (engine::Node* child : view->getInnerContainer()->getChildren()) {
            // The container may hold other children; the tag selects the text lines, and the cast
            // below relies on it being set on labels only.
            if (child->getTag() != UITextScrollDialog::kLineTag) continue;
            auto* label = dynamic_cast<engine::ui::Label*>(child);
            ys.emplace_back(-label->getPositionY(), label->getStringValue());
        }
        std::sort(ys.begin(), ys.end());
        for (auto& y : ys) out.push_back(y.second);
        return out;
    };
    dialog->setMsgStr("only this");
    EXPECT_EQ(lines(), std::vector<std::string>{"only this"});

    scene->addChild(dialog);
    dialog->open("DLT_TXT_OK", "title", "first\nsecond\n", scene, nullptr, nullptr);
    EXPECT_EQ(dialog->getMessageHead(), "first\nsecond\n");
    // The message is appended to the head before splitting: "first\nsecond\n" plus "\nthird" has
    // two breaks in a row, which yield the empty third line. The earlier "only this" is replaced.
    dialog->setMsgStr("\nthird");
    EXPECT_EQ(lines(), (std::vector<std::string>{"first", "second", "", "third"}));
    EXPECT_EQ(view->getInnerContainerSize().height, layoutHeight);  // four lines fit

    std::string many;
    for (int i = 0; i < 30; ++i) many += "\nline";
    // This replaces "third" but keeps the head, so the count starts again from the head's lines.
    dialog->setMsgStr(many);
    EXPECT_EQ(lines().size(), 33u);  // the head's three and thirty
    EXPECT_GT(view->getInnerContainerSize().height, layoutHeight);
}

TEST_F(TextDialogTest, TheAgreementDialogReportsItsButtonForOneFrame) {
    UIAgreementDialog* dialog = UIAgreementDialog::create(scene);
    ASSERT_NE(dialog, nullptr);
    // Creation alone attaches the dialog to the scene; no open call is made.
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(shownButtons(dialog), (std::vector<std::string>{"consent", "policy"}));
    engine::ui::Widget* close = GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstDlgTxt.dialog_close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    pump.step(2);
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_NONE);
    release("CstDlgTxt.dialog_consent");
    pump.step();
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_CONSENT);
    // The dialog has consumed the release, so the input no longer reports it and the next frame
    // falls back to no button. A caller must therefore poll every frame.
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    pump.step();
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_NONE);
    release("CstDlgTxt.dialog_policy");
    pump.step();
    EXPECT_EQ(dialog->getLastButton(), UIDialogBase::DLG_BTN_POLICY);
    pump.step(30);
    EXPECT_EQ(dialog->getParent(), scene);  // it never closes itself
}

}  // namespace
