// The town HUD on its sample layouts: the counters' easing times, sounds and
// icons, the castle-experience bar with its level-up hand-over (held and
// not), the friend-help balls and buttons, the league rows, the club card and
// the shop's new-egg mark; and the castle level-up presentation: its
// counters, friend row, fireworks, buttons, and a rasterised frame of it over
// the town; the league class-up presentation: its strip, walk, emblem, rank,
// counted rewards and uma points, fireworks and its one close request.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CsltLevelUp.h"
#include "CastleTown/ui/UIChallengeTicketDialog.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/ui/CsltClassUp2.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUINode.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "Animation/ChrNode.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ShopItem.h"
#include "support/CueLog.h"
#include "Event/UIOptionGraphic.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Util/Rand.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/Firework.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "TownMenuKit.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"

namespace apitest {
namespace {

using engine::ui::Widget;

// Builds a player, tables, animations and a sound bank, but no screens: a test first changes
// whatever it needs and then calls showHud(), which sets the HUD up from the player as it stands.
// After that the tests change the player directly and tell the HUD through its kick and update
// methods.
class HudTest : public TownMenuTest {
protected:
    // The base set-up runs first because master, player, scene and hud are used from here on.
    void SetUp() override {
        TownMenuTest::SetUp();
        ASSERT_TRUE(master->mMasterStorageArray.initWithJsonFile("MasterStorage.json"));
        // The same shape for both levels, so a level-up in these tests does not change the
        // castle's look; the morph test sets its own pair.
        setCastleTable("a", "a");
        // Value 455 is the league class from which the strength row shows without points, 900 the
        // castle level that opens the league.
        setValues("{\"id\": 455, \"key\": \"TSUYO_CLASS\", \"value\": 3},"
                  "{\"id\": 900, \"key\": \"LG_UNLOCK_CSL_LEVEL\", \"value\": 4}");
        setPlayer("{\"keenCount\": 100, \"foodCount\": 50, \"rubyCount\": 10, \"dragonMedalCount\": 3,"
                  " \"castlePt\": 7, \"leagueClass\": 5, \"tsuyoPt\": 40, \"leagueRank\": 12}");
        // Level 1 ends at 100 experience, so 50 puts the castle bar at half.
        player->mCastleInfo.mCastleLv = 1;
        player->mCastleInfo.mCastleExp = 50;
        ASSERT_TRUE(master->mMasterAssistPointArray.initWithJsonFile("MasterAssistPoint.json"));
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
        // The bank is written at run time with just the cue names these tests listen for; its
        // folder has to be on the search path before loadStageSoundData() asks for it by bare
        // name.
        const std::string dir = writableFolder() + "hud_cues/";
        testkit::writeCueBank(dir, "HudCues.acb",
                              {"SE_COIN", "SE_MONEY", "SE_MEDAL", "SE_POINT_BALL", "SE_POINT_GAUGE", "SE_LVUP_CASTLE",
                               "SE_FAULT"});
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        scene->addChild(sound);
        sound->loadSoundData();
        ASSERT_TRUE(sound->loadStageSoundData("HudCues.acb"));
        // Reading the log empties it, so cues from the set-up do not count in the test.
        heard.started();
    }
    // The HUD lets go of its screens before the base takes the scene apart, and the global shop
    // list is emptied so that eggs from one test do not reach the next. hud may still be null when
    // the set-up failed early.
    void TearDown() override {
        if (hud) {
            hud->setScreen(nullptr);
            hud->setGauges(nullptr);
        }
        CslTown::gShopItemList.clear();
        TownMenuTest::TearDown();
    }
    // Castle levels 1 to 4: experience ends 100, 300, 600, 1000; keen
    // maxima 1000 x level, friends 20, 22, 25, 25; shapes of levels 1 and 2
    // as given (levels 3 and 4 share the second).
    void setCastleTable(const char* shape1, const char* shape2) {
        const int nexp[] = {100, 300, 600, 1000};
        const int friends[] = {20, 22, 25, 25};
        std::string records;
        for (int lv = 1; lv <= 4; ++lv) {
            // The comma goes in front of every record but the first. Wrapping the piece after it
            // in std::string makes the whole chain string concatenation instead of pointer
            // arithmetic.
            records += (lv > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(lv) + ", \"lv\": " +
                       std::to_string(lv) + ", \"moneyMax\": " + std::to_string(1000 * lv) + ", \"nexp\": " +
                       std::to_string(nexp[lv - 1]) + ", \"friendMax\": " + std::to_string(friends[lv - 1]) +
                       ", \"cp\": 5, \"cstShape\": \"" + (lv == 1 ? shape1 : shape2) + "\"}";
        }
        ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // The HUD's two screens on the interface layer, set up from the player.
    void showHud() {
        // A failed ASSERT returns from showHud() only; the test itself carries on with a HUD that
        // has no screens.
        GUIBase* gauges = CslTownWidget::createGauges(CslTownWidget::kTouchPriority + 1);
        GUIBase* screen = CslTownWidget::createScreen(CslTownWidget::kTouchPriority);
        ASSERT_NE(gauges, nullptr);
        ASSERT_NE(screen, nullptr);
        gui->addChild(gauges);
        gui->addChild(screen);
        hud->mpLayer = gui;
        hud->setGauges(gauges);
        hud->setScreen(screen);
    }
    Widget* hudWidget(const char* name) { return GUIBase::getChildByNameRec(hud->getScreen()->getRootWidget(), name); }
    Widget* gaugeWidget(const char* name) {
        return GUIBase::getChildByNameRec(hud->getGauges()->getRootWidget(), name);
    }
    // The text of the sprite-letter label in a placeholder.
    static std::string fontText(Widget* placeholder) {
        // Missing widgets and missing labels come back as marked texts, so a broken layout shows
        // up as a readable mismatch and not as a crash.
        if (!placeholder) return "<none>";
        for (engine::Node* child : placeholder->getChildren()) {
            if (auto* font = dynamic_cast<GUIFont*>(child)) return font->getStringValue();
        }
        return "<no label>";
    }
    // Drops the spaces so that a number can be compared without regard to its padding.
    static std::string digits(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    }
    // -1 is no possible percentage, so a widget that is absent or not a bar cannot pass for an
    // empty one.
    int percent(Widget* w) {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(w);
        return bar ? bar->getPercent() : -1;
    }
    // Takes every cue out of the log, not just the one asked for: the next call sees only what
    // started since. To check several cues of one moment, read heard.started() once and compare
    // the list.
    int heardCount(const char* cue) {
        const std::vector<std::string> cues = heard.started();
        return static_cast<int>(std::count(cues.begin(), cues.end(), std::string(cue)));
    }
    // A gain to the next castle level as the player state applies it.
    void gainLevel(int exp) {
        // The player changes before the HUD is told, as the HUD still holds the old figures and
        // animates from those to the new. The 5 points match the table's cp of a level.
        player->mCastleInfo.mCastleExp = exp;
        player->mCastleInfo.mCastleLv = 2;
        player->mCastlePt += 5;
        hud->addCastleExp(exp, true, Util::Point(100.f, 100.f));
    }
    // Steps frame by frame until the condition holds and returns false when the frames run out. At
    // 30 frames a second the default of 900 is half a minute.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 900) { return pump.runUntil(done, maxFrames); }
    // A presentation's fireworks: twenty, each 0.1 to 0.6 s after the last, then no more.
    void expectTwentyFireworks(const std::function<int()>& launched) {
        // Notes the frame of each launch by watching the counter rise, so the gaps can be measured
        // without looking into the presentation.
        std::vector<long> launches;
        int seen = 0;
        ASSERT_TRUE(stepUntil(
            [&] {
                if (launched() > seen) {
                    seen = launched();
                    launches.push_back(pump.framesStepped());
                }
                return seen == 20;
            },
            30 * 20));
        // Three seconds are five times the longest gap, enough for a twenty-first launch to show.
        pump.runSeconds(3.f);
        EXPECT_EQ(launched(), 20) << "no more after twenty";
        // Starts at the second launch because the first has none before it. At 30 frames a second
        // 0.1 s is 3 frames and 0.6 s is 18, plus the one in which the wait runs out.
        for (size_t i = 1; i < launches.size(); ++i) {
            const long gap = launches[i] - launches[i - 1];
            EXPECT_GE(gap, 3) << i;   // 0.1 s
            EXPECT_LE(gap, 19) << i;  // 0.6 s and the frame it ends in
        }
    }

    Sound::SoundManager* sound = nullptr;
    testkit::CueLog heard;
};

// Gains and losses have different steps: +1 takes 0.1 s and -1 half of that, +2 already a full
// second where -2 takes 0.1 s and -3 is the first loss here to take one. Changes too small to see,
// such as 0.05 or -0.1, take no time.
TEST(HudEffectTime, TheEasingTimeFollowsTheSizeOfTheChange) {
    struct Case {
        float change, seconds;
    } cases[] = {{0.f, 0.f},  {0.05f, 0.f}, {0.2f, 0.3f}, {1.f, 0.1f},  {2.f, 1.f},
                 {500.f, 1.f}, {-1.f, 0.05f}, {-2.f, 0.1f}, {-3.f, 1.f}, {-0.1f, 0.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CslTownWidget::getEffecTime(c.change), c.seconds) << c.change;
}

TEST_F(HudTest, TheHudShowsThePlayersFiguresOnItsScreens) {
    showHud();
    EXPECT_EQ(digits(fontText(gaugeWidget("NR_money"))), "100");
    EXPECT_EQ(digits(fontText(gaugeWidget("NR_money_max"))), "1000");
    EXPECT_EQ(digits(fontText(gaugeWidget("NR_ruby"))), "10");
    EXPECT_EQ(digits(fontText(gaugeWidget("NR_dragon"))), "3");
    // 100 of the first level's maximum of 1000.
    EXPECT_EQ(percent(gaugeWidget("gauge_money_color")), 10);
    EXPECT_EQ(digits(fontText(hudWidget("NR_cp"))), "7");
    EXPECT_EQ(digits(fontText(hudWidget("NC_ranking"))), "12");
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 50) << "50 of the first level's 100";
    EXPECT_TRUE(hudWidget("league_lock")->isVisible()) << "the league opens at level 4";
    // Rank 0 stands for no rank and must read as the "none" text, not as a zero.
    player->mLeagueRank = 0;
    hud->updatePlayerInfo(false);
    EXPECT_EQ(fontText(hudWidget("NC_ranking")), Util::TextManager::getInstance()->getText("DATA_NONE"));
}

TEST_F(HudTest, ThePlayersNameIsDecoratedAndSqueezedIntoItsLabel) {
    // Sixty of the widest letter are sure to overrun the label, which forces the squeeze.
    const std::string name(60, 'W');
    CslTown::SetCurrentUserName(name.c_str());
    showHud();
    Widget* label = hudWidget("Username");
    ASSERT_NE(label, nullptr);
    auto* text = dynamic_cast<GUIStFont2Cache*>(label->getChildByName(GUIBase::kStFont2Name));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->getStringValue()), name);
    // The horizontal scale alone is reduced, so long names get narrower and keep their height.
    EXPECT_LT(text->getScaleX(), text->getScaleY()) << "fitted to the label's width";
    CslTown::SetCurrentUserName("ALDER");
    hud->updateUserName();
    // Looked up again because the update may replace the text node; the earlier pointer must not
    // be used past updateUserName().
    text = dynamic_cast<GUIStFont2Cache*>(label->getChildByName(GUIBase::kStFont2Name));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->getStringValue()), "ALDER");
    int names = 0;
    // Counts children by name, as a lookup by name would return one of them and hide a leftover
    // beneath it.
    for (engine::Node* child : label->getChildren()) names += child->getName() == GUIBase::kStFont2Name;
    EXPECT_EQ(names, 1) << "the old name went";
}

TEST_F(HudTest, TheTaskBadgeCountsTheFieldBadgeAnswerFromTheStart) {
    showHud();
    // The touch set-up puts the screen's name in front of a button's name, so both spellings are
    // tried.
    Widget* activity = hudWidget("CastleTownMain.button_activity");
    if (!activity) activity = hudWidget("button_activity");
    ASSERT_NE(activity, nullptr);
    auto* badge = dynamic_cast<GUIBadge*>(activity->getChildByName("activityBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getNumber(), 0);
    // The answer has to be in place before the request goes out.
    server.script("castle/getBadgeCount2", parse(R"({"gainTaskCount": 4})"));
    controller->requestFieldBadgeCount(true);
    controller->sendActCmdForce();
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() == 1 && idle(); }));
    // A separate wait: the answer being in does not mean that the badge has already picked up the
    // number.
    ASSERT_TRUE(waitFor([&] { return badge->getNumber() == 4; })) << "before the task window was ever opened";
}

// The news badge with the server's topics (master value 588 set): shown for
// a newer topics version the server reports, else while the kept answer
// holds a topic released after its tab was last looked at.
TEST_F(HudTest, TheNewsBadgeShowsANewerTopicsVersionOrAnUnreadKeptTopic) {
    setValues("{\"id\": 588, \"key\": \"TOPICS_FROM_SERVER\", \"value\": 1}");
    showHud();
    // The badge is found by its type among the children of the button's pivot.
    Widget* pivot = GUIBase::getChildByNameRec(hudWidget("setting"), "pivot");
    ASSERT_NE(pivot, nullptr);
    GUINoticeIcon* badge = nullptr;
    for (engine::Node* child : pivot->getChildren())
        if (auto* icon = dynamic_cast<GUINoticeIcon*>(child)) badge = icon;
    ASSERT_NE(badge, nullptr);
    const Json::Value kept = parse(R"([{"title": "t", "category": "event", "releaseDate": "2026-12-20 00:00:00",
                                        "kind": [0, 1]}])");
    // The same date as the topic's, parsed into seconds, so the cases can sit one second before it
    // and exactly on it.
    Util::DateTime release;
    release.parse("2026-12-20 00:00:00");
    // The comparison is strict: a tab last seen one second before the release still has an unread
    // topic, a tab seen in the very second of the release has not.
    const struct {
        const char* name;
        int reported;  // the topics version the server reports (the one shown is 1)
        bool keptAnswer;
        int updateSeen;  // tab 2's last-seen seconds
        bool shown;
    } cases[] = {
        {"a newer version", 2, false, 0, true},
        {"the version shown, nothing kept", 1, false, 0, false},
        {"the version shown, a kept topic unread", 1, true, release.mPassedSec - 1, true},
        {"the version shown, the kept topic seen at its second", 1, true, release.mPassedSec, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Versions and save data are global, so every case sets both versions again and removes
        // the kept answer; otherwise the topic kept in the third case could decide a later one.
        HTTPDataMediator::msiTopicsVersion = 1;
        HTTPDataMediator::msiTopicsVersionFuture = c.reported;
        Util::SaveData::remove(24);
        if (c.keptAnswer) Util::SaveData::setJson(24, "INFO_DATA", kept);
        Util::SaveData::setInt(10, "LAST_UPDATE_TIME", c.updateSeen);
        hud->visibleNoticeIcon();
        EXPECT_EQ(badge->isVisible(), c.shown);
    }
}

TEST_F(HudTest, AKeenGainEasesWithItsSoundAndIconAndAChangedMaximumJumpsSilently) {
    showHud();
    // A gain of one, 100 to 101, which by the easing table takes 0.1 s.
    player->mKeenCount = 101;
    hud->kickKeenEffect();
    EXPECT_FLOAT_EQ(hud->getKeenTween().getDuration(), 0.1f);
    EXPECT_EQ(heardCount("SE_COIN"), 1);
    EXPECT_TRUE(hud->isIconGainPlaying(0));
    // Waits for the icon to finish so that its absence after the level-up below means that none
    // was started.
    ASSERT_TRUE(stepUntil([&] { return !hud->isIconGainPlaying(0); }));
    EXPECT_EQ(digits(fontText(gaugeWidget("NR_money"))), "101");

    // A castle level-up doubles the maximum: the counter jumps, no sound.
    player->mCastleInfo.mCastleLv = 2;
    // Level 2 has a maximum of 2000. Although the count rises by 499, the tween must already stand
    // at 600 without having run.
    player->mKeenCount = 600;
    hud->kickKeenEffect();
    EXPECT_EQ(hud->getShownKeenMax(), 2000);
    EXPECT_FLOAT_EQ(hud->getKeenTween().getValue(), 600.f);
    EXPECT_EQ(heardCount("SE_COIN"), 0);
    EXPECT_FALSE(hud->isIconGainPlaying(0));
    // The next call animates again.
    player->mKeenCount = 700;
    // The maximum is unchanged this time, so the 100 gained ease over the usual second with their
    // sound.
    hud->kickKeenEffect();
    EXPECT_FLOAT_EQ(hud->getKeenTween().getDuration(), 1.f);
    EXPECT_EQ(heardCount("SE_COIN"), 1);
}

TEST_F(HudTest, EachCounterHasItsSoundAndALossIsSilent) {
    showHud();
    struct Case {
        const char* what;
        // Each entry changes the player and kicks the matching counter. A null cue means that the
        // counter starts no sound of its own.
        std::function<void()> gain;
        const char* cue;
    } cases[] = {
        {"rubies", [&] { player->mRubyCount += 5; hud->kickRubyEffect(); }, "SE_MONEY"},
        {"medals", [&] { player->mDragonMedalCount += 5; hud->kickDMedalEffect(); }, "SE_MEDAL"},
        {"food", [&] { player->mFoodCount += 5; hud->kickFoodEffect(1); }, nullptr},
        {"castle points", [&] { player->mCastlePt += 5; hud->kickCPEffect(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Throws away what earlier cases left in the log, so the comparison below can ask for
        // exactly one cue.
        heard.started();
        c.gain();
        const std::vector<std::string> cues = heard.started();
        if (c.cue) {
            EXPECT_EQ(cues, std::vector<std::string>{c.cue});
        } else {
            EXPECT_TRUE(cues.empty());
        }
    }
    EXPECT_FLOAT_EQ(hud->getCPTween().getDuration(), 2.f);
    // Icon 2 belongs to the rubies. Its gain from the first case has to be over, or the check
    // after the loss would see the old one still playing.
    ASSERT_TRUE(stepUntil([&] { return hud->getCPTween().isEnd() && !hud->isIconGainPlaying(2); }));
    // A loss of rubies eases down without sound or icon.
    player->mRubyCount -= 3;
    // Three rubies fewer: a loss of 3 takes the full second, where a loss of 2 would be over in
    // 0.1 s.
    hud->kickRubyEffect();
    EXPECT_TRUE(heard.started().empty());
    EXPECT_FALSE(hud->isIconGainPlaying(2));
    EXPECT_FLOAT_EQ(hud->getRubyTween().getDuration(), 1.f);
}

TEST_F(HudTest, ReducedEffectsKeepTheSoundsButDropIconsAndParticles) {
    // The option must be applied before the gain, as the effects are chosen when the counter is
    // kicked.
    ASSERT_TRUE(CslTown::UIOptionGraphic::applyButton(CslTown::UIOptionGraphic::kHeavyButton));
    showHud();
    // A particle burst is added as a child of the screen, so the number of children tells whether
    // one was made.
    const size_t children = hud->getScreen()->getChildren().size();
    player->mRubyCount += 5;
    hud->kickRubyEffect();
    EXPECT_EQ(heardCount("SE_MONEY"), 1);
    EXPECT_FALSE(hud->isIconGainPlaying(2));
    EXPECT_EQ(hud->getScreen()->getChildren().size(), children) << "no particle burst";
    // The other button brings the effects back on the HUD already showing; no new screens are
    // needed.
    ASSERT_TRUE(CslTown::UIOptionGraphic::applyButton(CslTown::UIOptionGraphic::kLightButton));
    player->mRubyCount += 5;
    hud->kickRubyEffect();
    EXPECT_TRUE(hud->isIconGainPlaying(2));
    EXPECT_EQ(hud->getScreen()->getChildren().size(), children + 1) << "the burst over the icon";
}

TEST_F(HudTest, BallStatesAndFullRecoveryButtons) {
    using W = CslTownWidget;
    // i, P, M, R, F, U
    struct Case {
        // i is the ball's place, counted from 1, and p the points held out of m. Places above m
        // are hidden and places above p are off. Of the held points, r takes balls from the top
        // and turns them grey, then f takes the next ones: with p 4, r 1 and f 1, ball 4 is grey,
        // ball 3 pink and ball 2 on. With u at 1 ball 3 is on instead.
        int i, p, m, r, f, u;
        W::EBallState state;
    } balls[] = {{6, 5, 5, 0, 0, 0, W::BALL_HIDDEN}, {1, 0, 5, 0, 0, 0, W::BALL_OFF},  {5, 4, 5, 0, 0, 0, W::BALL_OFF},
                 {4, 4, 5, 1, 0, 0, W::BALL_GREY},   {3, 4, 5, 1, 1, 0, W::BALL_PINK}, {2, 4, 5, 1, 1, 0, W::BALL_ON},
                 {3, 4, 5, 1, 1, 1, W::BALL_ON}};
    for (const Case& c : balls) EXPECT_EQ(W::ballState(c.i, c.p, c.m, c.r, c.f, c.u), c.state) << c.i << " of " << c.p;
    struct Button {
        // Full points leave the static button whatever else is held. Without fast recovery a
        // single a is enough for the active button; with it the pink one needs 5 of a or 25 of b,
        // so 4 and 24 together still fall short.
        int p, m, a, b;
        bool fast;
        W::EResetButton shown;
    } buttons[] = {{5, 5, 9, 9, false, W::RESET_STATIC}, {5, 5, 9, 9, true, W::RESET_STATIC},
                   {2, 5, 1, 0, false, W::RESET_ACTIVE}, {2, 5, 0, 0, false, W::RESET_STATIC},
                   {2, 5, 5, 0, true, W::RESET_PINK},    {2, 5, 0, 25, true, W::RESET_PINK},
                   {2, 5, 4, 24, true, W::RESET_STATIC}};
    for (const Button& c : buttons)
        EXPECT_EQ(W::resetButton(c.p, c.m, c.a, c.b, c.fast), c.shown) << c.p << "/" << c.m << " " << c.fast;

    // On the screen: full points show "on" balls and only the static button.
    showHud();
    const int max = player->getAssistPtMax();
    ASSERT_GE(max, 1);
    ASSERT_EQ(player->getAssistPt(), max) << "the sample player's points are full";
    // The layout has five places. With full points no place is off, and those above the player's
    // maximum show neither picture.
    for (int i = 1; i <= 5; ++i) {
        char off[32], on[32];
        std::snprintf(off, sizeof off, "icon_friend_off_%02d", i);
        std::snprintf(on, sizeof on, "icon_friend_on_%02d", i);
        EXPECT_FALSE(hudWidget(off)->isVisible()) << i;
        EXPECT_EQ(hudWidget(on)->isVisible(), i <= max) << i;
    }
    EXPECT_TRUE(hudWidget("button_reset_static")->isVisible());
    EXPECT_FALSE(hudWidget("button_reset_active")->isVisible());
    EXPECT_FALSE(hudWidget("button_reset_active_pink")->isVisible());
}

TEST_F(HudTest, TheStrengthRowHidesBelowItsClassWithoutPoints) {
    showHud();
    Widget* umap = hudWidget("null_umap");
    // While the strength row is shown, the row below it stands lower by that row's height. Adding
    // the height gives the place it has in the layout, which it must return to once the row hides.
    const float layoutY = umap->getPositionY() + hudWidget("null_tsuyop")->getContentSize().height;
    EXPECT_TRUE(hudWidget("null_tsuyop")->isVisible());
    // Class 2 lies below the 3 set in value 455, and with no points nothing is left to show the
    // row for.
    player->mLeagueClass = 2;
    player->mTsuyoPt = 0;
    hud->updatePlayerInfo(false);
    EXPECT_FALSE(hudWidget("null_tsuyop")->isVisible());
    EXPECT_FLOAT_EQ(umap->getPositionY(), layoutY) << "the rows below move up to their layout places";
    player->mTsuyoPt = 3;
    hud->updatePlayerInfo(false);
    EXPECT_TRUE(hudWidget("null_tsuyop")->isVisible()) << "points show the row, greyed";
}

TEST_F(HudTest, TheShopsNewEggMarkComesOnlyForEggsNotShownYet) {
    Util::SaveData::setString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, "");
    CslTownWidget::saveShopNewEggIconFlag();
    EXPECT_EQ(Util::SaveData::getString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, "none"), "")
        << "nothing is written for an empty union";
    // Id 30 comes twice and out of order, to show that the saved union is sorted and holds an id
    // once. Item kind 5 is one of the egg kinds; 11, used below, is another.
    for (int id : {30, 12, 30}) {
        CslTown::ShopItem egg;
        egg.id = id;
        egg.itemKind = 5;
        egg.newIconFlg = 1;
        CslTown::gShopItemList.push_back(egg);
    }
    showHud();
    EXPECT_TRUE(hud->checkShopNewEggIconVisible(true));
    Widget* pivot = GUIBase::getChildByNameRec(hudWidget("shop"), "pivot");
    ASSERT_NE(pivot, nullptr);
    GUIShopNoticeIcon* mark = nullptr;
    // As with the news badge, the mark is identified by its type.
    for (engine::Node* child : pivot->getChildren())
        if (auto* icon = dynamic_cast<GUIShopNoticeIcon*>(child)) mark = icon;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getDisplayMode(), GUIShopNoticeIcon::MODE_NEW_EGG);
    // 44 is not in the shop any more but must survive the save: [44] joined with 30, 12, 30 gives
    // [12,30,44].
    Util::SaveData::setString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, "[44]");
    CslTownWidget::saveShopNewEggIconFlag();
    EXPECT_EQ(Util::SaveData::getString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, ""), "[12,30,44]");
    // Every egg on sale is now on record, so the mark goes; the egg with id 50 added below is not,
    // and brings it back.
    hud->checkAndUpdateShopNoticeIcon();
    EXPECT_EQ(mark->getDisplayMode(), GUIShopNoticeIcon::MODE_HIDE);
    CslTown::ShopItem fresh;
    fresh.id = 50;
    fresh.itemKind = 11;
    fresh.newIconFlg = 1;
    CslTown::gShopItemList.push_back(fresh);
    hud->checkAndUpdateShopNoticeIcon();
    EXPECT_EQ(mark->getDisplayMode(), GUIShopNoticeIcon::MODE_NEW_EGG);
    // A broken record reads as empty.
    Util::SaveData::setString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, "[1, \"x\"");
    // Starts with an entry so that an empty result proves the loader clears the list, even when
    // the text cannot be parsed.
    std::vector<int> stored{9};
    CslTownWidget::loadShopNewEggIconFlag(stored);
    EXPECT_TRUE(stored.empty());
}

TEST_F(HudTest, ACastleGainFlashesTheIconAtTwoSecondsAndFillsTheBarAtThree) {
    showHud();
    // From 50 to 80 of the level's 100, which stays inside level 1 and so takes no lock.
    player->mCastleInfo.mCastleExp = 80;
    hud->addCastleExp(30, false, Util::Point(10.f, 10.f));
    EXPECT_EQ(heardCount("SE_POINT_BALL"), 1);
    EXPECT_FALSE(hud->isLocked());
    // 1.9 s falls just short of the flash at two seconds; the ten frames allowed below are enough
    // to cross it.
    pump.runSeconds(1.9f);
    EXPECT_EQ(heardCount("SE_POINT_GAUGE"), 0);
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 50);
    ASSERT_TRUE(stepUntil([&] { return heardCount("SE_POINT_GAUGE") == 1; }, 10));
    ASSERT_TRUE(stepUntil([&] { return percent(hudWidget("ProgressBar")) == 80; }));
    // Three seconds are 90 frames.
    EXPECT_GE(pump.framesStepped(), 90) << "the bar waits three seconds";
}

TEST_F(HudTest, ALevelUpLocksDimsFillsAndHandsOverToThePresentation) {
    showHud();
    // 120 is past the end of level 1 at 100 and leaves 20 of the 200 that level 2 needs, hence the
    // 10 percent checked below.
    gainLevel(120);
    EXPECT_TRUE(hud->isLocked());
    ASSERT_NE(hud->getFadeNode(), nullptr);
    EXPECT_FLOAT_EQ(hud->getFadeNode()->getTargetAlpha(), CslTownWidget::kLevelUpDim);
    EXPECT_TRUE(hud->isLevelUpRunning());
    ASSERT_TRUE(stepUntil([&] { return CsltLevelUp::mpInstance != nullptr; }));
    CsltLevelUp* shown = CsltLevelUp::mpInstance;
    // The presentation hangs on the HUD's screen, so the HUD has to keep that screen for as long
    // as it is shown.
    EXPECT_EQ(shown->getParent(), hud->getScreen());
    EXPECT_FALSE(hud->isLevelUpRunning());
    EXPECT_EQ(hud->getFadeNode(), nullptr) << "the dimming clears";
    EXPECT_EQ(hud->getShownCastleLevel(), 2);
    EXPECT_EQ(hud->getShownKeenMax(), 2000) << "the counters whose maxima grew are refreshed";
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 10) << "the bar starts the new level";
    EXPECT_TRUE(hud->isLocked()) << "until the town scene clears the lock";
    // Counters from the old to the new values: keen maximum and castle points.
    EXPECT_FLOAT_EQ(shown->getKeenCounter().getStart(), 1000.f);
    EXPECT_FLOAT_EQ(shown->getKeenCounter().getTarget(), 2000.f);
    EXPECT_FLOAT_EQ(shown->getCastlePtCounter().getTarget(), 12.f);
    EXPECT_FLOAT_EQ(shown->getCastlePtCounter().getStart(), 7.f);
    // This call is made too early on purpose: a lock cannot be lifted while the presentation is
    // up, and isLocked() keeps answering true until it is closed.
    hud->setLocked(false);
    EXPECT_TRUE(hud->isLocked()) << "while the presentation is up";
    // Buttons answer to the screen's name and their own joined by a dot.
    InputManager::getInstance()->touchEvent("CsltLevelUp.dialog_close", InputManager::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(stepUntil([&] { return CsltLevelUp::mpInstance == nullptr; }, 5));
    EXPECT_FALSE(hud->isLocked());
}

TEST_F(HudTest, AHeldLevelUpKeepsTheFullBarUntilReleased) {
    showHud();
    // The hold is set before the gain arrives, so the bar may fill but the hand-over has to wait.
    hud->pauseCastleLevelUp(true);
    gainLevel(120);
    ASSERT_TRUE(stepUntil([&] { return percent(hudWidget("ProgressBar")) == 100 && hud->getCastleBarTween().isEnd(); }));
    // Long enough for the presentation to have come up if the hold did not work.
    pump.runSeconds(3.f);
    EXPECT_EQ(CsltLevelUp::mpInstance, nullptr);
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 100);
    // The level-up counts as running all through the hold; it is merely stopped before its last
    // step.
    EXPECT_TRUE(hud->isLevelUpRunning());
    hud->pauseCastleLevelUp(false);
    pump.step();
    EXPECT_NE(CsltLevelUp::mpInstance, nullptr) << "the next frame shows it";
}

TEST_F(HudTest, TheHighlightSwingsBetween100And255By50AFrame) {
    showHud();
    std::vector<int> alphas;
    for (int i = 0; i < 8; ++i) {
        pump.step();
        alphas.push_back(static_cast<int>(hud->getHighlightAlpha()));
    }
    // 255 falls by 50 to 105, where the next step would give 55 and is held at 100; the way up
    // reaches 250 and is held at 255 instead of 300. The test steps the pump straight after
    // showHud(), as a frame in between would shift the list.
    EXPECT_EQ(alphas, (std::vector<int>{205, 155, 105, 100, 150, 200, 250, 255})) << "from 255, by 50 a frame";
}

TEST_F(HudTest, ZeroMaximaAndTheTopLevelNeverDivideByZero) {
    // One level with a maximum and an experience end of 0, and no storage records at all: each
    // divisor the HUD would take from these tables is zero or absent.
    ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText(
        "{\"ParamArray\": [{\"id\": 1, \"lv\": 1, \"moneyMax\": 0, \"nexp\": 0}]}"));
    master->mMasterStorageArray.releaseAll();
    showHud();
    // A maximum of 0 is shown as 1, so the 100 keen held divide to 10000 percent and the gauge is
    // held at 100.
    EXPECT_EQ(hud->getShownKeenMax(), 1);
    EXPECT_EQ(hud->getShownFoodMax(), 1);
    EXPECT_EQ(percent(gaugeWidget("gauge_money_color")), 100);
    EXPECT_EQ(hud->getCastleExpSpan(), 0);
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 100) << "the top level's bar is full";
    // A negative span counts like a zero one: there is no next level to fill towards, so the bar
    // is full.
    EXPECT_EQ(CslTownWidget::castleBarPercent(5000.f, -3), 100);
    player->mCastleInfo.mCastleExp = 60;
    // A gain at the top level still runs the tween, and the bar must not move from 100 while it
    // does.
    hud->addCastleExp(10, false, Util::Point());
    ASSERT_TRUE(stepUntil([&] { return hud->getCastleBarTween().isEnd(); }));
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 100);
}

// In the game the touch set-up puts the screen's name in front of each
// button's; the HUD's rules reach the buttons under those names.
TEST_F(HudTest, TheButtonsRulesReachTheButtonsUnderTheTouchSetUpsNames) {
    // Called for its effect: the input manager has to exist when open() sets up the touches.
    InputManager::getInstance();
    showHud();
    hud->open();
    ASSERT_EQ(hudWidget("shop"), nullptr) << "the touch set-up renamed the buttons";
    // Builds the full name. The temporary string lives until the call returns, so handing on its
    // c_str() is valid.
    auto named = [&](const char* name) { return hudWidget((std::string("CastleTownMain.") + name).c_str()); };
    for (const char* name : {"shop", "club_card", "button_collabo", "button_reset_static", "button_reset_active"})
        ASSERT_NE(named(name), nullptr) << name;
    EXPECT_FALSE(named("club_card")->isVisible()) << "no card held";
    EXPECT_FALSE(named("button_collabo")->isVisible()) << "no event";
    EXPECT_TRUE(named("button_reset_static")->isVisible());
    EXPECT_FALSE(named("button_reset_active")->isVisible());

    hud->setButtonEnabled(false, false);
    // One button stands for the rest: the switch has to find it under its new name both when
    // turning off and when turning on.
    EXPECT_FALSE(named("shop")->isTouchEnabled());
    hud->setButtonEnabled(true, false);
    EXPECT_TRUE(named("shop")->isTouchEnabled());
}

TEST_F(HudTest, TheClubCardStaysHiddenWithoutACardAndWarnsOnceWhenItEnds) {
    showHud();
    hud->open();
    EXPECT_FALSE(hudWidget("club_card")->isVisible());
    ASSERT_TRUE(master->mMasterMembersCardArray.initWithJsonFile("MasterMembersCard.json"));
    // Setting the card on the player is all that is needed; the HUD notices it by itself on the
    // next frame.
    setPlayer("{\"membersCard\": [{\"id\": 1, \"cardKind\": 1, \"endTime\": \"2035-01-01 00:00:00\"}]}");
    ASSERT_NE(player->haveTomotoreMemberCard(), nullptr);
    pump.step();
    EXPECT_TRUE(hudWidget("club_card")->isVisible());
    const std::string warning = Util::TextManager::getInstance()->getText("WARN_CLUB_CARD_FRI_TRN_END");
    // Counts the visible labels that carry exactly this text, so other warnings do not disturb the
    // result.
    auto warnings = [&] {
        int n = 0;
        for (int i = 0; i < CslTown::MainController::kWarningLabelCount; ++i) {
            auto* label = controller->getWarningLabel(i);
            if (label && label->isVisible() && label->getString() == warning) ++n;
        }
        return n;
    };
    EXPECT_EQ(warnings(), 0);
    player->mMemberCards.releaseArray();
    // Three frames instead of one, as a warning given on every frame without a card would then
    // show up more than once.
    pump.step(3);
    EXPECT_FALSE(hudWidget("club_card")->isVisible());
    EXPECT_EQ(warnings(), 1) << "once";
}

// --- the presentation ------------------------------------------------------------------------------

class LevelUpTest : public HudTest {};

TEST_F(LevelUpTest, TheFriendRowShowsOnlyARiseAndCountsOnlyAboveThree) {
    // A rise of 2 is set at once, with duration 0 and the value already at 22; a rise of 5 counts
    // up over two seconds; no rise hides the row. The keen counter keeps its two seconds in all
    // three cases.
    struct Case {
        int before, after;
        bool shown;
        float duration;
    } cases[] = {{20, 22, true, 0.f}, {20, 25, true, 2.f}, {20, 20, false, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        CsltLevelUp* layer = CsltLevelUp::create(1000, 2000, 7, 12, c.before, c.after);
        ASSERT_NE(layer, nullptr);
        gui->addChild(layer);
        Widget* row = GUIBase::getChildByNameRec(layer->getRootWidget(), "NR_friend");
        EXPECT_EQ(row->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_FLOAT_EQ(layer->getFriendCounter().getTarget(), static_cast<float>(c.after));
            EXPECT_FLOAT_EQ(layer->getFriendCounter().getDuration(), c.duration);
            if (c.duration == 0.f) {
                EXPECT_FLOAT_EQ(layer->getFriendCounter().getValue(), static_cast<float>(c.after));
            }
        }
        EXPECT_FLOAT_EQ(layer->getKeenCounter().getDuration(), 2.f);
        // Closed before the next case, as the class keeps the one shown in mpInstance.
        layer->close();
    }
}

TEST_F(LevelUpTest, ExactlyTwentyFireworksGoOffATenthToSixTenthsApart) {
    // A fixed seed makes the gaps the same on each run; the bounds checked hold for any seed.
    Util::InitPresentationRand(7);
    CsltLevelUp* layer = CsltLevelUp::create(1000, 2000, 7, 12, 20, 20);
    ASSERT_NE(layer, nullptr);
    gui->addChild(layer);
    expectTwentyFireworks([&] { return layer->getFireworksLaunched(); });
    layer->close();
}

TEST_F(LevelUpTest, ItSwallowsTouchesAndTheShopButtonOpensTheShop) {
    CsltLevelUp* layer = CsltLevelUp::create(1000, 2000, 7, 12, 20, 20);
    ASSERT_NE(layer, nullptr);
    gui->addChild(layer);
    EXPECT_EQ(layer->getTouchPriority(), CsltLevelUp::kTouchPriority);
    // Null for both arguments is fine here because the layer claims the touch without looking at
    // it.
    EXPECT_TRUE(layer->ccTouchBegan(nullptr, nullptr)) << "every touch is claimed";
    InputManager::getInstance()->touchEvent("CsltLevelUp.button_shop", InputManager::TOUCH_EVENT_ENDED);
    // The press closes the layer in the course of the next frame, not within the event itself.
    pump.step();
    EXPECT_EQ(CsltLevelUp::mpInstance, nullptr);
    EXPECT_TRUE(CslTown::MainController::isShopCtrlOpen());
}

TEST_F(LevelUpTest, AChangedShapeMorphsIntoTheNewCastleWhileTheSameShapeKeepsTheOld) {
    loadSampleTables();
    // Levels 1 and 2 get different shapes, and the player is put on level 2 before the
    // presentation is made, since it chooses its castles when created.
    setCastleTable("a", "b");
    player->mCastleInfo.mCastleLv = 2;
    CsltLevelUp* morph = CsltLevelUp::create(1000, 2000, 7, 12, 20, 22);
    ASSERT_NE(morph, nullptr);
    gui->addChild(morph);
    EXPECT_TRUE(morph->isShapeChanged());
    ASSERT_NE(morph->getNewCastle(), nullptr);
    EXPECT_FALSE(morph->getNewCastle()->isVisible());
    // The old castle goes after the new one has appeared, so the two overlap for a moment and the
    // place is never empty.
    ASSERT_TRUE(stepUntil([&] { return morph->getNewCastle()->isVisible(); }, 90));
    ASSERT_TRUE(stepUntil([&] { return !morph->getOldCastle()->isVisible(); }, 30));
    morph->close();
    setCastleTable("a", "a");
    CsltLevelUp* same = CsltLevelUp::create(1000, 2000, 7, 12, 20, 22);
    ASSERT_NE(same, nullptr);
    gui->addChild(same);
    EXPECT_FALSE(same->isShapeChanged());
    // With equal shapes there is no second castle at all, so getNewCastle() is null and must be
    // checked before use.
    EXPECT_EQ(same->getNewCastle(), nullptr);
    pump.runSeconds(3.f);
    ASSERT_NE(same->getOldCastle(), nullptr);
    EXPECT_TRUE(same->getOldCastle()->isVisible());
    same->close();
}

TEST_F(LevelUpTest, RasterisedThePresentationStandsOverTheDimmedTown) {
    // The town: a bright field under the HUD.
    engine::LayerColor* grass = engine::LayerColor::create(engine::Color4B(90, 200, 90, 255), 1136.f, 640.f);
    // The field is filled with one bright colour, so any darkening of a pixel can come only from
    // what is drawn over it.
    field->addChild(grass);
    showHud();
    // A frame has to be drawn before there is one to read back.
    pump.step();
    engine::Image* before = engine::renderLastFrame();
    ASSERT_NE(before, nullptr);
    // Copied by value from a place the dialog does not cover, to be compared with the same pixel
    // after the level-up.
    const engine::Color4B open = before->getPixel(560, 620);
    gainLevel(120);
    ASSERT_TRUE(stepUntil([&] { return CsltLevelUp::mpInstance != nullptr; }));
    // Gives the presentation time to settle before the picture is taken.
    pump.runSeconds(1.f);
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(engine::captureScreenshot(writableFolder() + "castle_level_up.png"));
    // Far from the dialog the town is dimmed.
    const engine::Color4B dimmed = shot->getPixel(560, 620);
    // Half is a loose bound, so the test does not depend on the exact strength of the dimming.
    EXPECT_LT(dimmed.g, open.g * 0.5) << "the presentation darkens the town";
    // The dialog's panel is drawn over the middle of the screen.
    const engine::Color4B panel = shot->getPixel(568 - 240, 320);
    EXPECT_GT(panel.r, panel.g) << "the panel's warm brown, not the green town";
    // The grass has a green of 200, so a value below 120 cannot be the bare field.
    EXPECT_LT(panel.g, 120);
}


// The league table of classes 0 to 10: 1 to 9 in use (1 the beginners'),
// each from 100 points a class.
class ClassUpTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        loadDialogTexts();
        // The player's unit 10000 in its sample look.
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json"));
        ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json"));
        std::string records;
        // The classes 0 and 10 are there but not in use, which gives the clamping something to
        // step over. Points start at 0 for class 1, 100 for class 2, 200 for class 3 and so on.
        for (int id = 0; id <= 10; ++id) {
            records += (id ? "," : "") + std::string("{\"id\": ") + std::to_string(id) +
                       ", \"use\": " + (id >= 1 && id <= 9 ? "1" : "0") + ", \"requirement\": " + (id == 1 ? "1" : "2") +
                       ", \"value\": " + std::to_string(id <= 1 ? 0 : 100 * (id - 1)) +
                       ", \"groundTex\": \"rank_ground_1\"}";
        }
        ASSERT_TRUE(master->mMasterLeagueArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // Fills the player's class-up record first, because create() reads the classes, rank and
    // rewards from it. A reward is a pair of item id and count; 11 is shown in the dragon field
    // and 40 in the dango one. Null comes back when the layer could not be made.
    CsltClassUp2* show(int before, int after, int rank = 2, std::vector<std::pair<int, int>> rewards = {{11, 20}}) {
        CslTown::ClassUpInfo& info = player->mClassUpInfo;
        info.mBeforeClass = before;
        info.mAfterClass = after;
        info.mIsClassChanged = true;
        info.mLeagueResultRank = rank;
        info.mRewards = std::move(rewards);
        CsltClassUp2* layer = CsltClassUp2::create();
        if (layer) gui->addChild(layer, CsltClassUp2::kZOrder);
        return layer;
    }
    // Waits for exactly this step, looking once a frame, so a step left within the same frame
    // would be missed.
    bool untilStep(CsltClassUp2* layer, int step, int frames = 900) {
        return stepUntil([&] { return layer->getStep() == step; }, frames);
    }
    static AEAnm::ChrNode* unitModel(CsltClassUp2* layer) {
        auto* unit = dynamic_cast<CslTown::ObjNode*>(layer->getUnit());
        return unit ? unit->getAnmNode() : nullptr;
    }
    // Texts instead of null, so that a missing model fails a comparison by name.
    static std::string unitAnm(CsltClassUp2* layer) {
        AEAnm::ChrNode* model = unitModel(layer);
        return model ? model->getCurrentAnmName() : "<none>";
    }
    // The emblem sits inside a GUI wrapper, so it takes two casts to get to the node with the
    // animation.
    static std::string emblemAnm(CsltClassUp2* layer) {
        auto* wrapped = dynamic_cast<GUINode*>(layer->getEmblem());
        auto* node = wrapped ? dynamic_cast<CslTown::ObjNode*>(wrapped->getNode()) : nullptr;
        return node && node->getAnmNode() ? node->getAnmNode()->getCurrentAnmName() : "<none>";
    }
    // The layout's widget; a missing one fails the test and reads as a blank widget.
    Widget* widget(CsltClassUp2* layer, const char* name) {
        if (Widget* w = GUIBase::getChildByNameRec(layer->getRootWidget(), name)) return w;
        ADD_FAILURE() << "no " << name;
        // Made once and retained, because a widget fresh from create() is held only by the
        // autorelease pool and would be gone after the frame. The smart pointer gives the
        // reference back with release() instead of deleting.
        if (!blank) {
            blank.reset(Widget::create());
            blank->retain();
        }
        return blank.get();
    }
    struct Release {
        void operator()(Widget* w) const { w->release(); }
    };
    std::unique_ptr<Widget, Release> blank;
};

TEST_F(ClassUpTest, ClassesAreClampedAndReplacedWhenNotInUseAndTheStripSkipsTheMiddle) {
    // What matters is how a class that cannot be used is replaced: 10 as the old class falls back
    // to 1, the same 10 as the new class becomes 9, and anything below the range ends at 1.
    struct Choice {
        int before, after, oldClass, newClass;
    } choices[] = {{3, 8, 3, 8}, {0, 99, 1, 9}, {10, 10, 1, 9}, {-4, 0, 1, 1}};
    for (const Choice& c : choices) {
        int oldClass = 0, newClass = 0;
        CsltClassUp2::chooseClasses(c.before, c.after, oldClass, newClass);
        EXPECT_EQ(oldClass, c.oldClass) << c.before << " -> " << c.after;
        EXPECT_EQ(newClass, c.newClass) << c.before << " -> " << c.after;
    }
    // The new class is shown with both neighbours, the old one with the neighbour facing away from
    // the new. 3 to 8 thus gives 2, 3 and 7, 8, 9, while 8 to 3 gives 2, 3, 4 and 8, 9. When the
    // two groups meet, as for 3 to 5, nothing is left out.
    struct Strip {
        int oldClass, newClass;
        std::vector<int> ids;
    } strips[] = {{3, 8, {2, 3, 7, 8, 9}}, {8, 3, {2, 3, 4, 8, 9}}, {3, 5, {2, 3, 4, 5, 6}}, {5, 5, {4, 5, 6}}};
    for (const Strip& s : strips) EXPECT_EQ(CsltClassUp2::stripClasses(s.oldClass, s.newClass), s.ids) << s.oldClass;
}

TEST_F(ClassUpTest, ARiseFromThreeToEightWalksOverTheStripAndEndsInTwentyFireworks) {
    Util::InitPresentationRand(3);
    CsltClassUp2* layer = show(3, 8);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getScreenName(), "CsltClassUp");
    EXPECT_EQ(layer->getLocalZOrder(), CsltClassUp2::kZOrder);
    EXPECT_TRUE(layer->ccTouchBegan(nullptr, nullptr)) << "every touch is claimed";
    std::vector<int> panels;
    // The entries come in ascending class order, which is also the order of the places from left
    // to right.
    for (const auto& entry : layer->getPanels()) panels.push_back(entry.first);
    ASSERT_EQ(panels, (std::vector<int>{2, 3, 7, 8, 9}));
    ASSERT_NE(layer->getPreviewField(), nullptr);
    // The distance between two neighbouring panels: the template's width and a gap of 64. Left-out
    // classes take no place, so from 3 the strip goes on with 7 at one distance and 8 at two.
    const float d = widget(layer, "class_template")->getContentSize().width + 64.f;
    EXPECT_FLOAT_EQ(layer->getPanel(3)->getPositionX(), 0.f) << "the old class stands at 0";
    EXPECT_FLOAT_EQ(layer->getPanel(8)->getPositionX(), 2.f * d) << "two places to its right";
    EXPECT_FLOAT_EQ(layer->getPanel(3)->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(layer->getPanel(8)->getScaleX(), 0.7f);
    ASSERT_NE(layer->getUnit(), nullptr);
    // The unit is a child of the moving field, so its place on the screen is the sum of both
    // positions. During the walk the field slides left by two distances and the unit must move
    // right by as much.
    const float unitOnScreen = layer->getUnit()->getPositionX() + layer->getPreviewField()->getPositionX();
    EXPECT_GT(layer->getUnit()->getScaleX(), 0.f) << "facing the rise";
    ASSERT_TRUE(untilStep(layer, 2));
    EXPECT_EQ(unitAnm(layer), "walk");
    // One frame more than the walk itself, for the change of step.
    ASSERT_TRUE(untilStep(layer, 3, CsltClassUp2::kPanFrames + 1));
    EXPECT_NEAR(layer->getPreviewField()->getPositionX(), -2.f * d, 0.01f) << "the new class in the middle";
    EXPECT_NEAR(layer->getUnit()->getPositionX() + layer->getPreviewField()->getPositionX(), unitOnScreen, 0.01f);
    EXPECT_NEAR(layer->getPanel(3)->getScaleX(), 0.7f, 0.001f);
    EXPECT_NEAR(layer->getPanel(8)->getScaleX(), 1.f, 0.001f);
    EXPECT_EQ(unitAnm(layer), "win");
    EXPECT_EQ(heardCount("SE_LVUP_CASTLE"), 1);
    EXPECT_EQ(layer->getFireworksLaunched(), 0) << "not before the counting ends";

    ASSERT_TRUE(untilStep(layer, 7));
    // Checked from step 7 on, since the launches begin after the counting is over.
    expectTwentyFireworks([&] { return layer->getFireworksLaunched(); });
    EXPECT_FALSE(widget(layer, "CsltClassUp.button_ranking")->isVisible()) << "the ranking button is never shown";
    layer->close();
}

TEST_F(ClassUpTest, EqualClassesDoNotWalkAndLaunchNoFireworks) {
    CsltClassUp2* layer = show(5, 5);
    ASSERT_NE(layer, nullptr);
    // Read without stepping a frame: with equal classes the presentation already begins at step 3
    // when it is created.
    EXPECT_EQ(layer->getStep(), 3) << "no walk";
    EXPECT_EQ(heardCount("SE_LVUP_CASTLE"), 1) << "at once";
    EXPECT_EQ(emblemAnm(layer), "act_start");
    EXPECT_EQ(unitAnm(layer), "win");
    ASSERT_TRUE(untilStep(layer, 7));
    // Two seconds are several times the longest gap between fireworks, so a launch would have been
    // seen.
    pump.runSeconds(2.f);
    EXPECT_EQ(layer->getFireworksLaunched(), 0);
    EXPECT_EQ(emblemAnm(layer), "act_loop");
    layer->close();
}

TEST_F(ClassUpTest, ADropOfOneIsMirroredAndPlaysLose01OnceThenLose02) {
    CsltClassUp2* layer = show(5, 4);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getUnit(), nullptr);
    EXPECT_LT(layer->getUnit()->getScaleX(), 0.f) << "mirrored";
    // On a drop the unit starts from the right-hand marker, 30 below it, and walks to the left;
    // the negative scale turns it that way.
    const engine::Point right = widget(layer, "unit_right")->getPosition();
    EXPECT_FLOAT_EQ(layer->getUnit()->getPositionX(), right.x);
    EXPECT_FLOAT_EQ(layer->getUnit()->getPositionY(), right.y - 30.f);
    ASSERT_TRUE(untilStep(layer, 2));
    EXPECT_EQ(unitAnm(layer), "walk");
    EXPECT_LT(layer->getUnit()->getScaleX(), 0.f);
    ASSERT_TRUE(untilStep(layer, 3, CsltClassUp2::kPanFrames + 1));
    EXPECT_EQ(unitAnm(layer), "lose01");
    ASSERT_NE(unitModel(layer), nullptr);
    // With looping off the first animation comes to its end, which is what lets the second one
    // take over; that one then has to loop.
    EXPECT_FALSE(unitModel(layer)->isEnableAnmLoop()) << "once";
    EXPECT_EQ(heardCount("SE_FAULT"), 1);
    EXPECT_EQ(heardCount("SE_LVUP_CASTLE"), 0);
    ASSERT_TRUE(stepUntil([&] { return unitAnm(layer) == "lose02"; }, 60));
    EXPECT_TRUE(unitModel(layer)->isEnableAnmLoop()) << "in a loop";
    ASSERT_TRUE(untilStep(layer, 7));
    pump.runSeconds(2.f);
    EXPECT_EQ(layer->getFireworksLaunched(), 0) << "no fireworks on a drop";
    layer->close();
}

TEST_F(ClassUpTest, RankZeroHidesTheRankAndLoopsTheEmblemOnTheFirstFrame) {
    CsltClassUp2* layer = show(3, 4, 0);
    ASSERT_NE(layer, nullptr);
    // Stops at the moment step 3 begins, before any frame of it has run, so the starting animation
    // can still be seen.
    ASSERT_TRUE(untilStep(layer, 3, 80));
    EXPECT_EQ(emblemAnm(layer), "act_start");
    pump.step(1);
    EXPECT_EQ(emblemAnm(layer), "act_loop") << "replaced on the first frame of step 3";
    EXPECT_FALSE(widget(layer, "frame_ranking")->isVisible());
    EXPECT_FALSE(widget(layer, "pivot_ranking")->isVisible());
    // Without a rank the presentation has to go on to the rewards by itself instead of waiting for
    // one to settle.
    ASSERT_TRUE(untilStep(layer, 5));
    layer->close();
}

TEST_F(ClassUpTest, TheRankComesInFromFourToTwoAndTheRewardsCountByNine) {
    player->mUmapCount = 240;
    // Equal classes skip the walk, which brings the rank and the counting up sooner.
    CsltClassUp2* layer = show(5, 5, 7, {{11, 20}, {40, 5}});
    ASSERT_NE(layer, nullptr);
    // The index of the label is negative until the rank's number has been made.
    ASSERT_TRUE(stepUntil([&] { return layer->getRankLabel() >= 0; }, 120));
    Widget* rank = layer->getNumberFont(layer->getRankLabel());
    ASSERT_NE(rank, nullptr);
    // The number shrinks by 0.25 a frame from 4.0 to 2.0; by the time the test can see it, the
    // first step is done.
    EXPECT_FLOAT_EQ(rank->getScaleX(), 3.75f) << "4.0 less its first step";
    ASSERT_TRUE(stepUntil([&] { return layer->isRankSettled(); }, 30));
    EXPECT_FLOAT_EQ(rank->getScaleY(), 2.f);
    EXPECT_EQ(rank->getOpacity(), 255);
    EXPECT_EQ(fontText(widget(layer, "pivot_ranking")), "7");
    std::vector<int> shown;
    // Notes each new value of the first reward as it appears. The count goes up by 9 and is held
    // at its target: 0, 9, 18 and then 20 instead of 27. The second reward, 5, is reached in one
    // step.
    ASSERT_TRUE(stepUntil(
        [&] {
            const int now = layer->getShownRewards().empty() ? -1 : layer->getShownRewards()[0];
            if (shown.empty() || shown.back() != now) shown.push_back(now);
            return layer->getStep() == 6;
        },
        300));
    EXPECT_EQ(shown, (std::vector<int>{0, 9, 18, 20}));
    EXPECT_EQ(layer->getShownRewards()[1], 5);
    EXPECT_EQ(digits(fontText(widget(layer, "NR_dragon"))), "20");
    EXPECT_EQ(digits(fontText(widget(layer, "NR_dango"))), "5");
    // The step is the total divided by 30 and rounded up, so the count takes at most 30 steps and
    // a small total still moves by at least one.
    EXPECT_EQ(layer->getUmaStep(), 8) << "ceil(240 / 30)";
    ASSERT_TRUE(untilStep(layer, 7, 120));
    EXPECT_EQ(layer->getShownUmaPoints(), 240);
    EXPECT_EQ(digits(fontText(widget(layer, "NR_umap"))), "240");
    layer->close();
}

TEST_F(ClassUpTest, NoRewardsShowDataNoneAndTheUmaFrameTakesTheSecondPlace) {
    player->mUmapCount = 0;
    CsltClassUp2* layer = show(4, 4, 1, {});
    ASSERT_NE(layer, nullptr);
    Widget* uma = widget(layer, "frame_umap");
    Widget* dango = widget(layer, "frame_dango");
    // With no rewards to list, the second reward's place is free and the uma frame moves into it.
    EXPECT_FLOAT_EQ(uma->getPositionX(), dango->getPositionX());
    EXPECT_FLOAT_EQ(uma->getPositionY(), dango->getPositionY());
    ASSERT_TRUE(untilStep(layer, 7));
    EXPECT_TRUE(widget(layer, "frame_reward")->isVisible()) << "the first reward frame pops in";
    EXPECT_EQ(fontText(widget(layer, "NR_dragon")), Util::TextManager::getInstance()->getText("DATA_NONE"));
    // A total of 0 gives a count with nothing to add; it still has to end so that step 7 is
    // reached.
    EXPECT_EQ(layer->getShownUmaPoints(), 0) << "uma points 0 end at 0";
    EXPECT_EQ(digits(fontText(widget(layer, "NR_umap"))), "0");
    EXPECT_EQ(heardCount("SE_COIN"), 0);
    layer->close();
}

TEST_F(ClassUpTest, TheBeginnersClassShowsItsLimitAndTheOthersTheirRange) {
    CsltClassUp2* layer = show(1, 2);
    ASSERT_NE(layer, nullptr);
    Widget* rookie = layer->getPanel(1);
    ASSERT_NE(rookie, nullptr);
    EXPECT_FALSE(GUIBase::getChildByNameRec(rookie, "icon_umap")->isVisible());
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(rookie, "text_class"));
    ASSERT_NE(label, nullptr);
    // The text of the first class is formatted with a single number, the limit that the table
    // gives as 0.
    EXPECT_EQ(label->getStringValue(), CslTown::UIUtil::formatText(
                                      Util::TextManager::getInstance()->getText("RANKING_CLASS_PROVISION_ROOKIE"), {0}));
    Widget* second = layer->getPanel(2);
    ASSERT_NE(second, nullptr);
    // The upper end is one less than the start of the class above: 200 - 1 = 199.
    EXPECT_EQ(digits(fontText(GUIBase::getChildByNameRec(second, "NC_umap"))), "100~199");
    layer->close();
}

TEST_F(ClassUpTest, FromTheRankingTheFrameIsHiddenUntouchedAndComesBackWithTheHudClosed) {
    // The window frame the ranking uses, made by hand so that the test can watch it being hidden
    // and given back.
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    ASSERT_NE(frame, nullptr);
    frame->addTo(gui, 10);
    server.script("league/rankingSingle",
                  parse(R"({"leagueInfo": {"class": 4, "rank": 3, "endDate": "2026-12-29 09:00:00"},
                            "rankingData": [{"rank": 1, "userID": 100001}]})"));
    // The season's end as the server reports it.
    setValues("{\"id\": 455, \"key\": \"TSUYO_CLASS\", \"value\": 3},"
              "{\"id\": 900, \"key\": \"LG_UNLOCK_CSL_LEVEL\", \"value\": 4},"
              "{\"id\": 428, \"key\": \"CLASS_UP_ENABLE\", \"value\": 1}");
    // The class change is on the player before the ranking opens, so the ranking's answer leads
    // straight to the presentation.
    setPlayer(R"({"classChange": {"beforeClass": 4, "afterClass": 5}})");
    controller->openRanking(nullptr, false);
    ASSERT_TRUE(waitFor([&] { return CsltClassUp2::mpInstance != nullptr && idle(); }));
    CsltClassUp2* layer = CsltClassUp2::mpInstance;
    // Not a child of the ranking's frame, which is hidden meanwhile and would hide it as well.
    EXPECT_EQ(layer->getParent(), gui) << "on the town's interface layer";
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->isFrameTouchEnabled());
    ASSERT_NE(frame->getBackgroundNode(), nullptr);
    EXPECT_FALSE(frame->getBackgroundNode()->isVisible());
    layer->close();
    // Closing gives the frame back with the node's end, one frame later.
    pump.step(1);
    EXPECT_TRUE(frame->isVisible()) << "given back";
    EXPECT_TRUE(frame->isFrameTouchEnabled());
    EXPECT_TRUE(frame->getBackgroundNode()->isVisible());
    EXPECT_FALSE(hud->isOpen()) << "the ranking window's own look";
    // The state remembers where the presentation was opened from. If it kept its value, the
    // showing from the town below would hide the frame too.
    EXPECT_EQ(player->mClassUpInfo.mPresentationState, 0) << "the origin reset";
    EXPECT_EQ(player->mLeagueClass, 5);
    // A later showing from the town keeps to the town.
    setPlayer(R"({"classChange": {"beforeClass": 5, "afterClass": 6}})");
    // Opened from the town this time, so frame and touches must be left alone.
    ASSERT_NE(controller->openClassUpWindow(), 0);
    ASSERT_NE(CsltClassUp2::mpInstance, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isFrameTouchEnabled());
    CsltClassUp2::mpInstance->close();
}

TEST_F(ClassUpTest, ALiveChallengeWindowIsHiddenWhileShownAndComesBackFirst) {
    UIChallengeTicketDialog* letters = UIChallengeTicketDialog::create();
    ASSERT_NE(letters, nullptr);
    // Creating the presentation is enough to hide the ticket dialog; no frame needs to pass.
    CsltClassUp2* layer = show(4, 5);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(letters->isVisible());
    layer->close();
    pump.step(1);
    EXPECT_TRUE(letters->isVisible());
    letters->close();
}

TEST_F(ClassUpTest, ADownloadedLimitTextCannotReachPastItsNumbers) {
    const std::string hostile =
        R"({"ParamArray": [{"tid": "RANKING_CLASS_PROVISION_ROOKIE", "txtString": "%s%s%n below %d %x"},
                           {"tid": "DATA_PROVISION", "txtString": "%s~%d~%d~%d"}]})";
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(hostile.data(), hostile.data() + hostile.size()));
    // The table texts are replaced before the layer is made, as the panels are filled in while it
    // is created.
    CsltClassUp2* layer = show(1, 2);
    ASSERT_NE(layer, nullptr);
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(layer->getPanel(1), "text_class"));
    ASSERT_NE(label, nullptr);
    // A specifier of the wrong kind keeps its place (and its value); nothing is read past the numbers.
    EXPECT_EQ(label->getStringValue(), "%s%s%n below %d %x");
    // Two numbers are given, 100 and 199. %s takes the first and stays as it is, the first %d
    // prints 199, and the other two have no number left and are kept as text.
    EXPECT_EQ(fontText(GUIBase::getChildByNameRec(layer->getPanel(2), "NC_umap")), "%s~199~%d~%d");
    layer->close();
}

TEST_F(ClassUpTest, ASecondPressSendsNothingAndTheAnswerClosesItWritingTheNewClass) {
    testkit::ActionScript slow;
    // The answer is held back for 300 ms so that the second and third press fall while the first
    // request is still on its way.
    slow.delayMs = 300;
    server.script("castle/checkLeagueClassChange", slow);
    player->mLeagueClass = 3;
    CsltClassUp2* layer = show(3, 8);
    ASSERT_NE(layer, nullptr);
    // Both buttons send the same request, and the first press marks the layer as sent; the later
    // ones, on either button, find the mark and do nothing.
    release("CsltClassUp.dialog_close");
    release("CsltClassUp.button_shop");
    release("CsltClassUp.dialog_close");
    EXPECT_TRUE(layer->isSent());
    ASSERT_TRUE(waitFor([&] { return CsltClassUp2::mpInstance == nullptr && idle(); }));
    // The class is written as the layer is destroyed, which can be later than mpInstance being
    // cleared, so it has a wait of its own.
    ASSERT_TRUE(waitFor([&] { return player->mLeagueClass == 8; })) << "the destructor writes the new class";
    EXPECT_EQ(count("castle/checkLeagueClassChange"), 1) << "sent once";
    EXPECT_EQ(lastAction("castle/checkLeagueClassChange")["act"], "castle/checkLeagueClassChange");
    EXPECT_FALSE(player->mClassUpInfo.mIsClassChanged) << "no longer pending";
    EXPECT_TRUE(gui->getChildrenOfType<ErrorDialog>().empty());
}

TEST_F(ClassUpTest, AFailedRequestShowsTheConnectionErrorAndClosesAllTheSame) {
    // The request is answered with an error code and an empty object.
    server.script("castle/checkLeagueClassChange", Json::Value(Json::objectValue), 10001);
    CsltClassUp2* layer = show(4, 3);
    ASSERT_NE(layer, nullptr);
    release("CsltClassUp.button_shop");
    ASSERT_TRUE(waitFor([&] { return CsltClassUp2::mpInstance == nullptr && idle(); }));
    ASSERT_TRUE(waitFor([&] { return !player->mClassUpInfo.mIsClassChanged; }));
    EXPECT_EQ(gui->getChildrenOfType<ErrorDialog>().size(), 1u);
    // The class is written on failure as well, or the player would be left with the old class and
    // no presentation pending.
    EXPECT_EQ(player->mLeagueClass, 3);
}

TEST_F(ClassUpTest, ARecordWithoutItsKeysReadsAsClassOneWithoutRewards) {
    setValues("{\"id\": 428, \"key\": \"CLASS_UP_ENABLE\", \"value\": 2}");
    CslTown::ClassUpInfo& info = player->mClassUpInfo;
    // Clears what the fixture's player had, so the values read below are the defaults and not
    // leftovers.
    info.release();
    info.initWithJson(parse(R"({"classChange": {}})"));
    EXPECT_EQ(info.mBeforeClass, 1);
    EXPECT_EQ(info.mAfterClass, 1);
    EXPECT_TRUE(info.mRewards.empty());
    // Here the keys are present but of the wrong kind. Each value falls back on its own: a class
    // to 1, and a reward's id and count to 0.
    info.initWithJson(parse(R"({"classChange": {"beforeClass": "two", "afterClass": [3], "leagueResultRank": "x",
                                "leagueResultReward": [{"itemID": "a", "value": "b"}, 7]}})"));
    EXPECT_EQ(info.mBeforeClass, 1);
    EXPECT_EQ(info.mAfterClass, 1);
    // An entry that is no object still takes its place in the list, as the pair of zeros.
    ASSERT_EQ(info.mRewards.size(), 2u);
    EXPECT_EQ(info.mRewards[0], std::make_pair(0, 0));
    EXPECT_EQ(info.mRewards[1], std::make_pair(0, 0));
    // Shown as it reads: class 1 both, the zero reward as no data.
    CsltClassUp2* layer = CsltClassUp2::create();
    ASSERT_NE(layer, nullptr);
    gui->addChild(layer);
    EXPECT_EQ(layer->getOldClass(), 1);
    EXPECT_EQ(layer->getNewClass(), 1);
    // Step 6 comes after the rewards are counted, so a reward of zero must not hold the
    // presentation up.
    ASSERT_TRUE(untilStep(layer, 6));
    EXPECT_EQ(fontText(widget(layer, "NR_dragon")), Util::TextManager::getInstance()->getText("DATA_NONE"));
    layer->close();
}

}  // namespace
}  // namespace apitest
