#pragma once
// The scene of a running battle. The waiting scene hands it the client
// executor once the room has closed its join; from then on a step machine
// drives the executor frame by frame: the pre-battle presentation (one
// display task and one command a frame), the wait for the start, the
// battle, the finish, the result with its optional continuation, the error
// and notice dialogs and the exit to the castle town. The stand-alone
// (offline) scene reuses it unchanged.
//
// Panels that come later (the HUD, the ready layer, the result layer, the
// shout and tournament panels) are looked for where the steps read them; a
// step that waits on one of them waits until it exists.

#include <memory>

#include "Battle/Client/BattleDarknessFilter.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Simulation/BattleRecords.h"
#include "GUI/UIDialogBase.h"

namespace DataBase {
class UnitInfo;
}

namespace engine {
class Scene;
}

class BattleResultLayer;
class UnitIcon;

namespace BtlClient {
class ReadyLayer;
class UIShout;
}

class BattleSceneOnline : public BattleSceneBase, public BattleFieldLayerComponent::DarknessConstSpotSource {
public:
    enum Step {
        kStepNone = 0,
        kStepPreBattle = 1,
        kStepWaitStart = 2,
        kStepBattle = 3,
        kStepFinished = 4,
        kStepContinuance = 5,
        kStepResult = 6,
        kStepErrorDialog = 7,
        kStepNoticeDialog = 8,
        kStepLeft = 9,
        kStepExitCountDown = 10,
        kStepWatchReplayCountDown = 11,
    };
    static constexpr int kZOrderDrawRoot = 100;
    static constexpr int kZOrderResultLayer = 25;
    static constexpr int kZOrderReadyLayer = 16;
    static constexpr int kChangeCostEvery = 4;
    static constexpr int kExitCountDownFrames = 5;
    static constexpr float kMusicVolume = 0.7f;

    // A new scene holding a new layer that owns the executor.
    static engine::Scene* scene(std::unique_ptr<BtlClient::Facilitator> executor);
    static BattleSceneOnline* create(std::unique_ptr<BtlClient::Facilitator> executor);
    // A scene on an executor of its own.
    static BattleSceneOnline* create();
    virtual bool init(std::unique_ptr<BtlClient::Facilitator> executor);
    ~BattleSceneOnline() override;

    void update(float dt) override;

    // --- The steps
    int getStep() const { return step; }
    int getRequestedStep() const { return requestedStep; }
    void requestStep(int next) { requestedStep = next; }
    int getFrameCounter() const { return frameCounter; }
    int getExitCountDown() const { return exitCountDown; }
    int getDialogFrames() const { return dialogFrames; }
    engine::Node* getDrawRoot() const { return drawRoot; }

    // --- Hooks of the base
    bool isEnableSendReqCmdNop() const override;
    bool isEnableIncreaseNopFrame() const override { return isEnableSendReqCmdNop(); }
    bool isEnableCreateUnit() const override;
    bool isStartedBattle() const override;
    bool isFinishBattle() const override;
    bool isFinishReady() const override;
    // Battle scenes take no accept-join: it is deleted.
    bool execCmdAcceptJoin(const BattleServerCmd::CmdBase&) override { return false; }
    void dispResult() override;
    void dispFinishBattleLogo(int team, bool timeUp) override;
    bool giveReplayDataToResultLayer() override;
    void setContinuanceCountDown(int count) override;
    void updateContinuanceStatus() override;
    void dispOffResultUI() override;
    BattleResultLayer* getResultLayer() const { return resultLayer; }
    // The pre-battle presentation; null once removed.
    BtlClient::ReadyLayer* getReadyLayer() const { return readyLayer; }
    // The deck cards of the current user (an audience only loses the tip).
    void startDecisionUnitEffect() override;
    void removeReadyLayer() override;
    void increaseTrySummonCount() override { ++trySummonCount; }
    // The dark field's filter: made once over the field layer, at its order.
    void initDarknessFilter(float brightness, float flashBrightness, float fadeStartBrightness, unsigned char opacityA,
                            unsigned char opacityB) override;
    void setToDarknessFilterCastleFrontSpotPlusCellX(int fieldWidth, int plusA, int plusB) override;
    engine::Node* getDarknessFilterNode() override { return darknessFilter; }
    // After 2 s the field lights up over 1 s.
    void finishDarknessFilter() override;
    // The light spots of the field picture's planes, where the camera shows them this frame.
    void setDarknessConstSpotToBattleDarknessFilter() override;
    int getTrySummonCount() const override { return trySummonCount; }
    // The dark field's thunder: the flash's hold, fade and the filter's fade, in seconds.
    struct ThunderSeconds {
        float hold = 0.1f;
        float fade = 0.1f;
        float filterFade = 0.1f;
    };
    ThunderSeconds getDraculaThunderSec3() const;
    // One flash of the sky and of the darkness filter.
    virtual void setDraculaThunderEffect();
    // Seconds between the flashes of one thunder.
    float getDraculaThunderNextSec() const;
    // `count` flashes, the first at once, one interval apart.
    void setDraculaThunderEffectWithCount(int count) override;
    // The stadium's whistle, jingle and applause after the finish logo.
    void procStadiumBattleFinishSound(const std::string& musicName);

    // On: the shout panel of the current user's four shouts (when none
    // exists) and the field's long touch and flick; off removes the panel.
    void setShoutOfLongTouchAndFlickEnabled(bool on) override;
    // Leaving the battle also closes the shout panel.
    void disconnect() override;
    BtlClient::UIShout* getShoutPanel() const { return shoutPanel; }
    static constexpr int kZOrderShoutPanel = 35;
    // One frame of shout input: long touches on the field and long taps on
    // the summon bar's unit buttons (the character shout).
    void updateShoutInput();
    void updateFieldShoutInput();
    void updateCharaShoutInput();

    // Error dialog on this scene whose button asks for step 10; step 9 now.
    void dispGuiDialogAndExitScene(const char* textID);
    void setPauseOffIfEnable() { setPause(false); }

    // --- Requests of the current user
    void sendShout(int index);
    void sendReqContinuanceStatus(bool yes);
    void sendReqContinuanceEnd();
    void sendReqLeaderUnitID(int unitID);

    // Forwarders to the summon bar; 0 or nothing without a bar.
    int getUnitRemainCount(int unitID) const;
    void recoverUnitSummonCount(int unitID);
    UnitIcon* getUnitIconPtrWithUnitID(int unitID) const;
    // The viewer's fox icon now shows `foxUnitID` for the fox unit.
    void updateFoxIcon(const DataBase::UnitInfo* unit, int foxUnitID);
    // The whole stadium crowd cheers (a large unit arrived, a castle fell).
    void dispStadiumAllCheerEffectForLSizeSummon();

    // The pause state of a battle that resumes: the room hands it over
    // while it restores the battle.
    // The camera, the current user's cost and summon counts come back; the
    // counts wait in the scene's count map while there is no bar.
    void setPauseParams(const Battle::PauseParams& params);
    // The pause state the room handed over; false when none was.
    bool getHandedPauseParams(Battle::PauseParams& out) const {
        if (hasPauseParams) out = pauseParams;
        return hasPauseParams;
    }
    // The scene's own part of a snapshot: false without executor or summon
    // bar; with a field layer the camera's scroll position and scale.
    bool getPauseParams(Battle::PauseParams& out) const;

    // The badge of the deck set the battle is fought with raises its unit's
    // record and its button's cost and summons.
    void applyBadgeValueEffectToUnitIcon();
    // The same for a known deck set; nothing for an index below 0.
    void applyBadgeValueEffectToUnitIcon(int setIndex);

protected:
    BattleSceneOnline() = default;
    // Step 1's way out: the deck set and the stadium leader the ready layer
    // chose, the badge effects, the ready-to-start request and the layer's fade-out.
    void leavePreBattle();
    // Hands the executor to a new online scene through the transition.
    void replaceSceneToOnlineContinuanceBattle();
    // The host's recording of the battle just fought, played in a new
    // waiting scene; false (nothing changed but a failed copy's recording
    // cleared) when there is none to play.
    bool replaceSceneToWatchReplayOfLastBattle();
    // The result layer of the finish; the stand-alone and replay scenes may
    // make their own.
    virtual BattleResultLayer* createResultLayer(int winLose, bool timeUp);

private:
    using BattleSceneBase::init;
    void updateStep(float dt);
    void runEntryAction(int next);
    void runStep();
    void drainTasks();
    void onDialogButton(UIDialogBase::EDialogButton button);
    // This player's end response becomes the result layer's text.
    void setMyEndResponseToResultLayer();
    void runResultStepChoices();
    // Leaving from the bracket table, or the ceremony's chat button.
    void runTournamentPanelChoices();
    void runContinuanceChoices();
    engine::Node* executorNode() const;

    engine::Node* drawRoot = nullptr;
    int frameCounter = 0;
    int step = kStepNone;
    int requestedStep = kStepPreBattle;
    int exitCountDown = 0;
    int trySummonCount = 0;
    int dialogFrames = 0;
    // A child of this layer once made.
    BattleFieldLayerComponent::BattleDarknessFilter* darknessFilter = nullptr;
    Battle::PauseParams pauseParams;
    bool hasPauseParams = false;
    BattleResultLayer* resultLayer = nullptr;  // retained
    BtlClient::ReadyLayer* readyLayer = nullptr;  // a child while it exists
    BtlClient::UIShout* shoutPanel = nullptr;  // a child while it exists
    int shoutChoice = 0;
    bool continuanceStatusSent = false;
    bool continuanceEndSent = false;
};
