/*
 * Passes battle messages between a battle host, the JsonRPC channel and the handlers registered by
 * message name. Sending goes through the static functions to the current layer, which writes to
 * the network when online and loops the message back through JsonRPC when offline.
 * battleCommandCallback puts incoming messages into commandQueue, and update later hands them to
 * the handlers and deletes them. The queue owns its messages until then. Handlers are registered
 * after creation, since init empties the handler tables.
 */
#include "Battle/Protocol/BattleCommandLayer.h"

#include <sys/time.h>

#include <cstdio>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/Log.h"

using Util::JsonRPC;
using Util::JsonValue;

int BattleCommandLayer::msiInstanceCount = 0;
// The layer that the static send functions use: the last one created successfully. The destructor
// clears it, so it does not dangle.
BattleCommandLayer* BattleCommandLayer::current = nullptr;

BattleCommandLayer::BattleCommandLayer() { ++msiInstanceCount; }

BattleCommandLayer::~BattleCommandLayer() {
    --msiInstanceCount;
    if (current == this) current = nullptr;
    // JsonRPC keeps a bare pointer to its receiver. It is cleared just when it is this layer, so
    // the registration of a newer layer survives the end of an older one.
    if (JsonRPC::rpcObject == this) {
        JsonRPC::rpcObject = nullptr;
        JsonRPC::rpcJson = nullptr;
    }
    // Messages still waiting are freed without being delivered.
    for (BattleCommand* command : commandQueue) delete command;
    commandQueue.clear();
    memberHandlers.clear();
    handlerTargets.clear();
    staticHandlers.clear();
    callableHandlers.clear();
}

BattleCommandLayer* BattleCommandLayer::createForClientOnline(const char* host, int port, int battleID, int roomID,
                                                              unsigned userID) {
    if (host == nullptr) return nullptr;
    auto* layer = new BattleCommandLayer();
    layer->online = 1;
    // init comes before autorelease, so a failed layer can be deleted directly without the pool
    // releasing it again. current also changes on success alone.
    if (!layer->init(host, port, battleID, roomID, userID)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    current = layer;
    return layer;
}

BattleCommandLayer* BattleCommandLayer::createForClientOffline(unsigned userID) {
    auto* layer = new BattleCommandLayer();
    layer->online = 0;
    // The null host makes init skip JsonRPC::start, so no connection is opened.
    if (!layer->init(nullptr, 0, 0, 0, userID)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    current = layer;
    return layer;
}

bool BattleCommandLayer::init(const char* host, int port, int battleID, int roomID, unsigned userID) {
    if (!engine::Layer::init()) return false;
    memberHandlers.clear();
    handlerTargets.clear();
    staticHandlers.clear();
    callableHandlers.clear();
    if (host != nullptr) {
        if (JsonRPC::start(this, host, port, battleID, roomID, userID) == nullptr) {
            engine::log("BattleCommandLayer: the battle channel to %s:%d could not be started", host, port);
            return false;
        }
    }
    // Registered offline too, because the loop-back in send reaches this layer through the same
    // method name.
    JsonRPC::setRPC("battleCommand", this, jsonrpc_selector(BattleCommandLayer::jsonRpcMessage));
    scheduleUpdate();
    return true;
}

// Registering a name again replaces its earlier member handler. Static and callable handlers sit
// in tables of their own, so one name can have one of each kind, and callCommand runs them all.
void BattleCommandLayer::setCommandCallback(const std::string& name, engine::Ref* target, SEL_BattleCommand handler) {
    memberHandlers[name] = handler;
    handlerTargets[name] = target;
}

void BattleCommandLayer::setCommandCallbackStatic(const std::string& name, StaticHandler handler) {
    staticHandlers[name] = handler;
}

void BattleCommandLayer::setCommandHandler(const std::string& name, std::function<void(BattleCommand*)> handler) {
    callableHandlers[name] = std::move(handler);
}

void BattleCommandLayer::battleCommand(const char* name, const Json::Value& param, unsigned userID) {
    if (msiInstanceCount <= 0 || current == nullptr || name == nullptr) return;
    current->send(name, param, userID);
}

// Takes the param both as JSON and as its finished text, so the offline case can skip building and
// writing the message again. The shortcut queues text without looking at param, so the caller must
// pass two forms of the same value.
void BattleCommandLayer::battleCommandText(const char* name, const Json::Value& param, std::string_view text,
                                           unsigned userID) {
    if (msiInstanceCount <= 0 || current == nullptr || name == nullptr) return;
    // The shortcut applies when the loop-back would end in this very layer. If another object,
    // method or static receiver is registered for the channel, the message takes the normal way so
    // that it gets there.
    const bool ownLoopBack = !current->online && JsonRPC::rpcObject == current &&
                             JsonRPC::rpcJson == jsonrpc_selector(BattleCommandLayer::jsonRpcMessage) &&
                             JsonRPC::rpcMethod == JsonRPC::kBattleCommandMethod &&
                             !(JsonRPC::rpcJsonStatic && JsonRPC::rpcStaticMethod == JsonRPC::kBattleCommandMethod);
    if (!ownLoopBack) {
        current->send(name, param, userID);
        return;
    }
    // What the loop-back would queue: the param's text, keyed by the local time.
    current->commandQueue.push_back(
        new BattleCommand(userID, name, std::string(text), timeKeyOf(getLocalTime())));
}

// The lambdas capture nothing and look up current at each send. The host thus holds no pointer to
// this layer: after the layer is gone messages are dropped, and after a new one is created they go
// there.
void BattleCommandLayer::connectHost(BattleServerInstance* host) {
    if (host == nullptr) return;
    host->setCommandChannels(
        [](const char* tag, const Json::Value& json, unsigned userID) { battleCommand(tag, json, userID); },
        [](const char* tag, const Json::Value& json, std::string_view text, unsigned userID) {
            battleCommandText(tag, json, text, userID);
        });
}

void BattleCommandLayer::send(const char* name, const Json::Value& param, unsigned userID) {
    // The message travels as the single element of an array, the shape that battleCommandCallback
    // expects.
    Json::Value array(Json::arrayValue);
    Json::Value message(Json::objectValue);
    message["command"] = name;
    message["param"] = param;
    if (online) {
        array.append(std::move(message));
        std::string line;
        JsonRPC::makeJson(line, "battleCommand", &array, userID);
        JsonRPC::send(line);
    } else {
        // Stamped here because no server does it offline; timeKeyOf turns it into the message's
        // key.
        message["serverTime"] = getLocalTime();
        array.append(std::move(message));
        JsonRPC::callRPC("battleCommand", &array, userID);
    }
}

void BattleCommandLayer::battleCommandCallback(Json::Value* params, unsigned userID) {
    if (params == nullptr || !params->isArray() || params->empty()) {
        engine::log("BattleCommandLayer: dropped a message without a parameter array");
        return;
    }
    const Json::Value& first = JsonValue::at(*params, 0);
    if (!first.isObject() || !JsonValue::isString(first, "command")) {
        engine::log("BattleCommandLayer: dropped a message without a command name");
        return;
    }
    const std::string name = JsonValue::getString(first, "command");
    const uint32_t key = timeKeyOf(JsonValue::getString(first, "serverTime"));
    const Json::Value& param = JsonValue::member(first, "param");
    if (online) {
        addCommand(name, param, key, userID);
    } else {
        // Our own messages, already in sending order: the wrapping wall-clock
        // key must not reorder them.
        commandQueue.push_back(new BattleCommand(userID, name, JsonValue::toCompactString(param), key));
    }
}

void BattleCommandLayer::addCommand(const std::string& name, const Json::Value& param, uint32_t timeKey,
                                    unsigned userID) {
    addCommand(new BattleCommand(userID, name, JsonValue::toCompactString(param), timeKey));
}

void BattleCommandLayer::addCommand(BattleCommand* command) {
    if (command == nullptr) return;
    // Skipping equal keys as well keeps messages with the same key in order of arrival: with 1, 5,
    // 5, 9 waiting, a new 5 goes in just before the 9.
    auto at = commandQueue.begin();
    while (at != commandQueue.end() && (*at)->timeKey <= command->timeKey) ++at;
    commandQueue.insert(at, command);
}

// Unlinks the message without deleting it, so the caller has to free it. A message already taken
// into update's batch is no longer in this queue and is still delivered.
void BattleCommandLayer::removeCommand(BattleCommand* command) {
    engine::log("+++ commandArray removeCommand: %u, %s", static_cast<unsigned>(commandQueue.size()),
                command ? command->name.c_str() : "");
    commandQueue.remove(command);
}

void BattleCommandLayer::update(float dt) {
    (void)dt;
    // A handler that steps the channel again (through frameProcess) must not
    // deliver the batch a second time.
    if (commandQueue.empty() || delivering) return;
    // A handler may end the battle and take this layer off its parent: keep
    // it alive to the end of the batch.
    retain();
    delivering = true;
    std::list<BattleCommand*> batch;
    // Swapping empties commandQueue first, so handlers can queue messages without disturbing the
    // loop over the batch.
    batch.swap(commandQueue);
    // Messages queued by the handlers (loop-back answers) wait for the next delivery.
    for (BattleCommand* command : batch) callCommand(command);
    // Deleted after the whole batch has run; a handler that needs a message later must copy it.
    for (BattleCommand* command : batch) delete command;
    // Reset before release, which may destroy the layer if a handler dropped the last other
    // reference.
    delivering = false;
    release();
}

void BattleCommandLayer::frameProcess(float dt) {
    update(dt);
    // The network step comes after delivery, so messages it queues wait for the next update.
    if (online) JsonRPC::update(dt);
}

// Runs the static, then the member, then the callable handler of the name; one does not exclude
// the others. The later tables are searched after the earlier handler returns, so a handler
// registered by it can still get this same message.
void BattleCommandLayer::callCommand(BattleCommand* command) {
    if (command == nullptr) return;
    bool handled = false;
    auto s = staticHandlers.find(command->name);
    if (s != staticHandlers.end() && s->second != nullptr) {
        s->second(command);
        handled = true;
    }
    auto m = memberHandlers.find(command->name);
    auto t = handlerTargets.find(command->name);
    if (m != memberHandlers.end() && t != handlerTargets.end() && m->second != nullptr && t->second != nullptr) {
        (t->second->*(m->second))(command);
        handled = true;
    }
    auto c = callableHandlers.find(command->name);
    if (c != callableHandlers.end() && c->second) {
        // A copy: the handler may replace itself.
        std::function<void(BattleCommand*)> handler = c->second;
        handler(command);
        handled = true;
    }
    if (!handled) engine::log("BattleCommandLayer: no handler for \"%s\", message dropped", command->name.c_str());
}

// The last eight digits of a millisecond time: "1712345678901" gives 45678901. That fits 32 bits
// but wraps every 100,000 seconds, a little under 28 hours. Other lengths, or a non-digit among
// those eight, give 1, which sorts ahead of nearly every real key.
uint32_t BattleCommandLayer::timeKeyOf(const std::string& serverTime) {
    if (serverTime.size() != 13 && serverTime.size() != 14) return 1;
    uint32_t key = 0;
    for (size_t i = serverTime.size() - 8; i < serverTime.size(); ++i) {
        const char c = serverTime[i];
        if (c < '0' || c > '9') return 1;
        key = key * 10 + static_cast<uint32_t>(c - '0');
    }
    return key;
}

std::string BattleCommandLayer::getLocalTime() {
    struct timeval now {};
    gettimeofday(&now, nullptr);
    char text[48];
    // The padding to three digits matters: 45 ms must become "045", or a ten-digit second count
    // would give 12 characters and timeKeyOf would answer 1.
    std::snprintf(text, sizeof text, "%lu%03d", static_cast<unsigned long>(now.tv_sec),
                  static_cast<int>(now.tv_usec / 1000));
    return text;
}
