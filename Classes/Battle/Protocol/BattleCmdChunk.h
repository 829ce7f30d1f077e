#pragma once
// The chunk form of the battle commands: an ordered list of byte blocks,
// each behind a 32-byte header, framed by one more header for the whole
// container. Every number is unsigned 32-bit little-endian. Also the Base64
// codec and the formatter that the protocol's texts go through.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace BattleCmdChunk {

constexpr size_t kHeaderSize = 32;
constexpr size_t kNameSize = 16;

// splitRecvBuf results.
constexpr int kErrShort = -1;          // fewer bytes than one header
constexpr int kErrFirstTooLong = -2;   // ulType 1 and ulSize past the bytes
constexpr int kErrTooLong = -3;        // other ulType and ulSize past the bytes
constexpr int kErrTooShort = -4;       // ulSize short of the bytes
constexpr int kErrChunkPastEnd = -5;   // a chunk header or its data reaches past ulSize

struct t_ChunkHdr {
    // Chunk: its data length; container: the whole length, header included.
    uint32_t ulSize = 0;
    // 1 for a list's first chunk, 2 for later ones and for the container.
    uint32_t ulType = 0;
    // Chunk: the index it was added with; container: the command index.
    uint32_t ulIdx = 0;
    uint32_t reserved = 0;
    // Zero-padded; a 16-byte name has no terminating zero.
    char szName[kNameSize] = {};

    // The name as text (up to the first zero, at most 16 bytes).
    std::string name() const;
    void setName(const char* text);
    void write(uint8_t* out) const;
    static t_ChunkHdr read(const uint8_t* in);
};

struct t_Pair {
    // Not owned: the command, a record copy or the received buffer, which
    // must outlive the list.
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    t_ChunkHdr hdr;
};

// Running number (0, 1, 2 ... in adding order) to chunk.
using ChunkList = std::map<uint32_t, t_Pair>;

// Appends a chunk; without a name the header is named "num: N, sz: S".
void addChunk(ChunkList& list, const void* data, uint32_t size, uint32_t idx, const char* name);
// Copies len bytes to buffer at offset (growing it) and adds len to offset and total.
void catChunk(uint32_t& total, std::vector<uint8_t>& buffer, size_t& offset, const void* src, size_t len);
// Empties out and writes the container with ulSize 0; returns its length.
uint32_t catBinary(std::vector<uint8_t>& out, const ChunkList& list, uint32_t idx, const char* name);
// catBinary with the container's ulSize filled in.
uint32_t writeContainer(std::vector<uint8_t>& out, const ChunkList& list, uint32_t idx, const char* name);
// Checks a container and lists its chunks (pointing into bytes); returns the
// chunk count, or a negative kErr* with the list emptied.
int splitRecvBuf(ChunkList& list, const uint8_t* bytes, size_t length);
int splitRecvBuf(ChunkList& list, const std::vector<uint8_t>& bytes);
// The header's fields one a line; a development aid.
std::string dumpChunkHdr(const t_ChunkHdr* header);

// At most maxBytes of text, never ending inside a UTF-8 character.
std::string cutUtf8(const std::string& text, size_t maxBytes);

}  // namespace BattleCmdChunk

// printf-style formatting into a new string of any length. On an encoding
// error or when memory runs out it logs and returns the empty text.
std::string strform(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Standard Base64 with "+", "/" and "=" padding. A null pointer logs and
// gives the empty text.
std::string base64_encode(const uint8_t* bytes, size_t length);
// Decodes four-character groups up to the first "=" or character outside
// the alphabet; a final group of two or three characters gives one or two
// bytes, a single left-over character nothing.
std::vector<uint8_t> base64_decode(const std::string& text);
