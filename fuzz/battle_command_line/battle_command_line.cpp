// A line from the battle socket through the channel: the JSON-RPC reader
// dispatches it to the loop-back channel layer, which queues what it accepts
// and delivers it to a handler that reads the message back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Battle/Protocol/BattleCommandLayer.h"
#include "Util/JsonValue.h"
#include "Util/net/JsonRPC.h"

namespace {

size_t gDelivered = 0;

void handler(BattleCommand* command) {
    if (command == nullptr) __builtin_trap();
    Json::Value param;
    Util::JsonValue::parse(command->param.data(), command->param.data() + command->param.size(), param);
    if (command->param.empty()) __builtin_trap();
    ++gDelivered;
}

BattleCommandLayer* channel() {
    static BattleCommandLayer* layer = [] {
        BattleCommandLayer* made = BattleCommandLayer::createForClientOffline(1);
        made->retain();
        made->setCommandCallbackStatic(Battle::COMMAND_SERVERCMD, handler);
        made->setCommandCallbackStatic(Battle::COMMAND_CLIENTCMD, handler);
        return made;
    }();
    return layer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once; its init took the JSON-RPC handler.
    BattleCommandLayer* layer = channel();

    const std::string line(reinterpret_cast<const char*>(data), size);
    Util::JsonRPC::callJsonRPC(line);
    if (layer->getQueueLength() > 1) __builtin_trap();  // one message a line
    size_t handled = 0;
    for (const BattleCommand* queued : layer->getCommandQueue()) {
        if (queued->timeKey > 99999999u) __builtin_trap();  // eight digits at most
        if (queued->name == Battle::COMMAND_SERVERCMD || queued->name == Battle::COMMAND_CLIENTCMD) ++handled;
    }
    const size_t before = gDelivered;
    layer->update(0);
    // Other names have no handler and are dropped.
    if (gDelivered != before + handled) __builtin_trap();
    if (layer->getQueueLength() != 0) __builtin_trap();
    return 0;
}
