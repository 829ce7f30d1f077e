// The battle channel's line reader: the input is cut into chunks (sizes from
// the first two bytes), fed to the reader as successive receives, and every
// complete line is parsed and dispatched to a handler that walks it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Util/net/JsonRPC.h"

namespace {

std::size_t gNodes = 0;

void walk(const Json::Value& v, int depth) {
    ++gNodes;
    if (depth > 512) return;
    if (v.isArray() || v.isObject()) {
        for (const Json::Value& child : v) walk(child, depth + 1);
    }
}

void handler(Json::Value* params, unsigned int userID) {
    (void)userID;
    if (params == nullptr) __builtin_trap();
    walk(*params, 0);
    // An object never reaches the handlers: objects become arrays.
    if (params->isObject()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t sizes[2] = {1u + data[0], 1u + data[1] * 7u};
    constexpr std::size_t kMaxLength = 512;
    Util::JsonRPC::setRPCStatic("battleCommand", handler);

    std::string remainder;
    std::size_t at = 2;
    for (int turn = 0; at < size; ++turn) {
        std::size_t n = sizes[turn % 2];
        if (n > size - at) n = size - at;
        std::vector<std::string> lines;
        const bool ok = Util::JsonRPC::cutLines(remainder, reinterpret_cast<const char*>(data) + at, n, lines,
                                                kMaxLength);
        at += n;
        if (!ok && !remainder.empty()) __builtin_trap();
        if (remainder.size() > kMaxLength) __builtin_trap();
        for (const std::string& line : lines) {
            if (line.size() < 3 || line.front() != '{' || line.compare(line.size() - 2, 2, "}\n") != 0) {
                __builtin_trap();
            }
            Util::JsonRPC::callJsonRPC(line);
        }
    }
    Util::JsonRPC::clearRPC();
    return 0;
}
