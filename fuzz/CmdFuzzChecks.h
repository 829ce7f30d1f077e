#pragma once
// The checks every server-command fuzz target runs on what it could read:
// a command read from JSON sends itself and its sent text reads back, and a
// command parsed from container bytes writes itself again and parses back.
// Any broken promise traps, so the fuzzer reports it.

#include <cstdint>
#include <memory>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

namespace cmdfuzz {

// The command `json` reads as, sent through `host`; its sent text must read
// back (with the same chr ID when `sameChr`). Null when `json` is no such command.
template <class T>
std::unique_ptr<T> sendAndRead(const Json::Value& json, BattleServerInstance& host, bool sameChr = false) {
    std::unique_ptr<T> cmd(T::recvJson(json));
    if (!cmd) return nullptr;
    Json::Value written;
    bool wrote = false;
    host.setSentServerCmdObserver([&](const Json::Value& json) {
        written = json;
        wrote = true;
    });
    cmd->sendCmd(&host);
    host.setSentServerCmdObserver(nullptr);
    if (!wrote) __builtin_trap();
    Json::Value sent;
    if (!Util::JsonValue::parse(Util::JsonValue::toCompactString(written), sent)) __builtin_trap();
    std::unique_ptr<T> again(T::recvJson(sent));
    if (!again || (sameChr && again->getChrID() != cmd->getChrID())) __builtin_trap();
    return cmd;
}

// The container written from `cmd` must parse back; with `sameRecord`, to the same record.
template <class T>
void checkContainer(const T& cmd, bool sameRecord) {
    std::vector<uint8_t> bytes;
    if (cmd.serialize(bytes) != bytes.size()) __builtin_trap();
    std::unique_ptr<T> back = T::parse(bytes);
    if (!back || (sameRecord && back->recordBytes() != cmd.recordBytes())) __builtin_trap();
}

// Whatever parses from `bytes` must write a container that parses back;
// with `stable`, writing that again gives the same container.
template <class T>
void checkParsedBytes(const std::vector<uint8_t>& bytes, bool stable) {
    std::unique_ptr<T> cmd = T::parse(bytes);
    if (!cmd) return;
    std::vector<uint8_t> again;
    if (cmd->serialize(again) != again.size()) __builtin_trap();
    std::unique_ptr<T> twice = T::parse(again);
    if (!twice) __builtin_trap();
    if (stable) {
        std::vector<uint8_t> third;
        twice->serialize(third);
        if (third != again) __builtin_trap();
    }
}

}  // namespace cmdfuzz
