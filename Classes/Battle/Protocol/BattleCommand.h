#pragma once
// One message as the battle command channel delivers it.

#include <cstdint>
#include <string>

namespace Battle {
// The two message names of the channel.
constexpr const char* COMMAND_CLIENTCMD = "ClientCmd";
constexpr const char* COMMAND_SERVERCMD = "ServerCmd";
}  // namespace Battle

class BattleCommand {
public:
    BattleCommand() = default;
    BattleCommand(unsigned user, std::string messageName, std::string paramText, uint32_t key)
        : userID(user), name(std::move(messageName)), param(std::move(paramText)), timeKey(key) {}

    // The user ID that came with the message.
    uint32_t userID = 0;
    // "ClientCmd" or "ServerCmd".
    std::string name;
    // The message's "param" written as compact JSON.
    std::string param;
    // Ordering key from "serverTime"; 1 without one.
    uint32_t timeKey = 1;
};
