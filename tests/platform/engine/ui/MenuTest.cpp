/*
 * Tests Menu and its items by sending touches through the fixture and reading the menu's state,
 * its selected item and the callbacks that ran. Items made by item() add their text to activated,
 * so that one list shows both which items fired and in what order. The other tests look at the
 * items alone: the font defaults they take when created, and which image a sprite item shows for
 * its state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemFont;
using engine::MenuItemImage;
using engine::MenuItemSprite;
using engine::MenuState;
using engine::Point;

namespace {

class MenuTest : public uitest::UiTest {
protected:
    MenuItemFont* item(const std::string& text) {
        // The text is captured by value because the callback runs long after the argument is gone.
        // The fixture is captured by pointer, which is fine as long as the items are touched
        // within the test.
        return MenuItemFont::create(text, [this, text](engine::Ref*) { activated.push_back(text); });
    }
    // Grows over the whole test and is not cleared between steps, so later checks compare against
    // the earlier entries too.
    std::vector<std::string> activated;
};

}  // namespace

TEST_F(MenuTest, ItemsActivateWhenTheFingerLiftsOnThem) {
    MenuItemFont* start = item("Start");
    MenuItemFont* quit = item("Quit");
    Menu* menu = Menu::create(start, quit);
    // Has to come before the positions are read below, since this call is what moves the items
    // apart.
    menu->alignItemsVerticallyWithPadding(10.f);
    scene->addChild(menu);
    // The menu's origin is the window centre; items stack around it.
    const Point centre(568, 320);
    EXPECT_GT(start->getPositionY(), quit->getPositionY());
    // Item positions are relative to the menu's origin, so the window centre is added to get the
    // point to touch.
    const Point onStart = centre + start->getPosition();
    const Point onQuit = centre + quit->getPosition();
    EXPECT_EQ(menu->getState(), MenuState::WAITING);

    down(onStart);
    EXPECT_EQ(menu->getState(), MenuState::TRACKING_TOUCH);
    EXPECT_TRUE(start->isSelected());
    // Sliding to the other item moves the selection.
    move(onQuit);
    EXPECT_FALSE(start->isSelected());
    EXPECT_TRUE(quit->isSelected());
    up(onQuit);
    // The press began on Start, yet Start is not in the list: what counts is the item under the
    // finger when it lifts.
    EXPECT_EQ(activated, std::vector<std::string>{"Quit"});
    EXPECT_EQ(menu->getState(), MenuState::WAITING);
    EXPECT_FALSE(quit->isSelected());

    // Lifted off every item, or cancelled: nothing.
    down(onStart);
    move(Point(10, 10));
    up(Point(10, 10));
    down(onStart);
    // The finger is still on the item here, so it is the cancel and not the place that prevents
    // the activation.
    cancel(onStart);
    EXPECT_EQ(activated, std::vector<std::string>{"Quit"});
    EXPECT_EQ(menu->getState(), MenuState::WAITING);

    // A disabled item is not the item for a touch; a disabled menu takes none.
    start->setEnabled(false);
    tap(onStart);
    EXPECT_EQ(activated.size(), 1u);
    start->setEnabled(true);
    menu->setEnabled(false);
    tap(onStart);
    EXPECT_EQ(activated.size(), 1u);
    menu->setEnabled(true);
    tap(onStart);
    // The same point that gave nothing twice now activates Start, which shows that the taps before
    // were refused because of the disabled state and did not simply miss.
    EXPECT_EQ(activated, (std::vector<std::string>{"Quit", "Start"}));
}

// The default font is static and shared by new items, so the starting values are checked first;
// the later comparisons with 32 rest on them.
TEST_F(MenuTest, FontItemsUseTheDefaultFontOfTheirTime) {
    EXPECT_EQ(MenuItemFont::fontName(), "Marker Felt");
    EXPECT_FLOAT_EQ(MenuItemFont::fontSize(), 32.f);
    MenuItemFont* before = MenuItemFont::create("Shop");
    MenuItemFont::setFontName("Helvetica-Bold");
    MenuItemFont::setFontSize(20.f);
    MenuItemFont* after = MenuItemFont::create("Shop");
    auto* label = dynamic_cast<engine::LabelTTF*>(after->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(label->getFontSize(), 20.f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LabelTTF*>(before->getLabel())->getFontSize(), 32.f);
    // Both items show the same word, so the difference in width can only come from the font.
    EXPECT_LT(after->getContentSize().width, before->getContentSize().width);
    // Per item.
    after->setFontSizeObj(40.f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LabelTTF*>(after->getLabel())->getFontSize(), 40.f);
    // The item must take over its label's new size, otherwise its touch area would stay that of
    // the old font.
    EXPECT_EQ(after->getContentSize(), after->getLabel()->getContentSize());
    // A disabled label item is greyed.
    after->setEnabled(false);
    EXPECT_EQ(after->getLabel()->getColor(), after->getDisabledColor());
    after->setEnabled(true);
    EXPECT_EQ(after->getLabel()->getColor(), engine::Color3B::white());
}

TEST_F(MenuTest, SpriteItemsShowOneImageForTheirState) {
    MenuItemImage* image = MenuItemImage::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), engine::Size(80, 40));
    // Lists the visible images as letters, so one comparison proves that the expected image is
    // shown and the others are not: two at once would read "ns".
    auto visible = [image] {
        std::string v;
        if (image->getNormalImage()->isVisible()) v += "n";
        if (image->getSelectedImage()->isVisible()) v += "s";
        if (image->getDisabledImage()->isVisible()) v += "d";
        return v;
    };
    EXPECT_EQ(visible(), "n");
    image->selected();
    EXPECT_EQ(visible(), "s");
    image->unselected();
    image->setEnabled(false);
    EXPECT_EQ(visible(), "d");
    // Without the optional images the normal one stands in.
    MenuItemSprite* bare = MenuItemSprite::create(engine::Sprite::create("ball.png"), nullptr);
    ASSERT_NE(bare, nullptr);
    bare->selected();
    EXPECT_TRUE(bare->getNormalImage()->isVisible());
    // With no picture to load, create() gives null and not an empty item, so callers have to check
    // the result.
    EXPECT_EQ(MenuItemImage::create("no_such.png", "no_such.png"), nullptr);

    // Item for a touch: the front-most one under it.
    MenuItemImage* back = MenuItemImage::create("btn_normal.png", "btn_pressed.png");
    MenuItemImage* front = MenuItemImage::create("btn_normal.png", "btn_pressed.png");
    Menu* menu = Menu::create(back, front);
    front->setPosition(Point(30, 0));
    scene->addChild(menu);
    // The touch is 20 right of the back item's centre and 10 left of the front one's. Both are
    // within half the width of 80, so the two items compete for it and the later child wins.
    down(Point(568 + 20, 320));
    EXPECT_EQ(menu->getSelectedItem(), front);
    up(Point(568 + 20, 320));
}
