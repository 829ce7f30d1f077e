/*
 * Drives edit boxes through taps and delivered text, and checks the stored text, the labels and
 * the delegate calls. A tap or openKeyboard attaches a box to the shared TextInput, type hands it
 * one whole entry, and that entry ends the edit. Text is therefore accepted only while a box is
 * attached, and a box has to be opened again before each further entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInput.h"

using engine::EditBox;
using engine::Point;
using engine::Size;

namespace {

// Puts all callbacks into one list so that their order can be compared too. The box argument is
// dropped, so a test with two boxes needs a delegate for each.
struct RecordingDelegate : engine::EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

class EditBoxTest : public uitest::UiTest {
protected:
    // A 200 x 40 box centred at (300, 300).
    EditBox* makeBox(RecordingDelegate* delegate) {
        // Checked with EXPECT, because the fatal ASSERT macros work only in functions that return
        // void.
        engine::Scale9Sprite* background = engine::Scale9Sprite::create("frame9.png");
        EXPECT_NE(background, nullptr);
        EditBox* box = EditBox::create(Size(200, 40), background);
        EXPECT_NE(box, nullptr);
        box->setPosition(Point(300, 300));
        box->setDelegate(delegate);
        scene->addChild(box);
        return box;
    }
    // True when an attached box took the text, false when nobody was listening.
    bool type(const std::string& text) { return engine::TextInput::getInstance()->deliverText(text); }

    RecordingDelegate delegate;
};

}  // namespace

TEST_F(EditBoxTest, ATapOpensTheKeyboardAndAnEntryFinishesTheEdit) {
    EditBox* box = makeBox(&delegate);
    box->setPlaceHolder("Player name");
    box->setMaxLength(6);
    EXPECT_EQ(box->getBackgroundSprite()->getContentSize(), Size(200, 40));
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(type("nobody listens"));

    // Inside the box but off its centre: it spans x 200 to 400 and y 280 to 320.
    tap(Point(250, 290));
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(type("Brunhilde"));
    EXPECT_EQ(box->getText(), "Brunhi");
    EXPECT_FALSE(box->isEditing());
    // The delegate hears of the text already cut to six characters, and the return comes after the
    // end of the edit.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "changed:Brunhi", "end", "return"}));
    EXPECT_EQ(box->getTextLabel()->getString(), "Brunhi");
    EXPECT_TRUE(box->getTextLabel()->isVisible());
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    // The keyboard is closed: more typing reaches nobody.
    EXPECT_FALSE(type("more"));

    // A tap beside the box does nothing.
    delegate.calls.clear();
    tap(Point(500, 300));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(EditBoxTest, InputModesLimitWhatIsTypedAndPasswordsAreHidden) {
    struct Case {
        engine::EditBoxInputMode mode;
        // Zero means no limit. The limit counts characters, not bytes, so 3 keeps three Chinese
        // characters (nine bytes in UTF-8). It applies after filtering: two controls and an
        // override do not use up any of the four places for "abcd".
        int maxLength;
        // One of the literals is split after \x03, since a hex escape would otherwise swallow the
        // following "ab" as further digits.
        const char* typed;
        const char* kept;
    } cases[] = {
        {engine::EditBoxInputMode::SINGLE_LINE, 0, "two\nlines", "twolines"},
        // Controls, DEL and the bidi embeddings, overrides and isolates go;
        // the marks and other text stay.
        {engine::EditBoxInputMode::ANY, 0, "a\tb\x1b[31mc\x7f\r\x01", "ab[31mc"},
        {engine::EditBoxInputMode::ANY, 0, "\u202Eevil\u202C \u2066x\u2069\u202A\u202B\u202D\u2067\u2068",
         "evil x"},
        {engine::EditBoxInputMode::ANY, 0, "\u200F\u0645\u200E\u00E9", "\u200F\u0645\u200E\u00E9"},
        {engine::EditBoxInputMode::ANY, 4, "\x02\x03" "ab\u202Ecd", "abcd"},
        {engine::EditBoxInputMode::NUMERIC, 0, "a1b2c3", "123"},
        {engine::EditBoxInputMode::DECIMAL, 0, "-1.5kg", "-1.5"},
        {engine::EditBoxInputMode::PHONE_NUMBER, 0, "+81 (3) 12ab", "+81 (3) 12"},
        {engine::EditBoxInputMode::ANY, 3, "城堡受到攻击", "城堡受"},
        {engine::EditBoxInputMode::ANY, 0, "", ""},
    };
    EditBox* box = makeBox(&delegate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        // Needed in every round, because the entry of the round before closed the keyboard.
        box->openKeyboard();
        EXPECT_TRUE(type(c.typed));
        // An entry replaces the text instead of adding to it, so the one box can serve all cases,
        // and the last, empty entry clears it.
        EXPECT_EQ(box->getText(), c.kept);
    }
    box->setText("abc");
    box->setInputFlag(engine::EditBoxInputFlag::PASSWORD);
    // One bullet for each character, in the label only; the stored text stays readable to the
    // game.
    EXPECT_EQ(box->getTextLabel()->getString(), "\u25CF\u25CF\u25CF");
    EXPECT_EQ(box->getText(), "abc");
}

TEST_F(EditBoxTest, OnlyOneBoxHoldsTheKeyboard) {
    RecordingDelegate other;
    EditBox* first = makeBox(&delegate);
    EditBox* second = makeBox(&other);
    // makeBox puts both boxes in the same place, so the second has to move before a tap can tell
    // them apart.
    second->setPosition(Point(300, 100));
    tap(Point(300, 300));
    tap(Point(300, 100));
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    // Losing the keyboard to another box ends the edit without an entry, so neither a change nor a
    // return is reported.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_TRUE(type("42"));
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "42");
    // Disabled, hidden or removed boxes take no taps; removal closes the keyboard.
    first->setEnabled(false);
    tap(Point(300, 300));
    EXPECT_FALSE(first->isEditing());
    first->setEnabled(true);
    // Inside a disabled widget the box is not drawn and takes no taps.
    engine::ui::Widget* holder = engine::ui::Widget::create();
    // Removing the box drops the scene's reference; this one keeps it alive until the holder has
    // taken its own.
    first->retain();
    first->removeFromParent();
    holder->addChild(first);
    first->release();
    // The holder is given no position, so the box inside it is still hit at (300, 300).
    scene->addChild(holder);
    holder->setEnabled(false);
    tap(Point(300, 300));
    EXPECT_FALSE(first->isEditing());
    holder->setEnabled(true);
    tap(Point(300, 300));
    EXPECT_TRUE(first->isEditing());
    // Takes the keyboard from the first box, which was still editing. Removing the second then
    // leaves nobody attached; the first does not get it back.
    second->openKeyboard();
    scene->removeChild(second);
    EXPECT_EQ(engine::TextInput::getInstance()->getAttached(), nullptr);
    EXPECT_FALSE(type("lost"));
}
