/*
 * Drives a multi-line edit box in a running scene and checks its layout, the dialog a tap opens
 * and what its listeners are told. Boxes are built by make(), fingers go through the director's
 * touch dispatcher, and the open dialog is answered by handing text to TextInput as the host
 * would. Begin and end of a tap therefore have to come before any delivery. What the box reports
 * is gathered in order by one shared delegate, so a test with several passes clears it or compares
 * the running whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ScriptEngine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditTextDialog.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TouchGroup.h"
#include "libs/LibPlatformMisc/EditBoxMultiline.h"
#include "support/EngineTest.h"

namespace {

// What the box tells its owner, in order.
struct Heard : EditBoxMultilineDelegate {
    // Plain strings in order of arrival, so one vector comparison checks the number, the order and
    // the text of the events together.
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBoxMultiline*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBoxMultiline*) override { events.push_back("ended"); }
    void editBoxTextChanged(EditBoxMultiline*, const std::string& text) override {
        events.push_back("changed " + text);
    }
    void editBoxReturn(EditBoxMultiline*) override { events.push_back("return"); }
};

// The box in a running scene, at the centre of the screen.
class EditBoxMultilineTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
    }

    // Gives null when create() does, so callers assert before using the box. Without a parent the
    // box goes into the scene, where its position is the screen's centre; inside another node the
    // caller has to place it again.
    EditBoxMultiline* make(const engine::Size& size = engine::Size(200.f, 100.f),
                           engine::Node* parent = nullptr) {
        EditBoxMultiline* box = EditBoxMultiline::create(size);
        if (!box) return nullptr;
        box->setFont("Helvetica", 20.f);
        box->setDelegate(&heard);
        box->setPosition(engine::Point(568.f, 320.f));
        (parent ? parent : scene)->addChild(box);
        return box;
    }

    // Phase 0 begins a touch, 1 moves it, 2 ends it, and other values do nothing. Points are given
    // in scene coordinates and converted to the UI coordinates handed to the dispatcher. The touch
    // id is 0 throughout, so consecutive calls are one finger.
    void touch(int phase, float x, float y) {
        engine::TouchDispatcher* d = director()->getTouchDispatcher();
        const engine::Point at = director()->convertToUI(engine::Point(x, y));
        if (phase == 0) d->handleTouchBegin(0, at.x, at.y);
        if (phase == 1) d->handleTouchMove(0, at.x, at.y);
        if (phase == 2) d->handleTouchEnd(0, at.x, at.y);
    }

    engine::Scene* scene = nullptr;
    // Boxes get a bare pointer to this, which is why it belongs to the fixture and not to a test's
    // inner block.
    Heard heard;
};

// The last line ends with a newline too; n = 0 gives an empty text.
std::string manyLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(EditBoxMultilineTest, SeveralLinesScrollAndAlwaysShowTheTop) {
    EditBoxMultiline* box = make();
    ASSERT_NE(box, nullptr);
    box->setText(manyLines(12));
    const float tall = box->getContentSize().height;
    EXPECT_GT(tall, 100.f);
    // Offset 0 shows the bottom of the content, so the top is reached with a negative one: content
    // 250 high in a view of 100 needs -150.
    EXPECT_FLOAT_EQ(box->getContentOffset().y, 100.f - tall);
    engine::LabelTTF* label = box->getShownLabel();
    // The label's lower edge is placed so that 5 points remain above it; the same margin at both
    // sides leaves 190 of the 200 points for wrapping.
    EXPECT_FLOAT_EQ(label->getPositionY(), tall - label->getContentSize().height - 5.f);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 190.f);
    // Scrolled away, a new text shows its top again.
    box->setContentOffset(engine::Point(0.f, 0.f));
    box->setText(manyLines(8));
    EXPECT_FLOAT_EQ(box->getContentOffset().y, 100.f - box->getContentSize().height);
    // A short text never makes the content shorter than the view.
    box->setText("one");
    EXPECT_FLOAT_EQ(box->getContentSize().height, 100.f);
    EXPECT_FLOAT_EQ(box->getContentOffset().y, 0.f);
}

TEST_F(EditBoxMultilineTest, OneLineIsCentredAndDoesNotWrap) {
    EditBoxMultiline* box = make();
    ASSERT_NE(box, nullptr);
    box->setInputMode(6);
    // Eighty characters at size 20 are far wider than 200 points, so a wrapping label would break
    // them. Empty dimensions mean the label was given no width to wrap at, and the content keeps
    // the view's size.
    box->setText(std::string(80, 'x'));
    engine::LabelTTF* label = box->getShownLabel();
    EXPECT_EQ(label->getDimensions(), engine::Size());
    EXPECT_EQ(box->getContentSize(), engine::Size(200.f, 100.f));
    EXPECT_FLOAT_EQ(label->getPositionX(), 5.f);
    // Half the free height goes below the label: one 24 high sits at (100 - 24) / 2 = 38.
    EXPECT_FLOAT_EQ(label->getPositionY(), (100.f - label->getContentSize().height) * 0.5f);
}

TEST_F(EditBoxMultilineTest, LabelsDoubleOnlyInWindowsWiderThan1136) {
    // The two widths on either side of the limit: 1136 still counts as normal, 1137 already
    // doubles.
    const std::pair<float, float> kCases[] = {{1136.f, 1.f}, {1137.f, 2.f}};
    for (auto [width, scale] : kCases) {
        // Set before the box is made, so that the box has the new width from its creation on.
        director()->setDesignResolutionSize(width, 640.f, engine::ResolutionPolicy::SHOW_ALL);
        EditBoxMultiline* box = make();
        ASSERT_NE(box, nullptr);
        engine::LabelTTF* label = box->getShownLabel();
        // Font size and node scale cancel out: 40 points drawn at one half look as large as 20,
        // only with finer glyphs.
        EXPECT_FLOAT_EQ(label->getScale(), 1.f / scale) << width;
        EXPECT_FLOAT_EQ(label->getFontSize(), 20.f * scale) << width;
        box->setText(manyLines(12));
        // Laid out in the box's points whatever the scale.
        EXPECT_FLOAT_EQ(label->getDimensions().width, 190.f * scale) << width;
        // The label's height is in its own doubled units and is divided back before the margins of
        // 5 above and 5 below are added. Twelve lines are needed here, as a short text would give
        // the view's height instead.
        EXPECT_FLOAT_EQ(box->getContentSize().height, label->getContentSize().height / scale + 10.f) << width;
        box->removeFromParent();
    }
}

TEST_F(EditBoxMultilineTest, AMaskedTextShowsOneMarkPerCharacter) {
    EditBoxMultiline* box = make();
    ASSERT_NE(box, nullptr);
    box->setInputFlag(0);
    // One, two, three and four bytes a character.
    const std::string text = "a\xC3\xA9\xE6\x8B\x9B\xF0\x9F\x98\x80z";
    box->setText(text);
    std::string five;
    for (int i = 0; i < 5; ++i) five += "\xE2\x97\x8F";
    EXPECT_EQ(box->getShownLabel()->getString(), five);
    // The mask is only in the label; the box still hands out the real text.
    EXPECT_EQ(box->getText(), text);
}

TEST_F(EditBoxMultilineTest, AFontWaitsForItsSizeAndThePlaceholderStaysHiddenOverText) {
    // Made without make(), which would set a font and hide the starting size.
    EditBoxMultiline* box = EditBoxMultiline::create(engine::Size(200.f, 100.f));
    ASSERT_NE(box, nullptr);
    engine::LabelTTF* label = box->getShownLabel();
    const float start = label->getFontSize();
    EXPECT_FLOAT_EQ(start, 88.f);  // the box height less 12
    // A name alone is only remembered. The label takes it over together with the next size, hence
    // the check that it has not changed yet.
    box->setFontName("Helvetica-Bold");
    EXPECT_NE(label->getFontName(), "Helvetica-Bold");
    box->setFontSize(24.f);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24.f);

    box->setText("shown");
    box->setPlaceHolder("hint");
    EXPECT_EQ(box->getPlaceHolder(), "hint");
    EXPECT_EQ(label->getString(), "shown");
    bool placeholderShown = false;
    // The placeholder is looked for as a visible child of the container other than the text's
    // label.
    for (engine::Node* n : box->getContainer()->getChildren())
        if (n != label && n->isVisible()) placeholderShown = true;
    EXPECT_FALSE(placeholderShown);
}

TEST_F(EditBoxMultilineTest, ATapOpensTheDialogAndItsEntryCompletesInOrder) {
    EditBoxMultiline* box = make();
    ASSERT_NE(box, nullptr);
    // The four-byte character is expected to be gone from the dialog's title, while the text
    // around it stays.
    box->setPlaceHolder("Title \xF0\x9F\x98\x80here");
    box->setText("old");
    box->setInputMode(0);
    box->setInputFlag(3);
    box->setReturnType(1);
    box->setMaxLength(12);
    box->setMaxLine(2);
    touch(0, 568.f, 320.f);
    touch(2, 568.f, 320.f);
    engine::EditTextDialog* dialog = engine::EditTextDialog::getInstance();
    ASSERT_TRUE(dialog->isOpen());
    const auto& a = dialog->getArguments();
    EXPECT_EQ(a.title, "Title here");
    EXPECT_EQ(a.text, "old");
    EXPECT_EQ(a.inputMode, 0);
    EXPECT_EQ(a.inputFlag, 3);
    EXPECT_EQ(a.returnType, 1);
    EXPECT_EQ(a.maxLength, 12);
    EXPECT_EQ(a.maxLines, 2);
    // The host's "text" line.
    ASSERT_TRUE(engine::TextInput::getInstance()->deliverText("first\nsecond\nthird"));
    EXPECT_FALSE(dialog->isOpen());
    // The kept text has two lines and 5 + 1 + 6 = 12 characters, which meets both limits exactly;
    // the third line lies beyond either.
    EXPECT_EQ(box->getText(), "first\nsecond");
    // From the dialog, "ended" comes before "return". Typing by keystrokes gives the opposite
    // order, as the script handler's test shows.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"began", "changed first\nsecond", "ended", "return"}));
}

TEST_F(EditBoxMultilineTest, AScriptHandlerHearsTheEditAndGoesWithTheBox) {
    engine::ScriptEngine* scripts = engine::ScriptEngine::getInstance();
    std::vector<std::string> first, second;
    const int firstID = scripts->registerScriptHandler([&](const std::string& e, engine::Ref*) { first.push_back(e); });
    const int secondID =
        scripts->registerScriptHandler([&](const std::string& e, engine::Ref* sender) {
            // The suffix makes the comparison fail if the sender passed along is not the edit box.
            second.push_back(e + (dynamic_cast<EditBoxMultiline*>(sender) ? "" : " (no box)"));
        });
    EditBoxMultiline* box = make(engine::Size(200.f, 100.f));
    ASSERT_NE(box, nullptr);
    // Paired with the release() near the end; while this reference is held the box cannot go, and
    // its last handler would stay registered.
    box->retain();
    box->registerScriptEditBoxHandler(firstID);
    box->registerScriptEditBoxHandler(secondID);
    EXPECT_FALSE(scripts->hasScriptHandler(firstID)) << "the handler replaced is unregistered";
    touch(0, 568.f, 320.f);
    touch(2, 568.f, 320.f);
    EXPECT_EQ(second, (std::vector<std::string>{"began"}));
    ASSERT_TRUE(engine::TextInput::getInstance()->deliverText("entry"));
    // A handler hears the bare event name, without the text which the delegate gets.
    EXPECT_EQ(second, (std::vector<std::string>{"began", "changed", "ended", "return"}));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"began", "changed entry", "ended", "return"}));
    EXPECT_TRUE(first.empty());
    // Keystroke typing tells the handler as it tells the delegate.
    second.clear();
    ASSERT_TRUE(box->beginEditing());
    // Two characters typed in one call count as one change.
    box->typeText("ab");
    box->pressReturn();
    box->endEditing();
    EXPECT_EQ(second, (std::vector<std::string>{"began", "changed", "return", "ended"}));

    box->unregisterScriptEditBoxHandler();
    EXPECT_FALSE(scripts->hasScriptHandler(secondID));
    second.clear();
    touch(0, 568.f, 320.f);
    touch(2, 568.f, 320.f);
    // The edit still completes with no handler attached; only the script side stays silent.
    ASSERT_TRUE(engine::TextInput::getInstance()->deliverText("again"));
    EXPECT_TRUE(second.empty());

    const int thirdID = scripts->registerScriptHandler([](const std::string&, engine::Ref*) {});
    box->registerScriptEditBoxHandler(thirdID);
    box->removeFromParent();
    box->release();
    pump.step(1);  // the autorelease pool lets the box go
    EXPECT_FALSE(scripts->hasScriptHandler(thirdID)) << "unregistered when the box goes";
}

// The desktop keyboard covers the bottom of the visible area while the
// dialog holds it: a box it covers moves by the overlap, and back.
TEST_F(EditBoxMultilineTest, TheKeyboardMovesABoxItCoversByTheOverlap) {
    const engine::Rect keyboard = engine::IMEDispatcher::desktopKeyboardRect();
    // With an empty keyboard nothing would be covered and the cases below would mean nothing.
    ASSERT_GT(keyboard.size.height, 0.f);
    const float top = keyboard.getMaxY();
    // The position is the box's centre, so its lower edge is 50 below and the margin 4 more. The
    // first case gives top - (top - 64) = 64; in the third the edge with its margin is at top + 6,
    // above the keyboard, so the overlap is 0.
    const struct {
        float centreY;
        float overlap;
    } cases[] = {
        {top - 10.f, top - (top - 10.f - 50.f - 4.f)},  // its lower half covered
        {top + 50.f, 4.f},                              // just above: the 4 points below it count
        {top + 60.f, 0.f},                              // clear of the keyboard
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centreY);
        EditBoxMultiline* box = make(engine::Size(200.f, 100.f));
        ASSERT_NE(box, nullptr);
        box->setPosition(engine::Point(568.f, c.centreY));
        touch(0, 568.f, c.centreY);
        touch(2, 568.f, c.centreY);
        ASSERT_TRUE(engine::EditTextDialog::getInstance()->isOpen());
        // Read while the dialog is still open, as the box goes back once it closes.
        EXPECT_FLOAT_EQ(box->getKeyboardOverlap(), c.overlap);
        ASSERT_TRUE(engine::TextInput::getInstance()->deliverText("done"));
        EXPECT_EQ(engine::TextInput::getInstance()->getAttached(), nullptr);
        box->removeFromParent();
    }
}

TEST_F(EditBoxMultilineTest, ABoxThatIsNotEditableOpensNothing) {
    EditBoxMultiline* box = make();
    ASSERT_NE(box, nullptr);
    box->setEditable(false);
    touch(0, 568.f, 320.f);
    touch(2, 568.f, 320.f);
    EXPECT_FALSE(engine::EditTextDialog::getInstance()->isOpen());
    EXPECT_TRUE(heard.events.empty());
    // Starting the edit from code is refused just as the tap is.
    EXPECT_FALSE(box->beginEditing());
}

TEST_F(EditBoxMultilineTest, ADragTheBoxCannotFollowGoesBackToTheList) {
    struct Case {
        int lines;
        bool listMoves;
    };
    // One line fits the view, so the box has nowhere to scroll and the list gets the drag. Twenty
    // lines are taller than 100 points, so the box keeps it.
    const Case kCases[] = {{1, true}, {20, false}};
    for (const Case& c : kCases) {
        heard.events.clear();
        engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
        ASSERT_NE(group, nullptr);
        scene->addChild(group);
        engine::ui::ScrollView* list = engine::ui::ScrollView::create();
        list->setTouchEnabled(true);
        list->setSize(engine::Size(600.f, 400.f));
        list->setInnerContainerSize(engine::Size(600.f, 1200.f));
        // Without inertia the list's position depends on the touches alone.
        list->setInertiaScrollEnabled(false);
        list->setPosition(engine::Point(268.f, 120.f));
        group->addWidget(list);
        // The box at the middle of the list's view.
        EditBoxMultiline* box = make(engine::Size(200.f, 100.f), list->getInnerContainer());
        ASSERT_NE(box, nullptr);
        box->setPosition(engine::Point(300.f, 1000.f));
        box->setText(manyLines(c.lines));
        const engine::Point world = box->getParent()->convertToWorldSpace(box->getPosition());
        // Read after setText(), which puts the offset back to the top.
        const float boxStart = box->getContentOffset().y;

        touch(0, world.x, world.y);
        // As seen here, the state is 1 after the press, 2 after the first move, 3 while the box
        // follows the finger, and 0 once the drag is given up or the finger lifts.
        EXPECT_EQ(box->getTouchState(), 1) << c.lines;
        // The first move takes the list's drag over (the list may have
        // followed that one move already).
        touch(1, world.x, world.y + 10.f);
        EXPECT_EQ(box->getTouchState(), 2) << c.lines;
        EXPECT_FALSE(list->isDragging()) << c.lines;
        const float listStart = list->getInnerContainer()->getPositionY();
        // Upwards is the direction in which a view showing its top has content left to reveal, so
        // both box and list could follow.
        for (int i = 2; i <= 4; ++i) touch(1, world.x, world.y + 10.f * i);
        EXPECT_EQ(box->getTouchState(), c.listMoves ? 0 : 3) << c.lines;
        touch(2, world.x, world.y + 40.f);
        EXPECT_EQ(box->getTouchState(), 0) << c.lines;
        // Exactly one of the two may have moved; the next line expects the reverse for the box.
        EXPECT_EQ(list->getInnerContainer()->getPositionY() != listStart, c.listMoves) << c.lines;
        EXPECT_EQ(box->getContentOffset().y != boxStart, !c.listMoves) << c.lines;
        // A drag is no tap.
        EXPECT_FALSE(engine::EditTextDialog::getInstance()->isOpen()) << c.lines;
        group->removeFromParent();
    }
}

}  // namespace
