#pragma once
// The battle scene of a recorded battle: the battle host feeds the recorded
// server commands while the replay panel sets the play speed (host frames
// per update, 0 while stopped), shows or hides the shouts and offers the
// ways out. Opened for video sharing it records the replay as a video and,
// once the upload has started, tells the game server so once.

#include <json/json.h>

#include <memory>

#include "Battle/Scene/BattleSceneStandAlone.h"

namespace BtlClient {
class UIReplay;
}

class BattleSceneReplay : public BattleSceneStandAlone {
public:
    static constexpr int kZOrderReplayPanel = 17;
    static constexpr int kMasterValueShoutsVisible = 470;
    // The sub-modes that change the way out: the battle just fought, the video share.
    static constexpr int kSubModeLastBattle = 4;
    static constexpr int kSubModeVideoShare = 7;
    // The town's arrival situations of the ways out.
    static constexpr int kArrivalReport = 1;
    static constexpr int kArrivalDefense = 2;
    static constexpr int kArrivalLastBattle = 3;
    static constexpr int kArrivalNone = 0;

    static engine::Scene* scene(std::unique_ptr<BtlClient::Facilitator> executor, bool videoShare);
    static BattleSceneReplay* create(std::unique_ptr<BtlClient::Facilitator> executor, bool videoShare);
    virtual bool init(std::unique_ptr<BtlClient::Facilitator> executor, bool videoShare);
    ~BattleSceneReplay() override;

    void update(float dt) override;
    virtual void updateVideoShare(float dt);

    int getShoutSpeed() const override;
    void dispReplayWidgetToPlay() override;
    void dispReplayWidgetToFinish() override;
    void firstCountDown() override;
    void replaceSceneToExit() override;

    void setUploadHistoryCallback(const Json::Value& answer);

    BtlClient::UIReplay* getReplayPanel() const { return replayPanel; }
    bool isRunning() const { return running; }
    bool isUploadHistorySent() const { return uploadHistorySent; }
    bool isVideoShareMode() const { return videoShareMode; }

protected:
    BattleSceneReplay() = default;

private:
    // The online scene's form: a replay not opened for video sharing.
    bool init(std::unique_ptr<BtlClient::Facilitator> executor) override { return init(std::move(executor), false); }
    BtlClient::UIReplay* replayPanel = nullptr;  // held; a child until it leaves this scene
    bool running = true;
    bool uploadHistorySent = false;
    bool videoShareMode = false;
};
