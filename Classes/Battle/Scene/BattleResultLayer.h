#pragma once
// The layer a battle scene lays over everything once the battle has ended.
// It owns the road from the end of the fight to the moment the scene may
// leave: the result request of the battle's mode (or the result text the
// scene hands over from the battle host), the result logos with their
// sounds, the result screen of the mode, the leader choice after a lost
// league game that goes on, and the upload of an offline battle's replay.
// The scene polls it for the player's choice; the layer never leaves by
// itself.
//
// Offline results are computed on this client: the server has to check
// them. Replay bytes and player records are never logged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/UIDialogBase.h"
#include "engine/scene/Layer.h"

namespace AEAnm {
class AnmNode;
}
namespace CslTown {
class ActCmdMgr;
}

namespace BtlClient {
class UIResultBase;
class UISelectLeader;
}  // namespace BtlClient

class BattleResultLayer : public engine::LayerColor, public HTTPDataMediator::ResultDelegate {
public:
    // Which screen a battle's result opens, tested in this order.
    enum class ScreenKind {
        TournamentAudience,
        TournamentBattleUser,
        None,  // a replay
        Audience,
        League,
        Siege,
        Subdue,
        TrophyBattle,
        Struggle,
        Stadium,
        Versus,
    };
    static constexpr int kFinalStep = 10;
    static constexpr float kTimeUpSeconds = 2.3f;
    static constexpr float kAfterLogoSeconds = 1.f;
    static constexpr int kScreenWaitFrames = 34;
    static constexpr int kAudienceScreenWaitFrames = 5;
    static constexpr float kResultSoundDelay = 0.65f;
    static constexpr int kZOrderLogo = 10;
    static constexpr int kZOrderScreen = 8;
    static constexpr int kZOrderLeaderShade = 12;
    static constexpr int kZOrderLeaderPanel = 13;
    static constexpr const char* kRetryDialogTextID = "DLT_ERR_CNCT_FAILED_2";

    static BattleResultLayer* createWithWinLose(int winLose, bool timesUp);
    ~BattleResultLayer() override;
    virtual bool initWithWinLose(int winLose, bool timesUp);
    void onExit() override;
    void update(float dt) override;

    // --- what the scene hands over
    void setWatchReplayOfLastBattleEnabled(bool enabled);
    // Takes the bytes (an earlier buffer is dropped); true when there are any.
    bool giveReplayBinDataPtr(uint32_t userID, std::vector<uint8_t> bytes);
    void setResultText(const std::string& text) { resultText = text; }
    const std::string& getResultText() const { return resultText; }
    void dispOffResultUI();
    void setContinuanceCountDown(int count);
    void updateContinuanceStatus();
    CslTown::ActCmdMgr* createActCmdMgr();

    // --- what the scene polls
    bool isEndUserOperation() const { return step == kFinalStep; }
    bool isSelectingLeader() const { return step == 8; }
    bool isReturnToCastle() const;
    bool isContinuancOk() const;
    bool isWatchReplayOfLastBattle() const;
    // Read and cleared by the scene.
    bool takeLeaderChanged() {
        const bool changed = leaderChanged;
        leaderChanged = false;
        return changed;
    }
    int takeVideoShareRequest() {
        const int request = videoShareRequest;
        videoShareRequest = 0;
        return request;
    }
    int getStep() const { return step; }
    int getWinLose() const { return winLose; }
    int getRankIndex() const { return rankIndex; }
    uint64_t getReplayID() const { return replayID; }
    bool isReplayUploadDone() const { return replayUploadDone; }
    bool isReplayUploading() const { return replayUploading; }
    bool isResultRequestInFlight() const { return resultRequestInFlight; }
    bool hasReplayBytes() const { return !replayBytes.empty(); }
    AEAnm::AnmNode* getLogoNode() const { return logoNode; }
    BtlClient::UIResultBase* getResultScreen() const { return resultScreen; }
    BtlClient::UISelectLeader* getLeaderPanel() const { return leaderPanel; }

    // --- the mode's screen and the result answer
    static ScreenKind GetScreenKind();
    // Reads a result answer into the result text of `userID` (last match
    // wins; "-" without one) and the replay ID when `takeReplayID`.
    static void ReadResultAnswer(const Json::Value& answer, uint32_t userID, bool takeReplayID,
                                 std::string& resultText, uint64_t& replayID);
    // The unit conditions of a result text into the player's state.
    static void setUnitConditionToCslTownPlayerInfo(const std::string& text);
    // The used badge of a user in this battle; 0 for none.
    static int getUsedBadgeIDForResult();
    static int getEnemyUsedBadgeIDForResult(uint32_t userID);

    // --- the result delegate
    void onErrRetryMax(EPhpErrCode code) override;
    void onResultMaintenance() override;
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override {}
    void onResultAssetBundleVersion() override {}

    // The answers (queued with the requests).
    void callbackPhpResult(const Json::Value& answer);
    void callbackSetReplayData(const Json::Value& answer);

protected:
    BattleResultLayer() = default;
    // The mode's result screen; null while no screen of that kind exists.
    virtual BtlClient::UIResultBase* createResultScreen(ScreenKind kind, int winLose, int memberCount,
                                                        const std::string& text, bool watchReplay);

private:
    using engine::LayerColor::init;
    void updateStep(float dt);
    void updateSaveReplay();
    void sendResultRequestOfMode();
    void sendPhpQuestMultiResult();
    void sendPhpSubdueResult();
    void sendPhpStruggleResult();
    void sendPhpSetReplayData();
    void afterResultRequestSent();
    void callbackErrorDialog(UIDialogBase::EDialogButton button);
    // Logos of the model "RLT" at the window's centre; null for a null name.
    AEAnm::AnmNode* addLogo(const char* anmName, const engine::Point& at, int z);
    void stepResultShow();
    void stepOpenScreen();
    bool openLeaderPanel();
    bool isModeRecordingOfflineReplay() const;

    int step = 0;
    int winLose = -1;
    bool timesUp = false;
    std::string resultText;
    AEAnm::AnmNode* logoNode = nullptr;
    BtlClient::UIResultBase* resultScreen = nullptr;   // retained
    BtlClient::UISelectLeader* leaderPanel = nullptr;  // retained
    float stepTimer = 0.f;
    int screenWaitFrames = 0;
    bool leaderChanged = false;
    int continuanceCountDown = 100;
    int rankIndex = -1;
    uint64_t replayID = 0;
    uint64_t sentReplayID = 0;      // the upload in flight
    uint64_t uploadedReplayID = 0;  // the upload the server took
    uint32_t replayUserID = 0;
    std::vector<uint8_t> replayBytes;
    bool replayUploading = false;
    bool replayUploadDone = true;
    bool watchReplayEnabled = false;
    int videoShareRequest = 0;
    bool resultRequestInFlight = false;
    CslTown::ActCmdMgr* requestQueue = nullptr;
    engine::Size screenSize;
    bool logoPlaced = false;
};
