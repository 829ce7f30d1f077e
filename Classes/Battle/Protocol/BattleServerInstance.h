#pragma once
// The battle host: one process-wide layer between the battle scenes and the
// simulation. For each battle it opens the command channel and, offline, the
// local server; it turns every "ServerCmd" message into a command for the
// registered battle scene, records what a client receives so the last battle
// can be watched again, and plays a stored replay back frame by frame.
//
// The simulation sees it as the end of the channel that every server command
// is sent into. It keeps no copy of what it sends: the local server records
// what the replay needs, and an observer (a tool or a test) may listen.

#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Layer.h"

namespace DataBase {
class AllUsers;
}
namespace Battle {
class ReplayData;
}
namespace BattleServerCmd {
class CmdBase;
}
namespace BtlServer {
class BattleServerFacilitator;
}
class BattleCommand;
class BattleCommandLayer;
class BattleServerLayer;
class BattleData;
class BattleClientSceneInterface;

class BattleServerInstance : public engine::Layer {
public:
    // What a client received in its last battle: the last user list before
    // the join closed, then every command from "closeJoin" on.
    class RecordReplay {
    public:
        RecordReplay();
        ~RecordReplay();
        RecordReplay(const RecordReplay&) = delete;
        RecordReplay& operator=(const RecordReplay&) = delete;

        // A new empty recording (not yet recording: that waits for "closeJoin").
        void ready();
        void clear();
        bool isRecording() const { return data != nullptr && recording; }
        bool isEffective() const;
        // Recording on; the kept user list, then `text`.
        void setStartToRecord(const std::string& text);
        // Appends while recording.
        void pushParamStr(const std::string& text);

        Battle::ReplayData* getData() const { return data.get(); }
        const std::string& getJoinText() const { return joinText; }
        void setJoinText(const std::string& text) { joinText = text; }

    private:
        std::unique_ptr<Battle::ReplayData> data;
        std::string joinText;
        bool recording = false;
    };

    // Plays from the first command's execute frame minus this.
    static constexpr int kReplayLeadFrames = 5;
    // A frame-sync notice moves the clock to its value minus this.
    static constexpr int kFrameSyncLag = 50;

    // Bare hosts (tests, tools) are made directly and never become the
    // process-wide one; the application's host comes from create().
    BattleServerInstance();
    ~BattleServerInstance() override;

    static BattleServerInstance* create();
    // Sets the process-wide host.
    bool init() override;

    // The process-wide host; null before start-up has made it.
    static BattleServerInstance* getInstanceQQ();
    static void setInstance(BattleServerInstance* host);

    // --- Sending (the simulation's side)
    // One server command's whole JSON form; its name is its "cmd". It goes to
    // the observer and to the command channel, when there are ones.
    void sendServerCmd(const Json::Value& json);
    // The same with its compact text already written (without a line feed):
    // a channel that carries text takes it as it stands.
    void sendServerCmd(const Json::Value& json, std::string_view text);
    // Hears every server command sent, before the channel does; empty for none.
    using SentServerCmdObserver = std::function<void(const Json::Value& json)>;
    void setSentServerCmdObserver(SentServerCmdObserver observer) { sentServerCmdObserver = std::move(observer); }
    // Sees every server command the host hands to its battle scene (the desktop host counts them).
    using ReceivedServerCmdObserver = std::function<void(const BattleServerCmd::CmdBase& cmd)>;
    void setReceivedServerCmdObserver(ReceivedServerCmdObserver observer) {
        receivedServerCmdObserver = std::move(observer);
    }
    bool hasReceivedServerCmdObserver() const { return static_cast<bool>(receivedServerCmdObserver); }
    // One client request's JSON form, to the command channel only.
    void sendClientCmd(const Json::Value& json, unsigned userID);

    // The command channel: receives the tag ("ServerCmd" or "ClientCmd"),
    // the JSON form and the user ID. Empty when there is none. Opening a
    // channel layer sets it to send through that layer.
    using CommandChannel = std::function<void(const char* tag, const Json::Value& json, unsigned userID)>;
    // Setting it drops a text channel set before.
    void setCommandChannel(CommandChannel channel) {
        commandChannel = std::move(channel);
        commandTextChannel = nullptr;
    }
    bool hasCommandChannel() const { return static_cast<bool>(commandChannel); }
    // A channel that also takes the command's compact text, so the text is
    // written once for the replay and the channel.
    using CommandTextChannel =
        std::function<void(const char* tag, const Json::Value& json, std::string_view text, unsigned userID)>;
    void setCommandChannels(CommandChannel channel, CommandTextChannel textChannel) {
        commandChannel = std::move(channel);
        commandTextChannel = std::move(textChannel);
    }
    bool hasCommandTextChannel() const { return static_cast<bool>(commandTextChannel); }

    // --- Battle set-up and end
    // Opens an online channel (a null host gives the loop-back channel).
    void preBattleInitForOnline(const char* host, int port, int battleID, int roomID, unsigned userID);
    // Opens the loop-back channel and the local server, a child of the host.
    void preBattleInitForOffline(unsigned userID);
    // Nothing when a channel exists; else opens one (online with a host,
    // loop-back without), adds it as a child and takes its "ServerCmd".
    void initBattleCommandLayerForClientOnline(const char* host, int port, int battleID, int roomID, unsigned userID);
    void initBattleCommandLayerForClientOffline(unsigned userID);
    // Makes the local server when there is none (not added as a child).
    void initBattleServerLayer(BattleCommandLayer* commandLayer);
    // Closes the channel and the local server, stops playback; the
    // recording stays.
    void endOnlineBattle();

    BattleCommandLayer* getBattleCommandLayer() const { return commandLayer; }
    // The local server of an offline battle, which numbers and records the
    // commands; null online.
    BattleServerLayer* getBattleServerLayer() const { return serverLayer; }
    // A local server the host does not own (tests); it is stepped like one
    // the host made. An owned one is let go first.
    void setBattleServerLayer(BattleServerLayer* server);

    // --- The local room
    // Forwards to the room; nothing online.
    void setPause(bool pause);
    bool isPaused() const;
    // No local server, or its room has closed.
    bool isEnableClose() const;
    BtlServer::BattleServerFacilitator* getBattleServerFacilitatorPtr() const;
    BattleData* getBattleDataPtr() const;

    // The battle's user table, through which the field objects find their
    // records. The host's own table unless another was set.
    DataBase::AllUsers* SVDB() const { return allUsers; }
    // Records found in the table before are looked up again.
    void setAllUsers(DataBase::AllUsers* users);

    // --- The battle scene
    // Not owned; the scene clears it when it disconnects.
    void setClientScene(BattleClientSceneInterface* scene) { clientScene = scene; }
    BattleClientSceneInterface* getClientScene() const { return clientScene; }

    // --- Receiving
    // The "ServerCmd" handler: null messages and those that give no command
    // are dropped.
    void callbackClient_ReceiveBattleCommand(BattleCommand* message);
    // Records the command's text (see RecordReplay) and hands the command to
    // the scene; without a scene it is deleted.
    void processCommand(std::unique_ptr<BattleServerCmd::CmdBase> cmd, const BattleCommand& message);

    // --- The recording of the last battle
    RecordReplay& getRecordReplay() { return recordReplay; }
    const RecordReplay& getRecordReplay() const { return recordReplay; }
    // The save size and bytes of the recording while it records; 0 and false
    // otherwise.
    unsigned getRecordedReplayDataSize() const;
    bool getRecordedReplayData(void* buffer, size_t size) const;

    // --- Replay playback
    // Ends any battle and plays `replay` (not owned) from its first entry.
    void startReplayData(Battle::ReplayData* replay);
    Battle::ReplayData* getReplaySource() const { return replaySource; }
    // Frame steps per host frame; 0 stands still.
    void setReplaySpeed(int speed) { replaySpeed = speed; }
    int getReplaySpeed() const { return replaySpeed; }
    int getReplayFrame() const { return replayFrame; }
    int getReplayPosition() const { return replayPosition; }
    const BattleServerCmd::CmdBase* getPendingReplayCmd() const { return pendingReplayCmd.get(); }

    // --- Per frame
    // Moves the host under `scene` (a battle scene being shown) and has the
    // engine run its update every frame; the host runs while it is shown.
    void attachToScene(engine::Node* scene);
    void update(float dt) override;
    // Channel, then local server, then playback.
    void frameProcess(float dt);
    void updateReplay();

private:
    bool replayFrameStep();
    void releaseServerLayer();
    void readNextReplayEntry();

    BattleClientSceneInterface* clientScene = nullptr;
    BattleCommandLayer* commandLayer = nullptr;
    BattleServerLayer* serverLayer = nullptr;
    // Made (and retained) by the host, not set from outside; a child when
    // made for an offline battle.
    bool ownsServerLayer = false;
    Battle::ReplayData* replaySource = nullptr;
    int replayPosition = 0;
    int replayFrame = 0;
    std::unique_ptr<BattleServerCmd::CmdBase> pendingReplayCmd;
    std::unique_ptr<BattleCommand> replayCommand;
    int replaySpeed = 1;
    std::unique_ptr<DataBase::AllUsers> serverUsers;
    DataBase::AllUsers* allUsers = nullptr;
    RecordReplay recordReplay;

    SentServerCmdObserver sentServerCmdObserver;
    ReceivedServerCmdObserver receivedServerCmdObserver;
    CommandChannel commandChannel;
    CommandTextChannel commandTextChannel;
};
