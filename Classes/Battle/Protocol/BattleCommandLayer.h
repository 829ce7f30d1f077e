#pragma once
// The battle command channel: carries "ClientCmd" and "ServerCmd" messages
// between the players and the simulation. Online a message is one JSON-RPC
// line on the battle socket; offline it loops back in-process through the
// same JSON-RPC dispatcher, so the local server and the client see the
// traffic they would see online. Received messages are queued by a time key
// and delivered once per frame to the handlers registered by name.
//
// Ordering: a message from a battle server is keyed by the last eight digits
// of its "serverTime" (1 without one), equal keys in arrival order. That key
// is wall-clock milliseconds modulo 10^8 and so wraps; loop-back messages
// are all ours and already arrive in sending order, so the loop-back channel
// keeps arrival order instead of sorting on a key that can wrap.

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "Battle/Protocol/BattleCommand.h"
#include "engine/scene/Layer.h"

class BattleServerInstance;

using SEL_BattleCommand = void (engine::Ref::*)(BattleCommand*);
#define battlecommand_selector(_SELECTOR) static_cast<::SEL_BattleCommand>(&_SELECTOR)

class BattleCommandLayer : public engine::Layer {
public:
    using StaticHandler = void (*)(BattleCommand*);

    // A socket channel to the battle server; null when init fails.
    static BattleCommandLayer* createForClientOnline(const char* host, int port, int battleID, int roomID,
                                                     unsigned userID);
    // The loop-back channel of an offline battle.
    static BattleCommandLayer* createForClientOffline(unsigned userID);

    ~BattleCommandLayer() override;

    // Empties the handler maps, starts the socket when host is not null,
    // takes the JSON-RPC "battleCommand" handler and schedules the update.
    virtual bool init(const char* host, int port, int battleID, int roomID, unsigned userID);

    // Registers (or replaces) the handlers of a message name. Targets are not
    // retained: unregister (null) before a target goes away.
    void setCommandCallback(const std::string& name, engine::Ref* target, SEL_BattleCommand handler);
    void setCommandCallbackStatic(const std::string& name, StaticHandler handler);
    // Any callable; called after the other two.
    void setCommandHandler(const std::string& name, std::function<void(BattleCommand*)> handler);

    // Sends one message through the live channel layer (the last one
    // created); nothing when none lives.
    static void battleCommand(const char* name, const Json::Value& param, unsigned userID);
    // The same with the param's compact text already written: offline, when
    // the loop-back reaches this layer's own handler alone, the text is queued
    // as it stands rather than wrapped, unwrapped and written again.
    static void battleCommandText(const char* name, const Json::Value& param, std::string_view text,
                                  unsigned userID);
    // Makes the host's command channel send through battleCommand.
    static void connectHost(BattleServerInstance* host);

    // The JSON-RPC handler: queues element 0 of params. Malformed messages
    // are logged and dropped.
    void battleCommandCallback(Json::Value* params, unsigned userID);

    // Inserted before the first queued message of a greater key.
    void addCommand(const std::string& name, const Json::Value& param, uint32_t timeKey, unsigned userID);
    void addCommand(BattleCommand* command);  // takes ownership
    // Takes every occurrence out of the queue; the caller then owns it.
    void removeCommand(BattleCommand* command);

    void update(float dt) override;
    // update(dt), then the socket poll.
    void frameProcess(float dt);
    void callCommand(BattleCommand* command);

    // The key of a "serverTime" text: its last eight digits when it is 13 or
    // 14 characters long, else 1. Texts whose last eight are not digits give 1.
    static uint32_t timeKeyOf(const std::string& serverTime);
    // Wall-clock seconds and milliseconds as "%lu%03d".
    static std::string getLocalTime();

    bool isOnline() const { return online != 0; }
    size_t getQueueLength() const { return commandQueue.size(); }
    const std::list<BattleCommand*>& getCommandQueue() const { return commandQueue; }

    static int msiInstanceCount;
    // The live layer battleCommand sends through; null when none.
    static BattleCommandLayer* getCurrent() { return current; }

protected:
    BattleCommandLayer();
    void jsonRpcMessage(Json::Value* params, unsigned userID) { battleCommandCallback(params, userID); }
    void send(const char* name, const Json::Value& param, unsigned userID);

    std::list<BattleCommand*> commandQueue;
    std::map<std::string, SEL_BattleCommand> memberHandlers;
    std::map<std::string, engine::Ref*> handlerTargets;
    std::map<std::string, StaticHandler> staticHandlers;
    std::map<std::string, std::function<void(BattleCommand*)>> callableHandlers;
    uint8_t online = 0;
    bool delivering = false;

    static BattleCommandLayer* current;
};
