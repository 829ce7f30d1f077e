// The battle panel base and the result screen base on the test screen:
// label forms, gauge texts, greyed buttons, user rows and the friend test;
// the common set-up from a result text, count-ups under the frame pump,
// chapters, rewards and the left button, and one live screen at a time.

#include <gtest/gtest.h>

#include <string>

#include "CastleTown/FriendInfo.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "Animation/AnmNode.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/ItemIcon.h"
#include "ResultFixture.h"
#include "Util/LabelASFont.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"

namespace resulttest {
namespace {

using BtlClient::UIResultBase;

std::string labelText(BtlClient::UIBase* panel, int index) {
    Util::LabelASFont* label = panel->getLabelAS(index);
    return label ? label->getString() : std::string("<none>");
}

// Covers the number forms of a label. With the signed form a value above zero gets a plus, zero
// stays bare and a negative keeps its minus; without it 7 stays "7" and -2 still reads "-2".
// Adding returns an index that later calls use to reach the label, or -1 when it fails.
TEST_F(ResultTest, SignedAndUnsignedNumberLabels) {
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* frame = GUIBase::getChildByNameRec(s->getRootWidget(), "frame_umap");
    const struct {
        int value;
        bool isSigned;
        const char* text;
    } cases[] = {{1, true, "+1"}, {0, true, "0"}, {-3, true, "-3"}, {25, true, "+25"}, {7, false, "7"}, {-2, false, "-2"}};
    for (const auto& c : cases) {
        const int index = s->addLabelASValueColor(frame, "NR_umap", c.value, engine::Color3B(255, 255, 255), c.isSigned);
        ASSERT_GE(index, 0);
        EXPECT_EQ(labelText(s, index), c.text) << c.value;
        // Sets the label again through the index it was given, in the same form. The new text is
        // not compared; the call has to go through for signed and unsigned labels alike.
        s->setLabelASValue(index, c.value + 1, c.isSigned);
    }
    // Either name can be the one that fails: here the frame exists but the label does not, next
    // the widget itself is missing. Both give -1.
    EXPECT_EQ(s->addLabelASValue(frame, "no_such_label", 1), -1);
    EXPECT_EQ(s->addLabelASValueColor("no_such_widget", "NR_umap", 1, engine::Color3B(), true), -1);
    s->setLabelASValue(-1, 5, true);  // nothing
    // The string form takes a printf-style format, so the doubled percent sign comes out as one:
    // 42 gives "42%".
    const int index = s->addLabelASString("frame_umap", "NR_umap", "%d%%", 42);
    EXPECT_EQ(labelText(s, index), "42%");
}

// A gauge below its maximum reads "value/max"; at or above it the full text takes over, so 5 of 5
// and 6 of 5 both read "MAX". The rest checks what happens when that full text is empty.
TEST_F(ResultTest, GaugeTextsAndTheEmptyFullText) {
    std::string out;
    BtlClient::UIBase::MakeGaugeLabelStr(out, 3, 5, "MAX");
    EXPECT_EQ(out, "3/5");
    BtlClient::UIBase::MakeGaugeLabelStr(out, 5, 5, "MAX");
    EXPECT_EQ(out, "MAX");
    BtlClient::UIBase::MakeGaugeLabelStr(out, 6, 5, "MAX");
    EXPECT_EQ(out, "MAX");
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    // A full gauge with an empty full text has nothing to write, so no label is made and the
    // caller gets -1. Callers have to expect that index even though the widget and label names are
    // right.
    EXPECT_EQ(s->addGaugeLabelASValueColor("gauge_exp", "NC_exp", 5, 5, "", engine::Color3B()), -1);
    // Counted after the first refused add, so the comparison below covers the 6 of 5 call by
    // itself.
    const int before = s->getNumberFontCount();
    EXPECT_EQ(s->addGaugeLabelASValueColor("gauge_exp", "NC_exp", 6, 5, "", engine::Color3B()), -1);
    EXPECT_EQ(s->getNumberFontCount(), before);  // nothing added
    // The empty full text does not matter while the gauge is below its maximum: the same names now
    // yield a label.
    const int index = s->addGaugeLabelASValueColor("gauge_exp", "NC_exp", 3, 5, "", engine::Color3B());
    EXPECT_EQ(labelText(s, index), "3/5");
    // The full text is passed again with each change and need not match the one given at creation;
    // reaching 5 of 5 swaps "3/5" for "FULL".
    s->setGaugeLabelASValue(index, 5, 5, "FULL");
    EXPECT_EQ(labelText(s, index), "FULL");
}

// Switching a button off has to change three things together: its bright state, its touch state
// and the colour of its child widgets. Switching it on must bring all three back.
TEST_F(ResultTest, DisabledButtonsGreyTheirChildren) {
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* button = GUIBase::getChildByNameRec(s->getRootWidget(), "ResultTest.button_grey");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(s->setButtonBrightAndPushEnabled("ResultTest.button_grey", false));
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->isTouchEnabled());
    for (engine::ui::Widget* child : button->getWidgetChildren())
        EXPECT_EQ(child->getColor(), engine::Color3B(128, 128, 128)) << child->getName();
    // Enabling sets the children to full white, undoing the half grey of 128.
    ASSERT_TRUE(s->setButtonBrightAndPushEnabled("ResultTest.button_grey", true));
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(button->isTouchEnabled());
    for (engine::ui::Widget* child : button->getWidgetChildren())
        EXPECT_EQ(child->getColor(), engine::Color3B(255, 255, 255)) << child->getName();
    // A name that is not on the screen is reported by the return value.
    EXPECT_FALSE(s->setButtonBrightAndPushEnabled("missing", true));
}

// Goes through the forms of setLabelWithParent. The first flag chooses the decorated text and the
// second the stretched one; the return value tells whether the text was set.
TEST_F(ResultTest, LabelCases) {
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* battle = GUIBase::getChildByNameRec(s->getRootWidget(), "chapter_battle");
    // Decorated: the layout label becomes a decorated text of the same name.
    ASSERT_TRUE(s->setLabelWithParent(battle, "text_title", "Battle", true, false));
    // The widget is looked up again by name after the call because the decorated form puts an
    // object of another type there. A label pointer taken before the call must not be relied on
    // afterwards.
    EXPECT_NE(dynamic_cast<GUIStFont2Cache*>(GUIBase::getChildByNameRec(battle, "text_title")), nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(battle, "text_title")), nullptr);
    EXPECT_TRUE(GUIBase::getChildByNameRec(battle, "text_title")->isVisible());
    // A hidden label's decorated text stays hidden until it is shown.
    engine::ui::Widget* victory = GUIBase::getChildByNameRec(s->getRootWidget(), "chapter_victory");
    ASSERT_NE(GUIBase::getChildByNameRec(victory, "text_time"), nullptr);
    // Hidden before the call on purpose: the replacement has to take over the visibility of the
    // label it stands for, or a text would appear ahead of its time.
    GUIBase::getChildByNameRec(victory, "text_time")->setVisible(false);
    ASSERT_TRUE(s->setLabelWithParent(victory, "text_time", "Time", true, false));
    EXPECT_NE(dynamic_cast<GUIStFont2Cache*>(GUIBase::getChildByNameRec(victory, "text_time")), nullptr);
    EXPECT_FALSE(GUIBase::getChildByNameRec(victory, "text_time")->isVisible());
    // Plain: the label keeps its kind and shows the text.
    engine::ui::Widget* all = GUIBase::getChildByNameRec(s->getRootWidget(), "chapter_all");
    ASSERT_TRUE(s->setLabelWithParent(all, "text_lead", "Lead", false, false));
    auto* lead = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(all, "text_lead"));
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->getStringValue(), "Lead");
    // Plain and stretched: a fitted text inside the label.
    EXPECT_TRUE(s->setLabelWithParent(all, "text_title", "All", false, true));
    // The cast gives the null parent its widget type. A null parent is refused with false and is
    // not followed.
    EXPECT_FALSE(s->setLabelWithParent(static_cast<engine::ui::Widget*>(nullptr), "text_lead", "x", false, false));
}

// Fills the same row twice, first without and then with a name for the refusal button, to show
// that a second fill undoes the hiding done by the first.
TEST_F(ResultTest, UserRowsShowOrHideTheRefusalButton) {
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* row = GUIBase::getChildByNameRec(s->getRootWidget(), "row");
    ASSERT_NE(row, nullptr);
    BtlClient::UIUserListParam param;
    param.userID = kEnemy;
    param.userName = "Rival";
    param.leaderUnitID = 0;
    // Level 0 hides the castle icon; the second fill uses level 4 and shows it.
    param.castleLevel = 0;
    s->setUserListToWidget(row, param);
    engine::ui::Widget* refusal = s->getRefusalButton(row);
    ASSERT_NE(refusal, nullptr);
    EXPECT_FALSE(refusal->isVisible());
    EXPECT_FALSE(refusal->isTouchEnabled());
    EXPECT_FALSE(GUIBase::getChildByNameRec(row, "icon_castle")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(row, "icon_friend")->isVisible());

    // With a name the button is shown under it: its release is reported so.
    param.castleLevel = 4;
    s->setUserListToWidget(row, param, "ResultTest.refuse_202");
    // The button now answers to the name passed in, so a row's button can be told from another's
    // by its name alone.
    engine::ui::Widget* named = GUIBase::getChildByNameRec(row, "ResultTest.refuse_202");
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isVisible());
    EXPECT_TRUE(named->isTouchEnabled());
    EXPECT_TRUE(GUIBase::getChildByNameRec(row, "icon_castle")->isVisible());

    // The empty form is tried on a copy that is put under the root, and its castle icon has to end
    // up hidden, as with level 0.
    engine::ui::Widget* empty = GUIBase::getChildByNameRec(s->getRootWidget(), "row")->clone();
    s->getRootWidget()->addChild(empty);
    s->setUserListToWidgetOfEmpty(empty);
    EXPECT_FALSE(GUIBase::getChildByNameRec(empty, "icon_castle")->isVisible());
}

TEST_F(ResultTest, FriendsAreNeverNobodyOrOneself) {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // All three ids go into the friend list with the friend status. The refusals of 0 and kMe
    // below therefore come from the ids themselves and not from a missing entry.
    for (unsigned id : {0u, kMe, kEnemy}) {
        auto* f = new CslTown::FriendInfo();
        f->mUserID = id;
        f->mStatus = CslTown::FRIEND_STATUS_FRIEND;
        player->mFriends.push_back(f);
    }
    EXPECT_FALSE(BtlClient::UIBase::IsFriend(0));
    EXPECT_FALSE(BtlClient::UIBase::IsFriend(kMe));
    EXPECT_TRUE(BtlClient::UIBase::IsFriend(kEnemy));
    // The other kind of no: 303 is an ordinary id that simply is not in the list.
    EXPECT_FALSE(BtlClient::UIBase::IsFriend(303));
}

// Follows one full result text through the set-up: parsing, the rank image, the hidden chapters,
// the registered count-ups and the starting state of the trophy gauge.
TEST_F(ResultTest, TheCommonSetUpOfAResultText) {
    TestScreen* s = makeScreen(
        1, R"({"battleResult":2,"addMoney":200,"reward":30,"coefficient":1.25,"addUmap":13,"addTrophyPt":5,
              "trophyPt":10,"resultTrophyPt":40,"maxTrophyPt":50})");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->parsed);
    EXPECT_EQ(s->getRankIndex(), 5);
    // The rank image of rank 5 only; chapters hidden until shown.
    EXPECT_TRUE(GUIBase::getChildByNameRec(s->getRootWidget(), "image_midium")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(s->getRootWidget(), "image_high")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(s->getRootWidget(), "chapter_battle")->isVisible());
    EXPECT_TRUE(s->isDispLeftButton());
    // A count-up is registered under its key when its frame is found in the layout. Code that
    // looks one up has to allow for a missing key, as KYARAP shows below.
    EXPECT_EQ(s->getCountUps().count("UMAP"), 1u);
    EXPECT_EQ(s->getCountUps().count("MONEY"), 1u);
    EXPECT_EQ(s->getCountUps().count("TOROEXP"), 1u);
    EXPECT_EQ(s->getCountUps().count("KYARAP"), 0u);  // no such frame in the layout
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GUIBase::getChildByNameRec(s->getRootWidget(), "ProgressBar"));
    ASSERT_NE(bar, nullptr);
    // The bar starts from the points held before the battle: 10 of 50 is 20 percent. The result of
    // 40, which would be 80 percent, is left for the count-up to reach.
    EXPECT_EQ(bar->getPercent(), 20);
}

TEST_F(ResultTest, AnUnreadableTextShowsOnlyTheLeftButton) {
    // A bare dash, plain words and JSON cut off in the middle must all end the same way: no rank
    // (-1), no count-ups, but a left button, so the screen can still be left.
    for (const char* text : {"-", "not json", R"({"userData":)"}) {
        TestScreen* s = makeScreen(2, text);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->parsed) << text;
        EXPECT_EQ(s->getRankIndex(), -1);
        EXPECT_TRUE(s->getCountUps().empty());
        EXPECT_TRUE(s->isDispLeftButton());
        // Takes this screen down before the next text makes its own.
        s->removeFromParent();
    }
}

TEST_F(ResultTest, CountUpsRunOneAfterAnotherWithATickAtMostEveryThirdUpdate) {
    TestScreen* s = makeScreen(1, R"({"addUmap":13,"addMoney":200000})");
    ASSERT_NE(s, nullptr);
    // An unknown key gives 0 for a start of 0 and queues nothing.
    EXPECT_EQ(s->runActionStartCountUp(0.f, "NOPE"), 0.f);
    EXPECT_TRUE(s->getCountUpQueue().empty());
    // The return value is the time at which this count ends. Handing it on as the next start is
    // what chains the two: UMAP ends at 0.505 and MONEY at 2.5, so MONEY itself takes 1.995
    // seconds.
    const float umap = s->runActionStartCountUp(0.f, "UMAP");
    EXPECT_NEAR(umap, 0.505f, 1e-5);
    const float money = s->runActionStartCountUp(umap, "MONEY");
    EXPECT_NEAR(money, 2.5f, 1e-5);
    EXPECT_EQ(s->getCountUpQueue().size(), 2u);
    // Reads the started sounds and drops them, so that the ticks read after the loop belong to the
    // pumped frames.
    started();
    int frames = 0;
    std::vector<int> umapValues;
    // At least two frames are pumped because the count need not be active before its action has
    // begun; testing the flag alone could end the loop at once. The limit of 200 stops a count
    // that does not finish.
    while (frames < 200 && (s->getCountUps().at("UMAP").active || frames < 2)) {
        pump.step();
        ++frames;
        umapValues.push_back(s->getCountUps().at("UMAP").value);
    }
    EXPECT_EQ(s->getCountUps().at("UMAP").value, 13);
    // At 30 frames a second 0.505 seconds is 15.15 frames, so 14 to 17 frames pass.
    EXPECT_NEAR(frames, 0.505f * 30, 2);
    for (size_t i = 1; i < umapValues.size(); ++i) EXPECT_GE(umapValues[i], umapValues[i - 1]);
    const std::vector<std::string> ticks = started();
    EXPECT_GE(count(ticks, "SE_COUNT"), 3);
    // The sum rounds a third of the frames up: 15 frames allow 5 ticks and 16 allow 6. The lower
    // bound of 3 catches a count that runs silently.
    EXPECT_LE(count(ticks, "SE_COUNT"), (frames + 2) / 3);
    // MONEY starts after UMAP's end and ends at its value.
    pump.runSeconds(2.7f);
    // UMAP took about half a second, so with these 2.7 seconds the clock is well past MONEY's end
    // at 2.5.
    EXPECT_FALSE(s->getCountUps().at("MONEY").active);
    EXPECT_EQ(s->getCountUps().at("MONEY").value, 200000);
    // MONEY has no label index here and its value still runs to the end, so counting does not
    // depend on a label being there.
    EXPECT_EQ(s->getCountUps().at("MONEY").labelIndex, -1);
    EXPECT_TRUE(s->getCountUpQueue().empty());
}

TEST_F(ResultTest, AGaugeCountsToItsEndAndShowsTheFullText) {
    // The full text of the trophy gauge comes from the text table under this tid, so the table is
    // loaded before the screen is made.
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"BTLUI_TROPHYBTL_EXP_MAX","txtString":"MAX"}]})");
    // The result of 60 lies above the maximum of 50. Unclamped it would be 120 percent; the bar
    // must stop at 100 and the label must change from "10/50" to the full text.
    TestScreen* s = makeScreen(1, R"({"trophyPt":10,"resultTrophyPt":60,"maxTrophyPt":50})");
    ASSERT_NE(s, nullptr);
    const int label = s->getCountUps().at("TOROEXP").gaugeLabelIndex;
    EXPECT_EQ(labelText(s, label), "10/50");
    s->runActionStartCountUp(0.f, "TOROEXP");
    pump.runSeconds(1.5f);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GUIBase::getChildByNameRec(s->getRootWidget(), "ProgressBar"));
    EXPECT_EQ(bar->getPercent(), 100);
    EXPECT_EQ(labelText(s, label), "MAX");
    EXPECT_FALSE(s->getCountUps().at("TOROEXP").active);
}

TEST_F(ResultTest, ChaptersSlideInBelowOneAnother) {
    TestScreen* s = makeScreen(1, R"({"addMoney":1})");
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* battle = GUIBase::getChildByNameRec(s->getRootWidget(), "chapter_battle");
    engine::ui::Widget* money = GUIBase::getChildByNameRec(s->getRootWidget(), "frame_money");
    // The resting positions are read first, because showing a chapter moves it and the checks
    // below compare against where it stood.
    const engine::Point battleAt = battle->getPosition();
    const engine::Point moneyAt = money->getPosition();
    // The cursor starts at 0. Each piece first adds its upper offset, is placed at its layout
    // position plus the cursor, and then takes off its height: 0 + 10 places the battle chapter,
    // and 10 - 85 leaves -75 for what follows.
    s->dispChapterBattle();  // +10, -85
    EXPECT_TRUE(battle->isVisible());
    EXPECT_FLOAT_EQ(battle->getPositionY(), battleAt.y + 10);
    EXPECT_FLOAT_EQ(s->getLayoutCursor().y, -75);
    s->dispLine();  // -15
    EXPECT_FLOAT_EQ(s->getLayoutCursor().y, -90);
    // The cursor goes from -90 to -80, which is the shift the frame gets, and then down by 70 to
    // -150. Showing the pieces in another order would therefore give them other positions.
    s->dispChapterFrameMoney();  // +10, -70
    EXPECT_FLOAT_EQ(money->getPositionY(), moneyAt.y - 80);
    EXPECT_FLOAT_EQ(s->getLayoutCursor().y, -150);
    // Once shown, the chapter stands at its layout x again; the cursor shifts it in y.
    EXPECT_FLOAT_EQ(battle->getPositionX(), battleAt.x);
}

TEST_F(ResultTest, TheTeamLeadImageByMembersAndRatio) {
    const struct {
        int members;
        const char* ratio;
        const char* image;
    } cases[] = {{1, "0.5", nullptr},
                 {2, "0.95", nullptr},
                 {2, "0.7", "image_2_ratio_parent"},
                 {2, "0.3", "image_2_ratio_child"},
                 {2, "0.2", nullptr},
                 {3, "0.6", "image_3_ratio_parent"},
                 {3, "0.2", "image_3_ratio_child"},
                 {3, "0.1", nullptr},
                 {4, "0.5", nullptr}};
    for (const auto& c : cases) {
        // The ratio is kept as text so that it goes into the JSON exactly as written; the member
        // count does not come from the text but is passed to the screen separately.
        TestScreen* s = makeScreen(1, std::string(R"({"memberRatio":)") + c.ratio + "}", c.members);
        ASSERT_NE(s, nullptr);
        // The return value says whether an image was chosen, so it must be false for each row
        // without a name.
        EXPECT_EQ(s->commonSetImageOfChapeterAll(), c.image != nullptr) << c.members << " " << c.ratio;
        if (c.image) {
            EXPECT_TRUE(GUIBase::getChildByNameRec(s->getRootWidget(), c.image)->isVisible());
        }
        s->removeFromParent();
    }
}

TEST_F(ResultTest, RewardsNewlyGotAreMarkedWithTheHappySound) {
    TestScreen* s = makeScreen(
        1, R"({"rewardList":[{"itemKind":2,"itemID":1,"itemNum":2,"rewardDisplayType":3},
                            {"itemKind":2,"itemID":2,"itemNum":1,"rewardDisplayType":2}]})");
    ASSERT_NE(s, nullptr);
    s->createBonusItemIcon(0, "pivot_1");
    s->createBonusItemIcon(1, "pivot_2");
    // With two rewards the valid indexes are 0 and 1. Index 2 must add no icon, although its pivot
    // exists.
    s->createBonusItemIcon(2, "pivot_1");  // no such reward
    ASSERT_EQ(s->getBonusItemIcons().size(), 2u);
    // Clears out the sounds started during the set-up, so the count below belongs to
    // dispRewardGet.
    started();
    s->dispRewardGet();
    // The two rewards differ in rewardDisplayType, and the whole call starts the sound once, not
    // once per icon.
    EXPECT_EQ(count(started(), "SE_HAPPY"), 1);
}

TEST_F(ResultTest, ANewScreenTakesTheEarlierOneOutOfItsParentWithoutDeletingIt) {
    TestScreen* first = makeScreen(1, "-");
    ASSERT_NE(first, nullptr);
    // The extra reference keeps the first screen alive once the second has taken it out of its
    // parent. Without it the checks on it below could read a destroyed object.
    first->retain();
    EXPECT_EQ(UIResultBase::mpInstance, first);
    TestScreen* second = makeScreen(2, "-");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UIResultBase::mpInstance, second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getWinLose(), 1);  // still alive and whole
    first->release();
    // Letting go of the replaced screen must leave mpInstance alone. A teardown that cleared it
    // without checking whose pointer it holds would lose the second screen.
    EXPECT_EQ(UIResultBase::mpInstance, second);
    second->removeFromParent();
    pump.step();  // the frame lets it go
    EXPECT_EQ(UIResultBase::mpInstance, nullptr);
}

// The screen keeps the choice as a value to be asked for: it stays at kActionNone until the
// button's release has been handled, then reads kActionToCastle.
TEST_F(ResultTest, TheLeftButtonRecordsTheChoice) {
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    pump.step();
    EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionNone);
    release("ResultTest.button_castle");
    pump.step();
    EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionToCastle);
    // Goes by the button's role; the named widget behind it has to stop taking touches.
    s->setLeftButtonPushEnabled(false);
    EXPECT_FALSE(GUIBase::getChildByNameRec(s->getRootWidget(), "ResultTest.button_castle")->isTouchEnabled());
}

}  // namespace
}  // namespace resulttest

namespace resulttest {
namespace {

TEST_F(ResultTest, AnimationIconsSitOnTheirImageViews) {
    TestScreen* s = makeScreen(1, "-");
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* line = GUIBase::getChildByNameRec(s->getRootWidget(), "line_01");
    // The icon becomes a child of the image view, but its x is the view's own x plus the given
    // offset of -68, so moving the view in the layout also changes where a new icon is put.
    ASSERT_TRUE(s->setAnmNodeIcon(s->getRootWidget(), "line_01", "ITEM_ICON", "getmark", engine::Point(-68, 0), true));
    std::vector<GUIAEAnm*> icons = line->getChildrenOfType<GUIAEAnm>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(icons[0]->getPositionX(), line->getPositionX() - 68);
    // Not an image view, or no such model: nothing.
    EXPECT_FALSE(s->setAnmNodeIcon(s->getRootWidget(), "chapter_all", "ITEM_ICON", "getmark", engine::Point(), false));
    EXPECT_FALSE(s->setAnmNodeIcon("line_01", "NO_MODEL", "getmark", engine::Point()));
    // Unlike the icons above, this accepts a widget that is not an image view. The flag turns
    // looping on, and a missing parent gives null, which callers have to check.
    GUIAEAnm* star = s->createGUIAEAnm("chapter_all", "RLT", "star_text", true, engine::Point(5, 6));
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->getAnmNode()->isEnableAnmLoop());
    EXPECT_EQ(s->createGUIAEAnm("missing", "RLT", "star_text", false, engine::Point()), nullptr);
}

TEST_F(ResultTest, TrophyDetailLinesAreClonedBelowOneAnother) {
    TestScreen* s = makeScreen(1, R"({"baseTrophyPt":-4})");
    ASSERT_NE(s, nullptr);
    // The cursor goes 0 + 20 - 30 and ends at -10, where the next detail line would carry on.
    s->dispDetailBaseTorop();
    engine::ui::Widget* line = GUIBase::getChildByNameRec(s->getRootWidget(), "text_fight_torop_base");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_FLOAT_EQ(s->getLayoutCursor().y, -10);  // +20, then -30
    // A negative base shows 0.
    EXPECT_EQ(labelText(s, s->getNumberFontCount() - 1), "0");
}

TEST_F(ResultTest, AnOwnUnitRequestNeedsTheUnit) {
    AEAnm::CreateInfo request;
    // The player has no unit 10000 here, so the request cannot be filled and the call returns
    // false.
    EXPECT_FALSE(BtlClient::UIBase::MakeMyUnitCreateInfo(request, 10000));
}

}  // namespace
}  // namespace resulttest
