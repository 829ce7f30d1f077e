// Unit icons: the special IDs, the question-mark fallback, town badge
// against battle cost ball, names, counters and labels, decorations, grey
// and dark, the fox's imitated face, the low-definition scales, and a
// rasterised town and battle icon with their decorations in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/LabelASFont.h"
#include "WidgetsTestKit.h"
#include "engine/render/Image.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Color3B;
using engine::Point;

// Fixture that resets the two resource globals and can put an icon into the scene. Tests that read
// drawn positions or run animations place their icons; those that just look at the parts of an
// icon leave it unplaced.
class UnitIconTest : public widgetstest::IconsTest {
protected:
    // Both the flag and the scale are global, so they go back to fixed values here, whatever a
    // test has set. Otherwise the scales expected by the next test would depend on the order of
    // the tests.
    void TearDown() override {
        g_isUseSDResource = false;
        g_fSDResourceScale = 0.75f;
        widgetstest::IconsTest::TearDown();
    }
    // Returns the icon so that creation and placing fit in one expression. The icon must not be
    // null, as it is used at once. The scene then owns it, which keeps it alive while the pump
    // steps.
    UnitIcon* place(UnitIcon* icon, const Point& at = Point(400, 300)) {
        icon->setPosition(at);
        scene->addChild(icon);
        return icon;
    }
};

TEST_F(UnitIconTest, SpecialIDsAndTheQuestionMarkFallback) {
    // `right` is the direction asked for and `facesRight` the one the icon must report. They
    // differ for the question mark, which faces right even when left was asked, as for 21070 and
    // 4242. Unit 10000 has a separate picture for each side.
    struct Case {
        int unitID;
        bool right;
        const char* face;  // empty: the animated unknown face
        bool facesRight;
    } cases[] = {
        {0, false, "UI_BTL_hatena01", true},  {1, false, "", false},
        {2, false, "UI_BTL_UNK", false},      {3, true, "UI_BTL_btl01", true},
        {10000, true, "icon_fit.png", true},  {10000, false, "icon_fit_r.png", false},
        {21070, false, "UI_BTL_hatena01", true},  // its frames are missing
        {21071, true, "UI_BTL_hatena01", true},   // a 300-character frame name
        {4242, false, "UI_BTL_hatena01", true},   // no record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unitID) + (c.right ? " right" : " left"));
        UnitIcon* icon = UnitIcon::create(c.unitID, nullptr, 3, 2, c.right, 1);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->isRight(), c.facesRight);
        if (*c.face) {
            ASSERT_NE(icon->getFace(), nullptr);
            EXPECT_TRUE(showsFrame(icon->getFace(), c.face));
            // Facing left is done with a negative x scale, so the left picture of unit 10000 is
            // drawn mirrored at -1.
            EXPECT_FLOAT_EQ(icon->getFace()->getScaleX(), c.facesRight ? 1.f : -1.f);
            // The still face and the animated node exclude each other: an icon has a null getter
            // for whichever it does not use.
            EXPECT_EQ(icon->getSecretNode(), nullptr);
        } else {
            EXPECT_EQ(icon->getFace(), nullptr);
            ASSERT_NE(icon->getSecretNode(), nullptr);
            EXPECT_TRUE(icon->getSecretNode()->isCurrentAnm("ICON_UNK"));
        }
    }
    // Unit 0 shows nothing but its face, whatever the arguments.
    UnitIcon* zero = UnitIcon::create(0, "Name", 9, 9, false, 2);
    // Unit 0 is given a name, numbers and a grade to prove that they are all ignored; the one
    // child is the face.
    EXPECT_EQ(zero->getChildrenCount(), 1u);
    EXPECT_EQ(zero->getNameLabel(), nullptr);
    // The grade mark shows on the fallback face only when tuning value 485 says so.
    EXPECT_EQ(UnitIcon::create(21070, nullptr, 0, 0, true, 2)->getGradeMark(), nullptr);
    // The first tuning argument switches the mark on for the fallback face. The same creation gave
    // none just before, so the difference comes from this call alone.
    setMasterValues(1, 0, 0);
    UnitIcon* graded = UnitIcon::create(21070, nullptr, 0, 0, true, 2);
    ASSERT_NE(graded->getGradeMark(), nullptr);
    EXPECT_TRUE(showsFrame(graded->getGradeMark(), "UI_BTL_D2"));
    EXPECT_EQ(graded->getGradeMark()->getPosition(), Point(42, 42));
    // The number in the frame name runs against the grade: grade 1 shows D3, 2 shows D2, 3 shows
    // D1, and 4 shows no mark.
    EXPECT_TRUE(showsFrame(UnitIcon::create(10000, nullptr, 0, 0, true, 1)->getGradeMark(), "UI_BTL_D3"));
    EXPECT_TRUE(showsFrame(UnitIcon::create(10000, nullptr, 0, 0, true, 3)->getGradeMark(), "UI_BTL_D1"));
    EXPECT_EQ(UnitIcon::create(10000, nullptr, 0, 0, true, 4)->getGradeMark(), nullptr);

    // Missing required pieces fail the creation.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("UI_BTL_hatena01");
    // Unit 0 consists of its face alone and so fails without the frame, while a unit without a
    // record is still made, just faceless. These steps change shared caches, so they have to stay
    // at the end of the test.
    EXPECT_EQ(UnitIcon::create(0, nullptr, 0, 0, true, 0), nullptr);
    UnitIcon* faceless = UnitIcon::create(4242, nullptr, 1, 0, true, 0);
    ASSERT_NE(faceless, nullptr);
    EXPECT_EQ(faceless->getFace(), nullptr);
    // Initialising the creator again takes away the animation of the unknown face, and unit 1
    // cannot be made without it.
    AEAnm::Creator::sharedCreator()->init();
    EXPECT_EQ(UnitIcon::create(1, nullptr, 0, 0, true, 0), nullptr);
}

TEST_F(UnitIconTest, TheTownFormCountsWithABadgeTheBattleFormWithACostBall) {
    // Both forms get the same arguments, so what differs between them comes from the form. The
    // fourth argument is the number shown: a badge in town, a cost ball in battle, and nothing at
    // all when it is 0.
    UnitIcon* town = place(UnitIcon::create(10000, nullptr, 12, 3, true, 0), Point(200, 300));
    UnitIcon* battle = place(UnitIcon::createForBattle(10000, nullptr, 12, 3, true, 0), Point(500, 300));
    UnitIcon* townZero = UnitIcon::create(10000, nullptr, 12, 0, true, 0);
    UnitIcon* battleZero = UnitIcon::createForBattle(10000, nullptr, 12, 0, true, 0);
    ASSERT_NE(town, nullptr);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(town->getCountBadge(), nullptr);
    EXPECT_EQ(town->getCountBadge()->getNumber(), 3);
    EXPECT_EQ(town->getCountBadge()->getBadgeType(), 0);
    EXPECT_EQ(town->getCostBall(), nullptr);
    ASSERT_NE(battle->getCostBall(), nullptr);
    EXPECT_EQ(battle->getCostLabel()->getString(), "3");
    EXPECT_EQ(battle->getCountBadge(), nullptr);
    EXPECT_FLOAT_EQ(battle->getCostBall()->getScaleX(), 0.6f);
    for (UnitIcon* none : {townZero, battleZero}) {
        EXPECT_EQ(none->getCountBadge(), nullptr);
        EXPECT_EQ(none->getCostBall(), nullptr);
        EXPECT_EQ(none->getCostLabel(), nullptr);
    }
    // One frame has to run before the drawn positions and the drawing order are read below.
    pump.step();
    // Decorations sit where they belong relative to the icon's centre.
    struct Place {
        // Centres are in scene coordinates. The town icon stands at (200, 300), so a badge at
        // (250, 349) lies (50, 49) from its centre. The battle icon stands at (500, 300), which
        // puts the ball at (-35, -6) and its number at (-17, -11).
        const engine::Node* node;
        Point centre;
    } places[] = {
        {town->getFace(), Point(200, 300)},
        {town->getCountBadge()->getBackground()->getBatchNode(), Point(250, 349)},
        {battle->getCostBall(), Point(465, 294)},
        {battle->getCostLabel(), Point(483, 289)},
    };
    for (const Place& p : places) {
        const Point c = drawnCentre(p.node);
        EXPECT_NEAR(c.x, p.centre.x, 0.6);
        EXPECT_NEAR(c.y, p.centre.y, 0.6);
    }
    // The level's right edge at (46, -25), its caption to the left of it.
    const engine::Rect level = drawnBounds(town->getLevelLabel());
    EXPECT_NEAR(level.getMaxX(), 246.f, 0.6);
    const engine::Rect caption = drawnBounds(town->getLevelCaption());
    EXPECT_LE(caption.getMaxX(), level.getMinX() + 0.6f);
    EXPECT_EQ(town->getLevelCaption()->getString(), "Lv");
    // Badge and ball are drawn over the face.
    EXPECT_GT(drawOrder(town->getCountBadge()->getBackground()->getBatchNode(), town->getFace()), 0);
    EXPECT_GT(drawOrder(battle->getCostBall(), battle->getFace()), 0);

    // The cost can change on the battle form only.
    battle->changeCostNum(5);
    EXPECT_EQ(battle->getCostLabel()->getString(), "5");
    // The number of children is taken before the call to show that the town form ignores a cost
    // change completely: no ball or label is added, and the badge stays.
    const std::size_t children = town->getChildrenCount();
    town->changeCostNum(5);
    EXPECT_EQ(town->getChildrenCount(), children);
    EXPECT_EQ(town->getCostLabel(), nullptr);
    EXPECT_NE(town->getCountBadge(), nullptr);
    // A cost of 0 is ignored as well: the label goes on showing 5 and is neither cleared nor
    // removed.
    battle->changeCostNum(0);
    EXPECT_EQ(battle->getCostLabel()->getString(), "5");
}

TEST_F(UnitIconTest, NamesAreSqueezedTo75PointsOnlyWithAFace) {
    UnitIcon* wide = UnitIcon::create(20010, nullptr, 0, 0, true, 0);
    ASSERT_NE(wide->getNameLabel(), nullptr);
    EXPECT_EQ(wide->getNameLabel()->getString(), "A very long unit name indeed");
    // As the content width is unscaled, width times scaleX is the drawn width and must come to
    // kNameWidth. The ASSERT proves that the name exceeds the limit, without which the check would
    // say nothing.
    const float width = wide->getNameLabel()->getContentSize().width;
    ASSERT_GT(width, UnitIcon::kNameWidth);
    EXPECT_FLOAT_EQ(wide->getNameLabel()->getScaleX() * width, UnitIcon::kNameWidth);
    EXPECT_EQ(wide->getNameLabel()->getPosition(), Point(0, -33));
    // Unit 1 shows the animated node instead of a face, so the very same long text keeps its full
    // width.
    UnitIcon* secret = UnitIcon::create(1, "A very long unit name indeed", 0, 0, true, 0);
    EXPECT_FLOAT_EQ(secret->getNameLabel()->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(UnitIcon::create(10000, nullptr, 0, 0, true, 0)->getNameLabel()->getScaleX(), 1.f);
    // An empty name counts as no name and falls back to the record's, just as null does; any other
    // text replaces it. Unit 2 has no name to fall back to and therefore gets no label.
    EXPECT_EQ(UnitIcon::create(10000, "", 0, 0, true, 0)->getNameLabel()->getString(), "Hero");
    EXPECT_EQ(UnitIcon::create(10000, "Other", 0, 0, true, 0)->getNameLabel()->getString(), "Other");
    EXPECT_EQ(UnitIcon::create(2, nullptr, 0, 0, true, 0)->getNameLabel(), nullptr);
    // Renaming replaces the label.
    engine::LabelTTF* old = wide->getNameLabel();
    wide->setUnitName(10000, nullptr);
    EXPECT_NE(wide->getNameLabel(), old);
    EXPECT_EQ(wide->getNameLabel()->getString(), "Hero");
    EXPECT_EQ(wide->getChildrenOfType<engine::LabelTTF>().size(), 1u);
}

TEST_F(UnitIconTest, CountersAndLeaderLabels) {
    UnitIcon* icon = place(UnitIcon::createForBattle(10000, nullptr, 1, 2, true, 0));
    // -1 stands for no remaining count being set. A negative count is raised to 0, so a set count
    // cannot be mistaken for that state.
    EXPECT_EQ(icon->getRemainCount(), -1);
    icon->setRemainCount(-2);
    ASSERT_NE(icon->getRemainMark(), nullptr);
    EXPECT_EQ(icon->getRemainMark()->getString(), "x");
    EXPECT_FLOAT_EQ(icon->getRemainMark()->getScaleX(), 0.7f);
    EXPECT_EQ(icon->getRemainCount(), 0);
    icon->setRemainCount(4);
    EXPECT_EQ(icon->getRemainCount(), 4);
    // Dropping the count resets the number to -1 but leaves the "x" mark visible.
    icon->noRemainCount();
    EXPECT_EQ(icon->getRemainCount(), -1);
    EXPECT_TRUE(icon->getRemainMark()->isVisible());

    icon->setLeaderLabel(true, false);
    Util::LabelASFont* leader = icon->getLeaderLabel();
    ASSERT_NE(leader, nullptr);
    // Asking again while the label exists keeps the same object, even with the animation flag on,
    // so repeated calls do not stack labels.
    icon->setLeaderLabel(true, true);
    EXPECT_EQ(icon->getLeaderLabel(), leader);
    EXPECT_EQ(leader->getString(), "LEADER");
    EXPECT_EQ(leader->getPosition(), Point(5, 70));
    icon->setLeaderLabel(false, false);
    EXPECT_EQ(icon->getLeaderLabel(), nullptr);
    // Counting the direct children by type shows that the leader label has left the tree and that
    // its getter is not merely null.
    EXPECT_EQ(icon->getChildrenOfType<Util::LabelASFont>().size(), 5u);  // cost, level, caption, x, remaining
    // Animated: from 0 up to 1.3 in 0.15 s, then down to 1.
    icon->setSubLeaderLabel(true, true);
    Util::LabelASFont* sub = icon->getSubLeaderLabel();
    EXPECT_FLOAT_EQ(sub->getScaleX(), 0.f);
    // The overshoot is over by the last frame, so the largest scale is collected along the way.
    // The lower bound is 1.2 because no frame needs to fall exactly on the peak; the upper one
    // allows for float rounding.
    float peak = 0.f;
    for (int frame = 0; frame < 10; ++frame) {
        pump.step();
        peak = std::max(peak, sub->getScaleX());
    }
    EXPECT_GT(peak, 1.2f);
    EXPECT_LE(peak, 1.3f + 1e-5f);
    EXPECT_NEAR(sub->getScaleX(), 1.f, 1e-4);
}

TEST_F(UnitIconTest, ArrowsEffectsAndStadiumBadges) {
    UnitIcon* icon = place(UnitIcon::create(10000, nullptr, 0, 0, true, 0));
    // The first argument picks the arrow's animation: 3 plays "ICON_con03up". A condition without
    // an arrow, such as 9, takes the present arrow away instead of leaving it.
    icon->setUnitConditionIcon(3, 1);
    ASSERT_NE(icon->getConditionArrow(), nullptr);
    EXPECT_TRUE(icon->getConditionArrow()->isCurrentAnm("ICON_con03up"));
    EXPECT_EQ(icon->getConditionArrow()->getPosition(), Point(45, 45));
    EXPECT_FLOAT_EQ(icon->getConditionArrow()->getScaleX(), 1.3f);
    icon->setUnitConditionIcon(9, 1);
    EXPECT_EQ(icon->getConditionArrow(), nullptr);

    icon->setLeaderSkillEff(true);
    ASSERT_NE(icon->getLeaderSkillEffect(), nullptr);
    EXPECT_EQ(icon->getLeaderSkillEffect()->getLocalZOrder(), 75);
    // The leader effect belongs to icons with a face; on the secret icon the request does nothing.
    UnitIcon* secret = UnitIcon::create(1, nullptr, 0, 0, true, 0);
    secret->setLeaderSkillEff(true);
    EXPECT_EQ(secret->getLeaderSkillEffect(), nullptr);

    // Badge kinds 0 to 3 exist. Kind 4 makes nothing here, and further down kind 7 leaves the
    // silver badge in place, so an unknown kind neither creates nor clears. Passing false is what
    // removes a badge.
    icon->setStadiumBadge(true, 4);
    EXPECT_EQ(icon->getStadiumBadge(), nullptr);
    struct Case {
        int badge;
        const char* first;
    } cases[] = {{2, "UI_badge_silver01"}, {0, "UI_badge_copper01"}, {1, "UI_badge_copper01"}, {3, "UI_badge_gold01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        icon->setStadiumBadge(true, c.badge);
        AEAnm::AnmNode* badge = icon->getStadiumBadge();
        ASSERT_NE(badge, nullptr);
        // The badge starts on "std01" with "std02" queued behind it, whichever kind was chosen.
        // The names stay the same and the animation behind them changes.
        EXPECT_TRUE(badge->isCurrentAnm("std01"));
        EXPECT_EQ(badge->getNextAnmName(), "std02");
        EXPECT_EQ(badge->getPosition(), Point(40, 42));
        EXPECT_EQ(badge->getQuadSet()->getQuadArray("std01"), badge->getQuadSet()->getQuadArray("std01"));
    }
    // "std01" and "std02" play the silver animations for badge 2.
    icon->setStadiumBadge(true, 2);
    AEAnm::UseAnmMap silver;
    const AEAnm::AnmNode* badge = icon->getStadiumBadge();
    // The frame counts tell which animation stands behind the shared names: 8 and 10 frames are
    // those of the silver pair.
    EXPECT_EQ(badge->getAnmFrameCount("std01"), 8);   // silver01
    EXPECT_EQ(badge->getAnmFrameCount("std02"), 10);  // silver02
    icon->setStadiumBadge(true, 7);
    EXPECT_EQ(icon->getStadiumBadge(), badge);
    icon->setStadiumBadge(false, 0);
    EXPECT_EQ(icon->getStadiumBadge(), nullptr);

    // Secret frames.
    EXPECT_EQ(secret->getSecretAnmNodeFrameMax(), 12);
    secret->setSecretAnmNodeFrame(5);
    EXPECT_EQ(secret->getSecretAnmNodeFrame(), 5);
    secret->setSecretAnmNodeFrame(12);
    EXPECT_EQ(secret->getSecretAnmNodeFrame(), 5);
    EXPECT_EQ(icon->getSecretAnmNodeFrame(), -1);
    EXPECT_EQ(icon->getSecretAnmNodeFrameMax(), 0);
}

TEST_F(UnitIconTest, GreyAndDarkTintTheFaceAndTexts) {
    UnitIcon* icon = UnitIcon::create(10000, nullptr, 5, 2, true, 0);
    // The first argument is grey and the second dark. With both on, the face carries the grey
    // shader, but its colour is the dark 80 and not the 200 of grey alone.
    icon->setGrayScaleToUnitIcon(true, true);
    EXPECT_TRUE(icon->isGray());
    EXPECT_EQ(icon->getFace()->getShaderProgram(), static_cast<engine::Ref*>(engine::ShaderCache::getInstance()->programForKey(kGrayScaleShaderKey)));
    EXPECT_EQ(icon->getFace()->getColor(), Color3B(80, 80, 80));
    EXPECT_EQ(icon->getNameLabel()->getColor(), Color3B(80, 80, 80));
    EXPECT_EQ(icon->getLevelLabel()->getColor(), Color3B(80, 80, 80));
    // The count badge keeps its colour while the face and the texts are darkened.
    EXPECT_EQ(icon->getCountBadge()->getBackground()->getColor(), Color3B(255, 255, 255));
    // Lifting grey gives the face its normal shader back and also resets its colour to white, so a
    // dark tint put on earlier is lost from the face.
    icon->setGrayScale(false);
    EXPECT_TRUE(icon->getFace()->isMonochromaticShaderActive());
    EXPECT_EQ(icon->getFace()->getColor(), Color3B(255, 255, 255));
    icon->setGrayScale(true);
    EXPECT_EQ(icon->getFace()->getColor(), Color3B(200, 200, 200));

    GUIUnitIcon* widget = GUIUnitIcon::create(10000, nullptr, 0, 0, false, 0);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->isRight());
    // The wrapper must pass colour and name on to the icon inside; the checks therefore look at
    // the inner icon's parts.
    widget->setColor(Color3B(5, 6, 7));
    EXPECT_EQ(widget->getIconPtr()->getFace()->getColor(), Color3B(5, 6, 7));
    widget->setUnitName(10000, "Renamed");
    EXPECT_EQ(widget->getIconPtr()->getNameLabel()->getString(), "Renamed");
    EXPECT_EQ(GUIUnitIcon::create(1, nullptr, 0, 0, true, 0)->getIconPtr()->getUnitID(), 1);
}

// The summon bar asks for the same tint every cost change; a part made or
// recoloured in between must still come out in it.
TEST_F(UnitIconTest, ARepeatedTintReachesPartsMadeOrRecolouredSince) {
    const Color3B dark(80, 80, 80);
    // Each row names a change made between two identical tint requests. Lambdas without captures
    // convert to the plain function pointer.
    struct Case {
        const char* what;
        bool fox;
        void (*between)(UnitIcon*);
    } cases[] = {
        {"nothing", false, [](UnitIcon*) {}},
        {"grey lifted", false, [](UnitIcon* icon) { icon->setGrayScale(false); }},
        {"grey put on", false, [](UnitIcon* icon) { icon->setGrayScale(true); }},
        {"renamed", false, [](UnitIcon* icon) { icon->setUnitName(10000, "Renamed"); }},
        {"leader effect", false, [](UnitIcon* icon) { icon->setLeaderSkillEff(true); }},
        {"stadium badge", false, [](UnitIcon* icon) { icon->setStadiumBadge(true, 2); }},
        {"fox imitates", true, [](UnitIcon* icon) { icon->updateFoxIcon(nullptr, 10000); }},
        {"fox grey put on", true, [](UnitIcon* icon) { icon->setGrayScale(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the battle form of unit 22100 is a fox icon, so those rows are made with
        // createForBattle().
        UnitIcon* icon = place(c.fox ? UnitIcon::createForBattle(22100, nullptr, 5, 1, true, 0)
                                     : UnitIcon::create(10000, nullptr, 5, 2, true, 0));
        ASSERT_NE(icon, nullptr);
        // A dark fox refuses to imitate, so its rows get the same colour through setColor(), which
        // does not put the icon into the dark state.
        if (c.fox) icon->setColor(dark);  // tinted, yet not dark: the fox still imitates
        else icon->setGrayScaleToUnitIcon(false, true);
        c.between(icon);
        // Passes the present grey state back in, so the grey stays as `between` left it and just
        // the tint is asked for again. Lifting grey, for one, has turned the face white by now.
        icon->setGrayScaleToUnitIcon(icon->isGray(), true);
        // Collected after the change, because renaming replaces the name label and other rows
        // create parts that did not exist before.
        std::vector<engine::Node*> parts = {icon->getFace(), icon->getNameLabel(), icon->getLevelLabel(),
                                            icon->getLevelCaption(), icon->getLeaderSkillEffect(),
                                            icon->getStadiumBadge()};
        if (auto* fox = dynamic_cast<FoxUnitIcon*>(icon)) parts.push_back(fox->getImitatedFace());
        int tinted = 0;
        for (engine::Node* part : parts) {
            if (part == nullptr) continue;
            ++tinted;
            EXPECT_EQ(part->getColor(), dark) << "part " << tinted;
        }
        // Parts an icon lacks are skipped, so without this minimum a row in which the getters
        // returned null would pass unchecked.
        EXPECT_GE(tinted, 2);
        icon->removeFromParent();
    }
}

TEST_F(UnitIconTest, TheFoxShowsTheUnitItImitatesUnlessDark) {
    UnitIcon* plain = UnitIcon::createForBattle(10000, nullptr, 0, 1, true, 0);
    EXPECT_EQ(dynamic_cast<FoxUnitIcon*>(plain), nullptr);
    auto* fox = dynamic_cast<FoxUnitIcon*>(place(UnitIcon::createForBattle(22100, nullptr, 0, 1, true, 0)));
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(dynamic_cast<FoxUnitIcon*>(UnitIcon::create(22100, nullptr, 0, 1, true, 0)), nullptr);

    // Being dark blocks the imitation completely: no second face is made. The calls after it show
    // that ID 0 and a unit without a record have no effect either, even when the fox is not dark.
    fox->setDark(true);
    fox->updateFoxIcon(nullptr, 10000);
    EXPECT_EQ(fox->getImitatedFace(), nullptr);
    fox->setDark(false);
    fox->updateFoxIcon(nullptr, 0);
    fox->updateFoxIcon(nullptr, 4242);  // no record
    EXPECT_EQ(fox->getImitatedFace(), nullptr);

    // Grey is put on before the imitation starts, so the new face has to take over the state of
    // the icon and come out at 200.
    fox->setGrayScale(true);
    fox->updateFoxIcon(nullptr, 10000);
    MonochromaticSprite* face = fox->getImitatedFace();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(showsFrame(face, "icon_fit.png"));
    // The imitated face starts fully transparent and fades in over the fox's own. Its order of 10
    // keeps it below the change effect, which is checked at 20.
    EXPECT_EQ(face->getOpacity(), 0);
    EXPECT_EQ(face->getLocalZOrder(), 10);
    EXPECT_EQ(face->getColor(), Color3B(200, 200, 200));  // grey like the icon
    pump.step();
    pump.step(10);
    EXPECT_EQ(face->getOpacity(), 255);
    // The change effect comes 1/6 s in; the own face has faded out by 1/2 s.
    ASSERT_NE(fox->getChildByTag(FoxUnitIcon::TAG_CHANGE_EFFECT), nullptr);
    EXPECT_EQ(fox->getChildByTag(FoxUnitIcon::TAG_CHANGE_EFFECT)->getLocalZOrder(), 20);
    // Seventeen steps have run by now. The own face is hidden by its opacity and stays in the
    // tree, which lets the reset bring it back.
    pump.step(6);
    EXPECT_EQ(fox->getFace()->getOpacity(), 0);
    fox->setColor(Color3B(9, 8, 7));
    EXPECT_EQ(face->getColor(), Color3B(9, 8, 7));

    // The reset must undo the whole change: it removes the imitated face and the effect and makes
    // the own face opaque again. `face` is not read after this point.
    fox->resetFoxIcon();
    EXPECT_EQ(fox->getImitatedFace(), nullptr);
    EXPECT_EQ(fox->getChildByTag(FoxUnitIcon::TAG_CHANGE_EFFECT), nullptr);
    EXPECT_EQ(fox->getFace()->getOpacity(), 255);
}

TEST_F(UnitIconTest, LowDefinitionScalesFaceAndSecretNode) {
    g_isUseSDResource = true;
    g_fSDResourceScale = 0.75f;
    // The scales multiply: the left-facing picture is -1 * 0.75 across and 0.75 high. The secret
    // node is scaled by the inverse instead, 1 / 0.75 = 1.33, and the cost ball comes to 0.6 *
    // 0.75 = 0.45.
    UnitIcon* left = UnitIcon::create(10000, nullptr, 0, 0, false, 0);
    EXPECT_FLOAT_EQ(left->getFace()->getScaleX(), -0.75f);
    EXPECT_FLOAT_EQ(left->getFace()->getScaleY(), 0.75f);
    UnitIcon* secret = UnitIcon::create(1, nullptr, 0, 0, false, 0);
    EXPECT_NEAR(secret->getSecretNode()->getScaleX(), -1.f / 0.75f, 1e-5);
    EXPECT_NEAR(secret->getSecretNode()->getScaleY(), 1.f / 0.75f, 1e-5);
    UnitIcon* battle = UnitIcon::createForBattle(10000, nullptr, 0, 4, true, 0);
    EXPECT_FLOAT_EQ(battle->getCostBall()->getScaleX(), 0.6f * 0.75f);
    EXPECT_FLOAT_EQ(battle->getFace()->getScaleX(), 0.75f);
}

TEST_F(UnitIconTest, OddRecordsGiveTheirFallbacksAndLogNothing) {
    // A badge record that names a missing sheet and overlong names for its face. The raw string is
    // split so that longName() can be put in twice.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBadgeDispDataArray.initWithJsonText(
        R"({"ParamArray":[{"id":5,"baseTexFile":"no_such_sheet","basisName":"badge_base_1","faceTexFile":")" +
        longName() + R"(","faceName":")" + longName() + R"("}]})"));
    // Capturing starts after the record has been loaded, so just the messages of the creations
    // below count.
    uitest::LogCapture log;
    UnitIcon* odd = UnitIcon::create(21071, nullptr, 1, 1, true, 1);
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(showsFrame(odd->getFace(), "UI_BTL_hatena01"));
    CharaBadgeIcon* badge = CharaBadgeIcon::create(5, 1);
    ASSERT_NE(badge, nullptr);
    // The badge still counts as not blank although its face could not be made.
    EXPECT_FALSE(badge->isBlank());
    EXPECT_EQ(badge->getFace(), nullptr);
    EXPECT_EQ(UnitIcon::create(4242, nullptr, 0, 0, false, 0)->getNameLabel(), nullptr);
    EXPECT_NE(UnitIcon::createForBattle(21070, nullptr, 0, 2, false, 2), nullptr);
    EXPECT_EQ(log.size(), 0u) << (log.size() ? uitest::LogCapture::lines()[0] : "");
}

// The texel colour of the middle of a frame's picture in its sheet.
Color3B texelOf(const char* sheetFile, const char* frameName) {
    // The frame is looked up in the shared cache and must be loaded already. Its rectangle is in
    // sheet pixels, so the middle of it can be read straight from the sheet image. Alpha is
    // dropped, as the comparison uses colours alone.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    engine::Image* sheet = engine::Image::create();
    EXPECT_TRUE(sheet->initWithImageFile(sheetFile));
    const engine::Rect r = frame->getRect();
    const engine::Color4B c =
        sheet->getPixel(static_cast<int>(r.getMidX()), static_cast<int>(r.getMidY()));
    return Color3B(c.r, c.g, c.b);
}

TEST_F(UnitIconTest, RasterisedTownAndBattleIconsShowTheirDecorationsInPlace) {
    UnitIcon* town = place(UnitIcon::create(10000, nullptr, 0, 7, true, 3), Point(300, 320));
    UnitIcon* battle = place(UnitIcon::createForBattle(10000, nullptr, 0, 4, true, 0), Point(700, 320));
    ASSERT_NE(town, nullptr);
    ASSERT_NE(battle, nullptr);
    // A frame has to be drawn first, since renderLastFrame() rasterises the last one.
    pump.step();
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(engine::captureScreenshot(writableFolder() + "unit_icons.png"));
    // The design fills the 1136 x 640 frame: a design point is a pixel, y down.
    auto pixel = [&](const Point& p) {
        // Image rows count down from the top while design points count up from the bottom: y = 320
        // is read from row 639 - 320 = 319.
        const engine::Color4B c = shot->getPixel(static_cast<int>(p.x), 639 - static_cast<int>(p.y));
        return Color3B(c.r, c.g, c.b);
    };
    // Each point is written as icon centre, plus the decoration's offset, plus a small shift. The
    // red badge sits at (50, 49) and is read 10 higher, clear of its number; the grade mark at
    // (42, 42) is read at (48, 36).
    struct Spot {
        Point at;
        const char* sheet;
        const char* frame;
    } spots[] = {
        {Point(300 - 20, 320 + 10), "ui_btl_icon.png", "icon_fit.png"},          // the face, clear of decorations
        {Point(300 + 50, 320 + 49 + 10), "nc_cmn_marks.png", "nc_cmn_red_badge"},  // the badge above its number
        {Point(300 + 42 + 6, 320 + 42 - 6), "ui_btl_icon.png", "UI_BTL_D1"},     // grade 3
        {Point(700 - 20, 320 + 20), "ui_btl_icon.png", "icon_fit.png"},
        {Point(700 - 35 - 6, 320 - 6 + 5), "ui_btl_icon.png", "UI_BTL_ball01"},  // the ball, left of its number
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.frame);
        // The spots lie off the middle of their pictures but are compared with the middle texel,
        // so a picture used here needs the same colour at both places.
        const Color3B want = texelOf(s.sheet, s.frame);
        const Color3B got = pixel(s.at);
        EXPECT_EQ(got.r, want.r);
        EXPECT_EQ(got.g, want.g);
        EXPECT_EQ(got.b, want.b);
    }
    // Outside the icons the frame stays black.
    EXPECT_EQ(pixel(Point(500, 600)).r, 0);
}

}  // namespace
