/*
 * Checks widgets through loading, cloning, drawing and touch input, mostly by what ends up on
 * screen. Trees come from fixture files through load() or from the create() calls, and host()
 * takes a tree before world positions or touches are tested. down(), move(), up() and tap() then
 * send touches in world coordinates. Many checks go past a widget's own properties to the renderer
 * nodes that it keeps among its children, because those are what is drawn. Renderers and child
 * widgets share that one child list, so some tests have to tell them apart by pointer or with
 * asWidget().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

using engine::Point;
using engine::Size;
using namespace engine::ui;

namespace {
// The base fixture supplies load(), host() and the touch helpers that the tests call unqualified.
class WidgetTest : public uitest::UiTest {};
}  // namespace

TEST_F(WidgetTest, EveryKindDescribesItself) {
    struct Case {
        Widget* widget;
        const char* description;
    } cases[] = {
        {Widget::create(), "Widget"},         {Layout::create(), "Layout"},         {Button::create(), "Button"},
        {ImageView::create(), "ImageView"},   {Label::create(), "Label"},           {LoadingBar::create(), "LoadingBar"},
        {Slider::create(), "Slider"},         {CheckBox::create(), "CheckBox"},     {TextField::create(), "TextField"},
        {ScrollView::create(), "ScrollView"}, {ListView::create(), "ListView"},     {RichText::create(), "RichText"},
    };
    for (const Case& c : cases) {
        // A null widget stops the test here, before the calls below go through the pointer.
        ASSERT_NE(c.widget, nullptr) << c.description;
        EXPECT_EQ(c.widget->getDescription(), c.description);
        // The clone is of the same kind.
        EXPECT_EQ(c.widget->clone()->getDescription(), c.description);
    }
}

TEST_F(WidgetTest, CloneCopiesPropertiesAndChildrenAndStandsAlone) {
    Widget* root = load("dialog.ExportJson");
    ASSERT_NE(root, nullptr);
    Widget* frame = root->getChildByName("dialog_frame");
    // These values are set after loading, so the copy has to take them from the live widget;
    // building it again from the file would not give them.
    frame->setScale(1.5f);
    frame->setRotation(10.f);
    frame->setColor(engine::Color3B(10, 20, 30));
    frame->setTag(42);
    Widget* copy = frame->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, frame);
    EXPECT_EQ(copy->getName(), "dialog_frame");
    EXPECT_EQ(copy->getTag(), 42);
    EXPECT_EQ(copy->getSize(), frame->getSize());
    EXPECT_EQ(copy->getPosition(), frame->getPosition());
    EXPECT_EQ(copy->getAnchorPoint(), frame->getAnchorPoint());
    EXPECT_FLOAT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(copy->getRotation(), 10.f);
    EXPECT_EQ(copy->getColor(), engine::Color3B(10, 20, 30));
    // The renderer is checked as well as the property: a clone that copied just the stored colour
    // would pass the line above and still draw untinted.
    EXPECT_EQ(copy->getVirtualRenderer()->getColor(), engine::Color3B(10, 20, 30));
    auto* image = dynamic_cast<ImageView*>(copy);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isScale9Enabled());
    EXPECT_EQ(image->getCapInsets(), engine::Rect(4, 4, 22, 22));

    // The same children, in the same order, as copies.
    ASSERT_EQ(copy->getWidgetChildren().size(), frame->getWidgetChildren().size());
    // Equal names at each index prove the order, and different pointers prove that the children
    // were cloned and not shared with the original.
    for (std::size_t i = 0; i < copy->getWidgetChildren().size(); ++i) {
        EXPECT_EQ(copy->getWidgetChildren()[i]->getName(), frame->getWidgetChildren()[i]->getName());
        EXPECT_NE(copy->getWidgetChildren()[i], frame->getWidgetChildren()[i]);
    }
    auto* ok = dynamic_cast<Button*>(copy->getChildByName("dialog_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getNormalTextureName(), uitest::fixtureDir() + "btn_normal.png");
    EXPECT_TRUE(ok->isScale9Enabled());
    EXPECT_EQ(ok->getSize(), Size(160, 60));
    EXPECT_EQ(ok->getTitleText(), "OK");
    // The count is exact, so a clone that both copied a child and created it again would show up
    // as 2.
    EXPECT_EQ(ok->getWidgetChildren().size(), 1u);
    EXPECT_FALSE(copy->getChildByName("dialog_no")->isEnabled());
    auto* text = dynamic_cast<Label*>(copy->getChildByName("dialog_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTextAreaSize(), Size(500, 200));
    EXPECT_FLOAT_EQ(text->getFontSize(), 22.f);

    // Changing the copy leaves the original alone.
    text->setText("changed");
    ok->setTitleText("Yes");
    // The text and the title are changed through the copy's children, so the old strings here show
    // that no child is shared between the two trees.
    EXPECT_EQ(dynamic_cast<Label*>(frame->getChildByName("dialog_text"))->getStringValue(),
              "The castle gate is under attack. Return to the town?");
    EXPECT_EQ(dynamic_cast<Button*>(frame->getChildByName("dialog_ok"))->getTitleText(), "OK");

    // Scroll views copy into the inner container.
    Widget* scrollRoot = load("scroll.ExportJson");
    ASSERT_NE(scrollRoot, nullptr);
    auto* view = dynamic_cast<ScrollView*>(scrollRoot->getChildByName("ScrollView")->clone());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 800));
    ASSERT_NE(view->getChildByName("item_top"), nullptr);
    // The lookup goes through the view, but the parent is the inner container. Code that walks up
    // from an item therefore meets the container before the view.
    EXPECT_EQ(view->getChildByName("item_top")->getParent(), view->getInnerContainer());
    auto* list = dynamic_cast<ListView*>(scrollRoot->getChildByName("list")->clone());
    ASSERT_NE(list, nullptr);
    // The list keeps its items in a collection of its own, which a clone has to fill along with
    // the child nodes.
    EXPECT_EQ(list->getItems().size(), 8u);
}

TEST_F(WidgetTest, OpacityAndColourGoToTheWidgetsOwnRenderers) {
    Button* button = Button::create("btn_normal.png", "btn_pressed.png");
    Label* title = Label::create("Go", "Helvetica", 20);
    button->addChild(title);
    // The title is added before opacity and colour are set, so a setter that passed its value on
    // to child widgets would be caught.
    button->setOpacity(0);
    button->setColor(engine::Color3B(255, 0, 0));
    for (engine::Node* child : button->getChildren()) {
        // What remains after skipping the title are the button's own picture nodes, which must
        // take both values.
        if (child == title) continue;
        EXPECT_EQ(child->getOpacity(), 0);
        EXPECT_EQ(child->getColor(), engine::Color3B(255, 0, 0));
    }
    // A child widget keeps its own.
    EXPECT_EQ(title->getLabelRenderer()->getDisplayedOpacity(), 255);
    // The displayed value is the one drawn, so a tint inherited from the red button would show
    // here even if the title's own colour were still white.
    EXPECT_EQ(title->getLabelRenderer()->getDisplayedColor(), engine::Color3B::white());
}

TEST_F(WidgetTest, EmptyingAWidgetKeepsItsOwnRenderers) {
    // A room switch empties the chat list's inner layout; a screen may empty
    // a button or a label it fills. Their pictures stay, and stay usable.
    Layout* layout = Layout::create();
    layout->setBackGroundColorType(LayoutBackGroundColorType::SOLID);
    Label* label = Label::create("Go", "Helvetica", 20);
    Button* button = Button::create("btn_normal.png", "btn_pressed.png");
    ImageView* image = ImageView::create("btn_normal.png");
    ScrollView* list = ScrollView::create();
    for (Widget* widget : std::vector<Widget*>{layout, label, button, image, list}) {
        SCOPED_TRACE(widget->getDescription());
        // The widget has no parent to hold it, so this reference keeps it alive until the matching
        // release at the end of the round.
        widget->retain();
        // This is a copy taken before anything is added, so it names exactly the nodes that
        // removeAllChildren() has to spare. A reference would change along with the list and prove
        // nothing.
        const std::vector<engine::Node*> own = widget->getChildren();
        engine::Node* content = engine::Node::create();
        // A plain node and a child widget are both added, so removal cannot depend on the kind of
        // child.
        widget->addChild(content);
        widget->addChild(Label::create("in", "Helvetica", 10));
        widget->removeAllChildren();
        EXPECT_EQ(widget->getChildren(), own);
        EXPECT_EQ(content->getParent(), nullptr);
        // The renderers are still the widget's: they take its opacity.
        widget->setOpacity(7);
        // Pictures are placed by the anchor, so this uses the renderers once more after the
        // emptying.
        widget->setAnchorPoint(Point(1.f, 1.f));
        for (engine::Node* child : widget->getChildren()) {
            // Child widgets are skipped because they keep their own opacity; just the renderers
            // must have taken the 7.
            if (!child->asWidget()) EXPECT_EQ(child->getOpacity(), 7);
        }
        widget->release();
    }
    // The label gets a second pass because its text can change later: setText() must still reach a
    // renderer that is attached to the label.
    label->retain();
    label->removeAllChildren();
    label->setText("Again");
    EXPECT_EQ(label->getLabelRenderer()->getParent(), label);
    EXPECT_EQ(label->getStringValue(), "Again");
    label->release();
}

TEST_F(WidgetTest, WorldPositionAndSizeFollowTheParents) {
    Layout* panel = Layout::create();
    panel->setSize(Size(400, 300));
    panel->setPosition(Point(100, 50));
    panel->setScale(2.f);
    ImageView* image = ImageView::create("btn_normal.png");
    // All the numbers below are worked out from the 80 x 40 picture, so a different fixture size
    // stops the test here.
    ASSERT_EQ(image->getSize(), Size(80, 40));
    image->setPosition(Point(40, 20));
    panel->addChild(image);
    host(panel);
    // The panel doubles the offset of its child: 100 + 40 * 2 = 180 and 50 + 20 * 2 = 90.
    EXPECT_EQ(image->getWorldPosition(), Point(180, 90));
    // On screen the picture is 160 x 80, so it reaches 80 to the left of its centre and 40 below.
    // The point at 79 and 39 is just inside, and 81 to the left is just outside.
    EXPECT_TRUE(image->hitTest(Point(180 - 79, 90 - 39)));
    EXPECT_FALSE(image->hitTest(Point(180 - 81, 90)));
    // Scale 9 stretches the picture to the widget's size.
    image->setScale9Enabled(true);
    image->setSize(Size(200, 50));
    EXPECT_EQ(image->getVirtualRenderer()->getContentSize(), Size(200, 50));
    // The box is in the panel's coordinates, without the panel's scale: the centre (40, 20) less
    // half of 200 x 50 gives (-60, -5).
    EXPECT_EQ(image->getBoundingBox(), engine::Rect(-60, -5, 200, 50));
}

namespace {
// The world rectangle a sprite's quad covers.
engine::Rect quadRect(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // A node that is not a sprite gives an empty rectangle, so the comparison with the expected
    // one fails instead of the test crashing.
    if (!sprite) return engine::Rect();
    const engine::V3F_C4B_T2F_Quad q = sprite->getQuadInWorldSpace();
    // Two opposite corners are enough for a quad whose sides are parallel to the axes; a rotated
    // sprite would need all four. Taking min and max keeps the size positive when a quad is
    // mirrored.
    const float minX = std::min(q.bl.vertices.x, q.tr.vertices.x), maxX = std::max(q.bl.vertices.x, q.tr.vertices.x);
    const float minY = std::min(q.bl.vertices.y, q.tr.vertices.y), maxY = std::max(q.bl.vertices.y, q.tr.vertices.y);
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// Compares with a small tolerance, because quad corners pass through float transforms and need not
// come out exact.
void expectRect(const engine::Rect& a, const engine::Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 0.01);
    EXPECT_NEAR(a.origin.y, b.origin.y, 0.01);
    EXPECT_NEAR(a.size.width, b.size.width, 0.01);
    EXPECT_NEAR(a.size.height, b.size.height, 0.01);
}
}  // namespace

TEST_F(WidgetTest, PicturesCoverTheWidgetsRectangleForAnyAnchor) {
    Layout* panel = Layout::create();
    panel->setSize(Size(1136, 640));
    host(panel);
    // The anchor is the point of the widget that lies at (300, 200). With anchor (1, 0.5) the left
    // edge is 300 - 100 = 200 and the bottom edge is 200 - 50 / 2 = 175.
    struct Case {
        Point anchor;
        engine::Rect expected;  // a 100 x 50 widget at (300, 200)
    } cases[] = {
        {Point(0.5f, 0.5f), engine::Rect(250, 175, 100, 50)},
        {Point(0.f, 0.f), engine::Rect(300, 200, 100, 50)},
        {Point(1.f, 0.5f), engine::Rect(200, 175, 100, 50)},
    };
    for (const Case& c : cases) {
        // The x value alone names the case, since it is different in all three.
        SCOPED_TRACE(c.anchor.x);
        Button* button = Button::create("btn_normal.png", "btn_pressed.png");
        ImageView* image = ImageView::create("btn_normal.png");
        LoadingBar* bar = LoadingBar::create("btn_normal.png", 50);
        for (Widget* w : std::vector<Widget*>{button, image, bar}) {
            // Without this the widgets would follow the 80 x 40 picture, and the size set next
            // would not hold.
            w->ignoreContentAdaptWithSize(false);
            w->setSize(Size(100, 50));
            w->setAnchorPoint(c.anchor);
            w->setPosition(Point(300, 200));
            panel->addChild(w);
            EXPECT_EQ(w->getBoundingBox(), c.expected);
        }
        // One expected rectangle serves for both the bounding box, in panel coordinates, and the
        // quad, in world coordinates. That works only while the panel sits unscaled at the world
        // origin.
        expectRect(quadRect(button->getVirtualRenderer()), c.expected);
        expectRect(quadRect(image->getVirtualRenderer()), c.expected);
        // Half a bar, from the left.
        expectRect(quadRect(bar->getVirtualRenderer()),
                   engine::Rect(c.expected.origin.x, c.expected.origin.y, 50, 50));
        // A created title sits in the middle.
        button->setTitleText("Go");
        // The title must follow the rectangle's middle and not the widget's position: with anchor
        // (1, 0.5) it belongs at (250, 200), although the button is at (300, 200).
        EXPECT_EQ(button->getTitleLabel()->getWorldPosition(),
                  Point(c.expected.getMidX(), c.expected.getMidY()));
        // The panel is emptied so that the next anchor starts without the widgets of this one.
        panel->removeAllChildren();
    }
}

TEST_F(WidgetTest, PressedAndDisabledPicturesAreMadeOnFirstShowingAsIfMadeAtLoad) {
    Layout* panel = Layout::create();
    panel->setSize(Size(1136, 640));
    host(panel);
    // The disabled picture uses the same file as the normal one, so the checks below tell the
    // nodes apart by pointer and not by what they show.
    Button* button = Button::create("btn_normal.png", "btn_pressed.png", "btn_normal.png");
    ASSERT_NE(button, nullptr);
    engine::Node* normal = button->getVirtualRenderer();
    // Only the normal picture is made while nothing else is shown.
    EXPECT_EQ(button->getChildrenCount(), 1u);
    // Everything from here to the colour is set while the normal picture is the only one. The
    // other two must pick up size, anchor, opacity and colour when they are made.
    button->ignoreContentAdaptWithSize(false);
    button->setSize(Size(100, 50));
    button->setAnchorPoint(Point(0.f, 1.f));
    button->setPosition(Point(300, 200));
    button->setOpacity(120);
    button->setColor(engine::Color3B(10, 200, 30));
    // A node given the renderers' z before the press still draws over the new picture.
    engine::Sprite* overlay = engine::Sprite::create("btn_normal.png");
    button->addChild(overlay, Widget::kRendererZOrder);
    panel->addChild(button);
    // With anchor (0, 1) the position is the top left corner, so the bottom edge is at 200 - 50 =
    // 150.
    const engine::Rect expected(300, 150, 100, 50);
    expectRect(quadRect(normal), expected);

    struct Case {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"pressed", [&] { button->setBrightStyle(BrightStyle::HIGHLIGHT); }},
        {"disabled", [&] { button->setBright(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        engine::Node* shown = button->getVirtualRenderer();
        // A state that fell back to the normal picture would pass the geometry and colour checks
        // below, so the test stops here in that case.
        ASSERT_NE(shown, normal);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(normal->isVisible());
        expectRect(quadRect(shown), expected);
        EXPECT_EQ(shown->getOpacity(), 120);
        EXPECT_EQ(shown->getColor(), engine::Color3B(10, 200, 30));
        const auto& children = button->getChildren();
        // Nodes with the same z are drawn in list order, so a lower index means further back. A
        // picture simply appended on first showing would land after the overlay and cover it.
        const auto at = [&](engine::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
        EXPECT_LT(at(shown), at(overlay));
        // Both states are put back whichever case ran, so the next one starts from the normal
        // picture.
        button->setBright(true);
        button->setBrightStyle(BrightStyle::NORMAL);
        EXPECT_TRUE(normal->isVisible());
        EXPECT_FALSE(shown->isVisible());
    }
    // The four are the normal, pressed and disabled pictures and the overlay. Showing a state
    // again must not add another node.
    EXPECT_EQ(button->getChildrenCount(), 4u);
    // A picture that does not load is logged at load, as before, and never shows.
    uitest::LogCapture logs;
    // The capture is already in place here, because the message is expected from create() and not
    // from the first press.
    Button* broken = Button::create("btn_normal.png", "no_such_pressed.png");
    EXPECT_TRUE(logs.contains("no_such_pressed.png"));
    engine::Node* brokenNormal = broken->getVirtualRenderer();
    // With no pressed picture to show, the button goes on showing the normal one, so the renderer
    // is never null for a state whose file failed.
    broken->setBrightStyle(BrightStyle::HIGHLIGHT);
    EXPECT_EQ(broken->getVirtualRenderer(), brokenNormal);
}

TEST_F(WidgetTest, SlidersCheckBoxesAndBarsKeepTheirState) {
    Widget* root = load("widgets.ExportJson");
    ASSERT_NE(root, nullptr);
    host(root);
    auto* slider = dynamic_cast<Slider*>(root->getChildByName("volume"));
    std::vector<int> percents;
    slider->addEventListenerSlider(
        [&percents](engine::Ref* s, SliderEventType) { percents.push_back(static_cast<Slider*>(s)->getPercent()); });
    // The 100-wide bar is centred at (300, 500).
    down(Point(275, 500));
    move(Point(340, 500));
    move(Point(500, 500));
    up(Point(500, 500));
    // The bar runs from 250 to 350, so x = 275 gives 25 and x = 340 gives 90, while x = 500 lies
    // past the end and is held at 100. Four touches give three events: letting go reports nothing.
    EXPECT_EQ(percents, (std::vector<int>{25, 90, 100}));

    auto* box = dynamic_cast<CheckBox*>(root->getChildByName("mute"));
    std::vector<CheckBoxEventType> changes;
    box->addEventListenerCheckBox([&changes](engine::Ref*, CheckBoxEventType t) { changes.push_back(t); });
    // The box is checked in the fixture, so the first tap clears it.
    tap(Point(300, 440));
    EXPECT_FALSE(box->getSelectedState());
    tap(Point(300, 440));
    EXPECT_TRUE(box->getSelectedState());
    // Released outside: no change.
    down(Point(300, 440));
    // The touch begins on the box but ends 300 to the right of it, and a change needs the release
    // to be inside too. The event list below confirms that nothing was reported for it.
    up(Point(600, 440));
    EXPECT_TRUE(box->getSelectedState());
    EXPECT_EQ(changes, (std::vector<CheckBoxEventType>{CheckBoxEventType::UNSELECTED, CheckBoxEventType::SELECTED}));

    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("hp"));
    auto* sprite = dynamic_cast<engine::Sprite*>(bar->getVirtualRenderer());
    ASSERT_NE(sprite, nullptr);
    // 25 % of a 100-wide picture, cut from the right-hand side.
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(75, 0, 25, 10));
    // Values above 100 are clamped when set, so the getter gives 100 and the picture is shown
    // whole.
    bar->setPercent(150);
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 100, 10));
    // The percentage cuts the picture and not the widget: the size is that of the full bar at any
    // value.
    EXPECT_EQ(bar->getSize(), Size(100, 10));
}

TEST_F(WidgetTest, TextFieldsTakeTheKeyboardAndKeepToTheirLength) {
    Widget* root = load("widgets.ExportJson");
    ASSERT_NE(root, nullptr);
    host(root);
    auto* field = dynamic_cast<TextField*>(root->getChildByName("nickname"));
    std::vector<TextFiledEventType> events;
    field->addEventListenerTextField([&events](engine::Ref*, TextFiledEventType t) { events.push_back(t); });
    // While the field is empty its renderer shows the placeholder.
    EXPECT_EQ(field->getLabelRenderer()->getString(), "Your name");
    // Text is refused while no field is attached, so input typed before the tap is not kept for
    // later.
    EXPECT_FALSE(engine::TextInput::getInstance()->deliverText("ignored"));
    tap(field->getWorldPosition());
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(engine::TextInput::getInstance()->deliverText("Knight"));
    EXPECT_TRUE(engine::TextInput::getInstance()->deliverText("Errant"));
    // The field holds 8 characters: "Knight" takes 6, so only "Er" of "Errant" fits. The delivery
    // still returns true although part of the text was dropped.
    EXPECT_EQ(field->getStringValue(), "KnightEr");
    field->setPasswordEnabled(true);
    // The mask has one star for each of the 8 characters and exists only in the renderer;
    // getStringValue() still gives the real text, as the deletion below shows.
    EXPECT_EQ(field->getLabelRenderer()->getString(), "********");
    field->deleteBackward();
    EXPECT_EQ(field->getStringValue(), "KnightE");
    field->detachWithIME();
    EXPECT_FALSE(field->isAttachedWithIME());
    // Each delivery counts as one event however many characters it brings, and the refused text
    // before the tap left none.
    EXPECT_EQ(events, (std::vector<TextFiledEventType>{TextFiledEventType::ATTACH_WITH_IME,
                                                       TextFiledEventType::INSERT_TEXT, TextFiledEventType::INSERT_TEXT,
                                                       TextFiledEventType::DELETE_BACKWARD,
                                                       TextFiledEventType::DETACH_WITH_IME}));
}
