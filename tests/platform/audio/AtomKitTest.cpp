#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AtomKit.h"
#include "audio/AtomKitStandIn.h"
#include "engine/io/FileUtils.h"
#include "support/EngineTest.h"

namespace {

using audio::StandIn;

// At file scope because the library takes a plain function as its callback, which cannot reach the
// fixture.
std::vector<std::string> gErrorIds;

void recordError(const CriChar8* errid, CriUint32, CriUint32, CriUint32*) { gErrorIds.push_back(errid); }

class AtomKitTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A writable array, since mkdtemp() puts the final name into it.
        char pattern[] = "/tmp/atomkit-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir);
        // Lengths are in milliseconds, so SHORT ends after 0.5 seconds. SAME has id 3 in both
        // banks, which lets a test see which bank answered.
        write("a.acb",
              "{\"format\":\"acb\",\"version\":1,\"cues\":["
              "{\"id\":1,\"name\":\"SHORT\",\"length\":500},"
              "{\"id\":2,\"name\":\"LOOP\",\"length\":100,\"loop\":true},"
              "{\"id\":3,\"name\":\"SAME\"}]}");
        write("b.acb",
              "{\"format\":\"acb\",\"version\":1,\"cues\":["
              "{\"id\":3,\"name\":\"SAME\"},{\"id\":9,\"name\":\"ONLY_B\",\"length\":200}]}");
        write("project.acf", "{\"format\":\"acf\",\"version\":1}");
        gErrorIds.clear();
        criErr_SetCallback(recordError);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        // With an error code given, a failed removal does not throw and the test result stands.
        std::filesystem::remove_all(dir, ec);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    // Left to the tests instead of SetUp(), because some calls are checked before initialisation
    // and the buffering times are set ahead of it.
    void initKit() {
        criFs_InitializeLibrary(nullptr, nullptr, 0);
        criFs_EnableAssetsAccess_ANDROID(nullptr, nullptr);
        criAtomEx_Initialize_ANDROID(nullptr, nullptr, 0);
    }
    CriAtomExPlayerHn newPlayer() { return criAtomExPlayer_Create(nullptr, nullptr, 0); }
    void runFor(double seconds) {
        // The clock has to move first: the execution step takes up the time that has passed by
        // then.
        clock.advanceSeconds(seconds);
        criAtomEx_ExecuteMain();
    }

    std::string dir;
};

TEST_F(AtomKitTest, CallsBeforeInitialisationDoNothingAndReport) {
    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(criAtomExPlayer_Create(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(criAtomExPlayer_Start(nullptr), CRIATOMEX_INVALID_PLAYBACK_ID);
    EXPECT_FALSE(criAtomEx_RegisterAcfFile(nullptr, "project.acf", nullptr, 0));
    criAtomEx_ExecuteMain();
    EXPECT_EQ(StandIn::executeCount(), 0);
    ASSERT_FALSE(gErrorIds.empty());
    // The missing initialisation is reported ahead of the null player, which would otherwise show
    // another id.
    for (const std::string& id : gErrorIds) EXPECT_EQ(id, "E1001");
    EXPECT_STREQ(criErr_ConvertIdToMessage("E1001", 0, 0), "E1001: the library is not initialised");
}

TEST_F(AtomKitTest, APlaybackStartsWithThePlayersParametersAndChangesOnlyOnUpdate) {
    initKit();
    ASSERT_NE(criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0), nullptr);
    CriAtomExPlayerHn p = newPlayer();
    criAtomExPlayer_SetVolume(p, 0.5f);
    // Axis 0 and axis 1 get opposite signs, so swapped axes would show.
    criAtomExPlayer_SetPanAdx1Compatible(p, 0, -0.25f);
    criAtomExPlayer_SetPanAdx1Compatible(p, 1, 0.25f);
    criAtomExPlayer_SetAisacControlById(p, 0, 0.75f);
    // A null bank means that all loaded banks are searched.
    criAtomExPlayer_SetCueName(p, nullptr, "LOOP");
    const CriAtomExPlaybackId first = criAtomExPlayer_Start(p);
    ASSERT_NE(first, CRIATOMEX_INVALID_PLAYBACK_ID);
    EXPECT_EQ(first, 1u);

    // Changes the player only. The running playback keeps the 0.5 it took at its start until
    // criAtomExPlayer_Update() names it.
    criAtomExPlayer_SetVolume(p, 0.2f);
    auto r = StandIn::findPlayback(first);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cueName, "LOOP");
    EXPECT_EQ(r->cueId, 2);
    EXPECT_EQ(r->bank, "a.acb");
    EXPECT_EQ(r->player, 0);
    EXPECT_FLOAT_EQ(r->volume, 0.5f) << "a running playback keeps its volume until updated";
    EXPECT_FLOAT_EQ(r->pan[0], -0.25f);
    EXPECT_FLOAT_EQ(r->pan[1], 0.25f);
    EXPECT_FLOAT_EQ(r->aisac.at(0), 0.75f);

    criAtomExPlayer_Update(p, first);
    EXPECT_FLOAT_EQ(StandIn::findPlayback(first)->volume, 0.2f);
    EXPECT_EQ(StandIn::findPlayback(first)->updates, 1);

    // The player's parameters stay set for its next playback.
    criAtomExPlayer_SetCueId(p, nullptr, 1);
    // No update is needed here: a start takes the player's present values, so the volume is 0.2 at
    // once.
    const CriAtomExPlaybackId second = criAtomExPlayer_Start(p);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(StandIn::findPlayback(second)->cueName, "SHORT");
    EXPECT_FLOAT_EQ(StandIn::findPlayback(second)->volume, 0.2f);
    EXPECT_EQ(criAtomExPlayer_GetNumPlaybacks(p), 2);
}

TEST_F(AtomKitTest, ShortCuesEndAfterTheirLengthOfKitTimeAndLoopsPlayOn) {
    initKit();
    criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0);
    CriAtomExPlayerHn p = newPlayer();
    criAtomExPlayer_SetCueName(p, nullptr, "SHORT");
    const CriAtomExPlaybackId shortId = criAtomExPlayer_Start(p);
    criAtomExPlayer_SetCueName(p, nullptr, "LOOP");
    const CriAtomExPlaybackId loopId = criAtomExPlayer_Start(p);

    // 0.45 seconds is just short of the 0.5 that SHORT lasts.
    runFor(0.45);
    EXPECT_EQ(criAtomExPlayback_GetStatus(shortId), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    // Time passes only through the execution step.
    clock.advanceSeconds(1.0);
    EXPECT_EQ(criAtomExPlayback_GetStatus(shortId), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    // This step takes up the waiting second, which brings SHORT to 1.45 seconds and ends it.
    criAtomEx_ExecuteMain();
    EXPECT_EQ(criAtomExPlayback_GetStatus(shortId), CRIATOMEXPLAYBACK_STATUS_REMOVED);
    EXPECT_EQ(criAtomExPlayback_GetStatus(loopId), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    EXPECT_EQ(criAtomExPlayer_GetNumPlaybacks(p), 1);
    EXPECT_EQ(StandIn::findPlayback(shortId)->status, CRIATOMEXPLAYBACK_STATUS_REMOVED);

    criAtomExPlayer_Stop(p);
    EXPECT_EQ(criAtomExPlayer_GetNumPlaybacks(p), 0);
    EXPECT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_PLAYEND);
    // An id that was never given out also reads as removed, so this status does not prove that a
    // playback existed.
    EXPECT_EQ(criAtomExPlayback_GetStatus(12345), CRIATOMEXPLAYBACK_STATUS_REMOVED);
}

TEST_F(AtomKitTest, StoppedOutputHoldsPlaybacksAndTweens) {
    initKit();
    criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0);
    CriAtomExPlayerHn p = newPlayer();
    // The inner braces fill the parameter id, the value after them the parameter type.
    CriAtomExTweenConfig config{{CRIATOMEX_PARAMETER_ID_VOLUME}, CRIATOMEX_PARAMETER_TYPE_BASIC};
    CriAtomExTweenHn tween = criAtomExTween_Create(&config, nullptr, 0);
    criAtomExPlayer_AttachTween(p, tween);
    criAtomExPlayer_SetCueName(p, nullptr, "SHORT");
    const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
    // From 1 to 0 in 1000 ms, so the value is 0.75 after the quarter second that runs next.
    criAtomExTween_MoveTo(tween, 1000, 0.f);

    runFor(0.25);
    criAtomEx_StopSound_ANDROID();
    EXPECT_TRUE(StandIn::outputStopped());
    // Two long steps while the output is stopped. Neither may move the playback or the tween, nor
    // be made up for later.
    runFor(10.0);
    runFor(10.0);
    EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    EXPECT_NEAR(criAtomExTween_GetValue(tween), 0.75f, 1e-4);
    criAtomEx_StartSound_ANDROID();
    runFor(0.2);
    EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    // 0.25 seconds before the stop plus 0.2 after it; the 20 seconds between do not count.
    EXPECT_NEAR(StandIn::findPlayback(id)->elapsedSeconds, 0.45, 1e-6);
    // Brings the total to 0.55 seconds, past the end of SHORT.
    runFor(0.1);
    EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_REMOVED);
}

TEST_F(AtomKitTest, ATweenMovesLinearlyJumpsWithNoTimeAndHoldsWhenStopped) {
    initKit();
    criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0);
    CriAtomExPlayerHn p = newPlayer();
    CriAtomExTweenConfig config{{CRIATOMEX_PARAMETER_ID_VOLUME}, CRIATOMEX_PARAMETER_TYPE_BASIC};
    CriAtomExTweenHn tween = criAtomExTween_Create(&config, nullptr, 0);
    criAtomExPlayer_AttachTween(p, tween);
    criAtomExPlayer_SetVolume(p, 0.8f);
    criAtomExPlayer_SetCueName(p, nullptr, "LOOP");
    const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
    // A tween that has not moved yet stands at 1 and leaves the volume as it is.
    EXPECT_FLOAT_EQ(StandIn::findPlayback(id)->effectiveVolume, 0.8f);

    criAtomExTween_MoveTo(tween, 2000, 0.f);
    // Each half second is a quarter of the 2000 ms. The fifth value shows that the tween rests at
    // its target and does not run on to -0.25.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.f, 0.f};
    for (float e : expected) {
        runFor(0.5);
        EXPECT_NEAR(criAtomExTween_GetValue(tween), e, 1e-4);
        // The tween multiplies the playback's volume without any criAtomExPlayer_Update(): 0.8
        // times 0.75 gives 0.6 after the first step.
        EXPECT_NEAR(StandIn::findPlayback(id)->effectiveVolume, 0.8f * e, 1e-4);
    }
    // A move of 0 ms takes effect at once, before any execution step.
    criAtomExTween_MoveTo(tween, 0, 1.f);
    EXPECT_FLOAT_EQ(criAtomExTween_GetValue(tween), 1.f);
    criAtomExTween_MoveTo(tween, 1000, 0.f);
    runFor(0.3);
    criAtomExTween_Stop(tween);
    runFor(5.0);
    // 0.3 of the 1000 ms had passed at the stop, which leaves 0.7; the 5 seconds after it change
    // nothing.
    EXPECT_NEAR(criAtomExTween_GetValue(tween), 0.7f, 1e-4);
}

TEST_F(AtomKitTest, CuesAreFoundInLoadOrderAndReleasingABankStopsItsCues) {
    initKit();
    CriAtomExAcbHn a = criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0);
    CriAtomExAcbHn b = criAtomExAcb_LoadAcbFile(nullptr, "b.acb", nullptr, nullptr, nullptr, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(StandIn::loadedBanks(), (std::vector<std::string>{"a.acb", "b.acb"}));
    EXPECT_TRUE(criAtomExAcb_ExistsName(nullptr, "ONLY_B"));
    EXPECT_FALSE(criAtomExAcb_ExistsName(a, "ONLY_B"));
    EXPECT_TRUE(criAtomExAcb_ExistsId(nullptr, 9));
    EXPECT_EQ(criAtomExAcb_GetCueIdByName(nullptr, "ONLY_B"), 9);
    EXPECT_EQ(criAtomExAcb_GetCueIdByName(nullptr, "NONE"), -1);
    EXPECT_EQ(criAtomExAcb_GetNumCues(a), 3);
    CriAtomExCueInfo info;
    ASSERT_TRUE(criAtomExAcb_GetCueInfoByIndex(a, 1, &info));
    EXPECT_STREQ(info.name, "LOOP");
    // A looping cue reports -1, although the bank file gives it a length of 100.
    EXPECT_EQ(info.length, -1);
    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(criAtomExAcb_GetCueInfoByIndex(a, 3, &info));

    CriAtomExPlayerHn p = newPlayer();
    criAtomExPlayer_SetCueName(p, nullptr, "SAME");
    const CriAtomExPlaybackId fromA = criAtomExPlayer_Start(p);
    EXPECT_EQ(StandIn::findPlayback(fromA)->bank, "a.acb") << "the bank loaded first answers";

    criAtomExAcb_Release(a);
    EXPECT_EQ(criAtomExPlayback_GetStatus(fromA), CRIATOMEXPLAYBACK_STATUS_REMOVED);
    // Bank b has a SAME too, but the player's cue was settled when its name was set and is not
    // searched for again at the start. Setting the name once more finds the one in b.
    EXPECT_EQ(criAtomExPlayer_Start(p), CRIATOMEX_INVALID_PLAYBACK_ID) << "its cue went with the bank";
    criAtomExPlayer_SetCueName(p, nullptr, "SAME");
    EXPECT_EQ(StandIn::findPlayback(criAtomExPlayer_Start(p))->bank, "b.acb");
    EXPECT_EQ(StandIn::loadedBanks(), std::vector<std::string>{"b.acb"});

    gErrorIds.clear();
    criAtomExAcb_Release(a);
    EXPECT_EQ(criAtomExAcb_GetNumCues(a), -1);
    // One report for each of the two calls on the released handle.
    EXPECT_EQ(gErrorIds, (std::vector<std::string>{"E1002", "E1002"}));
    criAtomExAcb_ReleaseAll();
    EXPECT_TRUE(StandIn::loadedBanks().empty());
    EXPECT_TRUE(StandIn::playing().empty());
}

TEST_F(AtomKitTest, UnknownCuesMissingFilesAndBadBanksAreReportedWithTheirReason) {
    initKit();
    // The cue has an id but no name, which makes the whole bank fail to load.
    write("broken.acb", "{\"format\":\"acb\",\"version\":1,\"cues\":[{\"id\":1}]}");
    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "missing.acb", nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "broken.acb", nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "../escape.acb", nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(criAtomExAcb_LoadAcbFile(nullptr, "", nullptr, nullptr, nullptr, 0), nullptr);
    // One error for each failed load, in call order, so index 1 belongs to the broken bank. The
    // count is fatal on failure because that index is read next.
    ASSERT_EQ(StandIn::errors().size(), 4u);
    EXPECT_NE(StandIn::errors()[1].find("\"name\""), std::string::npos) << StandIn::errors()[1];

    CriAtomExAcbHn a = criAtomExAcb_LoadAcbFile(nullptr, (dir + "/a.acb").c_str(), nullptr, nullptr, nullptr, 0);
    ASSERT_NE(a, nullptr) << "absolute paths are read as they are";
    CriAtomExPlayerHn p = newPlayer();
    gErrorIds.clear();
    criAtomExPlayer_SetCueName(p, nullptr, "NO_SUCH_CUE");
    EXPECT_EQ(criAtomExPlayer_Start(p), CRIATOMEX_INVALID_PLAYBACK_ID);
    // The two calls leave two reports in this order, and no playback counts as started.
    EXPECT_EQ(gErrorIds, (std::vector<std::string>{"E1003", "E1007"}));
    EXPECT_EQ(StandIn::startedCount(), 0);
}

TEST_F(AtomKitTest, StaleHandlesAndForeignPlaybacksChangeNothing) {
    initKit();
    criAtomExAcb_LoadAcbFile(nullptr, "a.acb", nullptr, nullptr, nullptr, 0);
    CriAtomExPlayerHn p = newPlayer();
    CriAtomExPlayerHn q = newPlayer();
    criAtomExPlayer_SetCueName(p, nullptr, "LOOP");
    const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
    criAtomExPlayer_SetVolume(q, 0.1f);
    // The playback belongs to p, so q cannot update it and the volume stays at its default of 1.
    criAtomExPlayer_Update(q, id);
    EXPECT_FLOAT_EQ(StandIn::findPlayback(id)->volume, 1.f);
    EXPECT_EQ(gErrorIds.back(), "E1008");

    // Destroying q leaves the playback of p alone. The handle is used again below on purpose: a
    // stale one has to be reported as E1002.
    criAtomExPlayer_Destroy(q);
    EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    criAtomExPlayer_SetVolume(q, 0.5f);
    EXPECT_EQ(criAtomExPlayer_Start(q), CRIATOMEX_INVALID_PLAYBACK_ID);
    EXPECT_EQ(gErrorIds.back(), "E1002");
    // Only axes 0 and 1 exist.
    criAtomExPlayer_SetPanAdx1Compatible(p, 2, 0.5f);
    EXPECT_EQ(gErrorIds.back(), "E1009");
    // Players are numbered in the order of their creation, so 1 is the destroyed q and 0 is p.
    EXPECT_FALSE(StandIn::player(1));
    EXPECT_TRUE(StandIn::player(0));
}

TEST_F(AtomKitTest, SetUpIsRecordedAsGiven) {
    // Both times are given before initialisation and have to survive it.
    criAtom_SetSoundBufferingTime_ANDROID(220);
    criAtom_SetSoundStartBufferingTime_ANDROID(220);
    initKit();
    CriAtomExDecrypterConfig decrypter{0x1234, nullptr};
    const CriSint32 size = criAtomExDecrypter_CalculateWorkSize(&decrypter);
    std::vector<char> work(static_cast<size_t>(size));
    // One byte less than the calculated size is refused; the exact size is enough.
    EXPECT_EQ(criAtomExDecrypter_Create(&decrypter, work.data(), size - 1), nullptr);
    EXPECT_NE(criAtomExDecrypter_Create(&decrypter, work.data(), size), nullptr);
    const audio::LibrarySetup& s = StandIn::setup();
    EXPECT_EQ(s.soundBufferingTimeMs, 220);
    EXPECT_EQ(s.soundStartBufferingTimeMs, 220);
    EXPECT_TRUE(s.initialized);
    EXPECT_TRUE(s.assetsAccess);
    // initKit() passes no configuration, so this is the version filled in by default.
    EXPECT_EQ(s.config.version, CRIATOMEX_ANDROID_VERSION_2_10_00);
    EXPECT_EQ(s.decrypterKey, 0x1234u);
    EXPECT_TRUE(criAtomEx_RegisterAcfFile(nullptr, "project.acf", nullptr, 0));
    EXPECT_EQ(StandIn::registeredAcf(), "project.acf");
    // A refused file leaves the earlier registration in force, as the next check shows.
    EXPECT_FALSE(criAtomEx_RegisterAcfFile(nullptr, "a.acb", nullptr, 0)) << "a bank is not a project";
    EXPECT_EQ(StandIn::registeredAcf(), "project.acf");
    criAtomEx_UnregisterAcf();
    EXPECT_EQ(StandIn::registeredAcf(), "");
}

}  // namespace
