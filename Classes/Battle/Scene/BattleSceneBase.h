#pragma once
// What every battle scene shares: it registers itself with the battle host
// to receive the server commands of its battle, answers the unnumbered ones
// itself ("nop", "fop", "acceptJoin") and hands the numbered ones to its
// client executor, which it steps once a frame and whose display tasks it
// takes one a frame; it sends the keep-alive and debug requests; and when it
// leaves the battle it ends the channel, taking the local server's replay of
// an offline siege, subdue or struggle battle along for the result screen to
// upload.
//
// Display tasks are handled here kind by kind; a kind whose target (the HUD,
// the summon bar, the cost gauge, the panels, the result layer) has not
// been built yet does nothing until it exists. The concrete scenes (waiting,
// online, stand-alone, replay) fill the virtual hooks.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Scene/BattleClientSceneInterface.h"
#include "Battle/Scene/DisplayLayerTask.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/GridVector.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace Battle {
class ReplayData;
}

namespace CslTown {
class TownPreload;
}

namespace BtlClient {
class Facilitator;
}

namespace DataBase {
class MasterBtlField;
class UnitInfo;
class UserInfo;
}

namespace Battle {
struct FieldInfo;
}

namespace engine {
class Node;
class Scene;
}

class BattleCost;
class BattleFieldLayer;
class BattleUnitSelectLayer;
class BattleWidget;

namespace BtlClient {
class ConnectingLabel;
class UITournamentBase;
class UITournamentTable;
}

class BattleSceneBase : public engine::Layer, public BattleClientSceneInterface {
public:
    // The system request code of the keep-alive.
    static constexpr uint32_t kSystemKeepAlive = 0;

    static BattleSceneBase* create(unsigned userID, Battle::BattleMode mode);
    // The model lists and effects the field's pictures use, loaded once a process
    // (the defence editor's field shows them in the town too).
    static void loadFieldDrawResources();
    // The start delay the scene gives its executor, in calls.
    static constexpr int kExecutorStartDelay = 3;
    // The keep-alive goes out when its counter passes this (the 31st frame).
    static constexpr int kKeepAliveFrames = 30;
    static constexpr int kZOrderFieldLayer = 1;
    static constexpr int kZOrderCostGauge = 5;
    static constexpr int kTagCostGauge = 4000;
    static constexpr int kZOrderAlertMark = 5;
    static constexpr int kZOrderUnitSelectLayer = 10;
    static constexpr int kZOrderWarningMessage = 10;
    static constexpr int kTagWarningMessage = 4001;
    // The unit kind whose summons need the Korpokkur range, and the fox.
    static constexpr int kKorSkillAction = 89;
    static constexpr int kFoxSkillAction = 78;
    // The extra button's unit: the NKH cannon or the lantern.
    static constexpr int kExtraUnitID = 50030;
    static constexpr int kZOrderDebugLabels = 2000;
    static constexpr int kZOrderInk = 9;
    static constexpr int kZOrderHud = 15;
    static constexpr int kZOrderConnectingLabel = 29;
    static constexpr int kZOrderShout = 4500;
    static constexpr int kTagDecoratedShout = 4002;
    static constexpr int kZOrderCountDown = 5100;
    static constexpr int kZOrderStartLogo = 5101;
    // The field picture's width beyond its two halves.
    static constexpr float kFieldWidthMargin = 120.f;
    static constexpr float kFieldPictureExtraWidth = 300.f;
    static constexpr int kFieldTypeBeachPicture = 8;
    static constexpr int kFieldTypeStadiumPicture = 11;
    // The command channel's socket state when connected.
    static constexpr int kChannelConnected = 2;
    // The field layer's child that eases the tutorial's camera moves.
    static constexpr int kTagTutorialCamera = 4100;

    BattleSceneBase();
    ~BattleSceneBase() override;
    bool init() override;

    // --- Settings (until the battle start parameters exist)
    // The town player's user ID: whom the scene sends for and which
    // addressed commands it takes as its own.
    void setUserID(unsigned id) { userID = id; }
    unsigned getUserID() const { return userID; }
    void setBattleMode(Battle::BattleMode mode) { battleMode = mode; }
    Battle::BattleMode getBattleMode() const { return battleMode; }

    // --- The battle host
    // Registers with the process-wide host; nothing without one.
    void setClientSceneToServerInstance();
    // Clears the registration when it is this scene's.
    void clearClientSceneFromServerInstance();
    bool isRegisteredToServerInstance() const;

    // --- Requests, sent through the process-wide host for the user ID
    void sendReqCmdNop();
    void sendReqCmdDebug(uint32_t code, int32_t p0, int32_t p1, int32_t p2);

    // --- Command intake
    // Numbered commands go to the executor's queue; "nop" and "fop" are
    // answered here and "acceptJoin" by execCmdAcceptJoin; anything else
    // unnumbered is deleted.
    void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) override;
    // The executor's queue; 0 without an executor.
    int getPushedServerCmdCount() const override;
    // Takes an accept-join: false when the command is none. The bare base
    // counts its own user's answers (the waiting scene steps on them; the
    // battle scenes take none).
    virtual bool execCmdAcceptJoin(const BattleServerCmd::CmdBase& cmd);
    // The queued command of the lowest number, or null; popping hands it
    // over unrun.
    const BattleServerCmd::CmdBase* peekPushedServerCmd() const;
    std::unique_ptr<BattleServerCmd::CmdBase> popPushedServerCmd();
    BtlClient::Facilitator& getExecutor() { return *executor; }
    const BtlClient::Facilitator& getExecutor() const { return *executor; }
    bool hasExecutor() const { return executor != nullptr; }
    // The highest command number taken in; 0 before any.
    int getMaxPushedCmdNumber() const { return maxPushedCmdNumber; }

    // Frames since the last "nop" (the NOP frames); counted by updateBase
    // while isEnableIncreaseNopFrame.
    int getSilenceCount() const { return silenceCount; }
    // The frames the keep-alive counter has counted since the last "nop" request.
    int getKeepAliveCount() const { return keepAliveCount; }
    // The stand-in frame of a battle scene without a step machine:
    // updateBase, one executor step, one display task.
    void update(float dt) override;
    // The start of every concrete scene's frame: the NOP frames, the
    // keep-alive request on the 31st counted frame, the selection feedback.
    void updateBase(float dt);
    // Display tasks taken so far.
    int getTakenDisplayTaskCount() const { return takenDisplayTasks; }
    // The executor holds a display task.
    bool isExistDisplayLayerTask() const;
    // Takes the oldest task, handles it and removes it; nothing when none.
    void doOneDisplayLayerTask();

    // --- Hooks the concrete scenes fill (the base answers in brackets)
    virtual bool isFinishReady() const { return false; }
    virtual bool isStartedBattle() const { return false; }
    virtual bool isFinishBattle() const { return false; }
    virtual void setPause(bool) {}
    virtual bool isPaused() const { return false; }
    virtual void setShoutOfLongTouchAndFlickEnabled(bool) {}
    virtual void increaseTrySummonCount() {}
    virtual int getTrySummonCount() const { return 0; }
    virtual BtlClient::Facilitator* getClientFacilitator() { return executor.get(); }
    virtual bool isEnableCreateUnit() const { return false; }
    // The keep-alive request is sent (never by the bare base).
    virtual bool isEnableSendReqCmdNop() const { return false; }
    virtual bool isEnableIncreaseNopFrame() const { return true; }
    virtual void initDarknessFilter(float, float, float, unsigned char, unsigned char) {}
    virtual void setToDarknessFilterCastleFrontSpotPlusCellX(int, int, int) {}
    virtual engine::Node* getDarknessFilterNode() { return nullptr; }
    virtual void finishDarknessFilter() {}
    // Builds the field once: the coordinates (the full form with a right-hand
    // picture, else the left-only one), the field layer at z 1, the field
    // width and the executor's width in cells; false, doing nothing, when a
    // field layer exists.
    virtual bool readyBattleField(const Battle::FieldInfo& fieldInfo);
    // The field picture's layer; null without a picture.
    BattleFieldLayer* createFieldLayer(const Battle::FieldInfo& fieldInfo) const;
    // The beach and stadium decorations the picture shows from the start.
    static void decorateFieldLayer(BattleFieldLayer& layer, int fieldType);
    virtual void startDecisionUnitEffect() {}
    virtual void removeReadyLayer() {}
    // `timeUp`: the clock ran out (no wall was destroyed).
    virtual void dispFinishBattleLogo(int team, bool timeUp) { (void)team, (void)timeUp; }
    virtual void setDraculaThunderEffectWithCount(int) {}
    virtual void dispReplayWidgetToPlay() {}
    virtual void dispReplayWidgetToFinish() {}
    virtual int getShoutSpeed() const { return 1; }
    virtual bool giveReplayDataToResultLayer() { return false; }
    virtual void setContinuanceCountDown(int) {}
    virtual void updateContinuanceStatus() {}
    virtual void dispResult() {}
    virtual void firstCountDown() {}
    // The champion's ceremony: record 22 cleared, the current panel replaced
    // by the winner panel, the music stopped and the victory sound.
    virtual void initUITournamentCeremony(unsigned userID, const std::string& text);
    virtual void dispOffResultUI() {}
    // Leaves for the castle town.
    virtual void replaceSceneToExit();

    // --- The scene's own queries
    bool isOnline() const { return Battle::IsOnline(battleMode); }
    bool isReplay() const { return Battle::IsModeReplay(battleMode); }
    // Offline always; online while the command channel's socket is connected.
    bool isConnected() const;
    // The battle-field master record of the executor's field; null without one.
    const DataBase::MasterBtlField* getMasterBtlField() const;
    // The master record's field type; 0 without one.
    int getFieldType() const;
    BattleFieldLayer* getFieldLayer() const { return fieldLayer; }
    // Where the battle's draw nodes live: the picture's floor plane, else the layer; null without a field.
    engine::Node* getFieldDrawNodeParent() const;
    // The field's drawn geometry, set from the field description when the
    // field is readied (kept here until the draw-node registry holds it).
    const BtlClient::FieldCoordInfo& getFieldCoordInfo() const { return fieldCoordInfo; }
    // The field picture's width: the left and right widths + 120; 2000 before the field.
    float getFieldWidth() const { return fieldWidth; }
    void setPauseServerForOffline(bool pause);
    bool isPausedServerForOffline() const;
    const engine::Size& getWindowSize() const { return windowSize; }
    // Set by every count-down task, cleared by the start-battle task.
    bool isCountingDown() const { return countingDown; }
    bool isFirstCountDownSeen() const { return firstCountDownSeen; }
    bool isCostBallHidden() const { return costBallHidden; }
    int getReplayDeckIndex() const { return replayDeckIndex; }
    // A forced operation 100 for this scene's user or all: nothing more is accepted.
    bool isForcedStop() const { return disconnected; }

    // --- Error dialog
    // The dialog text id of a scene error code; `toRematch` tells whether
    // the town is to open the rematch on arrival and `withParent` whether
    // the dialog opens on the scene.
    static const char* getErrorDialogTextID(int code, bool audience, bool* toRematch, bool* withParent);
    // Opens the error dialog of the code (on this scene, or the running
    // scene for the unparented one); may set the town's arrival situation.
    void createErrorDialog(int code);
    // The error dialog was closed, or, on the way to a rematch, has been
    // open more than 209 frames.
    static bool isErrorDialogOver(int dialogFrames);
    // The error step's entry: the channel ended and, with an executor, the
    // dialog of its error code opened and the code cleared; whether it opened.
    bool openExecutorErrorDialog();
    // A new scene named `name` (the host's log shows it) holding `layer`; null without a layer.
    static engine::Scene* sceneWithLayer(engine::Layer* layer, const char* name);
    // Replaces the running scene through the standard transition (directly
    // when none can be made) and hands the system nodes to `next`.
    static void replaceSceneThroughTransition(engine::Scene* next);
    static constexpr int kRematchDialogFrames = 209;

    // --- Exit to the castle town
    // Cache locks off, the town's loading scene through the standard
    // transition with the system nodes, the town told it comes from a
    // battle, the host's recording cleared, the leader handed to the entry controller.
    static void sReplaceSceneToExit();

    // --- Debug labels and log (development aids, shown where a concrete scene shows them)
    static constexpr int kDebugLogMaxLines = 20;
    static constexpr int kDebugLogFirstTag = 3;
    engine::Node* getDebugLabelNode() const { return debugLabelNode; }
    void setDebugLabel(int n, const std::string& text);
    void setDebugLabelf(int n, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void addDebugLog(const std::string& text);
    int getDebugLogLineCount() const { return debugLogLines; }

    // --- The tutorial's hooks (nothing when their target does not exist)
    void tutorialSummonUnitEnabled(bool on) { summonEnabled = on; }
    bool isSummonEnabled() const { return summonEnabled; }
    void tutorialSelectUnitEnabled(bool on);
    void tutorialCameraControlByUserEnabled(bool on);
    void tutorialCameraMove(const engine::Point& point, float scale, float seconds);
    void tutorialRectOfSummonUnit(const IXYH& min, const IXYH& max);
    void tutorialResetRectOfSummonUnit();
    void tutorialFlashSummonArea(engine::Size* size);
    void tutorialCpuSummonUnit(int unitID, const IXYH& cell);
    void tutorialCpuThinkAndAllUnitActionEnabled(bool on);
    void tutorialCpuRecoverCostEnabled(bool on);
    void tutorialCastleWallNoDamage(int team);
    int tutorialGetUnitCount(int team) const;
    int tutorialGetSelectedUnitID() const;
    int tutorialGetUnitButtonCount() const;
    engine::Point tutorialGetUnitButtonScreenPos(int index) const;
    float tutorialGetUnitIconScale() const;
    engine::Point tutorialGetScreenPos(int place) const;
    bool isTutorialRectInForce() const { return tutorialRectInForce; }
    const IXYH& getSummonRectMin() const { return summonRectMin; }
    const IXYH& getSummonRectMax() const { return summonRectMax; }
    // A tap on cell (x, y) passes the summon rectangle (no limit while min x > max x).
    bool isInSummonRect(int x, int y) const;

    // --- What the executor asks of a running battle scene
    // The Korpokkur range as a cannon range; with `onlyForKor` only while a
    // Korpokkur unit is the bar's selection.
    void flashSummonKorArea(const IRange& range, bool onlyForKor);
    int getFlashedSummonKorAreaCount() const { return flashedSummonKorAreas; }

    // --- Field taps, summons and range flashes
    // The field layer's tap: a summon, a shot or a floor of the bar's selection.
    void callbackTouchField(BattleFieldLayer* layer);
    // A field tap came since the last call (the replay's panel toggles on it).
    bool takeFieldTapped() {
        const bool tapped = fieldTapped;
        fieldTapped = false;
        return tapped;
    }
    // Each answers whether a request went out.
    bool trySummonSelectedUnit(BattleFieldLayer* layer);
    bool summonUserUnit(DataBase::UnitInfo& unit, IXYH cell, const engine::Point& tapPoint);
    bool tryUserShotBySelectedUnit(BattleFieldLayer* layer);
    bool tryCreateDamageFloor(BattleFieldLayer* layer);
    bool summonDamageFloor(DataBase::UnitInfo& unit, const IXYH& cell);
    // The tapped cell, clamped into the field; whether it lies in the summon rectangle.
    bool getTappedBattleFieldCell(IXYH& cellOut, BattleFieldLayer* layer, const FXYH& drawOffset, bool onCastle);
    // The tap's point on the field picture.
    engine::Point getTapPoint(BattleFieldLayer* layer) const;
    void flashSummonArea(const IRange& range, bool pulse);
    void flashDisableSummonArea(const IRange& range);
    void flashCannonTargetArea(const IRange& range);
    void flashDisableSummonAreaOnBuildingBase(const FXYH& min, const FXYH& max);
    // Warning texts by number: see the table in the touch code.
    static const char* getWarningTextID(int message);
    void dispWarningMessage(int message);
    void dispAlertMarkOnScreen(const engine::Point& point);
    // The cost gauge and its seconds counter from the executor's cost.
    void updateDrawCost(const BattleCost& cost, int value);
    // Frames the full gauge's counter has counted down.
    int getCostFullCounter() const { return costFullCounter; }
    // The dark field's lantern columns.
    void setLanternRange(const IRange& range) { lanternRange = range; }
    const IRange& getLanternRange() const { return lanternRange; }

    // --- The HUD and the battle presentation (BattleScenePresentation.cpp);
    // each does nothing when its target (HUD, executor, field layer) is missing.
    void initBattleWidget(BtlClient::Facilitator* executor, bool menuEnabled, int z, bool audience);
    void quitBattleWidget();
    BattleWidget* getBattleWidget() const { return battleWidget; }
    void changeBattleWidgetMode(int mode);
    void updateDispRemainTime();
    // The clock's text, scale, colour and blinking for `remainFrames` left (below 0: no limit).
    struct ClockLook {
        std::string text;
        float scale = 1.f;
        engine::Color3B colour;
        bool blink = false;
        bool raisePitch = false;
    };
    static ClockLook getClockLook(int remainFrames);
    void updateScore();
    void updateDispScore(int team);
    void updateDispGetKeen(int team);
    void updateDispCastleHp(int team);
    void updateDispPlayerName();
    void dispCountDown(int n);
    void dispStartBattleLogo();
    void dispTrophyBonusBattle(float dt = 0.f);
    // The logo of a trophy bonus: 2 for 2000 and so on; 0 for any other value.
    static int getTrophyBonusFactor(int bonus);
    void setUserNameDispOnForTrophyBattle();
    bool isPitchRaised() const { return pitchRaised; }
    void appendShout(unsigned userID, const std::string& text);
    void appendDecoratedShout(unsigned userID, const std::string& text);
    void setDecoratedShoutVisible(bool on);
    // An audience user's, a team mate's, or anyone's when the tuning value says so.
    bool isDecoratedShoutShown(unsigned userID) const;
    bool isDecoratedShoutVisible() const { return shoutsVisible; }
    // The plain shout's colour for the user.
    static engine::Color3B getShoutColour(unsigned userID);
    static engine::Color3B getDecoratedShoutNameColour(unsigned userID);
    // Seconds a decorated shout takes to cross at the shout speed.
    static float getDecoratedShoutSeconds(int speed);
    void dispSkillIkasumi(int n);
    void dispIkasumiNull();
    void dispIkasumiEffectOnName(unsigned userID, int value);
    void dispIkasumiDelete();
    const std::vector<engine::Node*>& getInkNodes() const { return inkNodes; }
    bool isInkOnNames() const { return inkOnNames; }
    // Seconds before an ink splash of `n` rises: (n - 45) / 30, never negative.
    static float getInkRiseDelay(int n);
    // Where a splash of `n` lands, as fractions of the window.
    static engine::Point getInkPositionFraction(int n);
    void dispLeaderSkillEffectOnUnitIcon(unsigned userID);
    void procStruggleUI();
    void changeLeaderMarkForStadium(unsigned userID, int unitID);
    void appendConnectingLabel(const std::string& text, int dots);
    void removeConnectingLabel();
    void setDotOfConnectingLabel(int n);
    BtlClient::ConnectingLabel* getConnectingLabel() const { return connectingLabel; }
    void scrollFieldToDestructionCastleWall(int team);
    void setVisibleFieldGrid(bool on);
    bool isVisibleFieldGrid() const;
    void initDarknessFilterInDraculaField(const Battle::FieldInfo& fieldInfo);

    // --- The tournament panel: at most one, always at z 30
    static constexpr int kZOrderTournamentPanel = 30;
    BtlClient::UITournamentBase* getTournamentPanel() const { return tournamentPanel; }
    // The current panel when it is the bracket table; else null.
    BtlClient::UITournamentTable* getTournamentTable() const;
    // An existing table reads the text; any other panel gives way to a new
    // table of the user count (`z` is not used: the panel's place is fixed).
    void initUITournamentTable(int userCount, const std::string& json, int z);
    // The bracket operations do nothing without a bracket table.
    void setCountDownOnUITournamentTable(int n);
    void setEntryButtonsOnUITournamentTableEnable(bool on);
    void setDispMarkerOnNextMatchUserOfTournament(int a, int b);
    void setWinLoseEffectOnTournamentTable(int a, int b);
    // The organiser keeps the switch as set on this client.
    void setEvenLvOnUITournamentTable(bool on);
    void initUITournamentWaiting();
    void removeTournamentPanel();
    static bool isDispRewardByWinnerUserID(const std::string& json, const char* key, unsigned userID);

    // --- The summon bar
    // The bar of the user's deck set, replacing the one there; null when the
    // user or the set gives no button.
    // Leader skills go to the deck's unit records first; the summons kept in
    // the scene's count map go to the new bar.
    BattleUnitSelectLayer* initUnitSelectLayer(unsigned userID, int setIndex);
    // The same for a re-drawn deck set.
    BattleUnitSelectLayer* remakeUnitSelectLayer(unsigned userID, int setIndex) {
        return initUnitSelectLayer(userID, setIndex);
    }
    // Summons so far by unit ID, kept while no bar exists.
    const std::map<int, int>& getSummonCountMap() const { return summonCountMap; }
    void setSummonCountOfUnit(int unitID, int n) { summonCountMap[unitID] = n; }
    void clearSummonCountMap() { summonCountMap.clear(); }
    BattleUnitSelectLayer* getUnitSelectLayer() const { return unitSelectLayer; }
    void removeUnitSelectLayer();
    // The snow field's NKH button or the dark field's lantern button, for the
    // player on the first plate of a side.
    void appendExtraButtonsOnUnitSelectLayer(unsigned userID);
    // The model of the user's unit, baked and locked in the model cache; with
    // a parent it stands there playing, else only the cache keeps it. False
    // without the user, the unit or its model.
    bool readyUnitModel(unsigned userID, int unitID, engine::Node* parent);
    static constexpr int kFieldTypeSnow = 6;
    static constexpr int kFieldTypeDark = 7;

    // Accepted answers to the scene's own join declarations.
    int getEntryStep() const { return entryStep; }
    // An accepted tournament entry whose code marks it a re-entry.
    bool isReEntryAccepted() const { return reEntryAccepted; }
    // The text id of the error dialog of the last refusal; empty without one.
    const std::string& getErrorDialogTextID() const { return errorDialogTextID; }
    int getJoinErrorCode() const { return joinErrorCode; }
    // The join was refused and the scene has left the battle.
    bool isLeftBattle() const { return leftBattle; }
    // A forced disconnect for this scene's user (or for all) arrived.
    bool isDisconnected() const { return disconnected; }

    // --- Leaving the battle
    // After an offline siege, subdue or struggle battle keeps the local
    // server's replay (its compressed saved form), clears that recording and
    // offers the bytes to the result layer; then, when this scene is the
    // registered one, clears the registration and ends the channel.
    virtual void disconnect();
    // Whether leaving a battle of `mode` keeps the local replay.
    static bool isModeKeepingLocalReplay(Battle::BattleMode mode);
    // The saved replay for the result screen; empty when none was kept or
    // its copy failed.
    bool hasReplayBinData() const { return !replayBinData.empty(); }
    size_t getReplayBinDataSize() const { return replayBinData.size(); }
    // Hands the bytes over; the scene keeps none.
    std::vector<uint8_t> takeReplayBinData();

protected:
    // The executor changes hands when a battle scene follows another.
    std::unique_ptr<BtlClient::Facilitator> releaseExecutor();
    void adoptExecutor(std::unique_ptr<BtlClient::Facilitator> next);
    // The sheets of the battle's first frames and its count-down decode on
    // worker threads from the waiting scene on; the battle scene takes them
    // over with the executor, so its first frame and the logos find them
    // decoded, and holds them until it goes.
    void readSheetsAhead();
    void handSheetsAheadTo(engine::Scene* next);
    // The forced stop's handling (the scenes leave through their steps).
    void markForcedStop() { disconnected = true; }

    // Hooks of task handling whose presentation comes with the battle
    // presentation: the base does nothing.
    virtual void scrollFieldToDestroyedWall(int team) { scrollFieldToDestructionCastleWall(team); }
    // Where the tasks' sounds begin: the battle music after the start logo.
    virtual void startBattleBgm();
    void callbackPlayBattleBGM(float dt);
    void enableShoutsWhenAllowed();
    void handleDisplayLayerTask(const BtlClient::DisplayLayerTask& task);

    // Compresses `recording`, copies its saved form into the buffer and
    // clears it; the buffer stays empty when the copy fails.
    void keepReplayBinData(Battle::ReplayData& recording);

    // One display task from the executor's queue; false when there is none.
    bool takeDisplayTask();

private:
    void takeAcceptJoin(bool accepted, int errorCode);

    unsigned userID = 0;
    Battle::BattleMode battleMode = Battle::BattleMode::None;
    std::unique_ptr<BtlClient::Facilitator> executor;
    std::unique_ptr<CslTown::TownPreload> sheetsAhead;
    int maxPushedCmdNumber = 0;
    int takenDisplayTasks = 0;
    int flashedSummonKorAreas = 0;
    int silenceCount = 0;
    int entryStep = 0;
    bool reEntryAccepted = false;
    std::string errorDialogTextID;
    int joinErrorCode = 0;
    bool leftBattle = false;
    bool disconnected = false;
    std::vector<uint8_t> replayBinData;

    engine::Size windowSize;
    BattleFieldLayer* fieldLayer = nullptr;
    BtlClient::FieldCoordInfo fieldCoordInfo;
    bool summonEnabled = true;
    bool fieldTapped = false;
    bool tutorialRectInForce = false;
    IXYH summonRectMin{1, 1, 0};
    IXYH summonRectMax{0, 0, 0};
    float fieldWidth = 2000.f;
    int keepAliveCount = 0;
    bool firstCountDownSeen = false;
    bool countingDown = false;
    bool costBallHidden = false;
    engine::Node* debugLabelNode = nullptr;
    int debugLogLines = 0;
    int replayDeckIndex = -1;
    BattleUnitSelectLayer* unitSelectLayer = nullptr;
    BattleWidget* battleWidget = nullptr;
    bool pitchRaised = false;
    bool shoutsVisible = true;
    std::vector<engine::Node*> inkNodes;
    bool inkOnNames = false;
    BtlClient::ConnectingLabel* connectingLabel = nullptr;
    BtlClient::UITournamentBase* tournamentPanel = nullptr;
    int costFullCounter = 0;
    IRange lanternRange{0, 0};
    std::map<int, int> summonCountMap;

    // Leader skills on the listed units of the user's deck, when the battle
    // gives them; a skill never lowers a unit's maximum HP.
    void applyLeaderSkillsToDeck(DataBase::UserInfo& user, const std::vector<int>& unitIDs);

    // The selection feedback of updateBase: the range of the tapped button.
    void flashSelectionFeedback();
    // The bar's selection in the current user's deck; null without bar, executor or record.
    DataBase::UnitInfo* getSelectedUnitInfo() const;
    // The points held pay the unit and the bar has a summon left; warns otherwise.
    bool checkSummonCost(const DataBase::UnitInfo& unit);
    // The summon range flash's edge line, in the light-ground colour on fields 8 and 9.
    void setSummonRangeLine(float edge);
};
