/*
 * Carries a string of any length over the command channel as a run of pieces of up to 64 bytes,
 * and joins them again on the other side. The sender gives all pieces of one text the same idx,
 * and apFlg tells the receiver whether to start that buffer afresh or append. Pieces carry no
 * position within the text, so they must be received in the order they were sent.
 */
#include "Battle/Protocol/CmdStream.h"

#include <algorithm>
#include <cstring>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Util/JsonValue.h"

using Util::JsonValue;

namespace BattleServerCmd {

namespace {

// Lowest byte first whatever the machine's own byte order: 0x01020304 is stored as 04 03 02 01.
void putU32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
void putU16(uint8_t* out, uint16_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t getU32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) | (static_cast<uint32_t>(in[2]) << 16) |
           (static_cast<uint32_t>(in[3]) << 24);
}
uint16_t getU16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

}  // namespace

// Takes at most kDataSize bytes and returns how many; the caller must send the rest itself. The
// unused tail is zeroed, so no bytes of an earlier piece remain. The source must not lie inside
// dat, which is wiped before the copy.
uint16_t CmdStream::setData(uint32_t index, uint16_t appendFlag, const uint8_t* bytes, size_t length) {
    idx = index;
    apFlg = appendFlag;
    const size_t taken = bytes ? std::min<size_t>(length, kDataSize) : 0;
    std::memset(dat, 0, sizeof dat);
    if (taken > 0) std::memcpy(dat, bytes, taken);
    sz = static_cast<uint16_t>(taken);
    return sz;
}

void CmdStream::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["idx"] = static_cast<Json::UInt>(idx);
    json["apFlg"] = static_cast<Json::UInt>(apFlg);
    json["sz"] = static_cast<Json::UInt>(sz);
    json["dat64"] = base64_encode(dat, sz);
    send(host, json, true);
}

std::unique_ptr<CmdStream> CmdStream::recvJson(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    auto cmd = std::make_unique<CmdStream>();
    cmd->setCommandIndexAndExecuteFrame(json);
    // The piece's size comes from the decoded bytes, not from the "sz" member. An empty vector may
    // give a null pointer, which setData treats as no bytes.
    const std::vector<uint8_t> bytes = base64_decode(JsonValue::getString(json, "dat64"));
    cmd->setData(JsonValue::getUInt(json, "idx"), static_cast<uint16_t>(JsonValue::getUInt(json, "apFlg")),
                 bytes.data(), bytes.size());
    return cmd;
}

CmdBase* CmdStream::readJson(const Json::Value& json) { return recvJson(json).release(); }

size_t CmdStream::serialize(std::vector<uint8_t>& out) const {
    // The offsets here are repeated in parse, so a change to the layout has to be made in both.
    // All 64 data bytes are written, even for a shorter piece.
    uint8_t record[kRecordSize] = {};
    putU32(record, static_cast<uint32_t>(kRecordSize));
    putU32(record + 4, userID);
    putU32(record + 8, static_cast<uint32_t>(cmdNumber));
    putU32(record + 12, static_cast<uint32_t>(execFrame));
    putU32(record + 16, chrID);
    putU32(record + 20, 0);
    putU32(record + 24, idx);
    putU16(record + 28, apFlg);
    putU16(record + 30, sz);
    std::memcpy(record + 32, dat, kDataSize);
    BattleCmdChunk::ChunkList list;
    BattleCmdChunk::addChunk(list, record, kRecordSize, 0, nullptr);
    return BattleCmdChunk::writeContainer(out, list, static_cast<uint32_t>(getCmdIdx()), getCmdName());
}

std::unique_ptr<CmdStream> CmdStream::parse(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    BattleCmdChunk::ChunkList list;
    if (BattleCmdChunk::splitRecvBuf(list, bytes) <= 0) return nullptr;
    const BattleCmdChunk::t_Pair& first = list.begin()->second;
    // This one check covers every fixed offset read below; a longer record is accepted and its
    // extra bytes are ignored.
    if (first.size < kRecordSize) return nullptr;
    const uint8_t* r = first.data;
    auto cmd = std::make_unique<CmdStream>();
    cmd->userID = getU32(r + 4);
    cmd->cmdNumber = static_cast<int32_t>(getU32(r + 8));
    cmd->execFrame = static_cast<int32_t>(getU32(r + 12));
    cmd->chrID = getU32(r + 16);
    // A size past 64 cannot be honoured: the piece holds 64 bytes.
    cmd->setData(getU32(r + 24), getU16(r + 28), r + 32, std::min<size_t>(getU16(r + 30), kDataSize));
    return cmd;
}

int CmdStream::sendStringStream(BattleServerInstance* host, unsigned userID, uint32_t index, const std::string& text,
                                uint16_t appendFlag) {
    int pieces = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // A text of 150 bytes goes out as 64, 64 and 22, with flags appendFlag, 1, 1. An empty text
    // sends nothing and returns 0, so the receiver's buffer for that index stays as it was.
    for (size_t at = 0; at < text.size(); at += kDataSize) {
        CmdStream piece(userID, 0);
        piece.setData(index, pieces == 0 ? appendFlag : 1, bytes + at, text.size() - at);
        piece.sendCmd(host);
        ++pieces;
    }
    return pieces;
}

}  // namespace BattleServerCmd

void BattleStreamBuffers::receive(const BattleServerCmd::CmdStream& piece) {
    if (piece.sz == 0) return;  // no bytes: nothing changes, not even a fresh start
    std::vector<uint8_t>& buffer = buffers[piece.idx];
    // Any flag other than 1 starts the text again, so a new text replaces the old one under the
    // same index instead of growing it.
    if (piece.apFlg != 1) buffer.clear();
    buffer.insert(buffer.end(), piece.dat, piece.dat + std::min<size_t>(piece.sz, BattleServerCmd::t_CmdStream::kDataSize));
}

std::string BattleStreamBuffers::getStreamString(uint32_t index) const {
    // Looked up with find so that asking for an unknown index adds no buffer; the result is then
    // an empty string.
    auto found = buffers.find(index);
    if (found == buffers.end()) return std::string();
    return std::string(found->second.begin(), found->second.end());
}
