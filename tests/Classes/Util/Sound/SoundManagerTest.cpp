#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Battle/Client/BattleFieldLayer.h"
#include "support/FieldLayerKit.h"
#include "CastleTown/MasterData/MasterData.h"
#include "SoundFixture.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Scene.h"

namespace {

using audio::StandIn;
using Sound::SoundManager;

// Banks are loaded and the manager is in the scene before a test body runs, with no cue started
// yet, so start counts can be compared with plain numbers.
class SoundManagerTest : public soundtest::ManagerTest {
protected:
    // Returns names in a list so that one comparison covers both which cue plays and how many do:
    // the same cue doubled gives two entries and fails.
    static std::vector<std::string> cuesPlayingOn(int player) {
        std::vector<std::string> out;
        for (const auto& r : playingOn(player)) out.push_back(r.cueName);
        return out;
    }
};

TEST_F(SoundManagerTest, StartsWithEverythingOnAndRunsTheKitEveryFrame) {
    EXPECT_EQ(Singleton<SoundManager>::mpInstance, manager);
    EXPECT_TRUE(manager->isBGMEnabled());
    EXPECT_TRUE(manager->isSEEnabled());
    EXPECT_TRUE(manager->isEnvSEEnabled());
    EXPECT_FLOAT_EQ(manager->getMasterVolume_BGM(), 1.f);
    EXPECT_FLOAT_EQ(manager->getMasterVolume_SE(), 1.f);
    EXPECT_FLOAT_EQ(manager->getMasterVolume_Voice(), 1.f);
    EXPECT_EQ(manager->getCurrentBGM(), "");
    EXPECT_FLOAT_EQ(manager->getPendingBGMVolume(), 1.f);
    EXPECT_FLOAT_EQ(manager->getLastBattleZoom(), 1.f);
    EXPECT_TRUE(manager->isLoadedSoundData());
    // Taken as a difference, since frames may have run before. Exactly ten more steps means the
    // update is neither missed nor scheduled twice.
    const int before = StandIn::executeCount();
    pump.step(10);
    EXPECT_EQ(StandIn::executeCount(), before + 10);
}

TEST_F(SoundManagerTest, TheSameCueTwicePlaysOnce) {
    EXPECT_TRUE(manager->playBGM("BGM_TITLE", 0.7f, 0.f));
    // Answers true although nothing new starts: the request counts as met when the cue is already
    // the current one.
    EXPECT_TRUE(manager->playBGM("BGM_TITLE", 0.7f, 0.f));
    EXPECT_EQ(StandIn::startedCount(), 1);
    EXPECT_EQ(cuesPlayingOn(ADX_PLAYER_GROUP_BGM), std::vector<std::string>{"BGM_TITLE"});
    EXPECT_FLOAT_EQ(last().volume, 0.7f);
}

TEST_F(SoundManagerTest, ASecondCueWithAFadeWaitsForTheFirstToFadeOut) {
    // Master volumes are given as 0 to 100, so 50 halves: the first music runs at 0.7 * 0.5 = 0.35
    // and the second is due at 0.8 * 0.5 = 0.4.
    manager->setMasterVolume_BGM(50);
    manager->playBGM("BGM_TITLE", 0.7f, 0.f);
    const unsigned int first = last().id;
    EXPECT_TRUE(manager->playBGM("BGM_BATTLE1", 0.8f, 1.5f));
    // The new cue is only noted as pending here; it becomes the current one when the fade has run
    // out.
    EXPECT_EQ(manager->getPendingBGM(), "BGM_BATTLE1");
    EXPECT_FLOAT_EQ(manager->getFadeRemaining(), 1.5f);

    // Above the real starting level of 0.35, so the first comparison holds and the later ones
    // demand a strict fall.
    float previous = 1.f;
    // Stops at frame 44, one before the end of the 45-frame fade, while the first music must still
    // be the only one playing.
    for (int frame = 1; frame < 45; ++frame) {
        pump.step();
        const float now = playback(first).effectiveVolume;
        EXPECT_LT(now, previous) << frame;
        previous = now;
        ASSERT_EQ(cuesPlayingOn(ADX_PLAYER_GROUP_BGM), std::vector<std::string>{"BGM_TITLE"}) << frame;
    }
    // After 44 of 45 frames 1/45 of the level is left: 0.35 / 45, about 0.008.
    EXPECT_NEAR(previous, 0.35f * (1.f / 45.f), 1e-3);
    // 1.5 s is 45 frames; float steps may leave a sliver for one more.
    ASSERT_TRUE(pump.runUntil([] { return cuesPlayingOn(ADX_PLAYER_GROUP_BGM) == std::vector<std::string>{"BGM_BATTLE1"}; }, 2));
    EXPECT_FLOAT_EQ(last().volume, 0.8f * 0.5f);
    // The fade works on the player, not on the one playback. If it were not reset at the start,
    // the second music would run but stay inaudible.
    EXPECT_FLOAT_EQ(last().effectiveVolume, 0.8f * 0.5f) << "the new music is not faded";
    EXPECT_EQ(manager->getCurrentBGM(), "BGM_BATTLE1");
    EXPECT_EQ(manager->getPendingBGM(), "");
    EXPECT_FLOAT_EQ(manager->getFadeRemaining(), 0.f);
}

TEST_F(SoundManagerTest, WithMusicDisabledTheCueBecomesCurrentAndStartsWhenEnabled) {
    manager->setBGMEnabled(false);
    // False because nothing is heard, yet the cue is remembered so that enabling music can start
    // it.
    EXPECT_FALSE(manager->playBGM("BGM_BATTLE1", 0.5f, 0.f));
    EXPECT_EQ(manager->getCurrentBGM(), "BGM_BATTLE1");
    EXPECT_EQ(StandIn::startedCount(), 0);
    manager->setBGMEnabled(true);
    ASSERT_EQ(cuesPlayingOn(ADX_PLAYER_GROUP_BGM), std::vector<std::string>{"BGM_BATTLE1"});
    // The 0.5 of the refused request is not kept.
    EXPECT_FLOAT_EQ(last().volume, 0.7f) << "unmuting starts at 0.7";
}

TEST_F(SoundManagerTest, MutingStopsTheMusicAndUnmutingStartsItOnce) {
    manager->playTownBGM();
    manager->muteBGM(true);
    EXPECT_TRUE(playingOn(ADX_PLAYER_GROUP_BGM).empty());
    // Muting stops the playback but keeps the name, which is what unmuting starts from.
    EXPECT_EQ(manager->getCurrentBGM(), "BGM_TITLE");
    EXPECT_FALSE(manager->isBGMEnabled());
    manager->muteBGM(false);
    EXPECT_EQ(cuesPlayingOn(ADX_PLAYER_GROUP_BGM), std::vector<std::string>{"BGM_TITLE"});
    // One start for the town music and one for unmuting.
    EXPECT_EQ(StandIn::startedCount(), 2);
    // Applying the option again while the music plays does not double it.
    manager->setBGMEnabled(true);
    EXPECT_EQ(playingOn(ADX_PLAYER_GROUP_BGM).size(), 1u);
    EXPECT_EQ(StandIn::startedCount(), 2);
}

TEST_F(SoundManagerTest, MasterVolumeZeroPlaysMusicSilentlyAndNoEffectsAtAll) {
    manager->setMasterVolume_BGM(0);
    // Music at master volume 0 is still started, at 0.7 * 0 = 0. Effects and voices below are
    // refused instead, which the unchanged start count confirms.
    EXPECT_TRUE(manager->playBGM("BGM_TITLE", 0.7f, 0.f));
    EXPECT_FLOAT_EQ(last().volume, 0.f);
    manager->setMasterVolume_SE_and_Voice(0);
    const int started = StandIn::startedCount();
    EXPECT_EQ(manager->playSE("SE_WEP_BOM", 1.f, 0.f), kAdxInvalidPlaybackID);
    EXPECT_FALSE(manager->playVoice("voice_number01", 1.f, 0.f));
    EXPECT_FALSE(manager->playVoice2D(adx2_getIDByName("SE_HUM1_VOICE"), 1.f));
    EXPECT_EQ(StandIn::startedCount(), started);
    // 250 is held at 100, which gives a factor of 1.
    manager->setMasterVolume_SE_and_Voice(250);
    EXPECT_FLOAT_EQ(manager->getMasterVolume_SE(), 1.f) << "kept within 0-100";
    EXPECT_FLOAT_EQ(manager->getMasterVolume_Voice(), 1.f);
}

TEST_F(SoundManagerTest, EffectsAndVoicesUseTheirPlayersAtVolumeTimesMaster) {
    // A factor of 0.4 for effects and voices together, so the effect below plays at 0.5 * 0.4 =
    // 0.2 and the voice at 1 * 0.4 = 0.4.
    manager->setMasterVolume_SE_and_Voice(40);
    const unsigned int se = manager->playSE("SE_WEP_BOM", 0.5f, 0.25f);
    ASSERT_NE(se, kAdxInvalidPlaybackID);
    EXPECT_EQ(playback(se).player, ADX_PLAYER_GROUP_SE);
    EXPECT_FLOAT_EQ(playback(se).volume, 0.2f);
    EXPECT_FLOAT_EQ(playback(se).pan[0], 0.25f);
    EXPECT_TRUE(manager->playVoice("SE_HUM2_VOICE1", 1.f, -0.5f));
    EXPECT_EQ(last().player, ADX_PLAYER_GROUP_VOICE);
    EXPECT_FLOAT_EQ(last().volume, 0.4f);
    // Takes a cue id instead of a name and has no pan argument; the sound is centred.
    EXPECT_TRUE(manager->playVoice2D(adx2_getIDByName("SE_HUM3_DEATH1"), 0.5f));
    EXPECT_EQ(last().cueName, "SE_HUM3_DEATH1");
    EXPECT_FLOAT_EQ(last().pan[0], 0.f);
    EXPECT_FLOAT_EQ(last().volume, 0.2f);
    // -1 is what the name lookup gives for an unknown cue, so a failed lookup can be passed
    // straight on and is refused.
    EXPECT_FALSE(manager->playVoice2D(-1, 1.f));
    EXPECT_EQ(manager->playSE("SE_NOT_IN_ANY_BANK", 1.f, 0.f), kAdxInvalidPlaybackID);
    // The static form takes no volume and plays at full, which the master factor brings to 0.4.
    const unsigned int coin = SoundManager::safePlay2dSE("SE_COIN");
    EXPECT_EQ(coin, last().id);
    EXPECT_EQ(last().cueName, "SE_COIN");
    EXPECT_FLOAT_EQ(last().volume, 0.4f);
    // Ends the coin so that only SE_WEP_BOM is left on the effect player. The count below is 1
    // even though two voices were started, because voices belong to another player.
    SoundManager::safeStopSE(last().id);
    EXPECT_TRUE(manager->setPitch(ADX_PLAYER_GROUP_SE, se, 300.f));
    EXPECT_FLOAT_EQ(playback(se).pitch, 300.f);
    EXPECT_EQ(manager->getSEPlaybackCount(), 1);
}

TEST_F(SoundManagerTest, CountDownVoicesAreOneToTen) {
    // The range is 1 to 10 with both ends included; 0 and 11 lie just outside and must not start
    // anything.
    EXPECT_FALSE(manager->playCountDownVoice(0));
    EXPECT_FALSE(manager->playCountDownVoice(11));
    EXPECT_EQ(StandIn::startedCount(), 0);
    // The number is padded to two digits: 3 gives voice_number03 and 10 gives voice_number10.
    EXPECT_TRUE(manager->playCountDownVoice(3));
    EXPECT_EQ(last().cueName, "voice_number03");
    EXPECT_EQ(last().player, ADX_PLAYER_GROUP_VOICE);
    EXPECT_TRUE(manager->playCountDownVoice(10));
    EXPECT_EQ(last().cueName, "voice_number10");
}

TEST_F(SoundManagerTest, DisablingEffectsStopsEveryEffectAndVoiceAtOnce) {
    manager->playTownBGM();
    manager->playSE("SE_WEP_BOM", 1.f, 0.f);
    manager->playVoice("SE_HUM1_VOICE", 1.f, 0.f);
    // Occupies one of the manager's controlled slots, which have to be cleared separately from the
    // playbacks.
    manager->playCtrlSE("SE_ENV_CRAFT", engine::Point(100.f, 100.f), 0.3f, 1.f);
    manager->setSEEnabled(false);
    EXPECT_TRUE(playingOn(ADX_PLAYER_GROUP_SE).empty());
    EXPECT_TRUE(playingOn(ADX_PLAYER_GROUP_VOICE).empty());
    // Music has its own switch and goes on.
    EXPECT_EQ(playingOn(ADX_PLAYER_GROUP_BGM).size(), 1u);
    // A slot left active would stand for an effect that has already been stopped.
    for (int i = 0; i < SoundManager::kCtrlSECount; ++i) EXPECT_FALSE(manager->getCtrlSE(i).active);
    EXPECT_EQ(manager->playSE("SE_WEP_BOM", 1.f, 0.f), kAdxInvalidPlaybackID);
    EXPECT_EQ(SoundManager::safePlay2dSE("SE_WEP_BOM"), kAdxInvalidPlaybackID);
    EXPECT_FALSE(manager->playVoice("SE_HUM1_VOICE", 1.f, 0.f));
    EXPECT_FALSE(manager->playCountDownVoice(3));
}

TEST_F(SoundManagerTest, InterfaceEffectsPlayTheEntryAtTheirBaseIndex) {
    // The cycle lists the cues expected from successive calls, with the index advanced after each
    // one. Its last entry repeats the first, which shows the index wrapping round.
    struct Case {
        const char* name;
        std::function<unsigned int()> play;
        int type;  // incUIBaseSEIndex type, -1 for none
        std::vector<std::string> cycle;
    };
    // Tap and Ok share the same three cues but not the same index: four steps leave Tap at its
    // second entry, yet Ok starts at its first. Decide has no type, so nothing advances it and it
    // repeats its cue.
    const Case cases[] = {
        {"Tap", SoundManager::playSE4UI_Tap, 0, {"SE_TAP_VOICE1", "SE_TAP_VOICE2", "SE_TAP_VOICE3", "SE_TAP_VOICE1"}},
        {"Decide", SoundManager::playSE4UI_Decide, -1, {"SE_DECIDE_VOICE1", "SE_DECIDE_VOICE1"}},
        {"Ok", SoundManager::playSE4UI_Ok, 1, {"SE_TAP_VOICE1", "SE_TAP_VOICE2", "SE_TAP_VOICE3", "SE_TAP_VOICE1"}},
        {"Cancel", SoundManager::playSE4UI_Cancel, 2,
         {"SE_CANCEL_VOICE1", "SE_CANCEL_VOICE2", "SE_CANCEL_VOICE3", "SE_CANCEL_VOICE1"}},
        {"Ng", SoundManager::playSE4UI_Ng, 3, {"SE_NG_VOICE1", "SE_NG_VOICE2", "SE_NG_VOICE3", "SE_NG_VOICE1"}},
        {"Open", SoundManager::playSE4UI_Open, 4, {"SE_OPEN_VOICE1", "SE_OPEN_VOICE2", "SE_OPEN_VOICE1"}},
        {"Close", SoundManager::playSE4UI_Close, 5, {"SE_CLOSE_VOICE1", "SE_CLOSE_VOICE2", "SE_CLOSE_VOICE1"}},
        {"Caw", SoundManager::playSE4UI_Caw, 6, {"SE_FOOD_CAW2", "SE_FOOD_CAW", "SE_FOOD_CAW2"}},
        {"Pig", SoundManager::playSE4UI_Pig, 7, {"SE_FOOD_PIG2", "SE_FOOD_PIG", "SE_FOOD_PIG2"}},
    };
    for (const Case& c : cases) {
        for (const std::string& expected : c.cycle) {
            ASSERT_NE(c.play(), kAdxInvalidPlaybackID) << c.name;
            EXPECT_EQ(last().cueName, expected) << c.name;
            EXPECT_EQ(last().player, ADX_PLAYER_GROUP_SE);
            EXPECT_FLOAT_EQ(last().volume, 1.f);
            // Playing does not move the index by itself. If it did, this extra step would skip a
            // cue and the order would break.
            if (c.type >= 0) SoundManager::incUIBaseSEIndex(c.type);
        }
    }
    SoundManager::playSE4UI_Decide2();
    EXPECT_EQ(last().cueName, "SE_DECIDE_VOICE2");
    SoundManager::playSE4UI_Close2();
    EXPECT_EQ(last().cueName, "SE_CLOSE_VOICE2");
    const int tap = SoundManager::seBaseID_Tap;
    // Valid types are 0 to 7; 8 and -1 must leave the indices alone, here checked on Tap and
    // Decide.
    SoundManager::incUIBaseSEIndex(8);
    SoundManager::incUIBaseSEIndex(-1);
    EXPECT_EQ(SoundManager::seBaseID_Tap, tap);
    EXPECT_EQ(SoundManager::seBaseID_Decide, 0);
}

TEST_F(SoundManagerTest, ThePresentFoodSoundIsDrawnFromFive) {
    // Ordered by the number drawn: a draw of 0 plays the first and a draw of 4 the last.
    const char* foods[] = {"SE_FOOD_CHICKEN", "SE_FOOD_EGG", "SE_FOOD_VAGE2", "SE_FOOD_PIG2", "SE_FOOD_CAW2"};
    Util::InitPresentationRand(77u);
    std::vector<int> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(Util::PresentationRand(5));
    // The same seed replays the draws recorded above. The sound must use exactly one draw from 0
    // to 4 per call, or the two sequences drift apart and the names stop matching.
    Util::InitPresentationRand(77u);
    for (int draw : draws) {
        SoundManager::playFoodSEForPresent();
        EXPECT_EQ(last().cueName, foods[draw]);
    }
}

// What is heard draws from the presentation's own source: the game-wide
// source, which the offline simulation uses, goes on as if nothing played.
TEST_F(SoundManagerTest, SoundsNeverDrawFromTheGameWideSource) {
    // Records thirty numbers from a seed, then seeds again and takes thirty more after the sounds.
    // A single draw from this source by one of the calls in between would shift the whole second
    // list.
    Util::InitRand(9u);
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i) expected.push_back(Util::Rand(1000));
    Util::InitRand(9u);
    for (int i = 0; i < 10; ++i) {
        SoundManager::playFoodSEForPresent();
        manager->playSEWithPositionRandom2("SE_WEP_BOM", "SE_WEP_WATER", engine::Point(), 1.f);
        manager->playSEWithPositionRandom3("SE_WEP_BOM", "SE_WEP_WATER", "SE_WEP_SLEEP", engine::Point(), 1.f);
        manager->playHitSE(1, 4, engine::Point(), 1.f);
        manager->playBombSE(engine::Point(), 1.f);
        manager->playExplosionSE(engine::Point(), 1.f);
        manager->isPlayableBattleVoice(engine::Point(), 1.f);
    }
    std::vector<int> after;
    for (int i = 0; i < 30; ++i) after.push_back(Util::Rand(1000));
    EXPECT_EQ(after, expected);
}

TEST_F(SoundManagerTest, EachMusicShortcutPlaysItsCueAtSevenTenths) {
    // With the master volume at its initial 1, the volume read back is the shortcut's own 0.7. The
    // flag passed to the battle shortcuts chooses between cues, as the two BGM_BATTLE cases show.
    const struct {
        std::function<void()> play;
        const char* cue;
    } cases[] = {
        {[&] { manager->playTownBGM(); }, "BGM_TITLE"},
        {[&] { manager->playBattleBGM(false); }, "BGM_BATTLE1"},
        {[&] { manager->playBattleBGM(true); }, "BGM_BATTLE_BOSS1"},
        {[&] { manager->playBattleBGMOfDesert(false); }, "BGM_BATTLE_DESERT"},
        {[&] { manager->playBattleBGMOfDesert(true); }, "BGM_BATTLE_DESERT2"},
        {[&] { manager->playBattleBGMOfForest(true); }, "BGM_BATTLE_FOREST2"},
        {[&] { manager->playBattleBGMOfRuin(false); }, "BGM_BATTLE_RUIN"},
        {[&] { manager->playBattleBGMOfNeve(true); }, "BGM_BATTLE_NEVE2"},
        {[&] { manager->playBattleBGMOfDracula(false); }, "BGM_BATTLE_DRACULA"},
        {[&] { manager->playBattleBGMOfBeach(true); }, "BGM_BATTLE_BEACH2"},
        {[&] { manager->playBattleBGMOfIce(false); }, "BGM_BATTLE_ICE"},
        {[&] { manager->playBattleBGMOfAOTeve(true); }, "BGM_BATTLE_AOTEVE"},
        {[&] { manager->playBattleBGMOfStadium(true); }, "BGM_BATTLE_STADIUM"},
        {[&] { manager->playChatBGM(); }, "BGM_CHATROOM"},
        {[&] { manager->playNameInputBGM(); }, "BGM_CHATROOM"},
        {[&] { manager->playBriefingBGM(); }, "BGM_BATTLE_LIGHT1"},
        {[&] { manager->playStadiumMenuBGM(); }, "BGM_STADIUM"},
    };
    for (const auto& c : cases) {
        // Needed because a cue that is already current is not started again. The chat and name
        // input shortcuts share BGM_CHATROOM, so without this stop the second would pass on the
        // playback of the first.
        manager->stopBGM();
        c.play();
        ASSERT_EQ(cuesPlayingOn(ADX_PLAYER_GROUP_BGM), std::vector<std::string>{c.cue});
        EXPECT_FLOAT_EQ(last().volume, 0.7f) << c.cue;
    }
}

TEST_F(SoundManagerTest, AFadeOfNoTimeStopsTheMusicInsteadOfSilencingItForGood) {
    // True means that music is enabled, not that a fade began; the remaining time stays 0.
    EXPECT_TRUE(manager->fadeBGM(1.f)) << "nothing to fade, music enabled";
    EXPECT_FLOAT_EQ(manager->getFadeRemaining(), 0.f);
    manager->playTownBGM();
    // Zero seconds ends the playback outright. Fading it to silence would leave the music current,
    // and asking for the same cue again would then start nothing.
    EXPECT_TRUE(manager->fadeBGM(0.f));
    EXPECT_TRUE(playingOn(ADX_PLAYER_GROUP_BGM).empty());
    manager->playTownBGM();
    EXPECT_EQ(cuesPlayingOn(ADX_PLAYER_GROUP_BGM), std::vector<std::string>{"BGM_TITLE"});
    // 0.7 after fading, so no leftover of the fade weighs on the new playback.
    EXPECT_FLOAT_EQ(last().effectiveVolume, 0.7f);
    manager->setBGMEnabled(false);
    EXPECT_FALSE(manager->fadeBGM(1.f));
}

TEST_F(SoundManagerTest, VolumeAndPitchChangesReachTheMusic) {
    manager->setMasterVolume_BGM(80);
    manager->playTownBGM();
    const unsigned int id = last().id;
    EXPECT_FLOAT_EQ(playback(id).volume, 0.7f * 0.8f);
    // The master factor applies here too: 0.5 * 0.8 = 0.4.
    EXPECT_TRUE(manager->setBGMVolume(0.5f));
    EXPECT_FLOAT_EQ(playback(id).volume, 0.4f);
    manager->setMasterVolume_BGM(60);
    EXPECT_FLOAT_EQ(playback(id).volume, 0.4f) << "the master volume alone changes nothing";
    // Applies the new master volume on its own: the result is 0.6, not 0.5 * 0.6 = 0.3, so the
    // volume set before is dropped.
    manager->changeVolume_BGM();
    EXPECT_FLOAT_EQ(playback(id).volume, 0.6f);
    EXPECT_TRUE(manager->setBGMPitch(150.f));
    EXPECT_FLOAT_EQ(playback(id).pitch, 150.f);
    // Disabling ends the music, and from then on volume and pitch requests answer false.
    manager->setBGMEnabled(false);
    EXPECT_FALSE(manager->setBGMVolume(1.f));
    EXPECT_FALSE(manager->setBGMPitch(0.f));
}

TEST_F(SoundManagerTest, TheBattleZoomSetsTheMusicVolume) {
    manager->playBattleBGM(false);
    const unsigned int id = last().id;
    manager->updateBGMVolume(true);
    // Holds even when forced, because the zoom is read from the battle field in the scene.
    EXPECT_FLOAT_EQ(playback(id).volume, 0.7f) << "no battle field: nothing";

    BattleFieldLayer* field = testkit::createPicturelessFieldLayer();
    scene->addChild(field);
    // The factor is (1.5 - scale) / 1.1, held between 0.3 and 1. A scale of 1 gives 0.5 / 1.1,
    // about 0.45; 1.5 would give 0 and is raised to 0.3; 0.2 would give about 1.18 and is cut to
    // 1. The 0.7 the music started with plays no part.
    const struct {
        float scale;
        float factor;
    } cases[] = {{1.5f, 0.3f}, {2.f, 0.3f}, {1.f, 0.5f / 1.1f}, {0.4f, 1.f}, {0.2f, 1.f}, {0.9f, 0.6f / 1.1f}};
    for (const auto& c : cases) {
        field->getTouchesController().setScale(c.scale);
        manager->updateBGMVolume(false);
        EXPECT_NEAR(playback(id).volume, c.factor, 1e-5) << c.scale;
    }
    // Set through the wrapper, behind the manager's back, so a later change of volume can only
    // come from updateBGMVolume. The scale is still 0.9 from the last case, which is why the
    // unforced call leaves 0.9 standing.
    adx2_bgm_change_volume(0.9f);
    manager->updateBGMVolume(false);
    EXPECT_FLOAT_EQ(playback(id).volume, 0.9f) << "the same zoom again changes nothing unless forced";
    manager->updateBGMVolume(true);
    EXPECT_NEAR(playback(id).volume, 0.6f / 1.1f, 1e-5);
}

TEST_F(SoundManagerTest, StopAllStopsThePlayersAndForgetsTheMusic) {
    manager->playTownBGM();
    manager->playSE("SE_WEP_BOM", 1.f, 0.f);
    manager->playVoice("SE_HUM1_VOICE", 1.f, 0.f);
    manager->playCtrlSE("SE_ENV_CRAFT", engine::Point(), 1.f, 1.f);
    SoundManager::stopAll();
    EXPECT_TRUE(StandIn::playing().empty());
    // Unlike muting, this clears the name as well. Were it kept, the next request for the town
    // music would be taken as already playing and would start nothing.
    EXPECT_EQ(manager->getCurrentBGM(), "");
    EXPECT_FALSE(manager->getCtrlSE(1).active);
    manager->playTownBGM();
    EXPECT_EQ(playingOn(ADX_PLAYER_GROUP_BGM).size(), 1u) << "the same music starts again";
}

TEST_F(SoundManagerTest, TheNodeMovedIntoANewSceneStopsEffectsAndUpdatesEveryFrame) {
    manager->playTownBGM();
    manager->playSE("SE_WEP_BOM", 1.f, 0.f);
    // What the shell does when a scene receives the system nodes.
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    // The manager survives leaving its parent because the fixture holds a reference of its own.
    manager->removeFromParentAndCleanup(true);
    next->addChild(manager);
    SoundManager::stopSE();
    // Called for a node that has just been added to a scene; five frames must still give five kit
    // steps, not ten.
    manager->scheduleUpdate();
    EXPECT_TRUE(playingOn(ADX_PLAYER_GROUP_SE).empty());
    EXPECT_EQ(playingOn(ADX_PLAYER_GROUP_BGM).size(), 1u);
    const int before = StandIn::executeCount();
    pump.step(5);
    EXPECT_EQ(StandIn::executeCount(), before + 5);
    // Keeps the fixture's pointer on the scene that now runs, as the earlier one has been
    // replaced.
    scene = next;
}

TEST_F(SoundManagerTest, StageBanksAndCueQueriesGoThroughTheWrapper) {
    writeBank("Stage01.acb", "{\"id\":90001,\"name\":\"SE_STAGE1\"}");
    EXPECT_TRUE(manager->loadStageSoundData("Stage01.acb"));
    // The id written into the bank comes back through the name lookup; an unknown name and null
    // both give -1.
    EXPECT_EQ(SoundManager::getCueIDByName("SE_STAGE1"), 90001);
    EXPECT_EQ(SoundManager::getCueIDByName("SE_NONE"), -1);
    EXPECT_EQ(SoundManager::getCueIDByName(nullptr), -1);
    std::vector<const char*> names;
    const int count = manager->getResourceInfo(names);
    // The stage bank takes the entry after the common ones, so its only cue ends the list.
    EXPECT_STREQ(names.back(), "SE_STAGE1");
    EXPECT_TRUE(manager->releaseStageSoundData());
    // The same vector is passed again and refilled, so the count falls by exactly the one stage
    // cue.
    EXPECT_EQ(manager->getResourceInfo(names), count - 1);
    EXPECT_FALSE(manager->releaseStageSoundData());

    manager->playTownBGM();
    manager->loadSoundData();
    EXPECT_TRUE(StandIn::playing().empty()) << "a reload stops everything first";
    EXPECT_EQ(manager->getCurrentBGM(), "");
    // Seconds from the wall clock, which the test clock supplies in milliseconds.
    EXPECT_NEAR(SoundManager::getTime(), clock.wallMillis() / 1000.0, 1e-9);
}

TEST_F(SoundManagerTest, UnitVoicesComeFromTheUnitTable) {
    const int started = StandIn::startedCount();
    // Asked before the unit table is filled, when the unit cannot be found.
    manager->playNormalUnitVoice2D(10000);
    EXPECT_EQ(StandIn::startedCount(), started) << "no master data: no voice";

    DataBase::MasterData* data = DataBase::MasterData::sharedMasterData();
    DataBase::MasterUnitParameterArray& units = data->mMasterUnitParameterArray;
    // Three units cover the cases: selVoice 0, selVoice 1, and a model code with no voice cues at
    // all. Fatal, since the voices below depend on this table.
    ASSERT_TRUE(units.initWithJsonText(std::string("{\"ParamArray\":[{\"ID\":10000,\"mcode\":\"FIT\",\"selVoice\":0},"
                                                   "{\"ID\":10010,\"mcode\":\"ARC\",\"selVoice\":1},"
                                                   "{\"ID\":30000,\"mcode\":\"NOVOICE\"}]}")));
    // Must follow both the bank load and the table load, because it matches the units to cues that
    // already exist.
    units.setupVoice();  // through the sound manager's cue lookup

    // Unit 10010, with selVoice 1, answers a normal request with an attack voice. The equipment
    // voice joins model code and number, as in FIT and 2 giving SE_FIT_EQ2; for ARC with 7 the
    // attack voice is expected instead.
    const struct {
        std::function<void()> play;
        const char* prefix;
    } cases[] = {
        {[&] { manager->playNormalUnitVoice2D(10000); }, "SE_HUM1_VOICE"},
        {[&] { manager->playNormalUnitVoice2D(10010); }, "SE_HUM2_ATTACK"},
        {[&] { manager->playAttackUnitVoice2D(10000); }, "SE_HUM1_ATTACK"},
        {[&] { manager->playChgEquipUnitVoice2D(10000, 2); }, "SE_FIT_EQ2"},
        {[&] { manager->playChgEquipUnitVoice2D(10010, 7); }, "SE_HUM2_ATTACK"},
    };
    for (const auto& c : cases) {
        const int before = StandIn::startedCount();
        c.play();
        // Checked before the name, because last() would otherwise still describe the sound of the
        // previous case.
        ASSERT_EQ(StandIn::startedCount(), before + 1) << c.prefix;
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix and leaves the ending of the cue name open.
        EXPECT_EQ(last().cueName.rfind(c.prefix, 0), 0u) << last().cueName;
        EXPECT_EQ(last().player, ADX_PLAYER_GROUP_VOICE);
        EXPECT_FLOAT_EQ(last().pan[0], 0.f);
    }
    const int before = StandIn::startedCount();
    // No voice cues, an unknown unit and disabled effects are tried in turn; the shared count must
    // not move for any of them.
    manager->playNormalUnitVoice2D(30000);
    manager->playNormalUnitVoice2D(99999);
    manager->setSEEnabled(false);
    manager->playNormalUnitVoice2D(10000);
    EXPECT_EQ(StandIn::startedCount(), before);
}

// Runs without the fixture, so no manager exists. Functions with a result answer with the invalid
// id, and the stopping ones only have to return.
TEST(SoundManagerWithoutInstance, StaticOperationsDoNothing) {
    EXPECT_EQ(Singleton<SoundManager>::mpInstance, nullptr);
    EXPECT_EQ(SoundManager::playSE4UI_Tap(), kAdxInvalidPlaybackID);
    EXPECT_EQ(SoundManager::safePlay2dSE("SE_COIN"), kAdxInvalidPlaybackID);
    EXPECT_EQ(SoundManager::playFoodSEForPresent(), kAdxInvalidPlaybackID);
    SoundManager::safeStopSE(1);
    SoundManager::stopSE();
    SoundManager::stopAll();
}

}  // namespace

TEST(SoundManagerSingleton, ASecondManagerTakesOverWithoutFreeingTheFirst) {
    // No fixture clears the engine state for this test, so it does so itself before and after.
    engine::resetAllState();
    auto* first = Sound::SoundManager::create();
    first->retain();  // as the application keeps it
    auto* second = Sound::SoundManager::create();
    second->retain();
    // The newest manager becomes the one that static calls reach, although the first still has an
    // owner.
    EXPECT_EQ(Singleton<Sound::SoundManager>::mpInstance, second);
    // Looks for the address in the engine's list of live objects instead of touching the first
    // manager, so the check itself does not depend on that object still existing.
    const auto live = engine::Ref::liveObjects();
    EXPECT_NE(std::find(live.begin(), live.end(), first), live.end());  // its owner's object is still alive
    // Gives back the two references taken above, before the final reset.
    first->release();
    second->release();
    engine::resetAllState();
}
