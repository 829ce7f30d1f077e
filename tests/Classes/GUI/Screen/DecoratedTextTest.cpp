/*
 * Exercises the GUIBase helpers that attach badges, icon texts, decorated texts and edit boxes to
 * the widgets of a loaded screen. The tests build a screen under the scene, look up a widget by
 * name, call a helper on it and check the name, place and size of the node that comes back. Sheets
 * are loaded into the shared frame cache before the calls that need their frames. The edit box
 * tests also change the window size, because scale and offset depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "GUI/GUIBase.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "ScreenTestKit.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "libs/LibPlatformMisc/EditBoxMultiline.h"

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

class DecoratedTextTest : public screentest::ScreenTest {
protected:
    GUIBase* makeScreen() {
        GUIBase* screen = GUIBase::create("Deco", "screen_base.ExportJson", Point(0.f, 0.f), 0, 10);
        // Creation can fail, so only a real screen is added to the scene, and the caller receives
        // null otherwise.
        if (screen) scene->addChild(screen);
        return screen;
    }
    // Searches the whole widget tree below the root; the screen must not be null.
    Widget* find(GUIBase* screen, const char* name) { return GUIBase::getChildByNameRec(screen->getRootWidget(), name); }
};

TEST_F(DecoratedTextTest, TryBadgeUpdatesOneBadgeByName) {
    for (const char* sheet : {"gui_widgets.plist", "FNT01.plist", "nc_cmn.plist", "nc_cmn_marks.plist"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    GUIBase* screen = makeScreen();
    ASSERT_NE(screen, nullptr);
    Widget* panel = find(screen, "panel_timer");
    ASSERT_TRUE(GUIBase::tryBadge(panel, "badge", 3, BADGE_TYPE_RED, 0, Point(5.f, 5.f), 0.8f));
    auto* first = dynamic_cast<GUIBadge*>(panel->getChildByName("badge"));
    ASSERT_NE(first, nullptr);
    // The second call uses the same name with a new count and alignment, and must reuse the badge
    // made by the first.
    ASSERT_TRUE(GUIBase::tryBadge(panel, "badge", 7, BADGE_TYPE_RED, 1, Point(5.f, 5.f), 0.8f));
    int badges = 0;
    // Counts by name, since getChildByName returns a single child and would not reveal a
    // duplicate. Each comparison adds 0 or 1.
    for (engine::Node* child : panel->getChildren()) badges += child->getName() == "badge";
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(panel->getChildByName("badge"), first);
    EXPECT_EQ(first->getPosition(), Point(5.f, 5.f));  // alignment 1: the offset alone
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);
    // A null parent is refused with false; the cast gives the null pointer its widget type.
    EXPECT_FALSE(GUIBase::tryBadge(static_cast<Widget*>(nullptr), "badge", 1, BADGE_TYPE_RED, 0, Point(), 1.f));
}

TEST_F(DecoratedTextTest, IconPlusTextWithAMissingFrameIsLaidOutAsTextAlone) {
    GUIBase* screen = makeScreen();
    Widget* title = find(screen, "title");
    GUIStFont* missing = GUIBase::createIconPlusText(title, "no_such_frame", "Hello", 1, true,
                                                     engine::Color3B(0, 0, 0), 0.f);
    ASSERT_NE(missing, nullptr);
    // Built with no icon at all, as the reference that the text with the missing frame has to
    // match.
    GUIStFont* plain = GUIBase::createIconPlusText(title, static_cast<const char*>(nullptr), "Hello", 1, true,
                                                   engine::Color3B(0, 0, 0), 0.f);
    EXPECT_EQ(missing->getPosition(), plain->getPosition());
    // The text is centred on its own width: a text 100 wide sits at x = -50, with no room kept for
    // the absent icon.
    EXPECT_EQ(missing->getPositionX(), -missing->getSize().width / 2.f);
    EXPECT_TRUE(missing->getWidgetChildren().empty());

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("screen_sheet.plist");
    GUIStFont* withIcon = GUIBase::createIconPlusText(title, "screen_btn.png", "Hello", 0, false,
                                                      engine::Color3B(0, 0, 0), 0.f);
    // The icon is a child of the text, and the text moves right by the icon's width plus a gap of
    // 10. An icon 30 wide puts the text at x = 40.
    ASSERT_EQ(withIcon->getWidgetChildren().size(), 1u);
    const float iconWidth = withIcon->getWidgetChildren()[0]->getSize().width;
    EXPECT_FLOAT_EQ(withIcon->getPositionX(), iconWidth + 10.f);
}

TEST_F(DecoratedTextTest, DecoratedTextFromALabelIsNamedAndPadded) {
    GUIBase* screen = makeScreen();
    Widget* title = find(screen, "title");
    GUIStFont2Cache* cache = GUIBase::createGUIStFont2Cache(title, "Decorated");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->getName(), GUIBase::kStFont2Name);
    // The text is shifted left by half the forced padding.
    EXPECT_EQ(cache->getPosition(), Point(-GUIBase::kForcePadding / 2.f, 0.f));
    auto* def = cache->getTextDefinition();
    auto* label = dynamic_cast<engine::ui::Label*>(title);
    // The decorated text is drawn slightly smaller than its label: a label font of 20 gives 19.
    EXPECT_FLOAT_EQ(def->m_fontSize, label->getFontSize() * 0.95f);
    EXPECT_EQ(def->m_fontName, "Helvetica-Bold");
    EXPECT_TRUE(def->m_strokeEnabled);
    // The text is changed through the name of the label, and the cache object created above shows
    // the new string, so it is updated and not replaced.
    EXPECT_TRUE(screen->setStFont2TextCache("title", "Changed"));
    EXPECT_STREQ(cache->getStringValue(), "Changed");
    // No decorated text was created for this button, so there is nothing to change and the call
    // reports false.
    EXPECT_FALSE(screen->setStFont2TextCache("btn_ok", "x"));
    EXPECT_EQ(GUIBase::createTextDefinition(find(screen, "panel_timer"), "x"), nullptr);
}

TEST_F(DecoratedTextTest, EditBoxesFitTheViewAndGrowOnLargeWindows) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("screen_sheet.plist");
    // The scale is the window size divided by 1136 x 640. At 2048 x 1536 that is about 1.8 across
    // and 2.4 down, so a 100 x 50 view gets a box of about 180 x 120. The larger window also moves
    // the box by -16 on both axes.
    const struct {
        screentest::Window window;
        float sx, sy;
        Point move;
    } cases[] = {
        {{1136.f, 640.f}, 1.f, 1.f, Point(0.f, 0.f)},
        {{2048.f, 1536.f}, 2048.f / 1136.f, 1536.f / 640.f, Point(-16.f, -16.f)},
    };
    for (const auto& c : cases) {
        // The window is set before the screen is built, so that the screen and the box both see
        // the new size.
        useWindow(c.window);
        GUIBase* screen = makeScreen();
        ASSERT_NE(screen, nullptr);
        auto* view = dynamic_cast<engine::ui::ImageView*>(find(screen, "icon_frame"));
        ASSERT_NE(view, nullptr);
        // The view must show a frame from the loaded sheet; without a sprite frame no box is
        // created, as the end of this test shows.
        view->loadTexture("screen_frame.png", engine::ui::TextureResType::PLIST);
        Widget* label = find(screen, "title");
        engine::EditBox* box = GUIBase::createEditBox(screen, view, label, "name");
        ASSERT_NE(box, nullptr) << c.window.width;
        const Size size = view->getSize();
        EXPECT_FLOAT_EQ(box->getContentSize().width, size.width * c.sx) << c.window.width;
        EXPECT_FLOAT_EQ(box->getContentSize().height, size.height * c.sy) << c.window.width;
        // The box sits in a holder node that is the screen's child. Position and name belong to
        // the holder, which is why the checks below go through getParent().
        EXPECT_EQ(box->getParent()->getParent(), screen);
        EXPECT_EQ(box->getParent()->getPosition(), GUIBase::getScreenPos(view) + c.move) << c.window.width;
        // The holder's name is the label's name with a suffix, so 'title' becomes
        // 'title_edit_box'.
        EXPECT_EQ(box->getParent()->getName(), "title_edit_box");
        EXPECT_EQ(box->getPlaceHolder(), "name");
        EXPECT_FALSE(label->isVisible());
        // The label is made invisible, while the view is only made fully transparent; the box
        // takes the place of both.
        EXPECT_EQ(view->getOpacity(), 0);
        // Takes this round's screen out of the scene before the next one is built for another
        // window.
        screen->removeFromParent();
    }
    GUIBase* screen = makeScreen();
    EXPECT_EQ(GUIBase::createEditBox(find(screen, "btn_ok"), nullptr, nullptr), nullptr);  // not an image view
    auto* noFrame = engine::ui::ImageView::create("no_such_picture.png");
    EXPECT_EQ(GUIBase::createEditBox(noFrame, nullptr, nullptr), nullptr);  // no sprite frame
}

TEST_F(DecoratedTextTest, IrregularEditBoxesMoveByTheirType) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("screen_sheet.plist");
    useWindow({2048.f, 1536.f});
    // The type alone decides the offset in this window. A view at (100, 200) puts the holder at
    // (228, 64) for type 1 and at (100, 272) for type 3. Type 9 stays on the view, so the -16 of
    // the regular box is not added here.
    const struct {
        int type;
        Point move;
    } cases[] = {{1, Point(128.f, -136.f)}, {3, Point(0.f, 72.f)}, {8, Point(0.f, 40.f)}, {9, Point(0.f, 0.f)}};
    for (const auto& c : cases) {
        GUIBase* screen = makeScreen();
        auto* view = dynamic_cast<engine::ui::ImageView*>(find(screen, "icon_frame"));
        view->loadTexture("screen_frame.png", engine::ui::TextureResType::PLIST);
        // Label and placeholder are both null here; the box is still created and gets the bold
        // font.
        engine::EditBox* box = GUIBase::createEditBoxIrregular(screen, view, nullptr, nullptr, c.type);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent()->getPosition(), GUIBase::getScreenPos(view) + c.move) << c.type;
        EXPECT_EQ(box->getFontName(), "Helvetica-Bold");
        screen->removeFromParent();
    }
}

TEST_F(DecoratedTextTest, TheMultiLineBoxTakesTheLabelsFontOverTheWidget) {
    GUIBase* screen = makeScreen();
    Widget* label = find(screen, "title");
    // No image view is passed: the label alone supplies the font size and the name of the holder,
    // and it is hidden afterwards.
    EditBoxMultiline* box = GUIBase::createEditBoxMultiline(screen, label, "Say something");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(box->getFontSize(), dynamic_cast<engine::ui::Label*>(label)->getFontSize());
    EXPECT_EQ(box->getPlaceHolder(), "Say something");
    EXPECT_EQ(box->getParent()->getName(), "title_edit_box");
    EXPECT_FALSE(label->isVisible());
    // Without a parent no box is created, even though the label is valid.
    EXPECT_EQ(GUIBase::createEditBoxMultiline(nullptr, label, nullptr), nullptr);
}

}  // namespace
