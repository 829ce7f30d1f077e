/*
 * Turns lists of byte blocks into one container and back, with the text helpers used around it.
 * For writing, addChunk notes pointers in a list; writeContainer then has catBinary lay out the
 * container header and the chunks through catChunk, and fills in the total length last. For
 * reading, splitRecvBuf checks the lengths and fills a list that points into the received bytes.
 * Neither direction copies data into the list, so the blocks must outlive it. Numbers go byte by
 * byte through putU32 and getU32, so the layout does not depend on the machine's byte order or
 * alignment.
 */
#include "Battle/Protocol/BattleCmdChunk.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/crypto/Base64.h"

namespace BattleCmdChunk {

namespace {

void putU32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t getU32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) | (static_cast<uint32_t>(in[2]) << 16) |
           (static_cast<uint32_t>(in[3]) << 24);
}

}  // namespace

std::string cutUtf8(const std::string& text, size_t maxBytes) {
    // Past this return maxBytes is a valid index, so the test below may read text[maxBytes], the
    // first byte left out.
    if (text.size() <= maxBytes) return text;
    auto continuation = [&](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    size_t end = maxBytes;
    // Back off to the start of the cut character: three bytes at most, as a
    // character has four at most. Longer runs are not UTF-8; cut them as bytes.
    while (end > 0 && maxBytes - end < 3 && continuation(end)) --end;
    // Example: with maxBytes 16 and a three-byte character starting at byte 15, end steps from 16
    // to 15 and 15 bytes are kept.
    if (continuation(end)) end = maxBytes;
    return text.substr(0, end);
}

std::string t_ChunkHdr::name() const {
    size_t n = 0;
    while (n < kNameSize && szName[n] != '\0') ++n;
    return std::string(szName, n);
}

void t_ChunkHdr::setName(const char* text) {
    // Clearing first gives the zero padding and removes a longer earlier name; a null text leaves
    // the name empty.
    std::memset(szName, 0, sizeof szName);
    if (text == nullptr) return;
    const std::string cut = cutUtf8(text, kNameSize);
    std::memcpy(szName, cut.data(), cut.size());
}

// The fixed offsets make 4 * 4 + 16 = 32 bytes, so out must have room for kHeaderSize. read
// mirrors them; change both together.
void t_ChunkHdr::write(uint8_t* out) const {
    putU32(out, ulSize);
    putU32(out + 4, ulType);
    putU32(out + 8, ulIdx);
    putU32(out + 12, reserved);
    std::memcpy(out + 16, szName, kNameSize);
}

t_ChunkHdr t_ChunkHdr::read(const uint8_t* in) {
    t_ChunkHdr h;
    h.ulSize = getU32(in);
    h.ulType = getU32(in + 4);
    h.ulIdx = getU32(in + 8);
    h.reserved = getU32(in + 12);
    std::memcpy(h.szName, in + 16, kNameSize);
    return h;
}

void addChunk(ChunkList& list, const void* data, uint32_t size, uint32_t idx, const char* name) {
    // The list's size serves as the next key, which stays unique and in adding order as long as no
    // entry is erased from the list.
    const uint32_t number = static_cast<uint32_t>(list.size());
    t_Pair pair;
    pair.data = static_cast<const uint8_t*>(data);
    pair.size = size;
    pair.hdr.ulSize = size;
    pair.hdr.ulType = list.empty() ? 1 : 2;
    pair.hdr.ulIdx = idx;
    if (name != nullptr) {
        pair.hdr.setName(name);
    } else {
        // setName cuts this to 16 bytes: chunk 10 with 12345 bytes is stored as "num: 10, sz:
        // 123". Take the length from ulSize, not from the name.
        pair.hdr.setName(strform("num: %u, sz: %u", number, size).c_str());
    }
    list[number] = pair;
}

// With a null src nothing is copied, but offset and total still advance by len, leaving a gap that
// is zero where the buffer grew.
void catChunk(uint32_t& total, std::vector<uint8_t>& buffer, size_t& offset, const void* src, size_t len) {
    if (buffer.size() < offset + len) buffer.resize(offset + len);
    if (len > 0 && src != nullptr) std::memcpy(buffer.data() + offset, src, len);
    offset += len;
    total += static_cast<uint32_t>(len);
}

uint32_t catBinary(std::vector<uint8_t>& out, const ChunkList& list, uint32_t idx, const char* name) {
    out.clear();
    uint32_t total = 0;
    size_t offset = 0;
    t_ChunkHdr container;
    container.ulType = 2;
    container.ulIdx = idx;
    container.setName(name);
    uint8_t raw[kHeaderSize];
    container.write(raw);
    catChunk(total, out, offset, raw, kHeaderSize);
    for (const auto& entry : list) {
        entry.second.hdr.write(raw);
        catChunk(total, out, offset, raw, kHeaderSize);
        catChunk(total, out, offset, entry.second.data, entry.second.data ? entry.second.size : 0);
    }
    return total;
}

// The total is known once the chunks are written, so it is patched into the first four bytes,
// where ulSize lies. The container header is written even for an empty list, so those bytes exist.
// One 24-byte chunk gives 32 + 32 + 24 = 88.
uint32_t writeContainer(std::vector<uint8_t>& out, const ChunkList& list, uint32_t idx, const char* name) {
    const uint32_t total = catBinary(out, list, idx, name);
    putU32(out.data(), total);
    return total;
}

int splitRecvBuf(ChunkList& list, const uint8_t* bytes, size_t length) {
    list.clear();
    if (bytes == nullptr || length < kHeaderSize) return kErrShort;
    const t_ChunkHdr container = t_ChunkHdr::read(bytes);
    // Offsets are kept in 64 bits so that adding a 32-bit ulSize near its maximum cannot wrap
    // around and pass the checks below.
    const uint64_t total = container.ulSize;
    if (total > length) return container.ulType == 1 ? kErrFirstTooLong : kErrTooLong;
    if (total < length) return kErrTooShort;
    uint64_t offset = kHeaderSize;
    // Chunks gather in a local list and are swapped in at the end, so an error halfway leaves the
    // caller's list empty. A container of just its header is valid and gives 0.
    ChunkList found;
    while (offset < total) {
        // Between 1 and 31 bytes left over cannot hold a header and count as an error.
        if (offset + kHeaderSize > total) return kErrChunkPastEnd;
        const t_ChunkHdr hdr = t_ChunkHdr::read(bytes + offset);
        const uint64_t dataAt = offset + kHeaderSize;
        if (dataAt + hdr.ulSize > total) return kErrChunkPastEnd;
        t_Pair pair;
        pair.data = bytes + dataAt;
        pair.size = hdr.ulSize;
        pair.hdr = hdr;
        found[static_cast<uint32_t>(found.size())] = pair;
        offset = dataAt + hdr.ulSize;
    }
    list.swap(found);
    return static_cast<int>(list.size());
}

int splitRecvBuf(ChunkList& list, const std::vector<uint8_t>& bytes) {
    return splitRecvBuf(list, bytes.data(), bytes.size());
}

std::string dumpChunkHdr(const t_ChunkHdr* header) {
    if (header == nullptr) return "___ NULL == p";
    return strform("\tulSize    : %u\n", header->ulSize) + strform("\tulType    : %u\n", header->ulType) +
           strform("\tulIdx     : %u\n", header->ulIdx) + strform("\tszName    : %s\n", header->name().c_str());
}

}  // namespace BattleCmdChunk

std::string strform(const char* fmt, ...) {
    if (fmt == nullptr) return std::string();
    va_list args;
    va_start(args, fmt);
    va_list again;
    // The first vsnprintf, which just measures, uses up args; the second pass needs its own copy.
    va_copy(again, args);
    std::string out;
    const int needed = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (needed < 0) {
        engine::log("strform: encoding error in \"%.128s\"", fmt);
    } else {
        try {
            // One extra byte for the terminating zero that vsnprintf writes; the second resize
            // takes it off again.
            out.resize(static_cast<size_t>(needed) + 1);
            std::vsnprintf(&out[0], out.size(), fmt, again);
            out.resize(static_cast<size_t>(needed));
        } catch (const std::bad_alloc&) {
            engine::log("strform: out of memory for \"%.128s\"", fmt);
            out.clear();
        }
    }
    va_end(again);
    return out;
}

std::string base64_encode(const uint8_t* bytes, size_t length) {
    if (bytes == nullptr) {
        if (length > 0) engine::log("base64_encode: no bytes to encode");
        return std::string();
    }
    return engine::base64Encode(bytes, length);
}

// Characters add six bits each to group. "TWE=" stops at "=" with three characters, 18 bits: the
// shift by 10 gives 77 and the shift by 2 gives 97, so the result is "Ma" and the two lowest bits
// are dropped.
std::vector<uint8_t> base64_decode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> out;
    // Three bytes for each full group, plus two for the largest partial group.
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) break;  // "=" or anything else ends the text
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        out.push_back(static_cast<uint8_t>(group >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    return out;
}
