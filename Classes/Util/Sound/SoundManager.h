#pragma once
// The game's sound policy over the audio kit wrapper: background music by cue
// name with fades and a pending next track, interface effects and voices,
// unit voices, positional effects and voices of the battle field and the
// town, master volumes 0-100 and enable switches, and bank loading.
//
// One process-wide node: the shell creates it at launch, keeps a reference
// and moves it into every new scene. Music plays on player group 0, effects
// on 1, voices on 2. Every play operation fails quietly (-1, false or 0)
// when its switch is off, its volume is 0 or its cue is in no loaded bank.
// Main thread only.

#include <string>
#include <vector>

#include "Util/Singleton.h"
#include "Util/Sound/Adx2.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace Sound {

class SoundManager : public engine::Layer, public Singleton<SoundManager> {
public:
    // --- positional state ---------------------------------------------------
    static constexpr int kRecentSECount = 30;
    static constexpr int kCtrlSECount = 10;
    static constexpr int kDelayVoiceCount = 3;
    // Seconds between two position updates of the continuous effects.
    static constexpr float kCtrlSEUpdateInterval = 0.064f;
    // Seconds a recorded effect stays in the recent-effect ring.
    static constexpr double kRecentSEKeepSeconds = 0.5;

    struct RecentSE {
        unsigned int id = 0;
        engine::Point point;
        double time = 0.0;
    };
    // An effect that follows its point as the view scrolls and zooms.
    struct CtrlSE {
        int active = 0;
        unsigned int id = kAdxInvalidPlaybackID;
        engine::Point point;
        float volume = 0.f;
        float factor = 1.f;  // the second factor of the volume rule
        bool follow = false;
        bool environment = false;
        std::string cue;
    };
    struct DelayVoice {
        engine::Point point;
        int voiceId = -1;  // -1: free
        float volume = 0.f;
        float delay = 0.f;
        bool positional = false;
    };

    // Interface-effect base indices (process-wide, all start at 0).
    static int seBaseID_Tap;
    static int seBaseID_Decide;
    static int seBaseID_Ok;
    static int seBaseID_Cancel;
    static int seBaseID_Ng;
    static int seBaseID_Open;
    static int seBaseID_Close;
    static int seBaseID_Caw;
    static int seBaseID_Pig;

    // --- creation and frame -------------------------------------------------
    static SoundManager* create();
    bool init() override;
    // Fades, the positional lists, then one step of the kit.
    void update(float dt) override;
    ~SoundManager() override;

    // --- music --------------------------------------------------------------
    // fade in seconds: the running music fades out and `cue` starts after it.
    bool playBGM(const char* cue, float volume, float fade);
    // Returns whether music is enabled. A time of 0 or less stops the music at once.
    bool fadeBGM(float sec);
    void stopBGM();
    void muteBGM(bool mute);
    void setBGMEnabled(bool enable);
    bool setBGMVolume(float factor);
    void changeVolume_BGM();
    // The music volume from the battle view's zoom; only while a battle field exists.
    void updateBGMVolume(bool force);
    bool setBGMPitch(float pitch);
    // 0-100; the running music changes only through changeVolume_BGM or the next playBGM.
    void setMasterVolume_BGM(int volume);
    void setMasterVolume_SE_and_Voice(int volume);
    float getMasterVolume_BGM() const { return mMasterVolumeBGM * 0.01f; }
    float getMasterVolume_SE() const { return mMasterVolumeSE * 0.01f; }
    float getMasterVolume_Voice() const { return mMasterVolumeVoice * 0.01f; }

    void playTownBGM();
    void playBattleBGM(bool boss);
    void playBattleBGMOfDesert(bool second);
    void playBattleBGMOfForest(bool second);
    void playBattleBGMOfRuin(bool second);
    void playBattleBGMOfNeve(bool second);
    void playBattleBGMOfDracula(bool second);
    void playBattleBGMOfBeach(bool second);
    void playBattleBGMOfIce(bool second);
    void playBattleBGMOfAOTeve(bool second);
    void playBattleBGMOfStadium(bool second);
    void playChatBGM();
    void playNameInputBGM();
    void playBriefingBGM();
    void playStadiumMenuBGM();

    // --- interface effects (through the live instance) ------------------------
    static unsigned int playSE4UI_Tap();
    static unsigned int playSE4UI_Decide();
    static unsigned int playSE4UI_Decide2();
    static unsigned int playSE4UI_Ok();
    static unsigned int playSE4UI_Cancel();
    static unsigned int playSE4UI_Ng();
    static unsigned int playSE4UI_Open();
    static unsigned int playSE4UI_Close();
    static unsigned int playSE4UI_Close2();
    static unsigned int playSE4UI_Caw();
    static unsigned int playSE4UI_Pig();
    static unsigned int playFoodSEForPresent();
    // Advances one table's base index (types 0-7); the debug sound test's.
    static void incUIBaseSEIndex(int type);

    // --- effects and voices in two dimensions ---------------------------------
    unsigned int playSE(const char* cue, float volume, float pan);
    static unsigned int safePlay2dSE(const char* cue);
    static void safeStopSE(unsigned int id);
    void stopSE(unsigned int id);
    // The effect and voice players and the continuous-effect list, through the
    // live instance while effects are enabled.
    static void stopSE();
    void setSEEnabled(bool enable);
    bool setPitch(AdxPlayerGroup group, unsigned int id, float pitch);
    bool playVoice(const char* cue, float volume, float pan);
    bool playVoice2D(int voiceId, float volume);
    // Unit voices come from the unit master table (no voice before it is loaded).
    void playNormalUnitVoice2D(int unitId);
    void playAttackUnitVoice2D(int unitId);
    void playChgEquipUnitVoice2D(int unitId, int n);
    // n from 1 to 10: "voice_number01" ... "voice_number10".
    bool playCountDownVoice(int n);
    // All three players, the current music and the continuous-effect list.
    static void stopAll();

    // --- banks and queries ----------------------------------------------------
    void loadSoundData();
    bool isLoadedSoundData() const;
    bool loadStageSoundData(const char* name);
    bool releaseStageSoundData();
    int getResourceInfo(std::vector<const char*>& names);
    // -1 when no loaded bank holds the cue. The unit table fills its voice
    // lists through it once a sound manager exists.
    static int getCueIDByName(const char* cue);
    int getSEPlaybackCount() const;
    // Wall-clock seconds.
    static double getTime();

    // --- positional effects and voices ----------------------------------------
    // The screen point of a world point: through the live battle field's touch
    // controller, else the town's; (0, 0) with neither.
    static engine::Point getScreenPoint(const engine::Point& world);
    // That controller's scale; 1 with neither.
    static float getScreenScale();
    float getPan(const engine::Point& world, const engine::Point& screen) const;
    float getVolumeByLayerScale(float volume, const engine::Point& screen, float factor) const;
    float getAisac(const engine::Point& world) const;
    float getPanFromWorldPosition(const engine::Point& world) const;
    bool checkValidSE(const char* cue, const engine::Point& world) const;

    unsigned int playSEWithPosition(const char* cue, const engine::Point& world, float volume);
    unsigned int playSEWithPositionRandom2(const char* a, const char* b, const engine::Point& world, float volume);
    unsigned int playSEWithPositionRandom3(const char* a, const char* b, const char* c, const engine::Point& world,
                                           float volume);
    unsigned int forcePlaySEWithPosition(const char* cue, const engine::Point& world, float volume, float factor);
    unsigned int playCtrlSE(const char* cue, const engine::Point& world, float volume, float factor);
    // An environment sound of a cue that already follows a point is moved
    // there instead of started again.
    unsigned int playEnvSE(const char* cue, const engine::Point& world, float volume);
    bool changeSEPosition(unsigned int id, const engine::Point& world, float volume, float factor, bool environment);
    void stopEnvSE();
    void setEnvSEEnabled(bool enable);

    bool playVoiceWithPosition(int voiceId, const engine::Point& world, float volume);
    bool playVoiceWithPosition(const char* cue, const engine::Point& world, float volume);
    bool playDelayVoiceWithPosition(int voiceId, const engine::Point& world, float delay, float volume,
                                    bool positional);
    bool isPlayableBattleVoice(const engine::Point& world, float weight);

    // The texts of the equipment table: "beat" 1 ... "slime" 4, "bone" 1 ... "slime" 12; 0 otherwise.
    static int getAttackMethodID(const char* name);
    static int getBodyMaterialID(const char* name);
    // The hit sound of an attack method (0-4) on a body material (0-12).
    unsigned int playHitSE(int attackMethod, int bodyMaterial, const engine::Point& world, float volume);
    // The named effects: true when a playback started.
    bool playRecallRingSE(int kind, const engine::Point& world);
    bool playBombSE(const engine::Point& world, float volume);
    bool playExplosionSE(const engine::Point& world, float volume);
    bool playWaterBallSE(const engine::Point& world, float volume);
    bool playDGRFireBallSE(const engine::Point& world, float volume);
    bool playSleepSE(const engine::Point& world, float volume);
    bool playZombieVirusSE(const engine::Point& world, float volume);
    bool playTreantBallSE(const engine::Point& world, const char* cue, float volume);
    bool playBalloonBallSE(const engine::Point& world, const char* cue, float volume);
    bool playBuildingDamageSE(const engine::Point& world, float volume);
    void playHealSE(const engine::Point& world, float volume);
    void playBulletHitSE(const engine::Point& world, float volume);
    void playFeatherSE(const engine::Point& world, float volume);

    // --- state, for the debug screens and tests -------------------------------
    bool isBGMEnabled() const { return mBGMEnabled; }
    bool isSEEnabled() const { return mSEEnabled; }
    bool isEnvSEEnabled() const { return mEnvSEEnabled; }
    const std::string& getCurrentBGM() const { return mCurrentBGM; }
    const std::string& getPendingBGM() const { return mPendingBGM; }
    float getPendingBGMVolume() const { return mPendingBGMVolume; }
    float getFadeRemaining() const { return mFadeRemaining; }
    float getLastBattleZoom() const { return mLastBattleZoom; }
    const RecentSE& getRecentSE(int i) const { return mRecentSE[i]; }
    const CtrlSE& getCtrlSE(int i) const { return mCtrlSE[i]; }
    int getCtrlSEWriteIndex() const { return mCtrlSEIndex; }
    const DelayVoice& getDelayVoice(int i) const { return mDelayVoice[i]; }

protected:
    SoundManager() : Singleton<SoundManager>(this) {}

private:
    static unsigned int playUISE(const char* const* table, int count, int base);
    void addCse(unsigned int id, const engine::Point& world, float volume, float factor, bool environment,
                const char* cue);
    void clearCtrlSE();
    void clearPositionalState();
    void recordRecentSE(unsigned int id, const engine::Point& world);
    void updateRecentSE();
    void updateCtrlSE(float dt);
    void updateDelayVoice(float dt);
    void playDelayedNow(const DelayVoice& voice);
    unsigned int playNamedSE(const char* cue, const engine::Point& world, float volume);

    bool mBGMEnabled = true;
    bool mSEEnabled = true;
    bool mEnvSEEnabled = true;
    int mMasterVolumeBGM = 100;
    int mMasterVolumeSE = 100;
    int mMasterVolumeVoice = 100;
    std::string mCurrentBGM;
    std::string mPendingBGM;
    float mPendingBGMVolume = 1.f;
    float mFadeRemaining = 0.f;
    float mLastBattleZoom = 1.f;

    RecentSE mRecentSE[kRecentSECount];
    int mRecentSEIndex = 0;
    CtrlSE mCtrlSE[kCtrlSECount];
    int mCtrlSEIndex = 0;
    float mCtrlSETimer = kCtrlSEUpdateInterval;
    DelayVoice mDelayVoice[kDelayVoiceCount];
};

}  // namespace Sound
