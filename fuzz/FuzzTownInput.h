#pragma once
// The reset between inputs of the targets that keep the engine (its caches,
// the packaged pictures and parsed files) and make a town for each input:
// what such an input may change, and nothing more, is reset after it, where
// the full reset ran every reset there is, most of them for state no town
// input reaches.

#include "FuzzScratch.h"
#include "FuzzZone.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace fuzztown {

// Drawing every text at full size took most of a screen's input: the texts
// are laid out as ever, drawn a few pixels large.
inline constexpr float kContentScale = 1.f / 64.f;

// The engine as these targets run it: quiet, writing to the scratch folder,
// reading the packaged files, drawing small.
inline void setUpEngine() {
    readLocalZoneOnce();
    useFuzzScratchFolder();
    engine::setLogSink([](const char*) {});
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    engine::Director::getInstance()->setContentScaleFactor(kContentScale);
}

// Before the first input: the engine from its start state, set up; with
// `inputFiles`, the scratch folder is searched first, for targets whose
// input is written there as a file the game reads.
inline void setUpEngineOnce(bool inputFiles) {
    engine::resetAllState();
    setUpEngine();
    if (inputFiles) engine::FileUtils::getInstance()->addSearchPath(fuzzScratchFolder(), true);
}

// What an input may change beyond the nodes it adds to the scene (the town
// and its request queue, the connection, dialogs, the waiting mark): the
// player's records, the request statics, the HTTP side the town's queue may
// have reached, stores, clocks, random source, sounds, drawn pictures and
// the input manager.
inline const char* const kInputState[] = {
    "CslTown::ActCmdMgr",   "HTTPDataMediator",      "Util::HttpManager",    "engine.HttpClient",
    "engine.MainThreadQueue", "CslTown::PlayerInfo", "CslTown::CurrentUser", "gBattleClientInfo",
    "ErrorDialog",          "Util::SaveData",        "engine.UserDefault",   "Util::DateTime::now",
    "Util::Rand",           "engine.render.drawRecorder", "engine.notificationCenter",
    "liblabelttfdecoration.drawnPictures", "Sound::SoundManager statics", "audio kit stand-in",
    // The dialogs' back-key layers with the rest: the kept screens' buttons
    // reach whichever manager is live.
    "InputManager"};

// After an input rather than before the next: what a reset frees is freed
// within the input, and libFuzzer takes none of it for a leak.
inline void resetInputState() {
    // A tick lets the scheduler forget the nodes gone.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    // The director gives up the scene, as the full reset did: an input runs
    // it from its frame only (with no running scene before it, no dialog
    // opens), and the next input hands it over anew.
    engine::runStateReset("engine.director");
    engine::Director::getInstance()->setContentScaleFactor(kContentScale);
    for (const char* name : kInputState) engine::runStateReset(name);
    useFuzzScratchFolder();
}

}  // namespace fuzztown
