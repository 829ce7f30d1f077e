/*
 * Checks how LayoutReader turns JSON layouts into trees of ui widgets, from fixture files through
 * load() and from inline text through fromText(). The first tests compare kinds, properties, world
 * positions and name lookups of a good layout; the later ones feed it broken or odd JSON. A fault
 * in the structure gives null, a text in getLastError() and one log line, while a wrong property
 * value gives a warning and the widget is still built. The reader and the sprite-frame cache are
 * singletons that carry state from call to call, so a LogCapture is set up right before the calls
 * whose log lines are checked.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

using engine::Point;
using engine::Size;
using namespace engine::ui;

namespace {

class LayoutReaderTest : public uitest::UiTest {
protected:
    LayoutReader* reader() { return LayoutReader::getInstance(); }
    // The last argument is the name under which the reader logs this text: messages start with
    // "LayoutReader: case:", and the tests below search for that prefix.
    Widget* fromText(const std::string& text) { return reader()->widgetFromJsonString(text, "", "case"); }
};

// Compares by axis with a tolerance, since world positions come out of float transforms, and
// labels the axis so that a failure tells which one is off.
void expectPoint(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

}  // namespace

// The ASSERT checks after the casts matter: they leave the test when a widget is absent or of
// another kind, before the next lines use the pointer.
TEST_F(LayoutReaderTest, BuildsTheTreeWithKindsNamesAndProperties) {
    Widget* root = load("dialog.ExportJson");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getDescription(), "Layout");
    EXPECT_EQ(root->getName(), "dialog_root");
    EXPECT_EQ(root->getSize(), Size(960, 640));

    auto* frame = dynamic_cast<ImageView*>(root->getChildByName("dialog_frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isScale9Enabled());
    EXPECT_EQ(frame->getCapInsets(), engine::Rect(4, 4, 22, 22));
    EXPECT_EQ(frame->getSize(), Size(600, 400));
    // With scale-9 on, the picture must be drawn by a Scale9Sprite stretched to the widget's 600 x
    // 400, not by a plain sprite at the picture's own size.
    ASSERT_NE(dynamic_cast<engine::Scale9Sprite*>(frame->getVirtualRenderer()), nullptr);
    EXPECT_EQ(frame->getVirtualRenderer()->getContentSize(), Size(600, 400));

    auto* text = dynamic_cast<Label*>(frame->getChildByName("dialog_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getStringValue(), "The castle gate is under attack. Return to the town?");
    EXPECT_EQ(text->getTextAreaSize(), Size(500, 200));
    EXPECT_EQ(text->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(text->getTextVerticalAlignment(), engine::TextVAlignment::CENTER);
    EXPECT_FLOAT_EQ(text->getFontSize(), 22.f);
    EXPECT_EQ(text->getColor(), engine::Color3B(255, 240, 200));
    // The text area is the renderer's box.
    EXPECT_EQ(text->getSize(), Size(500, 200));

    auto* title = dynamic_cast<Label*>(frame->getChildByName("dialog_title_name"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getFontName(), "Helvetica-Bold");
    EXPECT_GT(title->getSize().width, 0.f);

    auto* ok = dynamic_cast<Button*>(frame->getChildByName("dialog_ok"));
    ASSERT_NE(ok, nullptr);
    // The reader stores the resolved path, fixture directory included. Compare the icon below,
    // which keeps its bare frame name because it comes from a sheet.
    EXPECT_EQ(ok->getNormalTextureName(), uitest::fixtureDir() + "btn_normal.png");
    EXPECT_TRUE(ok->isTouchEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_FALSE(frame->getChildByName("dialog_no")->isEnabled());
    EXPECT_EQ(frame->getChildByName("dialog_close")->getLocalZOrder(), 5);
    // Without a size a button takes its picture's.
    EXPECT_EQ(frame->getChildByName("dialog_close")->getSize(), Size(80, 40));
    // A size given in the layout switches off fitting to the picture, so a later texture change
    // does not resize this button.
    EXPECT_FALSE(ok->isIgnoreContentAdaptWithSize());
    EXPECT_FALSE(frame->getChildByName("icon_time")->isVisible());

    // A name the sprite-frame cache knows (from the file's sheets) is a frame.
    auto* icon = dynamic_cast<ImageView*>(frame->getChildByName("icon_time"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureResType(), TextureResType::PLIST);
    EXPECT_EQ(icon->getTextureName(), "ui_common_icon_time.png");
    EXPECT_EQ(icon->getSize(), Size(16, 16));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("icon_star.png"));

    auto* ruby = dynamic_cast<Layout*>(frame->getChildByName("NC_ruby"));
    ASSERT_NE(ruby, nullptr);
    // Opacity 0 does not wipe the background: its type and colour are still read and kept, as the
    // next two checks show.
    EXPECT_EQ(ruby->getOpacity(), 0);
    EXPECT_EQ(ruby->getBackGroundColorType(), LayoutBackGroundColorType::SOLID);
    EXPECT_EQ(ruby->getBackGroundColor(), engine::Color3B(255, 0, 0));
}

TEST_F(LayoutReaderTest, PlainWidgetsPlaceChildrenFromTheirAnchorAndContainersFromTheirCorner) {
    Widget* root = load("dialog.ExportJson");
    ASSERT_NE(root, nullptr);
    host(root);
    Widget* frame = root->getChildByName("dialog_frame");
    expectPoint(frame->getWorldPosition(), Point(480, 320));
    // Children of an image view count from its anchor point (its centre).
    Widget* ok = frame->getChildByName("dialog_ok");
    // The frame's anchor is at (480, 320), so the button sits 120 left of it and 140 below.
    // Counted from the frame's corner at (180, 120) the same offset would land elsewhere.
    expectPoint(ok->getWorldPosition(), Point(360, 180));
    expectPoint(ok->getChildByName("text")->getWorldPosition(), Point(360, 180));
    // Children of a panel count from its bottom-left corner.
    Widget* ruby = frame->getChildByName("NC_ruby");
    expectPoint(ruby->getWorldPosition(), Point(480, 260));
    // The panel itself is at (480, 260), yet its child lands 60 left of and 15 below that point,
    // on the panel's corner. The hit tests below find the panel's left edge at the same x of 420.
    expectPoint(ruby->getChildByName("ruby_count")->getWorldPosition(), Point(420, 245));
    // The widget's rectangle sits around its anchor either way.
    EXPECT_TRUE(ok->hitTest(Point(281, 151)));
    // The button's left edge lies 80 from its anchor, at x 280: 281 hits and 279 misses. The
    // points are kept one unit off the edge so that rounding cannot decide the result.
    EXPECT_FALSE(ok->hitTest(Point(279, 180)));
    EXPECT_TRUE(ruby->hitTest(Point(421, 246)));
    EXPECT_FALSE(ruby->hitTest(Point(419, 246)));
}

TEST_F(LayoutReaderTest, FindsWidgetsByNameRecursivelyAndByDottedPath) {
    Widget* root = load("dialog.ExportJson");
    ASSERT_NE(root, nullptr);
    // Direct children only.
    EXPECT_EQ(root->getChildByName("dialog_ok"), nullptr);
    EXPECT_NE(root->getChildByName("dialog_frame"), nullptr);
    // Recursive: the root itself, then depth first in child order.
    EXPECT_EQ(seekWidgetByName(root, "dialog_root"), root);
    // Both dialog_ok and dialog_no own a child called "text". The search returns the first one it
    // meets, so this result depends on the order of the children in the layout.
    Widget* firstText = seekWidgetByName(root, "text");
    ASSERT_NE(firstText, nullptr);
    EXPECT_EQ(firstText->getWidgetParent()->getName(), "dialog_ok");
    EXPECT_EQ(seekWidgetByName(root, "missing"), nullptr);
    EXPECT_EQ(seekWidgetByName(nullptr, "text"), nullptr);
    // Paths walk direct children below the root.
    struct Case {
        const char* path;
        const char* found;  // parent's name of the hit, or null
    } cases[] = {
        {"dialog_frame.dialog_no.text", "dialog_no"},
        {"dialog_frame.dialog_ok.text", "dialog_ok"},
        {"dialog_frame.NC_ruby.ruby_count", "NC_ruby"},
        {"dialog_ok.text", nullptr},           // not a direct child of the root
        {"dialog_frame..text", nullptr},       // an empty piece names nothing here
        {"dialog_frame.dialog_ok.", nullptr},  // nor does a trailing dot
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Widget* w = seekWidgetByPath(root, c.path);
        if (!c.found) {
            EXPECT_EQ(w, nullptr);
        } else {
            // A null here must stop the test, since the next line goes through the pointer to its
            // parent.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->getWidgetParent()->getName(), c.found);
        }
    }
}

TEST_F(LayoutReaderTest, ReadsEveryWidgetKind) {
    Widget* root = load("widgets.ExportJson");
    ASSERT_NE(root, nullptr);
    auto* slider = dynamic_cast<Slider*>(root->getChildByName("volume"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 40);
    EXPECT_EQ(slider->getSize(), Size(100, 10));
    auto* box = dynamic_cast<CheckBox*>(root->getChildByName("mute"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getSelectedState());
    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("hp"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 25);
    EXPECT_EQ(bar->getDirection(), LoadingBarType::RIGHT);
    auto* field = dynamic_cast<TextField*>(root->getChildByName("nickname"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "Your name");
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 8);
    auto* rich = dynamic_cast<RichText*>(root->getChildByName("notice"));
    ASSERT_NE(rich, nullptr);
    // The size is compared as unsigned, hence 4u; each entry of the layout's element list counts
    // as one element.
    EXPECT_EQ(rich->getElements().size(), 4u);
    EXPECT_EQ(rich->getSize(), Size(200, 100));
    auto* title = dynamic_cast<Label*>(root->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    // Touch scaling and touch itself are two separate flags. The label must have both, as the
    // scaling is a reaction to a touch.
    EXPECT_TRUE(title->isTouchScaleChangeEnabled());
    EXPECT_TRUE(title->isTouchEnabled());

    Widget* scrollRoot = load("scroll.ExportJson");
    ASSERT_NE(scrollRoot, nullptr);
    auto* view = dynamic_cast<ScrollView*>(scrollRoot->getChildByName("ScrollView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 800));
    EXPECT_TRUE(view->isClippingEnabled());
    // Children went into the inner container; a new view shows the top.
    EXPECT_EQ(view->getChildByName("item_top")->getParent(), view->getInnerContainer());
    // The inner container is 800 high, so at y -600 its upper edge is at 200. A y of 0 would show
    // the bottom of the content instead.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -600.f);
    auto* list = dynamic_cast<ListView*>(scrollRoot->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 8u);
    // Indexes count from 0 in the order of the layout, so row_3 is the fourth row.
    EXPECT_EQ(list->getIndex(list->getChildByName("row_3")), 3);
    // 8 rows of 50 with 10 between them.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 470));
}

// Each case is a whole file text with a piece of the message it must produce. The message gives
// the place as a path from the root, with list positions counted from 0: the number 3 after one
// good Button is reported at root.children[1].
TEST_F(LayoutReaderTest, BrokenFilesGiveNullAndOneLogLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"root\": {\"type\": \"Panel\"", "not JSON"},
        {"[{\"type\": \"Panel\"}]", "the file must hold one object"},
        {"{\"version\": 1}", "no \"root\" widget"},
        {"{\"version\": 2, \"root\": {\"type\": \"Panel\"}}", "version must be 1"},
        {"{\"root\": 7}", "root: a widget must be an object"},
        {"{\"root\": {\"name\": \"x\"}}", "root: a widget needs a \"type\" string"},
        {"{\"root\": {\"type\": \"Sprite\"}}", "root: unknown widget type 'Sprite'"},
        {"{\"root\": {\"type\": \"Panel\", \"children\": {}}}", "root: \"children\" must be a list"},
        {"{\"root\": {\"type\": \"Panel\", \"children\": [{\"type\": \"Button\"}, 3]}}",
         "root.children[1]: a widget must be an object"},
        {"{\"root\": {\"type\": \"Panel\"}} trailing", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so that the count of one below covers this text alone and not
        // the lines of the cases before it.
        uitest::LogCapture log;
        EXPECT_EQ(fromText(c.text), nullptr);
        // Looks for a part of the message, which leaves the reader free to put more around it. On
        // a mismatch the whole message is printed.
        EXPECT_NE(reader()->getLastError().find(c.error), std::string::npos) << reader()->getLastError();
        EXPECT_EQ(log.count("LayoutReader: case:"), 1u);
    }

    // Nesting past the limit.
    std::string deep = "{\"root\": ";
    // The loop runs kMaxDepth + 2 times, and one more widget goes inside, so the nesting is past
    // the limit whether or not the root is counted as a level. The closing loop must run just as
    // often, or the text would fail as "not JSON" before the depth is looked at.
    for (int i = 0; i <= LayoutReader::kMaxDepth + 1; ++i) deep += "{\"type\": \"Widget\", \"children\": [";
    deep += "{\"type\": \"Widget\"}";
    for (int i = 0; i <= LayoutReader::kMaxDepth + 1; ++i) deep += "]}";
    deep += "}";
    EXPECT_EQ(fromText(deep), nullptr);
    EXPECT_NE(reader()->getLastError().find("nested deeper"), std::string::npos);

    uitest::LogCapture log;
    // With a file the log line carries the file's name, where the texts above carried "case".
    EXPECT_EQ(reader()->widgetFromJsonFile("no_such_layout.ExportJson"), nullptr);
    EXPECT_TRUE(log.contains("no_such_layout.ExportJson: cannot read the file"));
}

// Reading a layout ahead parses it and loads its sheets, quietly and without
// a widget; the build after finds both and makes the same tree. What no
// build would take is refused, also quietly: its build logs it.
TEST_F(LayoutReaderTest, ReadingAheadLoadsTheSheetsQuietlyAndTheBuildAfterIsTheSame) {
    // The cache is one object for the whole process. The check that the sheet is not loaded yet
    // gives the later one its meaning: only readAhead() stands between them.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string sheet = uitest::fixtureDir() + "ui_sheet.plist";
    ASSERT_FALSE(frames->isSheetLoaded(sheet));
    {
        // The inner block ends this capture before the real build, so the log of load() is not
        // part of what is counted here.
        uitest::LogCapture log;
        EXPECT_TRUE(reader()->readAhead("dialog.ExportJson"));
        EXPECT_TRUE(frames->isSheetLoaded(sheet));
        EXPECT_EQ(log.size(), 0u);
    }
    // The same checks as for a direct build, in short: root, size, and a button two levels down
    // with its title.
    Widget* root = load("dialog.ExportJson");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "dialog_root");
    EXPECT_EQ(root->getSize(), Size(960, 640));
    auto* ok = dynamic_cast<Button*>(root->getChildByName("dialog_frame")->getChildByName("dialog_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "OK");

    // The process id keeps test runs that go on at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("layout-ahead-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const struct {
        const char* text;
        // What readAhead() must return. True does not promise that a build works: the text with a
        // number for "textures" has no root at all and is still taken.
        bool taken;
    } cases[] = {
        {"", false},
        {"[{\"type\": \"Panel\"}]", false},
        {"{\"root\": {\"type\": \"Panel\"", false},
        {"{\"version\": 2, \"textures\": [\"ui_sheet.plist\"], \"root\": {\"type\": \"Panel\"}}", false},
        // Its build warns of the sheets and fails on the root.
        {"{\"textures\": 7}", true},
        {"{\"textures\": [3, \"\"], \"root\": {\"type\": \"Panel\"}}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one path, so the answer has to follow the text now on disk and not an
        // earlier reading of the same file.
        const std::string file = (dir / "case.ExportJson").string();
        // The stream is a temporary and is destroyed at the end of this statement, which flushes
        // and closes the file before the reader opens it.
        std::ofstream(file, std::ios::trunc) << c.text;
        uitest::LogCapture log;
        EXPECT_EQ(reader()->readAhead(file), c.taken);
        EXPECT_EQ(log.size(), 0u);
        // Warnings belong to the build, so reading ahead leaves the count at 0 even for texts with
        // a bad "textures" value.
        EXPECT_EQ(reader()->getLastWarningCount(), 0);
    }
    uitest::LogCapture log;
    EXPECT_FALSE(reader()->readAhead("no_such_layout.ExportJson"));
    EXPECT_EQ(log.size(), 0u);
    // Between making the directory and this line there are EXPECT checks and no ASSERT, so a
    // failed check does not skip the clean-up. Keep it so when adding cases.
    std::filesystem::remove_all(dir);
}

TEST_F(LayoutReaderTest, WrongPropertyTypesKeepDefaultsAndMissingPicturesAreLeftOut) {
    uitest::LogCapture log;
    Widget* root = fromText(R"({"root": {"type": "Panel", "size": [100, "tall"], "children": [
        {"type": "Button", "name": "b", "position": "left", "visible": "yes", "opacity": 300,
         "normal": "no_such_picture.png", "color": [1, 2]},
        {"type": "Label", "name": "l", "fontSize": -1e300, "text": 5, "hAlign": "middle"}
    ]}})");
    ASSERT_NE(root, nullptr) << reader()->getLastError();
    // Warnings are kept apart from errors: a build that succeeds leaves the error text empty
    // however many values it passed over.
    EXPECT_EQ(reader()->getLastError(), "");
    // The count is the sum over the whole tree, panel, button and label together. Adding or
    // removing a bad value in the text above means checking this number again.
    EXPECT_EQ(reader()->getLastWarningCount(), 8);
    // A pair with one bad half is dropped as a whole: the valid 100 is not kept as the width.
    EXPECT_EQ(root->getSize(), Size(0, 0));
    Widget* b = root->getChildByName("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPosition(), Point(0, 0));
    EXPECT_TRUE(b->isVisible());
    // 300 does not fit a byte, and plain narrowing would give 300 - 256 = 44, a nearly invisible
    // button. The result must be fully opaque.
    EXPECT_EQ(b->getOpacity(), 255);
    // A picture that cannot be found leaves the button with no renderer, so callers have to expect
    // null from getVirtualRenderer().
    EXPECT_EQ(b->getVirtualRenderer(), nullptr);
    auto* l = dynamic_cast<Label*>(root->getChildByName("l"));
    ASSERT_NE(l, nullptr);
    // The number 5 is not converted to the string "5"; the label stays empty.
    EXPECT_EQ(l->getStringValue(), "");
    EXPECT_EQ(l->getTextHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_TRUE(log.contains("root.children[0].position should be [x, y]"));
}

// A warning names the widget's place: a rich text's element by its index,
// a deep widget by the tail of its path only.
TEST_F(LayoutReaderTest, WarningsNameTheirPlaceAndDeepPathsKeepTheirTail) {
    std::string deep = R"({"root": {"type": "Panel", "children": [
        {"type": "RichText", "elements": [{"text": "a"}, {"text": "b", "color": [1]}]}, )";
    // Opens eleven nested widgets, and the line after puts a twelfth inside with the bad position.
    // The second loop closes the eleven, then the last piece closes the root's list, the root and
    // the file's object.
    for (int i = 0; i < 11; ++i) deep += R"({"type": "Widget", "children": [)";
    deep += R"({"type": "Widget", "position": "x"})";
    for (int i = 0; i < 11; ++i) deep += "]}";
    deep += "]}}";
    uitest::LogCapture log;
    ASSERT_NE(fromText(deep), nullptr) << reader()->getLastError();
    EXPECT_TRUE(log.contains("case: root.children[0].elements[1].color should be"));
    // Twelve widgets down: longer than 120, the parent's path was cut to its last 100.
    std::string tail = "case: ...n[0]";
    // Each level adds the 12 characters of ".children[0]" to the 16 of "root.children[1]". The
    // tenth widget's path has 16 + 9 * 12 = 124, over 120, so the last 100 remain: "n[0]" and
    // eight levels, 4 + 96. The two widgets below it add one level each, which gives the ten
    // appended here.
    for (int i = 0; i < 10; ++i) tail += ".children[0]";
    EXPECT_TRUE(log.contains(tail + ".position should be [x, y]")) << log.lines().back();
    EXPECT_EQ(reader()->getLastWarningCount(), 2);
}

// Guards against values leaking between levels: a reader that keeps the current widget's keys in
// one shared place would give the outer panel or the button the numbers of whatever object was
// read last.
TEST_F(LayoutReaderTest, EachWidgetKeepsItsOwnPropertiesAcrossNestedObjects) {
    // A container, a button whose pictures are objects, and the button's own
    // title label all carry the same keys with other values; the button's
    // title properties are read after its children.
    Widget* root = fromText(R"({"root": {"type": "Panel", "name": "outer", "tag": 1, "z": 2, "opacity": 100,
        "children": [
          {"type": "Button", "name": "inner", "tag": 3, "z": 4, "opacity": 50,
           "normal": {"file": "no_such_a.png"}, "pressed": {"file": "no_such_b.png"}, "text": "go", "fontSize": 30,
           "children": [
             {"type": "Label", "name": "text", "tag": 5, "z": 6, "opacity": 25, "fontSize": 12, "text": "x"}
           ]}
        ]}})");
    ASSERT_NE(root, nullptr) << reader()->getLastError();
    auto* button = dynamic_cast<Button*>(root->getChildByName("inner"));
    ASSERT_NE(button, nullptr);
    auto* title = dynamic_cast<Label*>(button->getChildByName("text"));
    ASSERT_NE(title, nullptr);
    // What one widget must hold after the build. The numbers differ between the three widgets, so
    // a mixed-up value shows whose it was.
    struct Expected {
        Widget* widget;
        const char* name;
        int tag;
        int z;
        int opacity;
    };
    for (const Expected& e : {Expected{root, "outer", 1, 2, 100}, Expected{button, "inner", 3, 4, 50},
                              Expected{title, "text", 5, 6, 25}}) {
        EXPECT_EQ(e.widget->getName(), e.name);
        EXPECT_EQ(e.widget->getTag(), e.tag) << e.name;
        EXPECT_EQ(e.widget->getLocalZOrder(), e.z) << e.name;
        EXPECT_EQ(e.widget->getOpacity(), e.opacity) << e.name;
    }
    EXPECT_EQ(button->getTitleText(), "go");
    // The child label called "text" serves as the button's title. It keeps its own tag, z and
    // opacity, but the button's "go" and 30 replace its "x" and 12 because they are applied after
    // it.
    EXPECT_EQ(title->getStringValue(), "go");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30.f);
}

TEST_F(LayoutReaderTest, AButtonTitleTakesItsFontBeforeItsTextAndIsDrawnOnce) {
    Widget* root = fromText(R"({"root": {"type": "Button", "name": "b", "text": "Start", "fontName": "Helvetica-Bold",
        "fontSize": 30, "textColor": [10, 20, 30]}})");
    ASSERT_NE(root, nullptr) << reader()->getLastError();
    auto* button = dynamic_cast<Button*>(root);
    ASSERT_NE(button, nullptr);
    // The layout lists no children, so this label was made by the button for its title, under the
    // same name that a written title label uses.
    auto* title = dynamic_cast<Label*>(button->getChildByName("text"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getStringValue(), "Start");
    EXPECT_EQ(title->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30.f);
    EXPECT_EQ(title->getColor(), engine::Color3B(10, 20, 30));
    // The count is read from the title's renderer. If font name, size and text each caused a
    // drawing of their own, it would go over the limit below.
    auto* renderer = dynamic_cast<engine::LabelTTF*>(title->getVirtualRenderer());
    ASSERT_NE(renderer, nullptr);
    // At most the empty label's first drawing and the finished title's.
    EXPECT_LE(renderer->getRenderCount(), 2u);
    EXPECT_GT(title->getSize().width, 0.f);
}
