#pragma once
// What every server command's reader and writer shares: the common members
// of the JSON form, cells in JSON and in the record image, the "bin" check,
// and the chunk container around a record. One copy, so that every command
// family reads and writes them the same way.

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Util/JsonValue.h"

namespace BattleServerCmd {
namespace codec {

// "userID", "chrID", "cn" and "exf" of a received JSON form.
inline void readCommon(t_CmdBase& base, const Json::Value& json) {
    using Util::JsonValue;
    base.userID = JsonValue::getUInt(json, "userID");
    base.chrID = JsonValue::getUInt(json, "chrID");
    base.cmdNumber = JsonValue::getInt(json, "cn");
    base.execFrame = JsonValue::getInt(json, "exf");
}

// A cell under the given keys of a JSON form.
inline t_IXYH readCell(const Json::Value& json, const char* x, const char* y, const char* h) {
    using Util::JsonValue;
    return t_IXYH{JsonValue::getInt(json, x), JsonValue::getInt(json, y), JsonValue::getInt(json, h), 0};
}

template <class Members>
void writeCell(Members& json, const t_IXYH& cell, const char* x, const char* y, const char* h) {
    json[x] = cell.x;
    json[y] = cell.y;
    json[h] = cell.h;
}

// A cell's 16 bytes in a record image.
inline void writeCell(RecordBytes& out, const t_IXYH& cell) {
    out.i32(cell.x);
    out.i32(cell.y);
    out.i32(cell.h);
    out.i32(cell.pad);
}

inline t_IXYH readCell(RecordReader& in) {
    t_IXYH cell{0, 0, 0, 0};
    cell.x = in.i32();
    cell.y = in.i32();
    cell.h = in.i32();
    cell.pad = in.i32();
    return cell;
}

// The chunk form a receiver finds in "bin" is only checked: the command
// handed on is always the one read from JSON.
template <class T>
void checkBin(const Json::Value& json) {
    std::string text;
    Util::JsonValue::readString(json, "bin", text);
    if (text.empty()) return;
    T::parse(base64_decode(text));
}

struct Chunk {
    std::vector<uint8_t> bytes;
    uint32_t idx = 0;
};

// The container of a command's chunks, in order; returns its length.
inline size_t writeChunks(std::vector<uint8_t>& out, const CmdBase& cmd, const std::vector<Chunk>& chunks) {
    // An empty chunk still gets its entry; the pointer must not be null.
    static const uint8_t kNoBytes = 0;
    BattleCmdChunk::ChunkList list;
    for (const Chunk& chunk : chunks) {
        BattleCmdChunk::addChunk(list, chunk.bytes.empty() ? &kNoBytes : chunk.bytes.data(),
                                 static_cast<uint32_t>(chunk.bytes.size()), chunk.idx, nullptr);
    }
    return BattleCmdChunk::writeContainer(out, list, static_cast<uint32_t>(cmd.getCmdIdx()), cmd.getCmdName());
}

inline size_t writeChunks(std::vector<uint8_t>& out, const CmdBase& cmd,
                          const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<Chunk> numbered;
    numbered.reserve(chunks.size());
    for (const auto& bytes : chunks) numbered.push_back(Chunk{bytes, 0});
    return writeChunks(out, cmd, numbered);
}

// The container holding the record as its only chunk.
inline size_t writeRecordChunk(std::vector<uint8_t>& out, const CmdBase& cmd, const std::vector<uint8_t>& record) {
    return writeChunks(out, cmd, std::vector<Chunk>{Chunk{record, 0}});
}

// The chunks of a received container in chunk-number order; false when it does not split.
inline bool splitChunks(const std::vector<uint8_t>& bytes, BattleCmdChunk::ChunkList& list) {
    if (bytes.empty()) return false;
    return BattleCmdChunk::splitRecvBuf(list, bytes) > 0;
}

// A new T whose record is read from `data`: the common part, then its own
// members by `fill(cmd, reader)`. Null for a short record or one read past its end.
template <class T, class Fill>
std::unique_ptr<T> readRecord(const uint8_t* data, uint32_t size, Fill fill) {
    if (!data || size < T::kRecordSize) return nullptr;
    std::unique_ptr<T> cmd(new (std::nothrow) T());
    if (!cmd) return nullptr;
    RecordReader in(data, size);
    in.common(*cmd);
    fill(*cmd, in);
    return in.ok() ? std::move(cmd) : nullptr;
}

// A new T from the record in the container's first chunk. `fill` reads its
// members as `fill(cmd, reader)`, or as `fill(cmd, reader, chunks)` answering
// false to refuse the container when the command looks at further chunks.
template <class T, class Fill>
std::unique_ptr<T> parseRecord(const std::vector<uint8_t>& bytes, Fill fill) {
    BattleCmdChunk::ChunkList list;
    if (!splitChunks(bytes, list)) return nullptr;
    const BattleCmdChunk::t_Pair& first = list.begin()->second;
    if constexpr (std::is_invocable_v<Fill, T&, RecordReader&, const BattleCmdChunk::ChunkList&>) {
        bool accepted = true;
        std::unique_ptr<T> cmd =
            readRecord<T>(first.data, first.size, [&](T& c, RecordReader& in) { accepted = fill(c, in, list); });
        return accepted ? std::move(cmd) : nullptr;
    } else {
        return readRecord<T>(first.data, first.size, fill);
    }
}

}  // namespace codec
}  // namespace BattleServerCmd
