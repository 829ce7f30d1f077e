#pragma once
// The local battle server of offline battles: owns the simulation world and
// the battle room, takes the client requests that loop back through the
// command channel, stamps every server command with its number and frame,
// records what it sends for the battle's replay, and steps the room at a
// fixed 30 steps per second, taking a second step in a frame that has fallen
// behind.

#include <json/json.h>

#include <cstdint>
#include <vector>

#include "Battle/Protocol/ReplayData.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "engine/scene/Layer.h"

class BattleCommand;
class BattleCommandLayer;
class BattleData;
class BattleServerInstance;

class BattleServerLayer : public engine::Layer {
public:
    // One step, the accumulator's cap and the catch-up threshold, in seconds.
    static constexpr float kStepSeconds = 1.0f / 30.0f;
    static constexpr float kMaxAccumulator = 0.1f;
    static constexpr float kCatchUpThreshold = 0.05f;

    // The server of the host's offline battle, init run; null when init fails.
    static BattleServerLayer* createWithBattleCommandLayer(BattleServerInstance* host,
                                                           BattleCommandLayer* commandLayer);

    // A bare server: counters and record only, no world until init (tests
    // of the command framework use it so).
    BattleServerLayer();
    explicit BattleServerLayer(BattleServerInstance* host);
    ~BattleServerLayer() override;

    // Takes "ClientCmd" from the channel when one is given, sets up a test
    // field in an empty world, starts the numbering and opens the room.
    bool init(BattleCommandLayer* commandLayer);
    using engine::Layer::init;

    // One host frame: the fixed step.
    void update(float dt) override;
    void frameProcess(float dt) { update(dt); }
    // The fixed step; returns the room steps it took (1 or 2).
    int updateBattle(float dt) { return updateBattle_old(dt); }
    int updateBattle_old(float dt);

    // The channel's "ClientCmd" handler: the request goes to the room.
    void callback_ClientCmd(BattleCommand* message);
    // The command framework's entry; does nothing.
    int parseCommand(BattleCommand*) { return 0; }

    // A new world for a tournament's next match; the frame counter runs on.
    void clearToContinuanceBattle();
    void setContinuanceReset(bool on) { continuanceReset = on; }
    bool isContinuanceReset() const { return continuanceReset; }

    BattleData* getBattleData() const { return battleData; }
    BtlServer::BattleServerFacilitator& getFacilitator() { return facilitator; }
    const BtlServer::BattleServerFacilitator& getFacilitator() const { return facilitator; }
    BattleServerInstance* getHost() const { return host; }
    float getTimeAccumulator() const { return timeAccumulator; }
    // Room steps taken since creation.
    int getStepCount() const { return stepCount; }

    // Number 1, frame 0: the state at the start of a battle.
    void clearCmdNumber() { nextCmdNumber = 1; }
    void reset();
    int getCmdNumber() const { return nextCmdNumber; }
    void increaseCmdNumber() { ++nextCmdNumber; }
    int getCurrentFrame() const { return currentFrame; }
    void setCurrentFrame(int frame) { currentFrame = frame; }
    int getFrame() const { return currentFrame; }
    void setFrame(int frame) { currentFrame = frame; }

    // A command sent: into the replay record while it records. Nothing else
    // is kept of it.
    void appendJsonProtocolToRec(const Json::Value& json);
    Battle::ReplayData& getReplayData() { return replayData; }
    const Battle::ReplayData& getReplayData() const { return replayData; }

    // The wall clock in milliseconds, 32 bits.
    static uint32_t timeGetTimer__();

private:
    void makeWorld();

    BattleServerInstance* host = nullptr;
    BattleData* battleData = nullptr;
    BtlServer::BattleServerFacilitator facilitator;
    float timeAccumulator = 0.0f;
    int nextCmdNumber = 1;
    int currentFrame = 0;
    Battle::ReplayData replayData;
    bool continuanceReset = false;
    int stepCount = 0;
    // Retained while our handler is registered on it.
    BattleCommandLayer* commandLayer = nullptr;
};
