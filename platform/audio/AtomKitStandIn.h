#pragma once
// What the audio kit stand-in knows, for tests and the desktop host: the set-up
// the library received, the project file and banks loaded, the players, and
// every playback with its cue, player, volume, pan, pitch and AISAC values.
//
// Players are numbered 0, 1, 2 ... in creation order (the sound wrapper
// creates the music, effect and voice players in that order). Playback ids
// count from 1 and are never reused before a reset.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/AtomKit.h"

namespace audio {

struct PlaybackRecord {
    CriAtomExPlaybackId id = CRIATOMEX_INVALID_PLAYBACK_ID;
    int player = -1;
    // The cue, or the file for a file playback (cueId -1, bank empty).
    std::string cueName;
    CriAtomExCueId cueId = -1;
    std::string bank;  // file name of the bank, as loaded
    std::string file;
    bool loop = false;
    int lengthMs = 0;
    // The parameters the playback has now (set at start, changed by updates).
    float volume = 1.f;
    float pitch = 0.f;
    float pan[2] = {0.f, 0.f};
    std::map<CriAtomExAisacControlId, float> aisac;
    // volume x the value of the tween on the player's volume, when one is attached.
    float effectiveVolume = 1.f;
    int updates = 0;  // parameter applications after the start
    double elapsedSeconds = 0.0;
    CriAtomExPlaybackStatus status = CRIATOMEXPLAYBACK_STATUS_REMOVED;
};

struct LibrarySetup {
    bool errorCallbackSet = false;
    bool atomAllocatorSet = false;
    bool fsAllocatorSet = false;
    bool fsInitialized = false;
    bool assetsAccess = false;
    bool initialized = false;
    CriAtomExConfig_ANDROID config{};
    int dbasCount = 0;
    bool decrypterCreated = false;
    CriUint64 decrypterKey = 0;
    std::vector<CriAtomExStandardVoicePoolConfig> standardVoicePools;
    bool hcaMxInitialized = false;
    CriAtomExHcaMxConfig hcaMx{};
    std::vector<CriAtomExHcaMxVoicePoolConfig> hcaMxVoicePools;
    std::vector<CriAtomExPlayerConfig> players;
    std::vector<CriAtomExTweenConfig> tweens;
    int soundBufferingTimeMs = -1;       // -1: never set
    int soundStartBufferingTimeMs = -1;  // -1: never set
};

class StandIn {
public:
    static const LibrarySetup& setup();

    // The registered project file's name ("" when none) and its controls.
    static std::string registeredAcf();
    // File names of the loaded banks, in load order.
    static std::vector<std::string> loadedBanks();
    static bool outputStopped();
    static int executeCount();

    // Every playback since the reset (the last 4096 that ended, and all that
    // still play), by id.
    static std::vector<PlaybackRecord> playbacks();
    // Those still playing, of one player (-1: of all).
    static std::vector<PlaybackRecord> playing(int player = -1);
    static std::optional<PlaybackRecord> findPlayback(CriAtomExPlaybackId id);
    // The last started, or nothing.
    static std::optional<PlaybackRecord> lastStarted();
    static int startedCount();

    // The player's own parameters (what its next playback starts with).
    struct PlayerState {
        float volume = 1.f;
        float pitch = 0.f;
        float pan[2] = {0.f, 0.f};
        std::map<CriAtomExAisacControlId, float> aisac;
        bool hasTween = false;
        float tweenValue = 1.f;
    };
    static std::optional<PlayerState> player(int index);

    // Ends a playback as if its cue ran out.
    static void finishPlayback(CriAtomExPlaybackId id);

    // Messages of the errors reported since the reset, oldest first.
    static const std::vector<std::string>& errors();
    static void clearErrors();
};

}  // namespace audio
