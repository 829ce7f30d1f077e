// The town HUD on its sample layouts: the counters' easing times, sounds and
// icons, the castle-experience bar with its level-up hand-over (held and
// not), the friend-help balls and buttons, the league rows, the club card and
// the shop's new-egg mark; and the castle level-up presentation: its
// counters, friend row, fireworks, buttons, and a rasterised frame of it over
// the town.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "CastleTown/CsltLevelUp.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ShopItem.h"
#include "support/CueLog.h"
#include "Event/UIOptionGraphic.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Util/Rand.h"
#include "GUI/Text/GUIFont.h"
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

class HudTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        ASSERT_TRUE(master->mMasterStorageArray.initWithJsonFile("MasterStorage.json"));
        setCastleTable("a", "a");
        setValues("{\"id\": 455, \"key\": \"TSUYO_CLASS\", \"value\": 3},"
                  "{\"id\": 900, \"key\": \"LG_UNLOCK_CSL_LEVEL\", \"value\": 4}");
        setPlayer("{\"keenCount\": 100, \"foodCount\": 50, \"rubyCount\": 10, \"dragonMedalCount\": 3,"
                  " \"castlePt\": 7, \"leagueClass\": 5, \"tsuyoPt\": 40, \"leagueRank\": 12}");
        player->mCastleInfo.mCastleLv = 1;
        player->mCastleInfo.mCastleExp = 50;
        ASSERT_TRUE(master->mMasterAssistPointArray.initWithJsonFile("MasterAssistPoint.json"));
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
        const std::string dir = writableFolder() + "hud_cues/";
        testkit::writeCueBank(dir, "HudCues.acb",
                              {"SE_COIN", "SE_MONEY", "SE_MEDAL", "SE_POINT_BALL", "SE_POINT_GAUGE", "SE_LVUP_CASTLE"});
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        scene->addChild(sound);
        sound->loadSoundData();
        ASSERT_TRUE(sound->loadStageSoundData("HudCues.acb"));
        heard.started();
    }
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
            records += (lv > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(lv) + ", \"lv\": " +
                       std::to_string(lv) + ", \"moneyMax\": " + std::to_string(1000 * lv) + ", \"nexp\": " +
                       std::to_string(nexp[lv - 1]) + ", \"friendMax\": " + std::to_string(friends[lv - 1]) +
                       ", \"cp\": 5, \"cstShape\": \"" + (lv == 1 ? shape1 : shape2) + "\"}";
        }
        ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // The HUD's two screens on the interface layer, set up from the player.
    void showHud() {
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
        if (!placeholder) return "<none>";
        for (engine::Node* child : placeholder->getChildren()) {
            if (auto* font = dynamic_cast<GUIFont*>(child)) return font->getStringValue();
        }
        return "<no label>";
    }
    static std::string digits(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    }
    int percent(Widget* w) {
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(w);
        return bar ? bar->getPercent() : -1;
    }
    int heardCount(const char* cue) {
        const std::vector<std::string> cues = heard.started();
        return static_cast<int>(std::count(cues.begin(), cues.end(), std::string(cue)));
    }
    // A gain to the next castle level as the player state applies it.
    void gainLevel(int exp) {
        player->mCastleInfo.mCastleExp = exp;
        player->mCastleInfo.mCastleLv = 2;
        player->mCastlePt += 5;
        hud->addCastleExp(exp, true, Util::Point(100.f, 100.f));
    }
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 900) { return pump.runUntil(done, maxFrames); }

    Sound::SoundManager* sound = nullptr;
    testkit::CueLog heard;
};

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
    EXPECT_EQ(percent(gaugeWidget("gauge_money_color")), 10);
    EXPECT_EQ(digits(fontText(hudWidget("NR_cp"))), "7");
    EXPECT_EQ(digits(fontText(hudWidget("NC_ranking"))), "12");
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 50) << "50 of the first level's 100";
    EXPECT_TRUE(hudWidget("league_lock")->isVisible()) << "the league opens at level 4";
    player->mLeagueRank = 0;
    hud->updatePlayerInfo(false);
    EXPECT_EQ(fontText(hudWidget("NC_ranking")), Util::TextManager::getInstance()->getText("DATA_NONE"));
}

// The news badge with the server's topics (master value 588 set): shown for
// a newer topics version the server reports, else while the kept answer
// holds a topic released after its tab was last looked at.
TEST_F(HudTest, TheNewsBadgeShowsANewerTopicsVersionOrAnUnreadKeptTopic) {
    setValues("{\"id\": 588, \"key\": \"TOPICS_FROM_SERVER\", \"value\": 1}");
    showHud();
    Widget* pivot = GUIBase::getChildByNameRec(hudWidget("setting"), "pivot");
    ASSERT_NE(pivot, nullptr);
    GUINoticeIcon* badge = nullptr;
    for (engine::Node* child : pivot->getChildren())
        if (auto* icon = dynamic_cast<GUINoticeIcon*>(child)) badge = icon;
    ASSERT_NE(badge, nullptr);
    const Json::Value kept = parse(R"([{"title": "t", "category": "event", "releaseDate": "2026-12-20 00:00:00",
                                        "kind": [0, 1]}])");
    Util::DateTime release;
    release.parse("2026-12-20 00:00:00");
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
    player->mKeenCount = 101;
    hud->kickKeenEffect();
    EXPECT_FLOAT_EQ(hud->getKeenTween().getDuration(), 0.1f);
    EXPECT_EQ(heardCount("SE_COIN"), 1);
    EXPECT_TRUE(hud->isIconGainPlaying(0));
    ASSERT_TRUE(stepUntil([&] { return !hud->isIconGainPlaying(0); }));
    EXPECT_EQ(digits(fontText(gaugeWidget("NR_money"))), "101");

    // A castle level-up doubles the maximum: the counter jumps, no sound.
    player->mCastleInfo.mCastleLv = 2;
    player->mKeenCount = 600;
    hud->kickKeenEffect();
    EXPECT_EQ(hud->getShownKeenMax(), 2000);
    EXPECT_FLOAT_EQ(hud->getKeenTween().getValue(), 600.f);
    EXPECT_EQ(heardCount("SE_COIN"), 0);
    EXPECT_FALSE(hud->isIconGainPlaying(0));
    // The next call animates again.
    player->mKeenCount = 700;
    hud->kickKeenEffect();
    EXPECT_FLOAT_EQ(hud->getKeenTween().getDuration(), 1.f);
    EXPECT_EQ(heardCount("SE_COIN"), 1);
}

TEST_F(HudTest, EachCounterHasItsSoundAndALossIsSilent) {
    showHud();
    struct Case {
        const char* what;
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
    ASSERT_TRUE(stepUntil([&] { return hud->getCPTween().isEnd() && !hud->isIconGainPlaying(2); }));
    // A loss of rubies eases down without sound or icon.
    player->mRubyCount -= 3;
    hud->kickRubyEffect();
    EXPECT_TRUE(heard.started().empty());
    EXPECT_FALSE(hud->isIconGainPlaying(2));
    EXPECT_FLOAT_EQ(hud->getRubyTween().getDuration(), 1.f);
}

TEST_F(HudTest, ReducedEffectsKeepTheSoundsButDropIconsAndParticles) {
    ASSERT_TRUE(CslTown::UIOptionGraphic::applyButton(CslTown::UIOptionGraphic::kHeavyButton));
    showHud();
    const size_t children = hud->getScreen()->getChildren().size();
    player->mRubyCount += 5;
    hud->kickRubyEffect();
    EXPECT_EQ(heardCount("SE_MONEY"), 1);
    EXPECT_FALSE(hud->isIconGainPlaying(2));
    EXPECT_EQ(hud->getScreen()->getChildren().size(), children) << "no particle burst";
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
        int i, p, m, r, f, u;
        W::EBallState state;
    } balls[] = {{6, 5, 5, 0, 0, 0, W::BALL_HIDDEN}, {1, 0, 5, 0, 0, 0, W::BALL_OFF},  {5, 4, 5, 0, 0, 0, W::BALL_OFF},
                 {4, 4, 5, 1, 0, 0, W::BALL_GREY},   {3, 4, 5, 1, 1, 0, W::BALL_PINK}, {2, 4, 5, 1, 1, 0, W::BALL_ON},
                 {3, 4, 5, 1, 1, 1, W::BALL_ON}};
    for (const Case& c : balls) EXPECT_EQ(W::ballState(c.i, c.p, c.m, c.r, c.f, c.u), c.state) << c.i << " of " << c.p;
    struct Button {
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
    const float layoutY = umap->getPositionY() + hudWidget("null_tsuyop")->getContentSize().height;
    EXPECT_TRUE(hudWidget("null_tsuyop")->isVisible());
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
    for (engine::Node* child : pivot->getChildren())
        if (auto* icon = dynamic_cast<GUIShopNoticeIcon*>(child)) mark = icon;
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getDisplayMode(), GUIShopNoticeIcon::MODE_NEW_EGG);
    Util::SaveData::setString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, "[44]");
    CslTownWidget::saveShopNewEggIconFlag();
    EXPECT_EQ(Util::SaveData::getString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, ""), "[12,30,44]");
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
    std::vector<int> stored{9};
    CslTownWidget::loadShopNewEggIconFlag(stored);
    EXPECT_TRUE(stored.empty());
}

TEST_F(HudTest, ACastleGainFlashesTheIconAtTwoSecondsAndFillsTheBarAtThree) {
    showHud();
    player->mCastleInfo.mCastleExp = 80;
    hud->addCastleExp(30, false, Util::Point(10.f, 10.f));
    EXPECT_EQ(heardCount("SE_POINT_BALL"), 1);
    EXPECT_FALSE(hud->isLocked());
    pump.runSeconds(1.9f);
    EXPECT_EQ(heardCount("SE_POINT_GAUGE"), 0);
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 50);
    ASSERT_TRUE(stepUntil([&] { return heardCount("SE_POINT_GAUGE") == 1; }, 10));
    ASSERT_TRUE(stepUntil([&] { return percent(hudWidget("ProgressBar")) == 80; }));
    EXPECT_GE(pump.framesStepped(), 90) << "the bar waits three seconds";
}

TEST_F(HudTest, ALevelUpLocksDimsFillsAndHandsOverToThePresentation) {
    showHud();
    gainLevel(120);
    EXPECT_TRUE(hud->isLocked());
    ASSERT_NE(hud->getFadeNode(), nullptr);
    EXPECT_FLOAT_EQ(hud->getFadeNode()->getTargetAlpha(), CslTownWidget::kLevelUpDim);
    EXPECT_TRUE(hud->isLevelUpRunning());
    ASSERT_TRUE(stepUntil([&] { return CsltLevelUp::mpInstance != nullptr; }));
    CsltLevelUp* shown = CsltLevelUp::mpInstance;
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
    hud->setLocked(false);
    EXPECT_TRUE(hud->isLocked()) << "while the presentation is up";
    InputManager::getInstance()->touchEvent("CsltLevelUp.dialog_close", InputManager::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(stepUntil([&] { return CsltLevelUp::mpInstance == nullptr; }, 5));
    EXPECT_FALSE(hud->isLocked());
}

TEST_F(HudTest, AHeldLevelUpKeepsTheFullBarUntilReleased) {
    showHud();
    hud->pauseCastleLevelUp(true);
    gainLevel(120);
    ASSERT_TRUE(stepUntil([&] { return percent(hudWidget("ProgressBar")) == 100 && hud->getCastleBarTween().isEnd(); }));
    pump.runSeconds(3.f);
    EXPECT_EQ(CsltLevelUp::mpInstance, nullptr);
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 100);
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
    EXPECT_EQ(alphas, (std::vector<int>{205, 155, 105, 100, 150, 200, 250, 255})) << "from 255, by 50 a frame";
}

TEST_F(HudTest, ZeroMaximaAndTheTopLevelNeverDivideByZero) {
    ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText(
        "{\"ParamArray\": [{\"id\": 1, \"lv\": 1, \"moneyMax\": 0, \"nexp\": 0}]}"));
    master->mMasterStorageArray.releaseAll();
    showHud();
    EXPECT_EQ(hud->getShownKeenMax(), 1);
    EXPECT_EQ(hud->getShownFoodMax(), 1);
    EXPECT_EQ(percent(gaugeWidget("gauge_money_color")), 100);
    EXPECT_EQ(hud->getCastleExpSpan(), 0);
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 100) << "the top level's bar is full";
    EXPECT_EQ(CslTownWidget::castleBarPercent(5000.f, -3), 100);
    player->mCastleInfo.mCastleExp = 60;
    hud->addCastleExp(10, false, Util::Point());
    ASSERT_TRUE(stepUntil([&] { return hud->getCastleBarTween().isEnd(); }));
    EXPECT_EQ(percent(hudWidget("ProgressBar")), 100);
}

TEST_F(HudTest, TheClubCardStaysHiddenWithoutACardAndWarnsOnceWhenItEnds) {
    showHud();
    hud->open();
    EXPECT_FALSE(hudWidget("club_card")->isVisible());
    ASSERT_TRUE(master->mMasterMembersCardArray.initWithJsonFile("MasterMembersCard.json"));
    setPlayer("{\"membersCard\": [{\"id\": 1, \"cardKind\": 1, \"endTime\": \"2035-01-01 00:00:00\"}]}");
    ASSERT_NE(player->haveTomotoreMemberCard(), nullptr);
    pump.step();
    EXPECT_TRUE(hudWidget("club_card")->isVisible());
    const std::string warning = Util::TextManager::getInstance()->getText("WARN_CLUB_CARD_FRI_TRN_END");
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
    pump.step(3);
    EXPECT_FALSE(hudWidget("club_card")->isVisible());
    EXPECT_EQ(warnings(), 1) << "once";
}

// --- the presentation ------------------------------------------------------------------------------

class LevelUpTest : public HudTest {};

TEST_F(LevelUpTest, TheFriendRowShowsOnlyARiseAndCountsOnlyAboveThree) {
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
        layer->close();
    }
}

TEST_F(LevelUpTest, ExactlyTwentyFireworksGoOffATenthToSixTenthsApart) {
    Util::InitPresentationRand(7);
    CsltLevelUp* layer = CsltLevelUp::create(1000, 2000, 7, 12, 20, 20);
    ASSERT_NE(layer, nullptr);
    gui->addChild(layer);
    std::vector<long> launches;
    int seen = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            if (layer->getFireworksLaunched() > seen) {
                seen = layer->getFireworksLaunched();
                launches.push_back(pump.framesStepped());
            }
            return seen == CsltLevelUp::kFireworkCount;
        },
        30 * 20));
    pump.runSeconds(3.f);
    EXPECT_EQ(layer->getFireworksLaunched(), CsltLevelUp::kFireworkCount) << "no more after twenty";
    for (size_t i = 1; i < launches.size(); ++i) {
        const long gap = launches[i] - launches[i - 1];
        EXPECT_GE(gap, 3) << i;   // 0.1 s
        EXPECT_LE(gap, 19) << i;  // 0.6 s and the frame it ends in
    }
    layer->close();
}

TEST_F(LevelUpTest, ItSwallowsTouchesAndTheShopButtonOpensTheShop) {
    CsltLevelUp* layer = CsltLevelUp::create(1000, 2000, 7, 12, 20, 20);
    ASSERT_NE(layer, nullptr);
    gui->addChild(layer);
    EXPECT_EQ(layer->getTouchPriority(), CsltLevelUp::kTouchPriority);
    EXPECT_TRUE(layer->ccTouchBegan(nullptr, nullptr)) << "every touch is claimed";
    InputManager::getInstance()->touchEvent("CsltLevelUp.button_shop", InputManager::TOUCH_EVENT_ENDED);
    pump.step();
    EXPECT_EQ(CsltLevelUp::mpInstance, nullptr);
    EXPECT_TRUE(CslTown::MainController::isShopCtrlOpen());
}

TEST_F(LevelUpTest, AChangedShapeMorphsIntoTheNewCastleWhileTheSameShapeKeepsTheOld) {
    loadSampleTables();
    setCastleTable("a", "b");
    player->mCastleInfo.mCastleLv = 2;
    CsltLevelUp* morph = CsltLevelUp::create(1000, 2000, 7, 12, 20, 22);
    ASSERT_NE(morph, nullptr);
    gui->addChild(morph);
    EXPECT_TRUE(morph->isShapeChanged());
    ASSERT_NE(morph->getNewCastle(), nullptr);
    EXPECT_FALSE(morph->getNewCastle()->isVisible());
    ASSERT_TRUE(stepUntil([&] { return morph->getNewCastle()->isVisible(); }, 90));
    ASSERT_TRUE(stepUntil([&] { return !morph->getOldCastle()->isVisible(); }, 30));
    morph->close();
    setCastleTable("a", "a");
    CsltLevelUp* same = CsltLevelUp::create(1000, 2000, 7, 12, 20, 22);
    ASSERT_NE(same, nullptr);
    gui->addChild(same);
    EXPECT_FALSE(same->isShapeChanged());
    EXPECT_EQ(same->getNewCastle(), nullptr);
    pump.runSeconds(3.f);
    ASSERT_NE(same->getOldCastle(), nullptr);
    EXPECT_TRUE(same->getOldCastle()->isVisible());
    same->close();
}

TEST_F(LevelUpTest, RasterisedThePresentationStandsOverTheDimmedTown) {
    // The town: a bright field under the HUD.
    engine::LayerColor* grass = engine::LayerColor::create(engine::Color4B(90, 200, 90, 255), 1136.f, 640.f);
    field->addChild(grass);
    showHud();
    pump.step();
    engine::Image* before = engine::renderLastFrame();
    ASSERT_NE(before, nullptr);
    const engine::Color4B open = before->getPixel(560, 620);
    gainLevel(120);
    ASSERT_TRUE(stepUntil([&] { return CsltLevelUp::mpInstance != nullptr; }));
    pump.runSeconds(1.f);
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(engine::captureScreenshot(writableFolder() + "castle_level_up.png"));
    // Far from the dialog the town is dimmed.
    const engine::Color4B dimmed = shot->getPixel(560, 620);
    EXPECT_LT(dimmed.g, open.g * 0.5) << "the presentation darkens the town";
    // The dialog's panel is drawn over the middle of the screen.
    const engine::Color4B panel = shot->getPixel(568 - 240, 320);
    EXPECT_GT(panel.r, panel.g) << "the panel's warm brown, not the green town";
    EXPECT_LT(panel.g, 120);
}

}  // namespace
}  // namespace apitest
