// The widget marks: count badges and their sizes, the pulsing new marks,
// the animated-model marks and which animations they bake and play, the
// sprite marks and their picture tables, and the badge rotation.

#include <gtest/gtest.h>

#include <string>

#include "Animation/AnmNode.h"
#include "Animation/QuadSet.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "Util/LabelASFont.h"
#include "GUI/GUIBase.h"
#include "WidgetsTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteBatchNode.h"

namespace {

using engine::Point;
using engine::Size;

class GUIMarksTest : public widgetstest::IconsTest {
protected:
    // The anms a mark's node baked.
    static std::vector<std::string> baked(AEAnm::AnmNode* node) {
        // A null node or one without a quad set gives an empty list, so a comparison with the
        // expected names fails instead of crashing.
        std::vector<std::string> names;
        if (node && node->getQuadSet()) node->getQuadSet()->getAnmNames(names);
        return names;
    }
    // The step after adding the node gives the drawing checks a frame to look at; a node changed
    // later needs another step before it is checked again.
    engine::Node* show(engine::Node* node, const Point& at = Point(300, 300)) {
        node->setPosition(at);
        scene->addChild(node);
        pump.step();
        return node;
    }
};

TEST_F(GUIMarksTest, CountBadgesShowTheirNumberOr99PlusAndHideBelowOne) {
    GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, 0);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getDescription(), "GUIBadge");
    EXPECT_TRUE(showsFrame(badge->getBackground()->getSlice(engine::Scale9Sprite::kCentre), "nc_cmn_red_badge") ||
                badge->getBackground()->getBatchNode() != nullptr);
    show(badge);
    EXPECT_FALSE(isDrawn(badge->getBackground()->getBatchNode()));  // hidden, nothing drawn
    // A badge created with a count below 1 has no label yet. The label is there once a count of 1
    // or more has been set, which is why the loop below starts with 5.
    EXPECT_EQ(badge->getLetterLabel(), nullptr);

    struct Case {
        int n;
        const char* text;
        bool shown;
    } cases[] = {{5, "5", true}, {99, "99", true}, {100, "99+", true}, {0, "99+", false}, {-4, "99+", false},
                 {7, "7", true}};
    // The order of the rows matters: 0 and -4 come after 100 and so still hold "99+", and the
    // closing 7 shows that a hidden badge comes back with fresh text. 99 is the last count written
    // out in full.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        badge->setNumber(c.n);
        pump.step();
        EXPECT_EQ(isDrawn(badge->getBackground()->getBatchNode()), c.shown);
        ASSERT_NE(badge->getLetterLabel(), nullptr);
        // Below 1 only the background hides: text and size keep the last count.
        EXPECT_EQ(badge->getLetterLabel()->getString(), c.text);
        // The label is not drawn either while the count is below 1, even though its string stays
        // readable.
        EXPECT_EQ(isDrawn(badge->getLetterLabel()), c.shown);
    }
    EXPECT_EQ(badge->getNumber(), 7);

    // The text overload shows its string as given, without going through a count.
    GUIBadge* blue = GUIBadge::create(BADGE_TYPE_BLUE, std::string("NEW"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getBadgeType(), BADGE_TYPE_BLUE);
    EXPECT_EQ(blue->getLetterLabel()->getString(), "NEW");
    // Without its frame a badge is not made.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("nc_cmn_blue_badge");
    EXPECT_EQ(GUIBadge::create(5, 3), nullptr);
    EXPECT_EQ(GUIScale9Sprite::create("no_such_frame"), nullptr);
}

TEST_F(GUIMarksTest, TheBackgroundKeepsItsFrameSizeUntilTheLabelOutgrowsIt) {
    GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, 3);
    ASSERT_NE(badge, nullptr);
    const Size frame(36, 36);
    EXPECT_EQ(badge->getBaseSize(), frame);
    EXPECT_EQ(badge->getContentSize(), frame);  // "3" is narrower than the frame
    show(badge);
    // The label sits in the middle of the background.
    EXPECT_NEAR(drawnCentre(badge->getLetterLabel()).x, drawnCentre(badge->getBackground()->getBatchNode()).x, 1.0);

    badge->setString("123456789");
    const Size label = badge->getLetterLabel()->getContentSize();
    // The expected sizes below hold only for a label that outgrows the frame. At a label scale of
    // 0.8 that takes more than 45 units of width, since 45 * 0.8 = 36. Both width and height then
    // follow the scaled label.
    ASSERT_GT(label.width * 0.8f, frame.width);
    EXPECT_FLOAT_EQ(badge->getContentSize().width, label.width * 0.8f);
    EXPECT_FLOAT_EQ(badge->getContentSize().height, label.height * 0.8f);
    // The label has to be centred again whenever the content size changes, or it would stay at the
    // middle of the old 36 x 36 frame.
    EXPECT_EQ(badge->getLetterLabel()->getPosition(),
              Point(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    pump.step();
    EXPECT_NEAR(drawnBounds(badge->getBackground()->getBatchNode()).size.width, label.width * 0.8f, 0.01);

    // Marks keep their colours; only setBadgeColor changes them.
    badge->setColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(badge->getBackground()->getColor(), engine::Color3B(255, 255, 255));
    badge->setBadgeColor(engine::Color3B(10, 20, 30));
    EXPECT_EQ(badge->getBackground()->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(badge->getLetterLabel()->getColor(), engine::Color3B(10, 20, 30));

    // Scales: setScale records the normal scale, clickScale does not.
    badge->setScale(2.f);
    badge->clickScale(3.f, 4.f);
    EXPECT_FLOAT_EQ(badge->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(badge->getScaleY(), 4.f);
    EXPECT_FLOAT_EQ(badge->getNormalScaleX(), 2.f);
    // Enabling the touch scale takes the scale of the moment as the normal one, so the 4 left by
    // clickScale becomes the normal Y scale. Enabling it during a click effect therefore changes
    // the scale the badge regards as normal.
    badge->setTouchScaleChangeEnabled(true);
    EXPECT_FLOAT_EQ(badge->getNormalScaleY(), 4.f);

    // Told a layout size the background stretches over it.
    badge->ignoreContentAdaptWithSize(false);
    // The stretch is the layout size over the content size on each axis: twice the width at the
    // same height gives 2 and 1.
    badge->setSize(Size(badge->getContentSize().width * 2, badge->getContentSize().height));
    EXPECT_FLOAT_EQ(badge->getBackground()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(badge->getBackground()->getScaleY(), 1.f);
}

TEST_F(GUIMarksTest, TheFriendRequestMarkIsAnOutlinedSystemFontText) {
    GUIFriendReqMark* mark = GUIFriendReqMark::create();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getDescription(), "GUIFriendReqMark");
    ASSERT_NE(mark->getSystemLabel(), nullptr);
    EXPECT_EQ(mark->getSystemLabel()->getString(), "REQ");
    EXPECT_FLOAT_EQ(mark->getSystemLabel()->getScaleX(), 0.6f);
    // With the anchor at 0.55 of the height, the text sits a twentieth of its own height lower
    // than a centred anchor would put it.
    EXPECT_EQ(mark->getSystemLabel()->getAnchorPoint(), Point(0.5f, 0.55f));
    show(mark);
    EXPECT_TRUE(isDrawn(mark->getSystemLabel()));
}

TEST_F(GUIMarksTest, NewMarksPulseEveryTenthOfASecond) {
    GUINewMarkImg* mark = GUINewMarkImg::create();
    ASSERT_NE(mark, nullptr);
    show(mark);
    auto* batch = static_cast<engine::SpriteBatchNode*>(mark->getBatch());
    ASSERT_EQ(batch->getChildrenCount(), 2u);
    // The batch holds two sprites and the second is the one that pulses, so the order in which
    // they are added matters here.
    engine::Node* pulse = batch->getChildren()[1];
    EXPECT_TRUE(showsFrame(static_cast<engine::Sprite*>(pulse), "nc_cmn_new"));
    // One command draws both sprites of the batch.
    ASSERT_EQ(lastFrame().commandsFor(batch).size(), 1u);
    // Two sprites at four vertices each make 8.
    EXPECT_EQ(lastFrame().firstFor(batch)->vertexCount, 8u);
    // The scale moves by 0.1 every three steps and turns round at 1.1, so it is back at its first
    // value after four changes, or 0.4 s.
    const float expected[] = {0.9f, 1.0f, 1.1f, 1.0f, 0.9f};
    for (float scale : expected) {
        pump.step(3);  // 0.1 s
        EXPECT_NEAR(pulse->getScaleX(), scale, 1e-4);
    }

    GUITextAnimMarkImg* text = GUITextAnimMarkImg::create("OK");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getBatch(), nullptr);
    // Both create calls succeeded earlier with the same arguments, so the nulls after this point
    // come from the removed frames.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("nc_cmn_new");
    EXPECT_EQ(GUINewMarkImg::create(), nullptr);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("nc_cmn_approval");
    EXPECT_EQ(GUITextAnimMarkImg::create("OK"), nullptr);
}

TEST_F(GUIMarksTest, AnimatedMarksBakeOnlyTheirAnimations) {
    GUIExclamation* a = GUIExclamation::create(1);
    GUIExclamation* b = GUIExclamation::create(2);
    // Kind 3 still makes a mark with a node, but none of the animations is playing on it, while
    // kind 0 makes no mark at all. Callers have to tell these two results apart.
    GUIExclamation* none = GUIExclamation::create(3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(GUIExclamation::create(0), nullptr);
    // Both notice animations are baked into the mark, whichever of them it plays.
    EXPECT_EQ(baked(a->getAnmNode()), (std::vector<std::string>{"BT_noticeA", "BT_noticeB"}));
    EXPECT_TRUE(a->getAnmNode()->isCurrentAnm("BT_noticeA"));
    EXPECT_TRUE(b->getAnmNode()->isCurrentAnm("BT_noticeB"));
    EXPECT_EQ(none->getAnmNode()->getCurrentAnmName(), "");

    struct Case {
        engine::ui::Widget* mark;
        AEAnm::AnmNode* node;
        const char* anm;
        const char* description;
    };
    GUISelectIcon* select = GUISelectIcon::create();
    GUINoticeIcon* notice = GUINoticeIcon::create();
    GUIShopLimitSaleIcon* limit = GUIShopLimitSaleIcon::create();
    GUIEventSubjectUnitIconFrame* frame = GUIEventSubjectUnitIconFrame::create();
    GUIShopWithPaidRubyBalloon* ruby = GUIShopWithPaidRubyBalloon::create();
    GUIEventSubjectUnitIcon* leader = GUIEventSubjectUnitIcon::create(1);
    // Every mark is checked before the table below calls getAnmNode on it, so a failed create ends
    // the test instead of crashing it. The list type is spelled out because the pointers have
    // different types and none could be deduced.
    for (engine::ui::Widget* w : std::initializer_list<engine::ui::Widget*>{select, notice, limit, frame, ruby, leader}) {
        ASSERT_NE(w, nullptr);
    }
    const Case cases[] = {
        {select, select->getAnmNode(), "redarrow", "GUISelectIcon"},
        {notice, notice->getAnmNode(), "BT_noticeD", "GUINoticeIcon"},
        {limit, limit->getAnmNode(), "SHOP_gentei", "GUIShopLimitSaleIcon"},
        {frame, frame->getAnmNode(), "UP_leader00", "GUIEventSubjectUnitIconFrame"},
        {ruby, ruby->getAnmNode(), "SHOP_yushou02", "GUIShopWithPaidRubyBalloon"},
        {leader, leader->getAnmNode(), "icon_1", "GUIEventSubjectUnitIcon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anm);
        EXPECT_EQ(c.mark->getDescription(), c.description);
        // The whole list is compared, so a mark that bakes one animation too many fails as well as
        // one that lacks its own.
        EXPECT_EQ(baked(c.node), std::vector<std::string>{c.anm});
        EXPECT_TRUE(c.node->isCurrentAnm(c.anm));
    }
    // Opacity keeps the low eight bits of the alpha: 0x180 is 384 and becomes 0x80, or 128. It is
    // not clamped to 255.
    leader->setAlpha(0x180);
    EXPECT_EQ(leader->getAnmNode()->getOpacity(), 0x80);
    EXPECT_EQ(GUIEventSubjectUnitIcon::create(9), nullptr);  // no record
    EXPECT_EQ(GUIEventSubjectUnitIcon::create(2), nullptr);  // a model that cannot be made
    EXPECT_EQ(GUIShopBalloonIcon::create("", "SHOP_omake01"), nullptr);
    EXPECT_EQ(GUIShopBalloonIcon::create("UI_CST02", ""), nullptr);
    // A model that cannot be found gives no balloon, even with an animation name.
    EXPECT_EQ(GUIShopBalloonIcon::create("NO_SUCH_MODEL", "SHOP_omake01"), nullptr);
    show(select);
    EXPECT_TRUE(isDrawn(select->getAnmNode()));
}

TEST_F(GUIMarksTest, ConditionArrowsNameTheirKindAndDirection) {
    struct Case {
        // The name joins the kind and the direction, 1 for up and 2 for down: kind 6 with
        // direction 2 gives "ICON_con06down". Kinds 0 and 7 and directions 0 and 3 are refused.
        int kind, direction;
        const char* anm;
    } cases[] = {{7, 1, ""}, {0, 1, ""}, {1, 0, ""}, {1, 3, ""}, {6, 2, "ICON_con06down"}, {1, 1, "ICON_con01up"},
                 {3, 2, "ICON_con03down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.direction));
        // The node factory and the widget are asked for the same pair and have to agree on whether
        // it exists.
        AEAnm::AnmNode* node = GUIUnitConditionIcon::createAnmNode(c.kind, c.direction);
        GUIUnitConditionIcon* mark = GUIUnitConditionIcon::create(c.kind, c.direction);
        if (!*c.anm) {
            EXPECT_EQ(node, nullptr);
            EXPECT_EQ(mark, nullptr);
            // Both pointers are null for a refused pair, so the checks below must be skipped.
            continue;
        }
        ASSERT_NE(node, nullptr);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(node->isCurrentAnm(c.anm));
        EXPECT_EQ(baked(mark->getAnmNode()), std::vector<std::string>{c.anm});
    }
}

TEST_F(GUIMarksTest, TheShopNoticeMarkSwitchesBetweenItsModes) {
    GUIShopNoticeIcon* mark = GUIShopNoticeIcon::create();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(baked(mark->getAnmNode()), (std::vector<std::string>{"BT_noticeE", "BT_noticeF", "BT_noticeG"}));
    // The mark starts in mode 0, which is the hidden one, although its three animations are
    // already baked.
    EXPECT_EQ(mark->getDisplayMode(), 0);
    EXPECT_FALSE(mark->isIconVisible());
    show(mark);
    EXPECT_FALSE(isDrawn(mark->getAnmNode()));
    // Each pair is the mode asked for and the mode expected. The unknown 7 comes right after 2, so
    // a mark that fell back to 0 or took the new value would be noticed. The last two pairs hide
    // the mark and show it again.
    const int steps[][2] = {{2, 2}, {7, 2}, {1, 1}, {3, 3}, {0, 0}, {3, 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s[0]);
        mark->setDisplayMode(s[0]);
        EXPECT_EQ(mark->getDisplayMode(), s[1]);
        pump.step();
        EXPECT_EQ(isDrawn(mark->getAnmNode()), s[1] != 0);
    }
    mark->changeAnm("BT_info");  // not baked: the mode stays
    // Playing an animation and setting a mode are tied together, so a refused animation must leave
    // the mode of the last pair, 3, in place.
    EXPECT_EQ(mark->getDisplayMode(), 3);
}

TEST_F(GUIMarksTest, TheCoolTimeResetMarkHoldsItsFirstFrameUntilStarted) {
    GUICoolTimeResetIcon* exp = GUICoolTimeResetIcon::create(46);  // record without icon name
    GUICoolTimeResetIcon* farm = GUICoolTimeResetIcon::create(47);
    // An id with neither still gives a usable mark whose node plays nothing.
    GUICoolTimeResetIcon* none = GUICoolTimeResetIcon::create(48);  // neither: the model alone
    ASSERT_NE(exp, nullptr);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(exp->getAnmNode()->isCurrentAnm("RESET_exp"));
    EXPECT_TRUE(farm->getAnmNode()->isCurrentAnm("RESET_farm"));
    EXPECT_EQ(none->getAnmNode()->getCurrentAnmName(), "");
    show(exp);
    pump.step(5);
    // Six steps have passed by now, one in show and five here, and the animation has not moved.
    EXPECT_EQ(exp->getAnmNode()->getCurrentFrame(), 0);
    exp->animeStart();
    pump.step(3);
    // Once started it advances one frame per step, counting from the held frame 0.
    EXPECT_EQ(exp->getAnmNode()->getCurrentFrame(), 3);
    exp->setAnimColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(exp->getAnmNode()->getColor(), engine::Color3B(1, 2, 3));
}

TEST_F(GUIMarksTest, TheCountBalloonFollowsItsCountPoint) {
    GUIShopBuyRemainCountBalloon* balloon = GUIShopBuyRemainCountBalloon::create(7);
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(balloon->getCountLabel(), nullptr);
    EXPECT_EQ(balloon->getCountLabel()->getNumber(), 7);
    EXPECT_EQ(balloon->getCountLabel()->getColor(), engine::Color3B(255, 170, 0));
    engine::Point point;
    // The point comes from the model's "count" node and is read before the balloon is shown. The
    // later check reuses it, so it relies on that node standing still over the first few frames.
    ASSERT_TRUE(balloon->getAnmNode()->getNodePoint(point, "count", false));
    // The label sits an eighth of its own height above the point: a label 24 high would be lifted
    // by 3.
    const float lift = balloon->getCountLabel()->getContentSize().height / 8.f;
    EXPECT_EQ(balloon->getCountLabel()->getPosition(), Point(point.x, point.y + lift));
    show(balloon);
    pump.step(4);
    // The lift has to survive the updates: a balloon that copied the bare point each frame would
    // pass the first check and fail here.
    EXPECT_EQ(balloon->getCountLabel()->getPosition(), Point(point.x, point.y + lift));
}

TEST_F(GUIMarksTest, SpriteMarksPickTheirPictures) {
    // Each row gives the picture expected from both marks for the same item, because they choose
    // differently: item 2 is "item_2" as a present and "ui_item_icon_2" in the shop. The shop
    // falls back to the id when it has no usable large picture name, but not when the name is
    // there and its frame is missing, as with item 7.
    struct Case {
        int kind, id;
        const char* present;  // empty: not made
        const char* shop;
    } cases[] = {
        {1, 1, "item_1", "item_l_1"},
        {1, 2, "item_2", "ui_item_icon_2"},        // no large picture: by id
        {1, 3, "", "ui_item_icon_3"},              // 300-character names
        {1, 4, "", "ui_item_icon_4"},              // no record
        {1, 7, "", ""},                            // a named picture that is missing
        {2, 9, "ui_present_icon_present_box", "ui_item_icon_unit"},
        {3, 9, "ui_item_icon_bugu", "ui_item_icon_bugu"},
        {4, 1, "set_1", "set_1b"},
        {4, 8, "", ""},                            // empty set record: no picture
        {6, 1, "ui_present_icon_present_box", "exch_l_1"},
        {6, 5, "ui_present_icon_present_box", "ui_item_icon_5"},
        {9, 3, "ui_present_icon_present_box", "ui_item_icon_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.id));
        // Both create functions take the id first and then the kind, the reverse of the order in
        // the table rows. Since both are ints, a swap would compile without complaint.
        GUIPresentItemIcon* present = GUIPresentItemIcon::create(c.id, c.kind);
        GUIShopItemIcon* shop = GUIShopItemIcon::create(c.id, c.kind);
        if (*c.present) {
            ASSERT_NE(present, nullptr);
            EXPECT_TRUE(showsFrame(present->getSprite(), c.present));
        } else {
            EXPECT_EQ(present, nullptr);
        }
        if (*c.shop) {
            ASSERT_NE(shop, nullptr);
            EXPECT_TRUE(showsFrame(shop->getSprite(), c.shop));
        } else {
            EXPECT_EQ(shop, nullptr);
        }
    }
    GUIPresentItemIcon* present = GUIPresentItemIcon::create(1, 1);
    present->setSpriteColor(engine::Color3B(9, 9, 9));
    EXPECT_EQ(present->getSprite()->getColor(), engine::Color3B(9, 9, 9));

    // The number selects the frame, so 2 shows the one ending in "x2", and 7 gives no mark.
    GUIMoneyUpIcon* money = GUIMoneyUpIcon::create(2);
    ASSERT_NE(money, nullptr);
    EXPECT_TRUE(showsFrame(money->getSprite(), "ui_battle_attack_icon_x2"));
    EXPECT_EQ(GUIMoneyUpIcon::create(7), nullptr);
    GUICollaboIcon* collabo = GUICollaboIcon::create("ui_item_icon.plist", "item_1");
    ASSERT_NE(collabo, nullptr);
    // A frame name that cannot be found gives no mark, even though the same plist served the icon
    // above.
    EXPECT_EQ(GUICollaboMissionClearIcon::create("ui_item_icon.plist", "no_such"), nullptr);
}

TEST_F(GUIMarksTest, TheFestivalBalloonShrinksToTheScreen) {
    // The fixture's window is 1136 x 640: widget scale 1.
    GUIFesEntryBalloonIcon* balloon = GUIFesEntryBalloonIcon::create(1);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(showsFrame(balloon->getSprite(), "balloon_fes_1"));
    // At widget scale 1 the balloon is at 0.5. At 2 and 1.5 it is the inverse of the widget scale,
    // 0.5 and about 0.667, so the inverse alone does not describe all three.
    EXPECT_FLOAT_EQ(balloon->getScaleX(), 0.5f);
    useWindow(1920, 1280);
    // The assertion confirms the widget scale that the expected value is worked out from. A new
    // balloon is then made for each window, and the first one is not checked again.
    ASSERT_FLOAT_EQ(getWidgetScaleOnScreen(), 2.f);
    EXPECT_FLOAT_EQ(GUIFesEntryBalloonIcon::create(1)->getScaleX(), 0.5f);
    useWindow(1440, 960);
    ASSERT_FLOAT_EQ(getWidgetScaleOnScreen(), 1.5f);
    EXPECT_FLOAT_EQ(GUIFesEntryBalloonIcon::create(1)->getScaleX(), 1.f / 1.5f);
    EXPECT_EQ(GUIFesEntryBalloonIcon::create(0), nullptr);
    EXPECT_EQ(GUIFesEntryBalloonIcon::create(2), nullptr);  // balloon frame missing
}

TEST_F(GUIMarksTest, TheBadgeRotationShowsEachWidgetFor31Frames) {
    BadgeChangeAnime* single = BadgeChangeAnime::create();
    engine::ui::Widget* only = engine::ui::Widget::create();
    // A rotation with a single widget must stay on it: the checks after the loop find it still
    // visible at index 0.
    single->setBadge(only);
    single->start();
    scene->addChild(single);

    BadgeChangeAnime* rotation = BadgeChangeAnime::create();
    engine::ui::Widget* w[3];
    // The reference to the pointer lets the loop fill the array itself, which the checks below
    // read.
    for (auto*& widget : w) {
        widget = engine::ui::Widget::create();
        scene->addChild(widget);
        rotation->setBadge(widget);
    }
    rotation->start();
    scene->addChild(rotation);
    EXPECT_EQ(rotation->getCount(), 3);
    // Returns the index of the visible widget, or -1 when none is shown, and records a failure if
    // more than one is visible.
    auto shown = [&] {
        int index = -1;
        for (int i = 0; i < 3; ++i) {
            if (w[i]->isVisible()) {
                EXPECT_EQ(index, -1) << "two widgets shown";
                index = i;
            }
        }
        return index;
    };
    // The first widget is shown by start itself, before any update has run.
    EXPECT_EQ(shown(), 0);
    struct Step {
        int updates;
        int widget;
    } steps[] = {{30, 0}, {1, 1}, {30, 1}, {1, 2}, {30, 2}, {1, 0}};
    // Thirty updates leave a widget in place and the 31st moves on, so each pair of rows tests
    // both sides of one change. Three turns of 31 bring the rotation back to widget 0 after 93
    // updates.
    for (const Step& s : steps) {
        pump.step(s.updates);
        EXPECT_EQ(shown(), s.widget);
    }
    EXPECT_TRUE(only->isVisible());
    EXPECT_EQ(single->getCurrent(), 0);

    // A widget that leaves the screen is kept for the rotation, never freed under it.
    w[1]->removeFromParent();
    // Counting from the fresh turn of widget 0, update 31 moves to the removed widget 1 and update
    // 62 to widget 2, where update 70 still stands. The removed widget therefore keeps its full
    // turn.
    pump.step(70);
    EXPECT_EQ(rotation->getCurrent(), 2);
    // Widgets added after start count from the next start.
    engine::ui::Widget* late = engine::ui::Widget::create();
    rotation->setBadge(late);
    EXPECT_EQ(rotation->getCount(), 3);
    rotation->start();
    EXPECT_EQ(rotation->getCount(), 4);
    // Starting again goes back to the first widget, although the rotation stood at index 2, and
    // hides the one just added.
    EXPECT_TRUE(w[0]->isVisible());
    EXPECT_FALSE(late->isVisible());
}

}  // namespace
