/*
 * Builds a screen from a JSON layout and checks how GUIBase finds its widgets by name or path,
 * then switches, tints, labels and fills them. SetUp writes the layout to disk, loads two texts
 * and puts the screen on the scene; the tests then reach the widgets through find. Many tests walk
 * a table of rows over the same widgets, so a row resets what an earlier one changed or removes
 * the node it added. The later tests cover text shrunk to its box and sprite-letter fonts, which
 * are aligned by their placeholder's name prefix and kept in a list addressed by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "GUI/GUIBase.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "Util/LabelASFont.h"
#include "Util/TextManager.h"
#include "WidgetsTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Color3B;
using engine::Point;
using engine::Size;
using engine::ui::Label;
using engine::ui::Widget;

// Placeholders are plain widgets centred on their position, as the layout
// editor makes them; "panel_slot" is a container.
const char* const kLayout = R"({
  "root": {"type": "Panel", "name": "root", "size": [960, 640], "children": [
    {"type": "Widget", "name": "first", "position": [100, 500], "size": [50, 50], "children": [
      {"type": "Label", "name": "twin", "text": "deep"}]},
    {"type": "Widget", "name": "twin", "position": [200, 500], "size": [10, 10]},
    {"type": "Widget", "position": [10, 10], "size": [5, 5]},
    {"type": "ScrollView", "name": "scroll", "position": [600, 400], "size": [100, 100], "innerSize": [100, 300],
     "children": [{"type": "Widget", "name": "in_scroll", "size": [10, 10]}]},
    {"type": "Widget", "name": "group", "position": [480, 320], "size": [400, 300], "children": [
      {"type": "Widget", "name": "inner", "size": [100, 100], "children": [
        {"type": "Label", "name": "deep_label", "text": "x"},
        {"type": "Widget", "name": "NL_keep", "size": [100, 30], "children": [
          {"type": "Widget", "name": "leaf", "size": [10, 10]}]}]},
      {"type": "Label", "name": "group_label", "text": "y"},
      {"type": "Button", "name": "btn", "size": [100, 40], "text": "Go"}]},
    {"type": "Widget", "name": "NR_price", "position": [300, 100], "size": [100, 30]},
    {"type": "Widget", "name": "SL_left", "position": [300, 150], "size": [100, 30]},
    {"type": "Widget", "name": "NC_count", "position": [300, 200], "size": [120, 40], "color": [10, 20, 30]},
    {"type": "Widget", "name": "plain_slot", "position": [300, 250], "size": [80, 20]},
    {"type": "Panel", "name": "SR_panel_slot", "position": [300, 300], "size": [80, 20]},
    {"type": "Widget", "name": "stage", "position": [700, 500], "size": [240, 80], "children": [
      {"type": "Panel", "name": "NL_time", "position": [20, 10], "size": [80, 24]},
      {"type": "Panel", "name": "NC_gold", "position": [-100, -30], "size": [80, 24]},
      {"type": "Widget", "name": "NR_limit", "position": [60, -20], "size": [80, 24]}]},
    {"type": "Label", "name": "box", "position": [700, 100], "area": [100, 30], "fontSize": 20},
    {"type": "Label", "name": "caption", "position": [700, 200], "text": "ab", "fontSize": 20},
    {"type": "Widget", "name": "tints", "position": [700, 300], "size": [10, 10], "children": [
      {"type": "Label", "name": "black_label", "text": "b", "color": [0, 0, 0]},
      {"type": "Label", "name": "plain_label", "text": "p"},
      {"type": "Widget", "name": "plain", "size": [4, 4]}]}
  ]}
})";

// Makes the base class usable in tests through two-phase creation: the private constructor takes
// the layout's file name, and create runs init before handing the screen out. The pointer is
// autoreleased, so a caller who wants to keep it must add it to the scene or retain it.
class TestScreen : public GUIBase {
public:
    static TestScreen* create(const std::string& file) {
        auto* screen = new TestScreen(file);
        if (!screen->init()) {
            // The reference from new is given back here, so a failed init leaves no screen behind
            // and the caller sees null.
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

private:
    explicit TestScreen(const std::string& file) : GUIBase("Test", file, Point(0, 0), 0, 10) {}
};

class GUIBaseLookupTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override {
        widgetstest::WidgetsTest::SetUp();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the screen reads it.
        std::ofstream(writableFolder() + "lookup.ExportJson") << kLayout;
        // The screen is given a bare file name, so the folder has to be on the search path before
        // create runs.
        engine::FileUtils::getInstance()->addSearchPath(writableFolder(), true);
        // Just two texts are defined; a table entry with another ID tests what a label shows when
        // its text is missing.
        Util::TextManager::getInstance()->initWithJsonText(
            R"({"ParamArray":[{"tid":"TXT_A","txtString":"Alpha"},{"tid":"TXT_B","txtString":"Beta"}]})");
        InputManager::getInstance();
        screen = TestScreen::create("lookup.ExportJson");
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        root = screen->getRootWidget();
    }
    Widget* find(const char* name) { return GUIBase::getChildByNameRec(root, name); }
    // Null both for an unknown name and for a widget that is not a label, because dynamic_cast
    // passes null through.
    Label* label(const char* name) { return dynamic_cast<Label*>(find(name)); }
    // Dereferences the result of label without a check, so the name must be that of an existing
    // label.
    engine::LabelTTF* renderer(const char* name) { return label(name)->getLabelRenderer(); }

    // Plain pointers set in SetUp. The screen is autoreleased, so it is the scene holding it as a
    // child that keeps it alive during the test.
    TestScreen* screen = nullptr;
    Widget* root = nullptr;
};

// --- lookup -----------------------------------------------------------------------------

TEST_F(GUIBaseLookupTest, FindsByNameTheRootThenDirectChildrenThenDepthFirst) {
    // The layout has two widgets named twin: a label inside first and a plain widget directly
    // under the root. The widget first stands earlier in the layout, so a pure depth-first search
    // would meet the label before the direct child.
    Widget* first = find("first");
    ASSERT_NE(first, nullptr);
    Widget* deepTwin = first->getChildByName("twin");
    ASSERT_NE(deepTwin, nullptr);
    // The name alone cannot tell the two twins apart, so a row also gives the description: Widget
    // for the direct child, Label for the deeper one.
    struct Case {
        Widget* from;
        const char* name;
        std::string expectName;  // "-" for none
        const char* description;
    } cases[] = {
        {root, "root", "root", "Layout"},
        {root, "twin", "twin", "Widget"},  // the direct child, not the deeper label
        {first, "twin", "twin", "Label"},
        {root, "deep_label", "deep_label", "Label"},
        {root, "", "", "Widget"},             // an unnamed widget exists
        {root, "in_scroll", "in_scroll", "Widget"},  // inside a scroll view's content
        {root, "missing", "-", nullptr},
        {root, "twi", "-", nullptr},   // names compare whole
        {root, "twins", "-", nullptr},
        {deepTwin, "other", "-", nullptr},  // no children
        {nullptr, "root", "-", nullptr},
        {root, nullptr, "-", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        Widget* found = GUIBase::getChildByNameRec(c.from, c.name);
        if (c.expectName == "-") {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->getName(), c.expectName);
        EXPECT_EQ(found->getDescription(), c.description);
    }
    EXPECT_EQ(GUIBase::getChildByNameRec(root, "twin"), root->getChildByName("twin"));
    EXPECT_EQ(GUIBase::getChildByNameRec(first, "twin"), deepTwin);
}

TEST_F(GUIBaseLookupTest, FindsByDottedPathOneLevelAtATime) {
    ASSERT_TRUE(screen->setupTouchEvent());  // "btn" becomes "Test.btn"
    // A dot starts a new level, and a part of the path is matched against the direct children
    // there. The path group.Test.btn therefore looks for a child Test of group and fails, and the
    // empty path finds nothing although the root has an unnamed child.
    struct Case {
        const char* path;
        const char* expect;  // null for none
    } cases[] = {
        {"group.inner.deep_label", "deep_label"},
        {"group", "group"},
        {"group.inner.NL_keep.leaf", "leaf"},
        {"inner.deep_label", nullptr},  // not a direct child of the root
        {"group.deep_label", nullptr},
        {"group..inner", nullptr},
        {"group.inner.", nullptr},
        {"", nullptr},
        {"group.Test.btn", nullptr},  // prefixed names cannot be reached by path
        {"group.btn", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Widget* found = GUIBase::getChildByNameHierarchy(root, c.path);
        if (!c.expect) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->getName(), c.expect);
        }
    }
    EXPECT_EQ(GUIBase::getChildByNameHierarchy(nullptr, "group"), nullptr);
    EXPECT_EQ(GUIBase::getChildByNameHierarchy(root, nullptr), nullptr);
    EXPECT_NE(find("Test.btn"), nullptr);
}

TEST_F(GUIBaseLookupTest, AScreenWithoutLayoutFindsNothing) {
    // An empty file name gives a screen that initialises but has no root widget. The lookups must
    // then answer false, null or -1 instead of following the null root.
    TestScreen* empty = TestScreen::create("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRootWidget(), nullptr);
    EXPECT_FALSE(empty->setEnabled("group", false));
    EXPECT_FALSE(empty->setLabelText("box", "x", true));
    EXPECT_EQ(empty->getUILabel("box"), nullptr);
    EXPECT_EQ(empty->addLabelAS("NR_price", "1", 1, 0), -1);
}

// --- enabling and visibility -----------------------------------------------------------

TEST_F(GUIBaseLookupTest, SwitchesOneWidget) {
    Widget* btn = find("btn");
    EXPECT_TRUE(GUIBase::enableButton(root, "btn", false));
    EXPECT_FALSE(btn->isVisible());
    EXPECT_FALSE(btn->isTouchEnabled());
    EXPECT_TRUE(GUIBase::enableButton(btn, true));
    EXPECT_TRUE(btn->isVisible());
    EXPECT_TRUE(btn->isTouchEnabled());
    EXPECT_TRUE(btn->isEnabled());  // untouched by enableButton
    EXPECT_FALSE(GUIBase::enableButton(root, "nothing", true));
    EXPECT_FALSE(GUIBase::enableButton(nullptr, true));

    // These calls change the flag of the one widget found. Disabling group leaves inner enabled,
    // in contrast to setEnabledAndVisibility, which goes through the subtree.
    EXPECT_TRUE(screen->setEnabled("group", false));
    EXPECT_FALSE(find("group")->isEnabled());
    EXPECT_TRUE(find("inner")->isEnabled());  // one widget only
    EXPECT_TRUE(screen->setVisibility("inner", false));
    EXPECT_FALSE(find("inner")->isVisible());
    EXPECT_TRUE(GUIBase::setVisibility(find("group"), "inner", true));
    EXPECT_TRUE(find("inner")->isVisible());
    EXPECT_FALSE(screen->setEnabled("nothing", true));
    EXPECT_FALSE(screen->setVisibility("nothing", true));
}

TEST_F(GUIBaseLookupTest, EnablesAndShowsWholeSubtreesKeepingPlaceholdersWhenAsked) {
    // The keep flag applies to placeholders such as NL_keep. A kept placeholder does not take the
    // visible flag and has its opacity set to 0 instead; its enabled flag follows the call like
    // the rest.
    struct Case {
        const char* name;
        bool enabled, visible, keep;
        bool placeholderVisible;
        bool placeholderCleared;
    } cases[] = {
        // How a dialog hides a button: disabled, hence not drawn, and visible.
        {"hide, keep", false, true, true, false, true},
        {"hide all", false, false, false, false, false},
        {"show, keep", true, true, true, false, true},
        {"show", true, true, false, true, false},
        {"invisible, keep", true, false, true, false, true},
    };
    Widget* keep = find("NL_keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are set anew for a row, since the one before may have changed them. Starting
        // from invisible makes the difference plain: in the row "show, keep" the flag stays false
        // though true was asked, while in "show" it turns true.
        keep->setVisible(false);  // the placeholder's own flag, to see whether it is kept
        keep->setOpacity(255);
        ASSERT_TRUE(screen->setEnabledAndVisibility("group", c.enabled, c.visible, c.keep));
        // The widget leaf lies inside NL_keep, so it shows that the walk continues below a kept
        // placeholder and treats its child normally.
        for (const char* name : {"group", "inner", "deep_label", "group_label", "Test.btn", "btn", "leaf"}) {
            Widget* w = find(name);
            if (!w) continue;  // the button's name depends on registration
            EXPECT_EQ(w->isEnabled(), c.enabled) << name;
            EXPECT_EQ(w->isVisible(), c.visible) << name;
        }
        EXPECT_EQ(keep->isEnabled(), c.enabled);
        EXPECT_EQ(keep->isVisible(), c.placeholderVisible);
        EXPECT_EQ(keep->getOpacity(), c.placeholderCleared ? 0 : 255);
        EXPECT_TRUE(find("NR_price")->isEnabled());  // outside the subtree
    }
    EXPECT_FALSE(screen->setEnabledAndVisibility("nothing", false, false));
    // The cast selects the overload that takes a widget; a bare nullptr would fit the one that
    // takes a name as well.
    EXPECT_FALSE(GUIBase::setEnabledAndVisibility(static_cast<Widget*>(nullptr), false, false));
}

TEST_F(GUIBaseLookupTest, ListFormSkipsNullNames) {
    const char* names[] = {"first", nullptr, "tints"};
    // The null entry is passed over and does not make the call fail. The widget plain, a child of
    // tints, shows that the entry behind the null was still handled with its subtree.
    EXPECT_TRUE(screen->setEnabledAndVisibility(names, 3, false, false));
    EXPECT_FALSE(find("first")->isEnabled());
    EXPECT_FALSE(find("twin")->isVisible() && find("first")->isVisible());
    EXPECT_FALSE(find("plain")->isEnabled());
    EXPECT_TRUE(find("group")->isEnabled());
    const char* withMissing[] = {"group", "nothing"};
    EXPECT_FALSE(screen->setEnabledAndVisibility(withMissing, 2, false, true));
    EXPECT_FALSE(find("group")->isEnabled());  // the found ones are still switched
}

TEST_F(GUIBaseLookupTest, TintsASubtreeButNotItsBlackLabels) {
    const Color3B red(255, 0, 0);
    // The label black_label is spared because its colour is black in the layout; plain_label,
    // which has no colour there, takes the tint like the other widgets.
    EXPECT_TRUE(screen->setColorAll("tints", red));
    EXPECT_EQ(find("tints")->getColor(), red);
    EXPECT_EQ(find("plain")->getColor(), red);
    EXPECT_EQ(find("plain_label")->getColor(), red);
    EXPECT_EQ(find("black_label")->getColor(), Color3B(0, 0, 0));
    EXPECT_FALSE(screen->setColorAll("nothing", red));
}

// --- label texts ------------------------------------------------------------------------

TEST_F(GUIBaseLookupTest, LabelTextsGetTheBoldFontAShadowAndTheStrokeAsked) {
    Widget* group = find("group");
    // The call is stored as a function so that it runs inside the loop, after the label has been
    // reset, and not while the table is filled. The captures refer to locals, so the table must
    // not outlive the test.
    struct Case {
        const char* form;
        std::function<bool()> set;
        const char* label;
        bool stroke;
        Color3B strokeColour;
        float strokeWidth;
    } cases[] = {
        {"root, stroke", [&] { return screen->setLabelText("box", "one", Color3B(0, 0, 255), 2.f, true); }, "box",
         true, Color3B(0, 0, 255), 2.f},
        {"root, string", [&] { return screen->setLabelText("box", std::string("two"), Color3B(), 0.f, false); },
         "box", false, Color3B(), 0.f},
        {"widget", [&] { return GUIBase::setLabelText(group, "group_label", "three", true, Color3B(9, 9, 9), 3.f); },
         "group_label", true, Color3B(9, 9, 9), 3.f},
        {"child of", [&] { return screen->setLabelText("inner", "deep_label", "four", true, Color3B(), 0.f); },
         "deep_label", false, Color3B(), 0.f},
        {"plain", [&] { return screen->setLabelText("caption", "five", true); }, "caption", false, Color3B(), 0.f},
        {"with widget, stroke", [&] { return GUIBase::setLabelTextWithWidget(group, "group_label", "six", true, true); },
         "group_label", true, Color3B(0, 0, 0), 1.f},
        {"with widget, colour",
         [&] { return GUIBase::setLabelTextWithWidget(group, "group_label", "seven", Color3B(1, 2, 3), 4.f); },
         "group_label", true, Color3B(1, 2, 3), 4.f},
        {"by path", [&] { return GUIBase::setLabelTextByNameHierarchy(root, "group.inner.deep_label", "eight", true, false); },
         "deep_label", false, Color3B(), 0.f},
    };
    // In the forms that take a colour and a width, the width decides: 2 gives a stroke, 0 gives
    // none even though a colour is passed. In the forms with two flags the second one asks for the
    // stroke, which is then black and 1 wide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Several rows share a label, so an earlier row's stroke or shadow would otherwise still
        // be there and let a form that sets nothing pass.
        renderer(c.label)->disableStroke(false);
        renderer(c.label)->disableShadow(false);
        ASSERT_TRUE(c.set());
        engine::LabelTTF* r = renderer(c.label);
        EXPECT_EQ(r->getFontName(), "Helvetica-Bold");
        const engine::FontDefinition d = r->getTextDefinition();
        EXPECT_TRUE(d.shadow.shadowEnabled);
        EXPECT_EQ(d.shadow.shadowOffset, Size(1, -1));
        EXPECT_FLOAT_EQ(d.shadow.shadowOpacity, 1.f);
        EXPECT_FLOAT_EQ(d.shadow.shadowBlur, 0.f);
        EXPECT_EQ(d.stroke.strokeEnabled, c.stroke);
        if (c.stroke) {
            EXPECT_EQ(d.stroke.strokeColor, c.strokeColour);
            EXPECT_FLOAT_EQ(d.stroke.strokeSize, c.strokeWidth);
        }
        // The widget's size follows its new text.
        EXPECT_EQ(label(c.label)->getSize(), r->getContentSize());
    }
    EXPECT_EQ(label("box")->getStringValue(), "two");
    EXPECT_EQ(label("deep_label")->getStringValue(), "eight");
    EXPECT_EQ(label("caption")->getStringValue(), "five");
    EXPECT_FALSE(screen->setLabelText("group", "not a label", true));
    EXPECT_FALSE(screen->setLabelText("nothing", "x", true));
    EXPECT_FALSE(screen->setLabelText("box", static_cast<const char*>(nullptr), true));
    EXPECT_FALSE(GUIBase::updateLabelText(nullptr, "x", true, Color3B(), 0.f));
}

TEST_F(GUIBaseLookupTest, LabelTablesTakeTheirTexts) {
    const GUIBase::LabelTextEntry byName[] = {{"box", "TXT_A"}, {"caption", "TXT_MISSING"}, {"nothing", "TXT_B"}};
    // An entry without a widget is skipped, and a text ID without a text leaves a single space in
    // the label. The count must match the table, since a pointer to entries carries no length.
    screen->_setupLabelText(byName, 3);
    EXPECT_EQ(label("box")->getStringValue(), "Alpha");
    EXPECT_EQ(label("caption")->getStringValue(), " ");
    // The second entry names deep_label as if it were a direct child of the root, which it is not,
    // so it has no effect. With the recursive search it would have replaced Beta by Alpha.
    const GUIBase::LabelTextEntry byPath[] = {{"group.inner.deep_label", "TXT_B"}, {"deep_label", "TXT_A"}};
    GUIBase::_setupLabelTextHierarchy(root, byPath, 2);
    EXPECT_EQ(label("deep_label")->getStringValue(), "Beta");
}

TEST_F(GUIBaseLookupTest, LabelColourShadowAndName) {
    EXPECT_EQ(screen->getUILabel("box"), label("box"));
    EXPECT_EQ(screen->getUILabel("group"), nullptr);
    EXPECT_TRUE(screen->setLabelColor("box", Color3B(1, 2, 3)));
    EXPECT_EQ(renderer("box")->getFontFillColor(), Color3B(1, 2, 3));
    EXPECT_FALSE(screen->setLabelColor("group", Color3B(1, 2, 3)));
    EXPECT_TRUE(screen->setLabelShadow("box", Size(3, -3), 0.5f, 2.f, true));
    const engine::FontDefinition d = renderer("box")->getTextDefinition();
    EXPECT_TRUE(d.shadow.shadowEnabled);
    EXPECT_EQ(d.shadow.shadowOffset, Size(3, -3));
    EXPECT_FLOAT_EQ(d.shadow.shadowOpacity, 0.5f);
    EXPECT_FLOAT_EQ(d.shadow.shadowBlur, 2.f);
    Widget* renamed = GUIBase::renameLabelWidget(root, "caption", "subtitle");
    EXPECT_EQ(renamed, label("subtitle"));
    EXPECT_EQ(find("caption"), nullptr);
    EXPECT_EQ(GUIBase::renameLabelWidget(root, "caption", "again"), nullptr);
}

// Buttons' titles move left when the screen scale leaves room for it.
TEST_F(GUIBaseLookupTest, AlignLabelMovesShortCentredTextsLeft) {
    // The result tells whether the label is centred, not whether it moved: the second and third
    // rows answer 1 with the position unchanged, while left and right aligned labels and an
    // unknown name answer 0.
    struct Case {
        Size window;
        engine::TextHAlignment alignment;
        float fraction;
        bool moves;
        int result;
    } cases[] = {
        {Size(2048, 1536), engine::TextHAlignment::CENTER, 0.1f, true, 1},
        {Size(2048, 1536), engine::TextHAlignment::CENTER, 0.6f, false, 1},  // too far: the text would not fit
        {Size(1136, 640), engine::TextHAlignment::CENTER, 0.1f, false, 1},   // scale 1: no room
        {Size(2048, 1536), engine::TextHAlignment::LEFT, 0.1f, false, 0},
        {Size(2048, 1536), engine::TextHAlignment::RIGHT, 0.1f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + " " + std::to_string(c.fraction));
        director()->setFrameSize(c.window.width, c.window.height);
        director()->setDesignResolutionSize(c.window.width, c.window.height, engine::ResolutionPolicy::SHOW_ALL);
        Label* l = label("caption");
        l->setTextHorizontalAlignment(c.alignment);
        // An earlier row may have moved the label, so it goes back to 700 before the call.
        l->setPositionX(700.f);
        const float text = l->getLabelRenderer()->getContentSize().width;
        ASSERT_GT(text, 0.f);
        EXPECT_EQ(GUIBase::alignLabel(root, "caption", c.fraction), c.result);
        // The shift is the text's width times the fraction: a text 40 wide with fraction 0.1 goes
        // from 700 to 696.
        EXPECT_FLOAT_EQ(l->getPositionX(), c.moves ? 700.f - text * c.fraction : 700.f);
    }
    EXPECT_EQ(GUIBase::alignLabel(root, "nothing", 0.1f), 0);
}

// --- text shrunk to its box -----------------------------------------------------------------

TEST_F(GUIBaseLookupTest, StretchedTextFitsItsBox) {
    const std::string wide(30, 'W');  // far wider than the 100-point box
    struct Case {
        const char* name;
        std::string text;
        bool fitWidth, fitHeight, highResolution;
        float fontSize;
    } cases[] = {
        {"wide, fitted", wide, true, false, false, 20.f},
        {"narrow", "ab", true, false, false, 20.f},
        {"wide, not fitted", wide, false, false, false, 20.f},
        {"high resolution, narrow", "ab", true, false, true, 20.f},
        {"high resolution, wide", wide, true, false, true, 20.f},
        {"tall, fitted", "ab", false, true, false, 60.f},
        {"tall, not fitted", "ab", false, false, false, 60.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* box = label("box");
        box->setFontSize(c.fontSize);
        box->setHighResolution(c.highResolution);
        // The expected scales below rest on a box of 100 by 30, so this stops the test if the font
        // size or the resolution setting has altered it.
        ASSERT_EQ(box->getSize(), Size(100, 30));
        // The text is not drawn by the label itself but by a new LabelTTF inside a GUINode, which
        // becomes a child of the label and carries the scale.
        GUINode* node = GUIBase::setLabelTextWithStretch(root, "box", c.text.c_str(), c.fitWidth, c.fitHeight, false,
                                                         false, false);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), box);
        auto* ttf = dynamic_cast<engine::LabelTTF*>(node->getNode());
        ASSERT_NE(ttf, nullptr);
        EXPECT_EQ(ttf->getString(), c.text);
        const Size natural = ttf->getContentSize();
        // High resolution text is shown at half scale, and its halved size is rounded up before it
        // is compared with the box. A natural width of 201 becomes 101, which exceeds 100, so the
        // scale is 0.5 * 100 / 101, about 0.495; a width of 200 becomes 100 and stays at 0.5.
        const float base = c.highResolution ? 0.5f : 1.f;
        const Size halved = c.highResolution
                                ? Size(std::ceil(natural.width * 0.5f), std::ceil(natural.height * 0.5f))
                                : natural;
        // Without high resolution, a text 400 wide gets 100 / 400 = 0.25 and fills the box. The
        // two axes are scaled separately, so letters may be squeezed, and a text smaller than the
        // box is not enlarged.
        const float sx = c.fitWidth && halved.width > 100.f ? base * 100.f / halved.width : base;
        const float sy = c.fitHeight && halved.height > 30.f ? base * 30.f / halved.height : base;
        EXPECT_FLOAT_EQ(node->getScaleX(), sx);
        EXPECT_FLOAT_EQ(node->getScaleY(), sy);
        // High resolution is left out because rounding up makes the text slightly narrower than
        // the box: 201 * 0.495 is about 99.5.
        if (c.fitWidth && c.text == wide && !c.highResolution) {
            EXPECT_NEAR(natural.width * node->getScaleX(), 100.f, 1e-3);  // exactly the box
        }
        box->removeChild(node);
    }
}

TEST_F(GUIBaseLookupTest, StretchedTextIsPlacedByTheLabelsAlignment) {
    struct Case {
        engine::TextHAlignment alignment;
        float anchorX;
    } cases[] = {
        {engine::TextHAlignment::CENTER, 0.5f}, {engine::TextHAlignment::CENTER, 0.f},
        {engine::TextHAlignment::LEFT, 0.5f},   {engine::TextHAlignment::LEFT, 1.f},
        {engine::TextHAlignment::RIGHT, 0.5f},  {engine::TextHAlignment::RIGHT, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.alignment)) + " " + std::to_string(c.anchorX));
        Label* box = label("box");
        box->setTextHorizontalAlignment(c.alignment);
        box->setAnchorPoint(Point(c.anchorX, 0.5f));
        GUINode* node = GUIBase::setLabelTextWithStretch(root, "box", "abc", true, true, true, true, false);
        ASSERT_NE(node, nullptr);
        const float shown = node->getContentSize().width * node->getScaleX();
        // Where the text's centre (the node's anchor) lands, from the box's left edge.
        const float centre = node->getPositionX() + c.anchorX * 100.f;
        // A child's position counts from the label's anchor, so anchorX times 100 was added to
        // measure from the left edge. With LEFT, anchor 1 and a text shown 40 wide, the node sits
        // at -80 and the centre lands at 20, half the text's width.
        switch (c.alignment) {
            case engine::TextHAlignment::CENTER: EXPECT_NEAR(centre, 50.f, 1e-3); break;
            case engine::TextHAlignment::LEFT: EXPECT_NEAR(centre, shown / 2, 1e-3); break;
            case engine::TextHAlignment::RIGHT: EXPECT_NEAR(centre, 100.f - shown / 2, 1e-3); break;
        }
        EXPECT_FLOAT_EQ(node->getPositionY(), 0.f);
        box->removeChild(node);
    }
}

TEST_F(GUIBaseLookupTest, StretchedTextIsDrawnFromTheLabelsSettings) {
    Label* box = label("box");
    box->setColor(Color3B(10, 20, 30));
    box->setTextVerticalAlignment(engine::TextVAlignment::BOTTOM);
    struct Case {
        bool shadow, stroke, labelColour;
    } cases[] = {{false, false, false}, {true, true, true}, {true, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        GUINode* node = GUIBase::setLabelTextWithStretch(root, "box", "abc", false, false, c.shadow, c.stroke,
                                                         c.labelColour);
        ASSERT_NE(node, nullptr);
        const engine::FontDefinition d = dynamic_cast<engine::LabelTTF*>(node->getNode())->getTextDefinition();
        EXPECT_EQ(d.fontName, "Helvetica-Bold");
        EXPECT_FLOAT_EQ(d.fontSize, box->getFontSize());
        EXPECT_EQ(d.vertAlignment, engine::TextVAlignment::BOTTOM);
        // Zero dimensions let the text take its natural size, so fitting is done by the node's
        // scale and not by wrapping lines.
        EXPECT_EQ(d.dimensions, Size(0, 0));
        EXPECT_EQ(d.fontFillColor, c.labelColour ? Color3B(10, 20, 30) : Color3B(255, 255, 255));
        EXPECT_EQ(d.shadow.shadowEnabled, c.shadow);
        // The shadow and stroke values are filled in whether or not the effect is on; just the
        // enabled flags follow the arguments.
        EXPECT_EQ(d.shadow.shadowOffset, Size(1, -1));
        EXPECT_FLOAT_EQ(d.shadow.shadowBlur, 1.f);
        EXPECT_FLOAT_EQ(d.shadow.shadowOpacity, 0.f);
        EXPECT_EQ(d.stroke.strokeEnabled, c.stroke);
        EXPECT_EQ(d.stroke.strokeColor, Color3B(0, 0, 0));
        EXPECT_FLOAT_EQ(d.stroke.strokeSize, 1.f);
        box->removeChild(node);
    }
    EXPECT_EQ(GUIBase::setLabelTextWithStretch(root, "group", "x", true, true, false, false, false), nullptr);
    EXPECT_EQ(GUIBase::setLabelTextWithStretch(root, "nothing", "x", true, true, false, false, false), nullptr);
    EXPECT_EQ(GUIBase::setLabelTextWithStretch(root, "box", nullptr, true, true, false, false, false), nullptr);
    EXPECT_EQ(GUIBase::setLabelTextWithStretch(root, nullptr, "x", true, true, false, false, false), nullptr);
}

// --- sprite-letter fonts ------------------------------------------------------------------------

TEST_F(GUIBaseLookupTest, FontsArePlacedInsideTheirPlaceholderByItsPrefix) {
    // The second letter of the prefix picks the place: R the bottom right, L the bottom left, C
    // the bottom centre. Positions count from the placeholder's centre, so a slot of 100 by 30 has
    // its bottom right at (50, -15), and one of 120 by 40 its bottom centre at (0, -20).
    struct Case {
        const char* placeholder;
        bool withColour;
        Point position;  // of the letters; NaN: left where the widget put them
        Point anchor;
    } cases[] = {
        {"NR_price", true, Point(50, -15), Point(1, 0)},
        {"SL_left", true, Point(-50, -15), Point(0, 0)},
        {"NC_count", true, Point(0, -20), Point(0.5f, 0)},
        {"NR_price", false, Point(50, -15), Point(1, 0)},
        {"SL_left", false, Point(-50, -15), Point(0, 0)},
        {"NC_count", false, Point(NAN, NAN), Point()},  // the colourless form aligns left and right only
        {"plain_slot", true, Point(NAN, NAN), Point()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placeholder) + (c.withColour ? " colour" : ""));
        Widget* slot = find(c.placeholder);
        GUIFont* font = c.withColour ? GUIBase::createGUIFontWithParent(root, c.placeholder, "price", "12", 1, 4,
                                                                        Color3B(255, 170, 0))
                                     : GUIBase::createGUIFontWithParent(root, c.placeholder, nullptr, "12", 1, 4);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getParent(), slot);
        EXPECT_EQ(font->getName(), c.withColour ? "price" : "");
        EXPECT_STREQ(font->getStringValue(), "12");
        Util::LabelASFont* letters = font->getLabelASFont();
        ASSERT_NE(letters, nullptr);
        EXPECT_FLOAT_EQ(letters->getFontSize(), slot->getSize().height);
        EXPECT_EQ(letters->getLocalZOrder(), 4);
        // NaN is unequal even to itself, so the marker has to be tested with isnan and not by
        // comparison.
        if (!std::isnan(c.position.x)) {
            EXPECT_EQ(letters->getPosition(), c.position);
            EXPECT_EQ(letters->getAnchorPoint(), c.anchor);
        } else {
            EXPECT_EQ(letters->getPosition(), Point(0, 0));
        }
        if (c.withColour) {
            EXPECT_EQ(letters->getColor(), Color3B(255, 170, 0));
        } else {
            EXPECT_EQ(letters->getColor(), slot->getColor());  // the placeholder's colour
        }
        slot->removeChild(font);
    }
    EXPECT_EQ(GUIBase::createGUIFontWithParent(root, "nothing", nullptr, "1", 1, 0, Color3B()), nullptr);
}

TEST_F(GUIBaseLookupTest, AContainerPlaceholderCentresItsFontFirst) {
    GUIFont* font = GUIBase::createGUIFontWithParentSub(root, "SR_panel_slot", nullptr, 1, 0, Color3B());
    ASSERT_NE(font, nullptr);
    // A panel counts positions from its bottom-left corner, not its centre, so the font is first
    // moved to the middle of the 80 by 20 slot.
    EXPECT_EQ(font->getPosition(), Point(40, 10));
    // Seen from the font's place the corner is at (40, -10); added to (40, 10) this gives (80, 0),
    // the slot's bottom right.
    EXPECT_EQ(font->getLabelASFont()->getPosition(), Point(40, -10));
    // The letters' right edge sits on the slot's right edge, their bottom on its bottom.
    Widget* slot = find("SR_panel_slot");
    // The text is set after the font was placed, so the right edge holds only because the letters
    // are anchored there and grow to the left.
    font->setString("123");
    const Point bottomRight = font->getLabelASFont()->convertToWorldSpace(
        Point(font->getLabelASFont()->getContentSize().width, 0));
    EXPECT_NEAR(bottomRight.x, slot->convertToWorldSpace(Point(80, 0)).x, 1e-3);
    EXPECT_NEAR(bottomRight.y, slot->convertToWorldSpace(Point(80, 0)).y, 1e-3);
}

TEST_F(GUIBaseLookupTest, FontLettersAreDrawnInsideTheirPlaceholder) {
    struct Case {
        const char* placeholder;
        bool number;
    } cases[] = {{"NL_time", false}, {"NC_gold", true}, {"NR_limit", true}, {"NL_time", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placeholder);
        Widget* slot = find(c.placeholder);
        ASSERT_NE(slot, nullptr);
        GUIFont* font = c.number ? GUIBase::createGUIFontForNumberWithParent(root, c.placeholder, "v", 120, 1, 0,
                                                                             Color3B(255, 255, 255))
                                 : GUIBase::createGUIFontWithParent(root, c.placeholder, "v", "12:05", 1, 0,
                                                                    Color3B(255, 255, 255));
        ASSERT_NE(font, nullptr);
        // The drawn bounds are read from the last frame, so a frame has to be stepped once the
        // font is in place.
        pump.step();
        Util::LabelASFont* letters = font->getLabelASFont();
        ASSERT_TRUE(isDrawn(letters));
        const engine::Rect drawn = drawnBounds(letters);
        const engine::Rect local = slot->getLocalRect();
        // The slot's rectangle in world coordinates: its corner is converted and its size taken as
        // it is, which holds as long as no parent is scaled.
        const engine::Rect box(slot->convertToWorldSpace(local.origin), local.size);
        // About as tall as the slot (the letter frames carry a little margin),
        // standing on its bottom, within its width.
        EXPECT_GT(drawn.size.width, 10.f);
        // The drawn height need not equal the font size, so the checks allow some play: over half
        // the slot's height, and up to a quarter of it above the top. A slot 24 high accepts
        // letters over 12 high that end at most 6 above it.
        EXPECT_GT(drawn.size.height, box.size.height * 0.5f);
        EXPECT_GE(drawn.getMinX(), box.getMinX() - 0.5f);
        EXPECT_LE(drawn.getMaxX(), box.getMaxX() + 0.5f);
        EXPECT_NEAR(drawn.getMinY(), box.getMinY(), 0.5f);
        EXPECT_LE(drawn.getMaxY(), box.getMaxY() + box.size.height * 0.25f);
        // Opacity is checked on the vertices that were drawn, not on the widget's own value, so a
        // parent's transparency that reached the letters would show as well.
        for (const engine::DrawCommand* command : lastFrame().commandsFor(letters)) {
            const engine::V3F_C4B_T2F* v = lastFrame().verticesOf(*command);
            for (uint32_t i = 0; i < command->vertexCount; ++i) EXPECT_EQ(v[i].colors.a, 255);
        }
        slot->removeChild(font);
    }
}

TEST_F(GUIBaseLookupTest, NumberAndStretchedFontForms) {
    GUIFont* number = GUIBase::createGUIFontForNumberWithParent(root, "NR_price", "n", 1234, 1, 0, Color3B());
    ASSERT_NE(number, nullptr);
    EXPECT_STREQ(number->getStringValue(), "1234");
    // Far wider than the 100-point slot: shrunk in x to fit.
    GUIFont* wide = GUIBase::createGUIFontWithParentAndStretchH(root, "NR_price", "w", "12345678901234567890", 1, 0,
                                                                Color3B());
    ASSERT_NE(wide, nullptr);
    // The content width of the letters does not include the scale of the widget around them, so
    // the expected scale is 100 / width: letters 250 wide give 0.4.
    const float width = wide->getLabelASFont()->getContentSize().width;
    ASSERT_GT(width, 100.f);
    EXPECT_FLOAT_EQ(wide->getScaleX(), 100.f / width);
}

TEST_F(GUIBaseLookupTest, NumberFontListByIndex) {
    // The add calls share one list and answer the new font's index in it, counting from 0, whether
    // the font was placed by name, below a given widget, as a number or stretched.
    EXPECT_EQ(screen->addLabelAS("NR_price", "10", 1, 0, Color3B(1, 1, 1)), 0);
    EXPECT_EQ(screen->addLabelAS("SL_left", "20", 1, 0), 1);
    EXPECT_EQ(screen->addLabelASWithWidget(find("group"), "NL_keep", "30", 3, 0, Color3B()), 2);
    EXPECT_EQ(screen->addLabelASForNumberWithWidget(root, "NC_count", 40, 1, 0, Color3B()), 3);
    EXPECT_EQ(screen->addLabelASWithWidgetAndStretchH(root, "plain_slot", "50", 1, 0, Color3B()), 4);
    // A failed add answers -1 and takes no place in the list, which is why the count stays at 5.
    EXPECT_EQ(screen->addLabelAS("nothing", "x", 1, 0), -1);
    EXPECT_EQ(screen->addLabelASWithWidget(nullptr, "NR_price", "x", 1, 0), -1);
    ASSERT_EQ(screen->getNumberFontCount(), 5);
    EXPECT_EQ(screen->getLabelAS(2)->getString(), "30");
    EXPECT_EQ(screen->getLabelAS(3)->getString(), "40");

    // The last valid index is 4, so 5 tests the upper end exactly and -1 the lower; the setters
    // answer false instead of reaching outside the list.
    for (int bad : {-1, 5, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(screen->getLabelAS(bad), nullptr);
        EXPECT_FALSE(screen->setLabelValue(bad, 1));
        EXPECT_FALSE(screen->setLabelString(bad, "1"));
        EXPECT_FALSE(screen->setLabelVisible(bad, false));
        EXPECT_FALSE(screen->setLabelColor(bad, Color3B()));
    }
    EXPECT_TRUE(screen->setLabelValue(0, 999));
    EXPECT_EQ(screen->getLabelAS(0)->getString(), "999");
    EXPECT_TRUE(screen->setLabelString(1, "abc"));
    EXPECT_EQ(screen->getLabelAS(1)->getString(), "abc");
    EXPECT_TRUE(screen->setLabelVisible(1, false));
    EXPECT_FALSE(screen->getLabelAS(1)->isVisible());
    EXPECT_TRUE(screen->setLabelColor(1, Color3B(5, 6, 7)));
    EXPECT_EQ(screen->getLabelAS(1)->getColor(), Color3B(5, 6, 7));

    // On the layer itself, hanging from its bottom-right corner.
    const int index = screen->addLabelAS(Point(900, 20), "7", 1, 24.f, 2, Color3B());
    // The font on the layer joins the same list, so 5, refused a moment ago, is now a valid index.
    EXPECT_EQ(index, 5);
    auto* onLayer = dynamic_cast<GUIFont*>(screen->getNumberFont(index));
    ASSERT_NE(onLayer, nullptr);
    EXPECT_EQ(onLayer->getParent(), screen);
    EXPECT_EQ(onLayer->getPosition(), Point(900, 20));
    EXPECT_EQ(screen->getLabelAS(index)->getAnchorPoint(), Point(1, 0));
    EXPECT_FLOAT_EQ(screen->getLabelAS(index)->getFontSize(), 24.f);
}

TEST_F(GUIBaseLookupTest, CreateLabelASFormsAnswerTheRendererOrTheNamedWidget) {
    // The create forms enter their font in the same list as addLabelAS but answer an object
    // instead of an index: the letters for the forms without a name, the widget for those with
    // one.
    Util::LabelASFont* r = screen->createLabelAS("NR_price", "5", 1, 0, Color3B());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, screen->getLabelAS(0));
    Util::LabelASFont* n = screen->createLabelASForNumber("SL_left", -12, 1, 0, Color3B());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getString(), "-12");
    EXPECT_EQ(screen->createLabelASForNumberWithWidget(find("group"), "NL_keep", 8, 1, 0, Color3B())->getString(),
              "8");
    // The name given here is what setFontASText and its relatives search for below.
    GUIFont* named = screen->createLabelAS("cost", root, "NC_count", "77", 1, 0, Color3B());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getName(), "cost");
    GUIFont* count = screen->createLabelASForNumber("count", root, "plain_slot", 1000, 1, 0, Color3B());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getName(), "count");
    EXPECT_EQ(count->getLabelASFont()->getNumber(), 1000);
    EXPECT_EQ(screen->getNumberFontCount(), 5);
    EXPECT_EQ(screen->createLabelAS("nothing", "x", 1, 0, Color3B()), nullptr);
    EXPECT_EQ(screen->createLabelAS("w", root, "nothing", "x", 1, 0, Color3B()), nullptr);

    // Named fonts: colour first, then text or number.
    EXPECT_TRUE(screen->setFontASText("cost", "88"));
    // The text is read through the pointer kept from creation, which shows that the lookup by name
    // changed that same widget.
    EXPECT_STREQ(named->getStringValue(), "88");
    EXPECT_TRUE(screen->setFontASTextAndColor("cost", "99", Color3B(1, 0, 0)));
    EXPECT_EQ(named->getLabelASFont()->getColor(), Color3B(1, 0, 0));
    EXPECT_TRUE(screen->setFontASNumber("count", 5));
    EXPECT_STREQ(count->getStringValue(), "5");
    EXPECT_TRUE(screen->setFontASNumberAndColor("count", 6, Color3B(0, 1, 0)));
    EXPECT_STREQ(count->getStringValue(), "6");
    EXPECT_TRUE(GUIBase::setFontASNumberAndColor(root, "count", 7, Color3B(0, 0, 1)));
    EXPECT_EQ(count->getLabelASFont()->getColor(), Color3B(0, 0, 1));
    EXPECT_TRUE(screen->setFontASColor("cost", Color3B(2, 2, 2)));
    EXPECT_EQ(named->getLabelASFont()->getColor(), Color3B(2, 2, 2));
    // Not a sprite-letter font.
    EXPECT_FALSE(screen->setFontASText("box", "1"));
    // An unknown name and a widget of another kind, such as group, answer false alike, so the
    // result does not tell the two apart.
    EXPECT_FALSE(screen->setFontASNumber("nothing", 1));
    EXPECT_FALSE(screen->setFontASColor("group", Color3B()));
}

}  // namespace
