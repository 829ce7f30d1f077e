// The animation widgets: which model request they build, which animations
// they bake and play, the size rule, and the unit icon carried in the bubble
// on the model's "ICON" point.

#include <gtest/gtest.h>

#include "Animation/AnmNode.h"
#include "Animation/QuadSet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "engine/render/LabelTTF.h"
#include "GUI/Widgets/UnitIcon.h"
#include "WidgetsTestKit.h"
#include "support/JsonText.h"

namespace {

using engine::Point;
using engine::Size;

// Adds an owned unit and a list of baked animations to the base fixture. The unit is set up by an
// explicit call to ownHero, so a test that leaves the call out runs with whatever player data the
// base fixture gives.
class GUIAEAnmTest : public widgetstest::IconsTest {
protected:
    // The player owns unit 10000 wearing the equipment 11 (Main 3).
    void ownHero() {
        CslTown::UpdateCurrentUserWithJson(testkit::parseJson(R"({"unit":[{"unitID":10000,"lv":5}]})"));
        CslTown::UnitInfo* hero = CslTown::GetCurrentPlayerInfo()->getDeckInfo().mUnits.getByUnitID(10000);
        // A fatal assertion needs a function returning void, and on failure it leaves this helper
        // without ending the test that called it.
        ASSERT_NE(hero, nullptr);
        hero->setEquipBugu(
            DataBase::MasterData::sharedMasterData()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(11, false));
    }
    // A null node or one without a quad set gives an empty list, so a comparison fails with a
    // readable message instead of a crash.
    static std::vector<std::string> baked(AEAnm::AnmNode* node) {
        std::vector<std::string> names;
        if (node && node->getQuadSet()) node->getQuadSet()->getAnmNames(names);
        return names;
    }
};

TEST_F(GUIAEAnmTest, AModelWidgetPlaysItsAnimationWithTheFirstMainItem) {
    // The third argument is the unit ID, with 0 for a plain model; the fourth is the z-order, and
    // the last asks for the whole set of animations instead of the named one.
    GUIAEAnm* info = GUIAEAnm::create("UI_CST", "BT_info", 0, 0, false);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getDescription(), "GUIAEAnm");
    EXPECT_EQ(info->getCreateInfo().getModelName(), "UI_CST");
    EXPECT_EQ(info->getCreateInfo().getEquipItemIndexWithLocName("Main"), 1);
    EXPECT_TRUE(info->getAnmNode()->isCurrentAnm("BT_info"));
    EXPECT_EQ(baked(info->getAnmNode()), std::vector<std::string>{"BT_info"});
    EXPECT_EQ(info->getAnmNode()->getParent(), info);

    GUIAEAnm* all = GUIAEAnm::create("UI_CST", "BT_noticeB", 0, 3, true);
    ASSERT_NE(all, nullptr);
    EXPECT_GT(baked(all->getAnmNode()).size(), 10u);
    EXPECT_EQ(all->getAnmNode()->getLocalZOrder(), 3);
    GUIAEAnm* byName = GUIAEAnm::createWithoutInfo("UI_CST", "redarrow", 0);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(baked(byName->getAnmNode()), std::vector<std::string>{"redarrow"});
    // An animation the model lacks: a widget without a playing animation.
    GUIAEAnm* silent = GUIAEAnm::create("UI_CST", "no_such_anm", 0, 0, true);
    // A missing animation still yields a widget, unlike the missing model below, for which create
    // answers null.
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getAnmNode()->getCurrentAnmName(), "");
    EXPECT_EQ(GUIAEAnm::create("NO_SUCH_MODEL", "std", 0, 0, false), nullptr);
    EXPECT_EQ(GUIAEAnm::createWithoutInfo("NO_SUCH_MODEL", "std", 0), nullptr);

    // Colour and anchor are read back from the inner node, which shows that the widget passes them
    // on.
    info->setColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(info->getAnmNode()->getColor(), engine::Color3B(1, 2, 3));
    info->setAnchorPoint(Point(0.f, 1.f));
    EXPECT_EQ(info->getAnmNode()->getAnchorPoint(), Point(0.f, 1.f));
    info->setRotation(30.f);
    EXPECT_FLOAT_EQ(info->getRotation(), 30.f);
}

TEST_F(GUIAEAnmTest, AUnitWidgetShowsThePlayersUnitInItsEquipment) {
    ownHero();
    GUIAEAnm* hero = GUIAEAnm::create("UI_CST", "BT_info", 10000, 0, true);
    ASSERT_NE(hero, nullptr);
    // For this unit ID the first two arguments give way: the model becomes the unit's FIT and the
    // animation std, not UI_CST and BT_info.
    EXPECT_EQ(hero->getCreateInfo().getModelName(), "FIT");
    // The 3 comes from equipment 11 put on by ownHero; without a unit the item is 1, as in the
    // test above.
    EXPECT_EQ(hero->getCreateInfo().getEquipItemIndexWithLocName("Main"), 3);
    EXPECT_EQ(hero->getCreateInfo().getTeam(), 1);
    EXPECT_TRUE(hero->getAnmNode()->isCurrentAnm("std"));

    // Not the player's: the unit's default equipment.
    AEAnm::CreateInfo other;
    CslTown::ObjLocator::initMyUnitCreateInfo(other, 20010);
    EXPECT_EQ(other.getModelName(), "RBT");
    EXPECT_NE(other.getEquipItemIndexWithLocName("Main"), 3);
    // No such unit: only the base items and the team.
    AEAnm::CreateInfo none;
    CslTown::ObjLocator::initMyUnitCreateInfo(none, 4242);
    EXPECT_EQ(none.getModelName(), "");
    EXPECT_EQ(none.getEquipItemIndexWithLocName("Main"), 1);
}

TEST_F(GUIAEAnmTest, EquipmentAndCraftingWidgetsChooseTheirPoses) {
    // The battle model "FIT" lists no anms of its own, so it bakes them all.
    AEAnm::CreateInfo fit;
    fit.setModelName("FIT");
    AEAnm::CreateInfo shop;
    shop.setModelName("SHOP_UNIT");
    AEAnm::CreateInfo rbt;
    rbt.setModelName("RBT");
    // An empty next means that nothing is queued after the first animation. An empty baked list
    // means that the list is not compared, as for FIT, which bakes its whole set.
    struct Case {
        GUIAEAnmForChgEquip* widget;
        const char* first;
        const char* next;
        std::vector<std::string> baked;
        const char* description;
    } cases[] = {
        {GUIAEAnmForChgEquip::create(fit, 0), "atk", "std", {}, "GUIAEAnmForChgEquip"},
        {GUIAEAnmForChgEquip::create(shop, 0), "atk", "std", {"atk", "shot_m", "std"}, "GUIAEAnmForChgEquip"},
        {GUIAEAnmForChgEquip::create(rbt, 0), "shot_m", "std", {"shot_m", "std"}, "GUIAEAnmForChgEquip"},
        {GUIAEAnmForLab::create(shop, true, 0), "shop", "", {"shop", "std"}, "GUIAEAnmForLab"},
        {GUIAEAnmForLab::create(rbt, true, 0), "std", "", {"std"}, "GUIAEAnmForLab"},
        {GUIAEAnmForLab::create(shop, false, 0), "std", "", {"std"}, "GUIAEAnmForLab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " " + c.first);
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget->getDescription(), c.description);
        EXPECT_TRUE(c.widget->getAnmNode()->isCurrentAnm(c.first));
        EXPECT_EQ(c.widget->getAnmNode()->getNextAnmName(), c.next);
        if (!c.baked.empty()) {
            EXPECT_EQ(baked(c.widget->getAnmNode()), c.baked);
        }
    }
    // The attack plays once, then the stance.
    scene->addChild(cases[2].widget);
    // One step more than the length of shot_m carries the node past its last frame, so the queued
    // std has taken over.
    pump.step(cases[2].widget->getAnmNode()->getAnmFrameCount("shot_m") + 1);
    EXPECT_TRUE(cases[2].widget->getAnmNode()->isCurrentAnm("std"));
    AEAnm::CreateInfo missing;
    missing.setModelName("NO_SUCH_MODEL");
    EXPECT_EQ(GUIAEAnmForChgEquip::create(missing, 0), nullptr);
    EXPECT_EQ(GUIAEAnmForLab::create(missing, true, 0), nullptr);
}

TEST_F(GUIAEAnmTest, TheSizeRuleStretchesOrAdoptsTheNode) {
    // With ignore set, the node keeps scale 1 and the widget takes the node's size. Without it,
    // the scale is the asked size over the node's 100 by 100: 50 by 300 gives 0.5 and 3.
    struct Case {
        bool ignore;
        Size size;
        float sx, sy;
    } cases[] = {{true, Size(10, 10), 1.f, 1.f}, {false, Size(200, 100), 2.f, 1.f}, {false, Size(50, 300), 0.5f, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        GUIAEAnm* widget = GUIAEAnm::create("UI_CST", "BT_info", 0, 0, false);
        widget->getAnmNode()->setContentSize(Size(100, 100));
        widget->ignoreContentAdaptWithSize(c.ignore);
        widget->setSize(c.size);
        EXPECT_FLOAT_EQ(widget->getAnmNode()->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(widget->getAnmNode()->getScaleY(), c.sy);
        if (c.ignore) {
            EXPECT_EQ(widget->getSize(), Size(100, 100));
        }
    }
    // A node of zero width would make the x scale 80 / 0, so that axis is left at 1.
    GUIAEAnm* flat = GUIAEAnm::create("UI_CST", "BT_info", 0, 0, false);
    flat->getAnmNode()->setContentSize(Size(0, 100));
    flat->ignoreContentAdaptWithSize(false);
    flat->setSize(Size(80, 80));
    EXPECT_FLOAT_EQ(flat->getAnmNode()->getScaleX(), 1.f);
}

TEST_F(GUIAEAnmTest, TheBubbleCarriesTheUnitIconOnTheNextFramesIconPoint) {
    GUIAEAnmWithUnitIcon* known = GUIAEAnmWithUnitIcon::create("UI_CST", "BT_bubble", 10000, "unused", 0);
    GUIAEAnmWithUnitIcon* unknown = GUIAEAnmWithUnitIcon::create("UI_CST", "BT_bubble", 4242, "unused", 0);
    ASSERT_NE(known, nullptr);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(known->getUnitID(), 10000);
    // An ID without a unit is stored as 0, in the widget and in its icon, and the icon then sits
    // 13 higher than a known unit's.
    EXPECT_EQ(unknown->getUnitID(), 0);
    EXPECT_EQ(unknown->getUnitIcon()->getIconPtr()->getUnitID(), 0);
    EXPECT_EQ(known->getIconOffset(), Point(0, 0));
    EXPECT_EQ(unknown->getIconOffset(), Point(0, 13));
    EXPECT_FLOAT_EQ(known->getUnitIcon()->getScaleX(), 0.8f);
    // Negative orders put both behind the model's node, with the backdrop (-3) behind the icon
    // (-2).
    EXPECT_EQ(known->getUnitIcon()->getLocalZOrder(), -2);
    EXPECT_EQ(known->getBackdrop()->getLocalZOrder(), -3);
    // The icon's text is one space: no name shows.
    EXPECT_EQ(known->getUnitIcon()->getIconPtr()->getNameLabel()->getString(), " ");

    scene->addChild(known);
    scene->addChild(unknown);
    // The model steps on first in each frame; the widget then puts the icon
    // where the frame after the shown one has the point (the point rises 2 a frame).
    for (int frame = 0; frame < 12; ++frame) {
        pump.step();
        engine::Point next;
        // The last argument asks for the point in the frame after the shown one, the same frame
        // the widget has just used to place its icon.
        ASSERT_TRUE(known->getAnmNode()->getNodePoint(next, "ICON", true));
        SCOPED_TRACE(frame);
        EXPECT_EQ(known->getUnitIcon()->getPosition(), next);
        // The backdrop sits 16 above the point, apart from the icon's own offset, which is 0 or 13
        // depending on the unit.
        EXPECT_EQ(known->getBackdrop()->getPosition(), Point(next.x, next.y + 16));
        EXPECT_EQ(unknown->getUnitIcon()->getPosition(), Point(next.x, next.y + 13));
    }
    // The same unit again changes nothing unless forced.
    GUIUnitIcon* icon = known->getUnitIcon();
    // The extra reference keeps the old icon alive after the widget drops it, so its parent can
    // still be read below; the release balances it.
    icon->retain();
    known->createModelAndIcon(10000, "x", false);
    EXPECT_EQ(known->getUnitIcon(), icon);
    known->createModelAndIcon(20010, "x", false);
    EXPECT_NE(known->getUnitIcon(), icon);
    EXPECT_EQ(icon->getParent(), nullptr);
    icon->release();
    known->setColor(engine::Color3B(7, 7, 7));
    EXPECT_EQ(known->getUnitIcon()->getIconPtr()->getFace()->getColor(), engine::Color3B(7, 7, 7));
}

TEST_F(GUIAEAnmTest, TheGetMarkPlaysOnce) {
    GUIGetAnimeIcon* mark = GUIGetAnimeIcon::create();
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(mark->getAnm(), nullptr);
    AEAnm::AnmNode* node = mark->getAnm()->getAnmNode();
    EXPECT_TRUE(node->isCurrentAnm("getmark"));
    // Looping has to be off, or the node would start again instead of coming to rest on its last
    // frame.
    EXPECT_FALSE(node->isEnableAnmLoop());
    scene->addChild(mark);
    pump.step(node->getAnmFrameCount() + 3);
    // Stepping three frames beyond the length may leave the node flagged as stopped or standing on
    // its last frame, and either counts as played once.
    EXPECT_TRUE(node->isAnmEndStop() || node->getCurrentFrame() >= node->getAnmFrameCount() - 1);
}

}  // namespace
