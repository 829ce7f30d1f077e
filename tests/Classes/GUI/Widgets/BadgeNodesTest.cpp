// The node marks (count badge, new and request marks) and the character
// badge icon with its grey levels and its shine.

#include <gtest/gtest.h>

#include "Animation/AnmNode.h"
#include "CastleTown/HTTPDataMediator.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "Util/LabelASFont.h"
#include "WidgetsTestKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"

namespace {

using engine::Color3B;
using engine::Point;

class BadgeNodesTest : public widgetstest::IconsTest {
protected:
    // Some tests switch the global low-definition flag on; it is put back here so that later tests
    // get the normal scales.
    void TearDown() override {
        g_isUseSDResource = false;
        widgetstest::IconsTest::TearDown();
    }
};

// Checks the scale against the window size first, then how the number, the text and the visibility
// part ways. At a height of 640 the scale passed in, 0.8, is kept; on the two taller windows the
// badge ends up at 1.
TEST_F(BadgeNodesTest, TheCountBadgeNodeScalesToTheScreenAndHidesBelowOne) {
    struct Case {
        float w, h;
        float scale;
    } cases[] = {{960, 640, 0.8f}, {1136, 640, 0.8f}, {1440, 960, 1.f}, {2048, 1536, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        useWindow(c.w, c.h);
        Badge* badge = Badge::create(1, 0, 0.8f);
        ASSERT_NE(badge, nullptr);
        EXPECT_FLOAT_EQ(badge->getScaleX(), c.scale);
        EXPECT_EQ(badge->getBadgeType(), 1);
        // The count passed to create was 0, so the plate starts hidden.
        EXPECT_FALSE(badge->getBackground()->isVisible());
    }
    useWindow(1136, 640);
    Badge* badge = Badge::create(0, 3, 1.f);
    scene->addChild(badge);
    badge->setPosition(Point(200, 200));
    struct Step {
        int n;
        const char* text;
        int number;
        bool shown;
    } steps[] = {{120, "99+", 120, true}, {-3, "99+", 0, false}, {42, "42", 42, true}, {0, "42", 0, false}};
    // The number is kept as given but never below 0, while the text stops at 99+. A count below
    // one hides the badge without rewriting its text: after -3 the label still reads 99+, and
    // after 0 it still reads 42. Take the count from getNumber, not from the label.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.n);
        badge->setNumber(s.n);
        pump.step();
        EXPECT_EQ(badge->getNumber(), s.number);
        EXPECT_EQ(badge->getLabel()->getString(), s.text);
        EXPECT_EQ(isDrawn(badge->getLabel()), s.shown);
    }
    // Wide texts widen the badge to 1.15 of the label, at the frame's height.
    badge->setNumber(100);
    // The expected width comes from the label itself, so the check holds whatever the font
    // measures. The badge never gets narrower than its base size.
    const float width = badge->getLabel()->getContentSize().width * Badge::kWidthFactor;
    const float expected = width > badge->getBaseSize().width ? width : badge->getBaseSize().width;
    EXPECT_FLOAT_EQ(badge->getBackground()->getContentSize().width, expected);
    EXPECT_FLOAT_EQ(badge->getBackground()->getContentSize().height, badge->getBaseSize().height);
    // Without its plate frame create gives null instead of a badge with no picture, so callers
    // have to check the result.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("nc_cmn_red_badge");
    EXPECT_EQ(Badge::create(0, 1, 1.f), nullptr);
}

TEST_F(BadgeNodesTest, NewAndRequestMarksCarryTheirTexts) {
    NewMark* mark = NewMark::create();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getLabel()->getString(), "NEW");
    EXPECT_FLOAT_EQ(mark->getLabel()->getScaleX(), 0.5f);
    FriendReqMark* req = FriendReqMark::create();
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->getLabel()->getString(), "REQ");
    EXPECT_EQ(req->getChildrenCount(), 2u);  // both plates; the request one on top
    EXPECT_EQ(req->getChildren()[1], req->getBackground());
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("nc_cmn_approval");
    EXPECT_EQ(FriendReqMark::create(), nullptr);
}

TEST_F(BadgeNodesTest, BlankBadgesDrawTheBlankBasisOverTheBlankFace) {
    // Id 0 and the id 77 take the same path: both give a blank badge, not a null one.
    for (int id : {0, 77}) {
        SCOPED_TRACE(id);
        GUICharaBadgeIcon* widget = GUICharaBadgeIcon::create(id, 1);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isBlank());
        CharaBadgeIcon* icon = widget->getIconPtr();
        EXPECT_TRUE(showsFrame(icon->getFace(), "BADGE_char_none"));
        EXPECT_TRUE(showsFrame(icon->getBasis(), "BADGE_hra_none"));
        widget->setPosition(Point(300, 300));
        scene->addChild(widget);
        pump.step();
        // A negative order means that the face is drawn before the basis, which therefore covers
        // it.
        EXPECT_LT(drawOrder(icon->getFace(), icon->getBasis()), 0);
        widget->removeFromParent();
    }
}

TEST_F(BadgeNodesTest, ARealBadgeTakesItsPartsOffsetsAndScales) {
    CharaBadgeIcon* icon = CharaBadgeIcon::create(1, 2);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isBlank());
    EXPECT_TRUE(showsFrame(icon->getFace(), "face_1"));
    EXPECT_TRUE(showsFrame(icon->getBasis(), "badge_base_1"));
    EXPECT_EQ(icon->getFace()->getPosition(), Point(4, 5));
    EXPECT_FLOAT_EQ(icon->getFace()->getScaleX(), 0.8f);
    EXPECT_EQ(icon->getBasis()->getPosition(), Point(2, 3));
    EXPECT_FLOAT_EQ(icon->getBasis()->getScaleX(), 0.5f);

    // Missing pictures are left out.
    CharaBadgeIcon* partial = CharaBadgeIcon::create(2, 1);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->getFace(), nullptr);
    // Unlike the count badge, the icon is still created when its pictures are missing, so the face
    // and the basis can each be null and need a check before use.
    EXPECT_EQ(partial->getBasis(), nullptr);

    // Low-definition: master value 621 in percent, 1 when it is 0.
    g_isUseSDResource = true;
    setMasterValues(0, 0, 150);
    // The percentage multiplies the badge's own face scale: 1.5 times 0.8 is 1.2. The blank badge
    // in the next check has no scale of its own and shows the plain 1.5.
    EXPECT_FLOAT_EQ(CharaBadgeIcon::create(1, 1)->getFace()->getScaleX(), 1.5f * 0.8f);
    EXPECT_FLOAT_EQ(CharaBadgeIcon::create(0, 1)->getFace()->getScaleX(), 1.5f);
    setMasterValues(0, 0, 0);
    EXPECT_FLOAT_EQ(CharaBadgeIcon::create(1, 1)->getFace()->getScaleX(), 0.8f);
}

// The level times 255 is cut to a whole number, so 0.5 gives 127.5 and then 127; levels outside 0
// to 1 end at 0 or 255. A level replaces the one before it: 2 straight after 0.5 gives full white.
// The icon from createMuji has the badge's own face on the blank basis, and that basis stays
// white.
TEST_F(BadgeNodesTest, DarknessGreysTheFaceAndTheOwnBasisButNotTheBlankOne) {
    struct Case {
        float level;
        uint8_t grey;
    } cases[] = {{0.5f, 127}, {2.f, 255}, {1.f, 255}, {0.f, 0}, {-0.5f, 0}, {-3.f, 0}};
    CharaBadgeIcon* own = CharaBadgeIcon::create(1, 1);
    CharaBadgeIcon* muji = CharaBadgeIcon::createMuji(1, 1);
    ASSERT_NE(muji, nullptr);
    EXPECT_TRUE(showsFrame(muji->getFace(), "face_1"));
    EXPECT_TRUE(showsFrame(muji->getBasis(), "BADGE_hra_none"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Color3B grey(c.grey, c.grey, c.grey);
        own->setDark(true, c.level);
        muji->setDark(true, c.level);
        EXPECT_EQ(own->getFace()->getColor(), grey);
        EXPECT_EQ(own->getBasis()->getColor(), grey);
        EXPECT_EQ(muji->getFace()->getColor(), grey);
        EXPECT_EQ(muji->getBasis()->getColor(), Color3B(255, 255, 255));
    }
    // Switching the darkness off ignores the level passed along with it.
    own->setDark(false, 0.1f);
    EXPECT_EQ(own->getFace()->getColor(), Color3B(255, 255, 255));
    own->setEdgeEnabled(false);
    EXPECT_FALSE(own->getBasis()->isVisible());
    own->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(own->getBasis()->getColor(), Color3B(1, 2, 3));
}

TEST_F(BadgeNodesTest, TheShineSparklesAfterItsDelayThenEveryIntervalGoldAtRankThree) {
    struct Case {
        int rank;
        const char* shine;
        const char* sparkle;
    } cases[] = {{3, "badge_shine_gold", "badge_kira_gold"}, {1, "badge_shine", "badge_kira"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        GUICharaBadgeIcon* widget = GUICharaBadgeIcon::create(1, c.rank);
        scene->addChild(widget);
        EXPECT_EQ(widget->getShineNode(), nullptr);
        widget->setAnim(0.f, 2.f);
        AEAnm::AnmNode* shine = widget->getShineNode();
        ASSERT_NE(shine, nullptr);
        EXPECT_EQ(shine->getParent(), widget->getIconPtr());
        EXPECT_TRUE(shine->isCurrentAnm(c.shine));
        // The first update sparkles at once, then every 2 s (60 frames).
        std::vector<int> at;
        bool sparkling = false;
        // The window fits three sparkles, near frames 1, 61 and 121; a fourth would come near 181.
        // A sparkle runs over several frames, so a frame is recorded only when the animation
        // changes to it.
        for (int frame = 1; frame <= 130; ++frame) {
            pump.step();
            const bool now = shine->isCurrentAnm(c.sparkle);
            if (now && !sparkling) at.push_back(frame);
            sparkling = now;
        }
        ASSERT_EQ(at.size(), 3u);
        EXPECT_EQ(at[0], 1);
        // Every 2 s, give or take the last frame that float steps leave over.
        EXPECT_NEAR(at[1] - at[0], 60, 1);
        EXPECT_NEAR(at[2] - at[1], 60, 1);
        // Dark: the shine is gone for good.
        widget->setDark(true, 0.5f);
        EXPECT_EQ(widget->getShineNode(), nullptr);
        // Seventy frames are longer than the 60-frame interval, so a sparkle falls due here
        // without bringing the node back. isShining stays true all the same: it does not tell
        // whether a shine node exists.
        pump.step(70);
        EXPECT_TRUE(widget->isShining());
        widget->removeFromParent();
    }
    GUICharaBadgeIcon* late = GUICharaBadgeIcon::createMuji(1, 1);
    scene->addChild(late);
    late->setAnim(1.f, 0.5f);
    // A delay of 1 s is 30 frames. The checks at frames 29 and 31 leave one frame of room on
    // either side for float rounding.
    pump.step(29);
    EXPECT_FALSE(late->getShineNode()->isCurrentAnm("badge_kira"));
    pump.step(2);
    EXPECT_TRUE(late->getShineNode()->isCurrentAnm("badge_kira"));
}

}  // namespace
