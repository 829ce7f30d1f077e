#pragma once
// Sound tests run the engine with the sample banks of Resources/ as the
// packaged files, and a private folder searched before them for stage banks
// and for banks that replace a sample one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace soundtest {

class SoundTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/soundtest-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        files->setSearchPaths({dir});
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    // A bank of cues given as JSON objects.
    void writeBank(const std::string& name, const std::string& cues) const {
        writeFile(name, "{\"format\":\"acb\",\"version\":1,\"cues\":[" + cues + "]}");
    }

    static std::vector<audio::PlaybackRecord> playingOn(int player) { return audio::StandIn::playing(player); }
    static audio::PlaybackRecord last() {
        auto r = audio::StandIn::lastStarted();
        return r ? *r : audio::PlaybackRecord();
    }
    static audio::PlaybackRecord playback(unsigned int id) {
        auto r = audio::StandIn::findPlayback(id);
        return r ? *r : audio::PlaybackRecord();
    }

    std::string dir;
};

// A sound manager in the running scene, with the common banks loaded. Its
// update runs once per frame of the pump.
class ManagerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        scene = startScene();
        manager = Sound::SoundManager::create();
        ASSERT_NE(manager, nullptr);
        manager->retain();
        scene->addChild(manager);
        manager->loadSoundData();
    }
    void TearDown() override {
        if (manager) {
            manager->removeFromParent();
            manager->release();
        }
        SoundTest::TearDown();
    }

    engine::Scene* scene = nullptr;
    Sound::SoundManager* manager = nullptr;
};

}  // namespace soundtest
