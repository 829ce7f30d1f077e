#pragma once
// The audio kit's functions, as the game's sound wrapper calls them. On the
// desktop they are served by a stand-in (AtomKit.cpp) that keeps the kit's
// state (library, file system, project file, banks, players, playbacks,
// tweens) and records what plays; AtomKitStandIn.h lets tests read it.
//
// Banks and the project file are JSON files of our own format
// (docs/sound-banks.md), read whole when loaded.
//
// Time: playbacks and tweens advance in criAtomEx_ExecuteMain by the time the
// engine clock moved since they last advanced; while the output is stopped
// (criAtomEx_StopSound_ANDROID) nothing advances.
//
// Misuse (a call before initialisation, a handle that is not alive, a cue that
// no bank holds) never crashes: the call does nothing, answers the failure
// value and reports through the error callback.
//
// Main thread only.

#include <cstdint>

// --- basic types ------------------------------------------------------------
typedef int CriBool;
typedef char CriChar8;
typedef int32_t CriSint32;
typedef uint32_t CriUint32;
typedef uint16_t CriUint16;
typedef int64_t CriSint64;
typedef uint64_t CriUint64;
typedef float CriFloat32;

constexpr CriBool CRI_FALSE = 0;
constexpr CriBool CRI_TRUE = 1;

typedef CriUint32 CriAtomExPlaybackId;
constexpr CriAtomExPlaybackId CRIATOMEX_INVALID_PLAYBACK_ID = 0xFFFFFFFFu;

typedef CriSint32 CriAtomExCueId;
typedef CriSint32 CriAtomExAisacControlId;
typedef CriSint32 CriAtomDbasId;
constexpr CriAtomDbasId CRIATOMDBAS_ILLEGAL_ID = -1;

typedef struct CriAtomExPlayerObj* CriAtomExPlayerHn;
typedef struct CriAtomExAcbObj* CriAtomExAcbHn;
typedef struct CriAtomExTweenObj* CriAtomExTweenHn;
typedef struct CriAtomExVoicePoolObj* CriAtomExVoicePoolHn;
typedef struct CriAtomExDecrypterObj* CriAtomExDecrypterHn;
// File binders are accepted and ignored (null: the default file system).
typedef struct CriFsBinderObj* CriFsBinderHn;

enum CriAtomExPlaybackStatus {
    CRIATOMEXPLAYBACK_STATUS_PREP = 1,
    CRIATOMEXPLAYBACK_STATUS_PLAYING = 2,
    // Stopped, ended, or never known to the kit.
    CRIATOMEXPLAYBACK_STATUS_REMOVED = 3,
};

enum CriAtomExPlayerStatus {
    CRIATOMEXPLAYER_STATUS_STOP = 0,
    CRIATOMEXPLAYER_STATUS_PREP = 1,
    CRIATOMEXPLAYER_STATUS_PLAYING = 2,
    CRIATOMEXPLAYER_STATUS_PLAYEND = 3,
    CRIATOMEXPLAYER_STATUS_ERROR = 4,
};

enum CriAtomExVoiceAllocationMethod {
    CRIATOMEX_ALLOCATE_VOICE_ONCE = 0,
    CRIATOMEX_RETRY_VOICE_ALLOCATION = 1,
};

enum CriAtomExParameterId {
    CRIATOMEX_PARAMETER_ID_VOLUME = 0,
    CRIATOMEX_PARAMETER_ID_PITCH = 1,
};

enum CriAtomExParameterType {
    // The tween's value multiplies the player's own value of the parameter.
    CRIATOMEX_PARAMETER_TYPE_BASIC = 0,
    CRIATOMEX_PARAMETER_TYPE_AISAC = 1,
};

// --- errors and memory ------------------------------------------------------
// errid is one of the kit's error ids; p1 and p2 carry numbers for the message.
typedef void (*CriErrCbFunc)(const CriChar8* errid, CriUint32 p1, CriUint32 p2, CriUint32* parray);
void criErr_SetCallback(CriErrCbFunc cbf);
// The message text of an error id; valid until the next call.
const CriChar8* criErr_ConvertIdToMessage(const CriChar8* errid, CriUint32 p1, CriUint32 p2);

typedef void* (*CriAtomMallocFunc)(void* obj, CriUint32 size);
typedef void (*CriAtomFreeFunc)(void* obj, void* mem);
void criAtomEx_SetUserAllocator(CriAtomMallocFunc mallocFunc, CriAtomFreeFunc freeFunc, void* obj);
typedef void* (*CriFsMallocFunc)(void* obj, CriUint32 size);
typedef void (*CriFsFreeFunc)(void* obj, void* mem);
void criFs_SetUserMallocFunction(CriFsMallocFunc func, void* obj);
void criFs_SetUserFreeFunction(CriFsFreeFunc func, void* obj);

// --- file system ------------------------------------------------------------
// Null config: the defaults. Work areas may be null (the kit allocates).
struct CriFsConfig {
    CriSint32 num_binders;
    CriSint32 num_loaders;
    CriSint32 max_path;
};
void criFs_SetDefaultConfig(CriFsConfig* config);
void criFs_InitializeLibrary(const CriFsConfig* config, void* work, CriSint32 workSize);
void criFs_FinalizeLibrary();
// Relative paths are then read as packaged assets (the engine's search
// paths); without it they are read from the working directory.
void criFs_EnableAssetsAccess_ANDROID(void* javaVm, void* context);
void criFs_DisableAssetsAccess_ANDROID();

// --- library ----------------------------------------------------------------
constexpr CriUint32 CRIATOMEX_ANDROID_VERSION_2_10_00 = 0x02100000u;

struct CriAtomExConfig_ANDROID {
    CriUint32 version;
    CriFloat32 server_frequency;
    CriSint32 max_players;
    CriSint32 max_virtual_voices;
    CriSint32 output_channels;
    CriSint32 output_sampling_rate;
};
// Fills the default configuration of that library version (60 Hz, 2 output
// channels at 44100 Hz).
void criAtomEx_SetDefaultConfig_ANDROID(CriAtomExConfig_ANDROID* config, CriUint32 version);
void criAtomEx_Initialize_ANDROID(const CriAtomExConfig_ANDROID* config, void* work, CriSint32 workSize);
void criAtomEx_Finalize_ANDROID();
CriBool criAtomEx_IsInitialized();
// One main-thread execution step.
void criAtomEx_ExecuteMain();

// Buffering times of the device's output, in milliseconds (any time).
void criAtom_SetSoundBufferingTime_ANDROID(CriSint32 ms);
void criAtom_SetSoundStartBufferingTime_ANDROID(CriSint32 ms);
// Stops and restarts all output (the application goes to the background and back).
void criAtomEx_StopSound_ANDROID();
void criAtomEx_StartSound_ANDROID();

struct CriAtomPerformanceInfo {
    CriUint32 server_process_count;
    CriUint32 last_server_time;
    CriUint32 max_server_time;
    CriUint32 average_server_time;
};
void criAtom_AttachPerformanceMonitor();
void criAtom_DetachPerformanceMonitor();
void criAtom_GetPerformanceInfo(CriAtomPerformanceInfo* info);

// --- D-BAS, decrypter, voice pools, HCA-MX ----------------------------------
struct CriAtomDbasConfig {
    CriSint32 max_streams;
    CriSint32 max_bps;
};
CriAtomDbasId criAtomDbas_Create(const CriAtomDbasConfig* config, void* work, CriSint32 workSize);
void criAtomDbas_Destroy(CriAtomDbasId id);

struct CriAtomExDecrypterConfig {
    CriUint64 key;
    const CriChar8* authentication_file;
};
CriSint32 criAtomExDecrypter_CalculateWorkSize(const CriAtomExDecrypterConfig* config);
// The work area must be at least the calculated size; null on failure.
CriAtomExDecrypterHn criAtomExDecrypter_Create(const CriAtomExDecrypterConfig* config, void* work,
                                               CriSint32 workSize);
void criAtomExDecrypter_Destroy(CriAtomExDecrypterHn decrypter);

struct CriAtomExVoicePlayerConfig {
    CriSint32 max_channels;
    CriSint32 max_sampling_rate;
    CriBool streaming_flag;
};
struct CriAtomExStandardVoicePoolConfig {
    CriSint32 num_voices;
    CriAtomExVoicePlayerConfig player_config;
};
struct CriAtomExHcaMxVoicePoolConfig {
    CriSint32 num_voices;
    CriAtomExVoicePlayerConfig player_config;
};
CriAtomExVoicePoolHn criAtomExVoicePool_AllocateStandardVoicePool(const CriAtomExStandardVoicePoolConfig* config,
                                                                  void* work, CriSint32 workSize);
CriAtomExVoicePoolHn criAtomExVoicePool_AllocateHcaMxVoicePool(const CriAtomExHcaMxVoicePoolConfig* config,
                                                               void* work, CriSint32 workSize);
void criAtomExVoicePool_Free(CriAtomExVoicePoolHn pool);

struct CriAtomExHcaMxConfig {
    CriFloat32 server_frequency;
    CriSint32 num_mixers;
    CriSint32 max_voices;
    CriSint32 max_input_channels;
    CriSint32 max_sampling_rate;
    CriSint32 output_channels;
    CriSint32 output_sampling_rate;
};
void criAtomExHcaMx_Initialize(const CriAtomExHcaMxConfig* config, void* work, CriSint32 workSize);
void criAtomExHcaMx_Finalize();

// --- project file and banks -------------------------------------------------
// Replaces a project file registered before. False when it cannot be read.
CriBool criAtomEx_RegisterAcfFile(CriFsBinderHn binder, const CriChar8* path, void* work, CriSint32 workSize);
void criAtomEx_UnregisterAcf();

// Banks are read whole (no stream files); null when the file cannot be read
// or is not a bank.
CriAtomExAcbHn criAtomExAcb_LoadAcbFile(CriFsBinderHn acbBinder, const CriChar8* acbPath, CriFsBinderHn awbBinder,
                                        const CriChar8* awbPath, void* work, CriSint32 workSize);
// Releasing a bank stops the playbacks of its cues.
void criAtomExAcb_Release(CriAtomExAcbHn acb);
void criAtomExAcb_ReleaseAll();

struct CriAtomExCueInfo {
    CriAtomExCueId id;
    // Owned by the bank: valid until it is released.
    const CriChar8* name;
    CriSint64 length;  // milliseconds; -1 for a looping cue
};
// A null bank searches every loaded bank, in load order.
CriBool criAtomExAcb_ExistsName(CriAtomExAcbHn acb, const CriChar8* name);
CriBool criAtomExAcb_ExistsId(CriAtomExAcbHn acb, CriAtomExCueId id);
// -1 when no (searched) bank holds the cue.
CriAtomExCueId criAtomExAcb_GetCueIdByName(CriAtomExAcbHn acb, const CriChar8* name);
CriSint32 criAtomExAcb_GetNumCues(CriAtomExAcbHn acb);
CriBool criAtomExAcb_GetCueInfoByIndex(CriAtomExAcbHn acb, CriSint32 index, CriAtomExCueInfo* info);

// --- tweens -----------------------------------------------------------------
struct CriAtomExTweenConfig {
    struct {
        CriAtomExParameterId parameter_id;
    } id;
    CriAtomExParameterType parameter_type;
};
CriAtomExTweenHn criAtomExTween_Create(const CriAtomExTweenConfig* config, void* work, CriSint32 workSize);
void criAtomExTween_Destroy(CriAtomExTweenHn tween);
// Moves the value linearly to `value` over `durationMs`; 0 jumps at once.
void criAtomExTween_MoveTo(CriAtomExTweenHn tween, CriUint16 durationMs, CriFloat32 value);
// Holds the value where it is.
void criAtomExTween_Stop(CriAtomExTweenHn tween);
CriFloat32 criAtomExTween_GetValue(CriAtomExTweenHn tween);

// --- players and playbacks --------------------------------------------------
struct CriAtomExPlayerConfig {
    CriAtomExVoiceAllocationMethod voice_allocation_method;
    CriSint32 max_path_strings;
    CriSint32 max_path;
    CriBool updates_time;
    CriBool enable_audio_synced_timer;
};
void criAtomExPlayer_SetDefaultConfig(CriAtomExPlayerConfig* config);
CriAtomExPlayerHn criAtomExPlayer_Create(const CriAtomExPlayerConfig* config, void* work, CriSint32 workSize);
void criAtomExPlayer_Destroy(CriAtomExPlayerHn player);

// What the next start plays. A null bank searches every loaded bank; an
// unknown cue leaves the player with nothing to play.
void criAtomExPlayer_SetCueName(CriAtomExPlayerHn player, CriAtomExAcbHn acb, const CriChar8* name);
void criAtomExPlayer_SetCueId(CriAtomExPlayerHn player, CriAtomExAcbHn acb, CriAtomExCueId id);
void criAtomExPlayer_SetFile(CriAtomExPlayerHn player, CriFsBinderHn binder, const CriChar8* path);
// A new playback with the player's parameters as they are now;
// CRIATOMEX_INVALID_PLAYBACK_ID when there is nothing to play.
CriAtomExPlaybackId criAtomExPlayer_Start(CriAtomExPlayerHn player);
// Stops every playback of the player.
void criAtomExPlayer_Stop(CriAtomExPlayerHn player);

// Player parameters stay set for its later playbacks until changed; running
// playbacks take them only through Update or UpdateAll.
void criAtomExPlayer_SetVolume(CriAtomExPlayerHn player, CriFloat32 volume);
// Cents.
void criAtomExPlayer_SetPitch(CriAtomExPlayerHn player, CriFloat32 pitch);
// -1 (left) .. 1 (right) on one input channel.
void criAtomExPlayer_SetPanAdx1Compatible(CriAtomExPlayerHn player, CriSint32 channel, CriFloat32 pan);
void criAtomExPlayer_SetAisacControlById(CriAtomExPlayerHn player, CriAtomExAisacControlId controlId,
                                         CriFloat32 value);
void criAtomExPlayer_Update(CriAtomExPlayerHn player, CriAtomExPlaybackId id);
void criAtomExPlayer_UpdateAll(CriAtomExPlayerHn player);
CriSint32 criAtomExPlayer_GetNumPlaybacks(CriAtomExPlayerHn player);
CriAtomExPlayerStatus criAtomExPlayer_GetStatus(CriAtomExPlayerHn player);
// The tween then shapes every playback of the player.
void criAtomExPlayer_AttachTween(CriAtomExPlayerHn player, CriAtomExTweenHn tween);
void criAtomExPlayer_DetachTweenAll(CriAtomExPlayerHn player);

void criAtomExPlayback_Stop(CriAtomExPlaybackId id);
CriAtomExPlaybackStatus criAtomExPlayback_GetStatus(CriAtomExPlaybackId id);
