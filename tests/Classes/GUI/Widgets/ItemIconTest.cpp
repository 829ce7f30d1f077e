// Item icons, raid stage panels and trophy icons: pictures and names by
// kind, counts, squeezed names, locked and cleared stages, the difficulty
// label, the line-map sprite the panel keeps, and both trophy forms on
// high- and low-definition resources.

#include <gtest/gtest.h>

#include "Animation/AnmNode.h"
#include "CastleTown/HTTPDataMediator.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/LabelASFont.h"
#include "WidgetsTestKit.h"
#include "engine/render/LabelTTF.h"

namespace {

using engine::Color3B;
using engine::Point;
using engine::Size;

// Fixture that adds a stage record builder and a frame lister to the shared icon fixture, and puts
// the global resource flag back after each test. The scene and pump the tests use are inherited.
class ItemIconTest : public widgetstest::IconsTest {
protected:
    // The low-definition flag is global and some tests here set it, so it must be cleared or later
    // tests would measure other scales. GoogleTest runs this even when an ASSERT has ended the
    // test body early.
    void TearDown() override {
        g_isUseSDResource = false;
        widgetstest::IconsTest::TearDown();
    }
    // Fills in the ID and the star flag and leaves the other fields at their defaults, so a test
    // states just the fields it is about. The tests pass the address of their own copy to
    // create().
    static SubdueStageInfo stage(int id) {
        SubdueStageInfo info;
        info.stageID = id;
        info.showStars = true;
        return info;
    }
    // The names of the frames shown by the sprites directly under `parent`.
    static std::vector<std::string> framesUnder(const engine::Node* parent, const std::vector<std::string>& names) {
        // Names come out in child order, so comparing the list also checks the order of the
        // sprites. Sprites showing a frame that is not in `names` add nothing, which means a
        // caller must list every frame it wants to notice.
        std::vector<std::string> shown;
        for (engine::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            for (const std::string& name : names) {
                if (sprite && showsFrame(sprite, name)) shown.push_back(name);
            }
        }
        return shown;
    }
};

TEST_F(ItemIconTest, ItemIconsPickPictureNameAndCountByKind) {
    // Each row gives the arguments and the expected parts. A null countText means that no count
    // label may exist, as for kind 1 with count 0 and for kinds 2, 3 and 4 even with count 5.
    struct Case {
        int kind, id, count;
        const char* picture;  // empty: none; null: not made
        const char* name;
        const char* countText;
    } cases[] = {
        {1, 1, 3, "item_l_1", "Keen", "x3"},
        {1, 2, 0, "ui_item_icon_2", "An item with a very long name", nullptr},  // by id; count 0: none
        {1, 3, 1, "ui_item_icon_3", "Keen", "x1"},                               // 300 characters
        {1, 7, 2, "", "Keen", "x2"},                                             // picture missing: left out
        {1, 4, 1, nullptr, nullptr, nullptr},                                    // no record
        {2, 10000, 5, "ui_item_icon_unit", "Hero", nullptr},                     // no count for units
        {3, 11, 5, "ui_item_icon_bugu", "Sword", nullptr},
        {4, 1, 5, "set_1b", "Set", nullptr},
        {4, 2, 5, nullptr, nullptr, nullptr},                                    // no set picture
        {6, 1, 9, "exch_l_1", "Medal", "x9"},
        {6, 5, 1, "ui_item_icon_5", "Medal", "x1"},
        {6, 8, 1, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.id));
        GUIItemIcon* widget = GUIItemIcon::create(c.kind, c.id, c.count, true);
        // Rows without a picture expect both the widget and the bare icon to be refused. The loop
        // must go on to the next row here, because there is no icon to look into.
        if (!c.picture) {
            EXPECT_EQ(widget, nullptr);
            EXPECT_EQ(ItemIcon::create(c.kind, c.id, c.count, false), nullptr);
            continue;
        }
        ASSERT_NE(widget, nullptr);
        ItemIcon* icon = widget->getIconPtr();
        EXPECT_TRUE(icon->isExtra());
        // Tests the first character, so "" takes the else branch. Item 7 goes that way: it has no
        // picture and the default size, yet its name "Keen" and count "x2" are still checked
        // below.
        if (*c.picture) {
            EXPECT_TRUE(showsFrame(icon->getPicture(), c.picture));
            EXPECT_EQ(icon->getContentSize(), icon->getPicture()->getContentSize());
        } else {
            EXPECT_EQ(icon->getPicture(), nullptr);
            EXPECT_EQ(icon->getContentSize(), Size());
        }
        ASSERT_NE(icon->getNameLabel(), nullptr);
        EXPECT_EQ(icon->getNameLabel()->getString(), c.name);
        EXPECT_EQ(icon->getNameLabel()->getPosition(), Point(0, -27));
        if (c.countText) {
            ASSERT_NE(icon->getCountLabel(), nullptr);
            EXPECT_EQ(icon->getCountLabel()->getString(), c.countText);
            EXPECT_EQ(icon->getCountLabel()->getPosition(), Point(0, -2));
        } else {
            EXPECT_EQ(icon->getCountLabel(), nullptr);
        }
    }
}

TEST_F(ItemIconTest, LongItemNamesAreSqueezedOnlyUnderAPicture) {
    ItemIcon* wide = ItemIcon::create(1, 2, 0, false);
    // The content width is the label's width before scaling, so width times scaleX is the drawn
    // width. A text twice as wide as kNameWidth must get scaleX 0.5. The ASSERT makes sure the
    // name really is too wide, since otherwise nothing would be squeezed.
    const float width = wide->getNameLabel()->getContentSize().width;
    ASSERT_GT(width, ItemIcon::kNameWidth);
    EXPECT_FLOAT_EQ(wide->getNameLabel()->getScaleX() * width, ItemIcon::kNameWidth);
    // A short name keeps scale 1: the limit narrows wide names but does not stretch narrow ones.
    EXPECT_FLOAT_EQ(ItemIcon::create(1, 1, 0, false)->getNameLabel()->getScaleX(), 1.f);
    wide->setDark(true);
    EXPECT_EQ(wide->getPicture()->getColor(), Color3B(80, 80, 80));
    EXPECT_EQ(wide->getNameLabel()->getColor(), Color3B(80, 80, 80));
    // Count 2 is needed here so that a count label exists to be tinted. The calls go through the
    // widget, which has to pass them on to the icon it wraps, and lifting the dark state must
    // bring back plain white.
    GUIItemIcon* widget = GUIItemIcon::create(6, 1, 2, false);
    widget->setDark(true);
    EXPECT_EQ(widget->getIconPtr()->getCountLabel()->getColor(), Color3B(80, 80, 80));
    widget->setDark(false);
    EXPECT_EQ(widget->getIconPtr()->getPicture()->getColor(), Color3B(255, 255, 255));
}

TEST_F(ItemIconTest, StagePanelsShowStarsMarksAndBossByState) {
    // The yellow star is listed although no row expects it, so one shown by mistake would turn up
    // in the list and fail the comparison.
    const std::vector<std::string> board = {"ui_subdue_icon_star_green", "ui_subdue_icon_star_yellow",
                                            "ui_subdue_icon_star_orange", "ui_subdue_frame_record",
                                            "ui_subdue_typo_complete"};
    // Stars 1 and 3 are set for all rows, so a difference in stars can only come from the lock.
    // Being locked hides the stars, while the record and complete marks depend on their own flags.
    struct Case {
        bool locked, record, complete;
        std::vector<std::string> shown;
    } cases[] = {
        {false, false, false, {"ui_subdue_icon_star_green", "ui_subdue_icon_star_orange"}},
        {false, true, false,
         {"ui_subdue_icon_star_green", "ui_subdue_icon_star_orange", "ui_subdue_frame_record"}},
        {false, true, true, {"ui_subdue_icon_star_green", "ui_subdue_icon_star_orange", "ui_subdue_typo_complete"}},
        {true, true, false, {"ui_subdue_frame_record"}},  // locked: no stars, marks still
        {true, false, true, {"ui_subdue_typo_complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.locked) + std::to_string(c.record) + std::to_string(c.complete));
        SubdueStageInfo info = stage(101);
        info.star1 = info.star3 = true;
        info.locked = c.locked;
        info.hasRecord = c.record;
        info.complete = c.complete;
        StagePanel* panel = StagePanel::create(&info);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPosition(), Point(0, 12));
        ASSERT_NE(panel->getStarBoard(), nullptr);
        EXPECT_EQ(framesUnder(panel->getStarBoard(), board), c.shown);
        // Locking dims the two pictures differently: the stage goes grey at 166 while the boss
        // goes fully black and shows as a silhouette.
        EXPECT_EQ(panel->getStagePicture()->getColor(),
                  c.locked ? Color3B(166, 166, 166) : Color3B(255, 255, 255));
        EXPECT_EQ(panel->getStagePicture()->getAnchorPoint(), Point(0.5f, 0.f));
        ASSERT_NE(panel->getBoss(), nullptr);
        EXPECT_EQ(panel->getBoss()->getColor(), c.locked ? Color3B(0, 0, 0) : Color3B(255, 255, 255));
    }
    // The boss: the unit's model facing left at its scale, its dummy items.
    SubdueStageInfo info = stage(101);
    StagePanel* panel = StagePanel::create(&info);
    AEAnm::AnmNode* boss = panel->getBoss();
    EXPECT_TRUE(boss->isCurrentAnm("idle"));
    EXPECT_EQ(boss->getPosition(), Point(0, 49));
    // Equal sizes with opposite signs mean that the model is mirrored and not distorted: x is -0.5
    // and y is 0.5.
    EXPECT_FLOAT_EQ(boss->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(boss->getScaleY(), 0.5f);
    // The dark state tints the stage picture to 80 but leaves the boss white, unlike locking,
    // which changes both.
    panel->setDark(true);
    EXPECT_EQ(panel->getStagePicture()->getColor(), Color3B(80, 80, 80));
    EXPECT_EQ(boss->getColor(), Color3B(255, 255, 255));
    // No stars without the flag; no boss without its unit record.
    SubdueStageInfo bare = stage(103);
    // Stars and boss are both optional: the panel must still be made when neither can be shown,
    // and its getters then return null.
    bare.showStars = false;
    StagePanel* plain = StagePanel::create(&bare);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getStarBoard(), nullptr);
    EXPECT_EQ(plain->getBoss(), nullptr);
    // Failures: no info, no record, no stage picture.
    EXPECT_EQ(StagePanel::create(nullptr), nullptr);
    // A stage without a record or without a picture yields no panel at all. The pictureless case
    // goes through the GUI wrapper, which must return null as well instead of wrapping nothing.
    SubdueStageInfo unknown = stage(999);
    EXPECT_EQ(StagePanel::create(&unknown), nullptr);
    SubdueStageInfo pictureless = stage(102);
    EXPECT_EQ(GUIStagePanel::create(&pictureless), nullptr);
}

TEST_F(ItemIconTest, TheDifficultyLabelFitsItsFrame) {
    // A null text stands for no label: difficulties 0 and 17 give none, yet the panel itself is
    // still made. Difficulty 3 does get a label, holding a single space.
    struct Case {
        int difficulty;
        const char* text;
    } cases[] = {{1, "Easy"}, {2, "A difficulty label far wider than its frame"}, {0, nullptr}, {17, nullptr},
                 {3, " "}};  // a text the table lacks reads " "
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SubdueStageInfo info = stage(101);
        info.difficulty = c.difficulty;
        StagePanel* panel = StagePanel::create(&info);
        engine::LabelTTF* label = panel->getDifficultyLabel();
        if (!c.text) {
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        const float width = label->getContentSize().width;
        // The unscaled width is compared with 160 and the squeeze is multiplied by the base scale
        // 0.7. A text 320 wide gets 160 / 320 * 0.7 = 0.35, one 100 wide keeps 0.7. The height
        // stays at 0.7 in both cases.
        EXPECT_FLOAT_EQ(label->getScaleX(), width > 160.f ? 160.f / width * 0.7f : 0.7f);
        EXPECT_FLOAT_EQ(label->getScaleY(), 0.7f);
        // The label is a child of the quest frame, so its position is in the frame's own
        // coordinates; x = 80 is half of the 160 allowed for the text.
        EXPECT_EQ(label->getParent(), panel->getQuestFrame());
        EXPECT_EQ(label->getPosition(), Point(80, 14));
        EXPECT_EQ(panel->getQuestFrame()->getAnchorPoint(), Point(0.5f, 0.5f));
    }
}

TEST_F(ItemIconTest, TheLineMapSpriteOutlivesThePanelsSceneUntilThePanelGoes) {
    SubdueStageInfo info = stage(101);
    info.lineToNext = true;
    info.isNew = true;
    info.newMarkPos = Point(30, 40);
    GUIStagePanel* widget = GUIStagePanel::create(&info);
    ASSERT_NE(widget, nullptr);
    MonochromaticSprite* line = widget->getIconPtr()->getLineMapSprite();
    ASSERT_NE(line, nullptr);
    // The panel makes the line sprite without adding it to any node. Only a reference held by the
    // panel can keep it alive until another node adopts it.
    EXPECT_EQ(line->getParent(), nullptr);
    ASSERT_NE(widget->getNewMark(), nullptr);
    EXPECT_EQ(widget->getNewMark()->getPosition(), Point(30, 40));
    // From here the scene holds the widget, so stepping does not release the panel, and the line
    // along with it.
    scene->addChild(widget);
    pump.step(3);  // the autorelease pool drains: the panel still holds its sprite
    EXPECT_TRUE(showsFrame(line, "ui_subdue_line_map"));
    // The raid screen takes it and lays it out.
    scene->addChild(line);
    // Removing the widget drops the scene's hold on it. The line must survive that, because it is
    // now a child of the scene in its own right.
    widget->removeFromParent();
    pump.step();
    EXPECT_EQ(line->getParent(), scene);
    // This record leaves lineToNext at its default, and the panel then makes no line sprite.
    SubdueStageInfo last = stage(101);
    EXPECT_EQ(StagePanel::create(&last)->getLineMapSprite(), nullptr);
}

TEST_F(ItemIconTest, SmallTrophiesAndTheirLowDefinitionFactor) {
    TrophyIcon* small = TrophyIcon::create(1, false);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getPosition(), Point(5, 6));
    EXPECT_TRUE(showsFrame(small->getBase(), "ss_base"));
    EXPECT_EQ(small->getBase()->getPosition(), Point(1, 2));
    EXPECT_TRUE(showsFrame(small->getPole(), "ss_pole"));
    EXPECT_FLOAT_EQ(small->getPole()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(small->getFigure()->getScaleX(), 0.5f);
    // Trophy 2 names no large pole: the small form shows none either.
    EXPECT_EQ(TrophyIcon::create(2, false)->getPole(), nullptr);
    // getIconSize() writes the size through its argument and returns whether it succeeded, so both
    // are checked. Trophies 1 and 2 differ in width, 64 against 70, with the same height.
    Size size;
    EXPECT_TRUE(small->getIconSize(size));
    EXPECT_EQ(size, Size(64, 130));
    EXPECT_TRUE(TrophyIcon::create(2, false)->getIconSize(size));
    EXPECT_EQ(size, Size(70, 130));
    // A trophy without record is the empty record's: made, nothing shown, size 0 wide.
    TrophyIcon* empty = TrophyIcon::create(77, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBase(), nullptr);

    g_isUseSDResource = true;
    // The value is a percentage: 150 gives a factor of 1.5, and the figure's own 0.5 becomes 0.75.
    // A value of 0 must give factor 1, since scaling by zero would make the trophy vanish.
    struct Case {
        int value;
        float factor;
    } cases[] = {{0, 1.f}, {200, 2.f}, {150, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is set before the icon is made, and each row makes a new icon, so no scale is
        // carried over from the row before.
        setMasterValues(0, c.value, 0);
        TrophyIcon* sd = TrophyIcon::create(1, false);
        EXPECT_FLOAT_EQ(sd->getBase()->getScaleX(), c.factor);
        EXPECT_FLOAT_EQ(sd->getFigure()->getScaleX(), 0.5f * c.factor);
    }
}

TEST_F(ItemIconTest, LargeTrophiesHoldTheirFigureFrozenWithoutShadow) {
    GUITrophyIcon* widget = GUITrophyIcon::create(1, true);
    ASSERT_NE(widget, nullptr);
    TrophyIcon* icon = widget->getIconPtr();
    EXPECT_EQ(icon->getPosition(), Point(8, 9));
    // The large base sits at the offset fields, not at its own position fields.
    EXPECT_EQ(icon->getBase()->getPosition(), Point(8, 9));
    EXPECT_FLOAT_EQ(icon->getBase()->getScaleX(), 0.5f);
    EXPECT_EQ(icon->getPole()->getPosition(), Point(-30, 10));
    // The figure is either a sprite or an animated node. Trophy 1 in its large form uses the node,
    // so the sprite getter returns null.
    EXPECT_EQ(icon->getFigure(), nullptr);
    AEAnm::AnmNode* figure = icon->getFigureNode();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->isCurrentAnm("atk"));
    EXPECT_EQ(figure->getCurrentFrame(), 4);
    EXPECT_FLOAT_EQ(figure->getScaleX(), 1.5f);
    EXPECT_EQ(figure->getPosition(), Point(0, 40));
    EXPECT_FLOAT_EQ(figure->getMove1QuadPosOffset()[1], 99999.f);
    // The figure has to be in the running scene for this check to mean anything: an animation that
    // was not held would have moved off frame 4 during the 20 steps.
    scene->addChild(widget);
    pump.step(20);
    EXPECT_EQ(figure->getCurrentFrame(), 4);

    // Dark trophies turn figure and pole fully black, not the grey of 80 used for item icons, and
    // the base keeps its colour. The tint is put on through the widget and lifted on the icon
    // itself.
    widget->setDark(true);
    EXPECT_EQ(figure->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(icon->getPole()->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(icon->getBase()->getColor(), Color3B(255, 255, 255));
    icon->setDark(false);
    EXPECT_EQ(figure->getColor(), Color3B(255, 255, 255));

    // A picture figure, and a unit figure whose unit has no record.
    TrophyIcon* pictured = TrophyIcon::create(2, true);
    EXPECT_TRUE(showsFrame(pictured->getFigure(), "mm_fig_2"));
    EXPECT_EQ(pictured->getPole(), nullptr);
    // A unit figure without a record leaves both figure getters null, but the trophy is still
    // made.
    TrophyIcon* unknown = TrophyIcon::create(3, true);
    EXPECT_EQ(unknown->getFigure(), nullptr);
    EXPECT_EQ(unknown->getFigureNode(), nullptr);

    // Low-definition pictures are drawn at twice the scale.
    g_isUseSDResource = true;
    // The base goes from the 0.5 checked above to 1. The doubling is expected without any tuning
    // value being set in this test, unlike the factor of the small form.
    TrophyIcon* sd = TrophyIcon::create(1, true);
    EXPECT_FLOAT_EQ(sd->getBase()->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(sd->getPole()->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(TrophyIcon::create(2, true)->getFigure()->getScaleX(), 2.f);
}

}  // namespace
