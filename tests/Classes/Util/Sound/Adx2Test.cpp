#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "Util/AssetContainer.h"
#include "Util/Sound/Adx2.h"
#include "audio/AtomKitStandIn.h"

namespace {

using audio::StandIn;

// Listed in load order, which is also table order: bank i must land in entry i. These nine fill
// entries 0 to 8 of a table of 16, which leaves seven for stage banks. Several tests count on that
// split, so a change here moves their indices too.
const std::vector<std::string> kCommonBanks = {"common.acb", "Main.acb", "Sub1.acb", "Sub2.acb", "Sub3.acb",
                                               "Sub4.acb",   "Sub5.acb", "Sub6.acb", "Sub7.acb"};

// Starts with the wrapper initialised but no bank loaded. A test that needs cues calls adx_loadACB
// itself, which lets others prepare a broken bank first or ask about music before anything is
// loaded.
class Adx2Test : public soundtest::SoundTest {
protected:
    // The base goes first because it sets the resource root and the search folder that later bank
    // loads depend on.
    void SetUp() override {
        SoundTest::SetUp();
        adx2_initialize();
    }
    // Kit time passes and the kit takes one step.
    void run(double seconds) {
        // The clock moves before the step, so the step already sees the elapsed time. In the other
        // order a fade would lag one call behind the values the tests expect.
        clock.advanceSeconds(seconds);
        adx2_update();
    }
    // The factor a fade works on, 1 for full and 0 for silent. It is separate from the playback's
    // own volume, so music started at 0.5 still has a tween of 1.
    static float bgmTween() { return StandIn::player(ADX_PLAYER_GROUP_BGM)->tweenValue; }
};

TEST_F(Adx2Test, SetsTheKitUpOnceAsDescribed) {
    // SetUp has initialised once already, so this is the second call. If it repeated the work, the
    // pools, players and tweens counted below would come out doubled.
    adx2_initialize();
    const audio::LibrarySetup& s = StandIn::setup();
    EXPECT_TRUE(s.errorCallbackSet);
    EXPECT_TRUE(s.atomAllocatorSet);
    EXPECT_TRUE(s.fsAllocatorSet);
    EXPECT_TRUE(s.fsInitialized);
    EXPECT_TRUE(s.assetsAccess);
    EXPECT_EQ(s.config.version, CRIATOMEX_ANDROID_VERSION_2_10_00);
    EXPECT_FLOAT_EQ(s.config.server_frequency, 60.f);
    EXPECT_EQ(s.config.output_channels, 2);
    EXPECT_EQ(s.config.output_sampling_rate, 44100);
    EXPECT_EQ(s.dbasCount, 1);
    EXPECT_TRUE(s.decrypterCreated);
    EXPECT_NE(s.decrypterKey, 0u);
    // A fatal check, because the next line reads element 0 and an empty vector has none.
    ASSERT_EQ(s.standardVoicePools.size(), 1u);
    EXPECT_EQ(s.standardVoicePools[0].num_voices, 16);
    EXPECT_EQ(s.standardVoicePools[0].player_config.max_channels, 2);
    EXPECT_EQ(s.standardVoicePools[0].player_config.max_sampling_rate, 88200);
    EXPECT_FALSE(s.standardVoicePools[0].player_config.streaming_flag);
    EXPECT_TRUE(s.hcaMxInitialized);
    EXPECT_FLOAT_EQ(s.hcaMx.server_frequency, 60.f);
    EXPECT_EQ(s.hcaMx.num_mixers, 1);
    EXPECT_EQ(s.hcaMx.max_voices, 16);
    EXPECT_EQ(s.hcaMx.max_input_channels, 2);
    EXPECT_EQ(s.hcaMx.max_sampling_rate, 88200);
    EXPECT_EQ(s.hcaMx.output_channels, 2);
    EXPECT_EQ(s.hcaMx.output_sampling_rate, 44100);
    ASSERT_EQ(s.hcaMxVoicePools.size(), 1u);
    EXPECT_EQ(s.hcaMxVoicePools[0].num_voices, 16);
    ASSERT_EQ(s.players.size(), 3u) << "a second initialisation does nothing";
    for (const CriAtomExPlayerConfig& p : s.players) {
        EXPECT_EQ(p.voice_allocation_method, CRIATOMEX_ALLOCATE_VOICE_ONCE);
        EXPECT_EQ(p.max_path_strings, 1);
        EXPECT_EQ(p.max_path, 256);
        EXPECT_TRUE(p.updates_time);
        EXPECT_FALSE(p.enable_audio_synced_timer);
    }
    ASSERT_EQ(s.tweens.size(), 1u);
    EXPECT_EQ(s.tweens[0].id.parameter_id, CRIATOMEX_PARAMETER_ID_VOLUME);
    EXPECT_EQ(s.tweens[0].parameter_type, CRIATOMEX_PARAMETER_TYPE_BASIC);
    // The one tween belongs to the music player, so a music fade cannot touch the effects.
    EXPECT_TRUE(StandIn::player(ADX_PLAYER_GROUP_BGM)->hasTween);
    EXPECT_FALSE(StandIn::player(ADX_PLAYER_GROUP_SE)->hasTween);
    EXPECT_EQ(adx2_getBgmPlaybackID(), kAdxInvalidPlaybackID);
    // Called without a name, the function answers whether the table exists, not whether a bank is
    // loaded: none is at this point.
    EXPECT_TRUE(adx_isLoadedAcb()) << "the table has its 16 entries from initialisation on";
    EXPECT_EQ(adx2_getAcbTable().size(), 16u);
}

TEST_F(Adx2Test, LoadsTheProjectAndTheNineCommonBanksInOrder) {
    adx_loadACB();
    EXPECT_EQ(StandIn::registeredAcf(), "Vornhall.acf");
    EXPECT_EQ(StandIn::loadedBanks(), kCommonBanks);
    const std::vector<AdxAcbInfo>& table = adx2_getAcbTable();
    for (size_t i = 0; i < kCommonBanks.size(); ++i) {
        EXPECT_TRUE(table[i].loaded);
        EXPECT_FALSE(table[i].stage);
        EXPECT_EQ(table[i].name, kCommonBanks[i]);
    }
    // Entries 0 to 8 are taken, so 9 is the first free index and the place where the next bank
    // goes.
    EXPECT_FALSE(table[9].loaded);
    EXPECT_EQ(_getEmptyACBIndex(), 9);
    EXPECT_TRUE(adx_isLoadedAcb("Sub4.acb"));
    EXPECT_FALSE(adx_isLoadedAcb("Sub8.acb"));

    writeBank("Stage01.acb", "{\"id\":90001,\"name\":\"SE_STAGE\"}");
    // Fatal, because if this bank had not loaded, its absence after the reload would prove
    // nothing.
    ASSERT_TRUE(adx2_loadStageACB("Stage01.acb"));
    adx_loadACB();
    EXPECT_EQ(StandIn::loadedBanks(), kCommonBanks) << "a reload releases everything first, stage banks too";
    EXPECT_FALSE(adx_isLoadedAcb("Stage01.acb"));
}

TEST_F(Adx2Test, AMissingOrBrokenCommonBankIsSkipped) {
    // The private folder is searched before the packaged files, so this file hides the sample
    // Sub3.acb. Its cue has text for an id and no name, which must make the load fail without
    // stopping the banks after it.
    writeFile("Sub3.acb", "{\"format\":\"acb\",\"version\":1,\"cues\":[{\"id\":\"x\"}]}");
    adx_loadACB();
    std::vector<std::string> expected = kCommonBanks;
    // Index 4 is Sub3.acb.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(StandIn::loadedBanks(), expected);
    EXPECT_FALSE(adx_isLoadedAcb("Sub3.acb"));
    EXPECT_EQ(adx2_getAcbTable()[4].name, "Sub4.acb") << "the next bank takes the free entry";
    // With nine good banks this cue is found, as the playing test below relies on. Its absence
    // here shows that the hidden sample bank was not used as a fallback.
    EXPECT_FALSE(adx2_isExistsName("SE_ENV_WATER"));
}

TEST_F(Adx2Test, PlaysACueOnItsGroupsPlayerWithVolumePanAndPitchZero) {
    adx_loadACB();
    const unsigned int id = adx2_play_cue_by_name(ADX_PLAYER_GROUP_SE, "SE_TAP_VOICE2", 0.6f, -0.3f);
    ASSERT_NE(id, kAdxInvalidPlaybackID);
    audio::PlaybackRecord r = playback(id);
    EXPECT_EQ(r.player, ADX_PLAYER_GROUP_SE);
    EXPECT_EQ(r.cueName, "SE_TAP_VOICE2");
    EXPECT_EQ(r.bank, "common.acb");
    EXPECT_FLOAT_EQ(r.volume, 0.6f);
    // The single pan argument fills both pan slots.
    EXPECT_FLOAT_EQ(r.pan[0], -0.3f);
    EXPECT_FLOAT_EQ(r.pan[1], -0.3f);
    EXPECT_FLOAT_EQ(r.pitch, 0.f);

    const int voice = adx2_getIDByName("SE_HUM1_VOICE1");
    // A failed lookup gives -1, which the cast to unsigned below would turn into a huge id.
    ASSERT_GT(voice, 0);
    const unsigned int byId = adx2_play_cue_by_id(ADX_PLAYER_GROUP_VOICE, static_cast<unsigned>(voice), 0.9f, 0.2f);
    EXPECT_EQ(playback(byId).cueName, "SE_HUM1_VOICE1");
    EXPECT_EQ(playback(byId).player, ADX_PLAYER_GROUP_VOICE);

    const int env = adx2_getIDByName("SE_ENV_WATER");
    // The last argument, 0.4, arrives as control value 0 of the playback.
    const unsigned int aisac = adx2_playAisac_cue_by_id(ADX_PLAYER_GROUP_SE, static_cast<unsigned>(env), 1.f, 0.f, 0.4f);
    EXPECT_FLOAT_EQ(playback(aisac).aisac.at(0), 0.4f);
    // The cue started by name and the one started with a control value share this player; the
    // voice is counted on its own.
    EXPECT_EQ(adx2_getPlaybacks(ADX_PLAYER_GROUP_SE), 2);
    EXPECT_EQ(adx2_getPlaybacks(ADX_PLAYER_GROUP_VOICE), 1);
    EXPECT_EQ(adx2_getPlaybacks(ADX_PLAYER_GROUP_BGM), 0);
}

TEST_F(Adx2Test, ACueInNoLoadedBankReturnsMinusOneAndChangesNoParameter) {
    adx_loadACB();
    // Leaves 0.5 and 0.25 on the effect player as a baseline. The refused calls below pass 0.9 and
    // -0.5, so a parameter set before the cue was found would show.
    adx2_play_cue_by_name(ADX_PLAYER_GROUP_SE, "SE_TAP_VOICE1", 0.5f, 0.25f);
    const int started = StandIn::startedCount();
    EXPECT_EQ(adx2_play_cue_by_name(ADX_PLAYER_GROUP_SE, "SE_NOT_THERE", 0.9f, -0.5f), kAdxInvalidPlaybackID);
    EXPECT_EQ(adx2_play_cue_by_id(ADX_PLAYER_GROUP_SE, 99999u, 0.9f, -0.5f), kAdxInvalidPlaybackID);
    EXPECT_EQ(adx2_play_cue_by_name(ADX_PLAYER_GROUP_SE, nullptr, 0.9f, -0.5f), kAdxInvalidPlaybackID);
    // There are three players, numbered from 0, so 3 is the first group outside the range.
    EXPECT_EQ(adx2_play_cue_by_name(static_cast<AdxPlayerGroup>(3), "SE_TAP_VOICE1", 1.f, 0.f), kAdxInvalidPlaybackID);
    EXPECT_EQ(StandIn::startedCount(), started);
    // Read from the player itself, since a refused cue has no playback record that could reveal a
    // changed parameter.
    auto player = StandIn::player(ADX_PLAYER_GROUP_SE);
    EXPECT_FLOAT_EQ(player->volume, 0.5f);
    EXPECT_FLOAT_EQ(player->pan[0], 0.25f);
    EXPECT_FALSE(adx2_isExistsName("SE_NOT_THERE"));
    EXPECT_EQ(adx2_getIDByName("SE_NOT_THERE"), -1);
}

TEST_F(Adx2Test, StageBanksLoadOnceByNameAndReleaseOnePerCallFirstEntryFirst) {
    adx_loadACB();
    writeBank("Stage01.acb", "{\"id\":90001,\"name\":\"SE_STAGE1\"}");
    writeBank("Stage02.acb", "{\"id\":90002,\"name\":\"SE_STAGE2\"}");
    EXPECT_TRUE(adx2_loadStageACB("Stage01.acb"));
    // The name is already in the table, so the answer is false and no second entry is used.
    EXPECT_FALSE(adx2_loadStageACB("Stage01.acb"));
    EXPECT_TRUE(adx2_loadStageACB("Stage02.acb"));
    // A file that does not exist, a name with a folder part and null are refused in the same way.
    // None may take an entry: further down exactly two releases succeed.
    EXPECT_FALSE(adx2_loadStageACB("Stage99.acb"));
    EXPECT_FALSE(adx2_loadStageACB("../Stage01.acb"));
    EXPECT_FALSE(adx2_loadStageACB(nullptr));
    EXPECT_TRUE(adx2_getAcbTable()[9].stage);
    EXPECT_TRUE(adx2_isExistsName("SE_STAGE2"));

    // Stage01 sits in entry 9 and Stage02 in entry 10, so the lower entry goes first. The third
    // call finds only common banks and answers false.
    EXPECT_TRUE(adx2_releaseStageACB());
    EXPECT_FALSE(adx_isLoadedAcb("Stage01.acb"));
    EXPECT_TRUE(adx_isLoadedAcb("Stage02.acb"));
    EXPECT_TRUE(adx2_releaseStageACB());
    EXPECT_FALSE(adx2_releaseStageACB());
    EXPECT_EQ(StandIn::loadedBanks(), kCommonBanks) << "common banks are never released as stage banks";
}

TEST_F(Adx2Test, ABankThatFindsNoFreeEntryIsNotLeftLoadedInTheKit) {
    adx_loadACB();
    // Nine common banks leave 16 - 9 = 7 entries, so i = 0 to 6 fit and i = 7 does not.
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Stage" + std::to_string(i) + ".acb";
        writeBank(name, "{\"id\":" + std::to_string(90000 + i) + ",\"name\":\"SE_S" + std::to_string(i) + "\"}");
        EXPECT_EQ(adx2_loadStageACB(name.c_str()), i < 7) << name;
    }
    EXPECT_EQ(_getEmptyACBIndex(), -1);
    // Sixteen, not seventeen: the bank without an entry must be gone from the kit, since nothing
    // in the table would lead to its release.
    EXPECT_EQ(StandIn::loadedBanks().size(), 16u);
    EXPECT_FALSE(adx2_isExistsName("SE_S7"));
}

TEST_F(Adx2Test, StoppingTheMusicAnswersWhetherThereWasMusic) {
    EXPECT_FALSE(adx2_stop_bgm());
    adx_loadACB();
    const unsigned int id = adx2_play_bgm_by_name("BGM_TITLE", 0.7f);
    ASSERT_NE(id, kAdxInvalidPlaybackID);
    EXPECT_EQ(adx2_getBgmPlaybackID(), id);
    EXPECT_EQ(playback(id).player, ADX_PLAYER_GROUP_BGM);
    EXPECT_FLOAT_EQ(playback(id).volume, 0.7f);
    EXPECT_TRUE(adx2_stop_bgm());
    EXPECT_FALSE(adx2_stop_bgm());
    EXPECT_FALSE(adx2_isValidPlaybackID(id));

    // Stopping everything forgets the music too.
    adx2_play_bgm_by_name("BGM_TITLE", 0.7f);
    // If the remembered id survived this call, the next line would answer true for music that no
    // longer plays.
    adx2_stop_all();
    EXPECT_FALSE(adx2_stop_bgm());
    // A failed start must leave the invalid id behind, not the id of the earlier music.
    EXPECT_EQ(adx2_play_bgm_by_name("BGM_NOT_THERE", 0.7f), kAdxInvalidPlaybackID);
    EXPECT_EQ(adx2_getBgmPlaybackID(), kAdxInvalidPlaybackID);
}

TEST_F(Adx2Test, TheMusicFadesOverFramesAndALongFadeDoesNotWrap) {
    adx_loadACB();
    const unsigned int id = adx2_play_bgm_by_name("BGM_TITLE", 0.5f);
    // 1500 ms at 30 steps a second is 45 frames. After frame 9, for example, the tween is 1 - 9/45
    // = 0.8.
    adx2_bgm_fadeOut(1500.f);
    for (int frame = 1; frame <= 45; ++frame) {
        run(1.0 / 30);
        EXPECT_NEAR(bgmTween(), 1.0 - frame / 45.0, 1e-3) << frame;
    }
    EXPECT_FLOAT_EQ(playback(id).effectiveVolume, 0.f);
    EXPECT_TRUE(adx2_isValidPlaybackID(id)) << "a faded music plays on silently until stopped";

    adx2_play_bgm_by_name("BGM_TITLE", 0.5f);
    EXPECT_FLOAT_EQ(bgmTween(), 1.f) << "a new music starts at full tween";
    // Longer than 16 bits can hold: 70000 - 65536 = 4464. After ten seconds a wrapped fade would
    // have reached 0, while the held one stands at 1 - 10000/65535, about 0.85.
    adx2_bgm_fadeOut(70000.f);
    run(10.0);
    EXPECT_NEAR(bgmTween(), 1.0 - 10000.0 / 65535.0, 1e-3) << "held at 65,535 ms, not wrapped to 4,464 ms";
    // Together with the first ten seconds this makes 65.6 s, just past the 65.535 s limit.
    run(55.6);
    EXPECT_NEAR(bgmTween(), 0.f, 1e-4);

    adx2_play_bgm_by_name("BGM_TITLE", 0.5f);
    // A negative time counts as none, and the tween drops without a kit step in between.
    adx2_bgm_fadeOut(-5.f);
    EXPECT_FLOAT_EQ(bgmTween(), 0.f) << "no time: at once";
}

TEST_F(Adx2Test, ParameterChangesReachTheRunningPlayback) {
    adx_loadACB();
    const unsigned int bgm = adx2_play_bgm_by_name("BGM_TITLE", 0.7f);
    adx2_bgm_change_volume(0.35f);
    adx2_bgm_setPitch(-200.f);
    EXPECT_FLOAT_EQ(playback(bgm).volume, 0.35f);
    EXPECT_FLOAT_EQ(playback(bgm).pitch, -200.f);

    const unsigned int se = adx2_play_cue_by_name(ADX_PLAYER_GROUP_SE, "SE_WEP_BOM", 0.8f, 0.f);
    adx2_change_pan_volume(ADX_PLAYER_GROUP_SE, se, 0.4f, 0.5f);
    EXPECT_FLOAT_EQ(playback(se).volume, 0.4f);
    EXPECT_FLOAT_EQ(playback(se).pan[1], 0.5f);
    // Passes a volume of 0.1 that must be ignored, while the pan and the control value take
    // effect.
    adx2_change_pan_volume_aisac(ADX_PLAYER_GROUP_SE, se, 0.1f, -0.5f, 0.9f);
    EXPECT_FLOAT_EQ(playback(se).volume, 0.4f) << "the AISAC form leaves the volume alone";
    EXPECT_FLOAT_EQ(playback(se).pan[0], -0.5f);
    EXPECT_FLOAT_EQ(playback(se).aisac.at(0), 0.9f);
    adx2_change_volume(ADX_PLAYER_GROUP_SE, se, 0.2f);
    adx2_change_pitch(ADX_PLAYER_GROUP_SE, se, 100.f);
    EXPECT_FLOAT_EQ(playback(se).volume, 0.2f);
    EXPECT_FLOAT_EQ(playback(se).pitch, 100.f);

    adx2_stopWithPlaybackID(se);
    EXPECT_FALSE(adx2_isValidPlaybackID(se));
    adx2_stop_se();
    EXPECT_TRUE(adx2_isValidPlaybackID(bgm)) << "stopping effects leaves the music";
}

TEST_F(Adx2Test, CueNamesAreListedBankByBankInTableOrder) {
    adx_loadACB();
    // The list is replaced, not extended, so the stale entry must be gone from the front.
    std::vector<const char*> names = {"stale"};
    const int count = adx2_get_queInfo(names);
    ASSERT_EQ(count, static_cast<int>(names.size()));
    EXPECT_GE(names.capacity(), 200u);
    EXPECT_STREQ(names.front(), "SE_TAP_VOICE1");
    // If neither name turned up, both would stay 0 and the comparison of 0 with 0 + 1 would fail.
    size_t lastCommon = 0, firstMain = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (std::string(names[i]) == "voice_number10") lastCommon = i;
        if (std::string(names[i]) == "BGM_TITLE") firstMain = i;
    }
    // voice_number10 closes common.acb and BGM_TITLE opens Main.acb, so adjacent positions show
    // the two banks following each other without a gap.
    EXPECT_EQ(firstMain, lastCommon + 1);
    EXPECT_STREQ(names.back(), "SE_FRG_SKILL1C");
}

TEST_F(Adx2Test, PathsComeFromThePackagedFilesOnceAContainerExists) {
    std::string path;
    EXPECT_TRUE(adx2_get_resource_path("Main.acb", path));
    EXPECT_EQ(path, "Main.acb") << "without a container the name itself";
    EXPECT_FALSE(adx2_get_resource_path("", path));

    // The container is not handed to the wrapper; its existence alone changes the lookup. From
    // here on a name without a file gives false.
    auto* container = new AssetContainer();
    EXPECT_TRUE(adx2_get_resource_path("Main.acb", path));
    EXPECT_EQ(path, "Main.acb") << "packaged: the name, found through the search paths";
    // An empty cue list is enough, as only the path is asked for and the bank is not loaded.
    writeBank("Stage01.acb", "");
    EXPECT_TRUE(adx2_get_resource_path("Stage01.acb", path));
    EXPECT_EQ(path, "Stage01.acb");
    EXPECT_FALSE(adx2_get_resource_path("Nowhere.acb", path));

    // A downloaded bank is named before the packaged one of the same name.
    const std::string writable = dir + "/writable/";
    // The writable folder's cache/Assets is looked at first, so Main.acb now gives its full path
    // while Sub1.acb, absent there, keeps its plain name.
    std::filesystem::create_directories(writable + "cache/Assets");
    engine::FileUtils::getInstance()->setWritablePath(writable);
    std::ofstream(writable + "cache/Assets/Main.acb") << R"({"format":"acb","version":1,"cues":[]})";
    EXPECT_TRUE(adx2_get_resource_path("Main.acb", path));
    EXPECT_EQ(path, writable + "cache/Assets/Main.acb");
    EXPECT_TRUE(adx2_get_resource_path("Sub1.acb", path));
    EXPECT_EQ(path, "Sub1.acb") << "not downloaded: the packaged file";
    // Deleted here so that later tests in the same process start without a container again.
    delete container;
}

TEST_F(Adx2Test, FinalisingReleasesTheBanksAndAllowsANewStart) {
    adx_loadACB();
    adx2_play_bgm_by_name("BGM_TITLE", 0.7f);
    // Finalised while music plays, so this must end the playback as well as release the banks.
    adx2_finalize();
    EXPECT_TRUE(StandIn::loadedBanks().empty());
    EXPECT_EQ(StandIn::registeredAcf(), "");
    EXPECT_TRUE(StandIn::playing().empty());
    EXPECT_FALSE(StandIn::setup().initialized);
    // The remembered music is gone too, and the call must cope with a kit that has been shut down.
    EXPECT_FALSE(adx2_stop_bgm());
    // Has no result to compare: the call only has to return when there is nothing left to show.
    adx_drawInfo();
}

}  // namespace
