// Chunk container bytes as they come out of a decoded "bin": split, every
// chunk read, the container written again from the split list (its chunks
// must come back byte for byte), and the bytes as Base64 text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace BattleCmdChunk;
    const std::vector<uint8_t> bytes(data, data + size);
    ChunkList list;
    const int count = splitRecvBuf(list, bytes);
    if (count < 0) {
        if (!list.empty()) __builtin_trap();
    } else {
        if (static_cast<size_t>(count) != list.size()) __builtin_trap();
        unsigned sum = 0;
        for (const auto& entry : list) {
            for (uint32_t i = 0; i < entry.second.size; ++i) sum += entry.second.data[i];
            if (dumpChunkHdr(&entry.second.hdr).empty()) __builtin_trap();
        }
        (void)sum;
        std::vector<uint8_t> again;
        const uint32_t total = writeContainer(again, list, 0, nullptr);
        if (total != size || again.size() != size) __builtin_trap();
        if (size > kHeaderSize && std::memcmp(again.data() + kHeaderSize, data + kHeaderSize, size - kHeaderSize) != 0) {
            __builtin_trap();
        }
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<uint8_t> decoded = base64_decode(text);
    if (decoded.size() > size / 4 * 3 + 2) __builtin_trap();
    const std::string encoded = base64_encode(decoded.data(), decoded.size());
    if (base64_decode(encoded) != decoded) __builtin_trap();
    return 0;
}
