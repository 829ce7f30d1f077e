#pragma once
// "strm": texts longer than a command member travel as numbered byte
// streams, at most 64 bytes a command; a later short command names the
// stream index it uses. Index use: 0 special music name, 1 tournament
// ceremony data and a help-cannon friend's name, 4 tournament bracket,
// 5 end result text, 9 a shout by the room, 99 a log line.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"

namespace BattleServerCmd {

struct t_CmdStream : t_CmdBase {
    static constexpr uint32_t kDataSize = 64;
    t_CmdStream() { size = 96; }
    uint32_t idx = 0;
    // 1 appends to the stream; anything else starts it anew.
    uint16_t apFlg = 0;
    // Valid bytes of dat, 0 to 64.
    uint16_t sz = 0;
    uint8_t dat[kDataSize] = {};
};

class CmdStream : public CmdBase, public t_CmdStream {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdStream)
    static constexpr int kCmdIdx = 10300;
    static constexpr const char* kCmdName = "strm";
    static constexpr size_t kRecordSize = 96;

    CmdStream() = default;
    CmdStream(unsigned user, unsigned chr) {
        userID = user;
        chrID = chr;
    }

    // Takes at most 64 of the bytes, zeroes the rest; returns the size taken.
    uint16_t setData(uint32_t index, uint16_t appendFlag, const uint8_t* bytes, size_t length);
    std::vector<uint8_t> getData() const { return std::vector<uint8_t>(dat, dat + sz); }

    BATTLE_SERVER_CMD_ACCESSORS()

    // "idx", "apFlg" and the decoded "dat64" (with cn and exf); "sz",
    // "userID" and "chrID" are not read. Members of the wrong type read as 0.
    static std::unique_ptr<CmdStream> recvJson(const Json::Value& json);
    // The same as a table reader (caller owns the result).
    static CmdBase* readJson(const Json::Value& json);

    // The chunk form: one 96-byte chunk of the record.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdStream> parse(const std::vector<uint8_t>& bytes);

    // Sends the text as pieces of 64 bytes, the first with appendFlag and the
    // rest with 1; an empty text sends nothing. Returns the pieces sent.
    static int sendStringStream(BattleServerInstance* host, unsigned userID, uint32_t index, const std::string& text,
                                uint16_t appendFlag = 0);
};

}  // namespace BattleServerCmd

// The receiving end: one byte buffer per stream index.
class BattleStreamBuffers {
public:
    // A piece whose append flag is not 1 empties its buffer first.
    void receive(const BattleServerCmd::CmdStream& piece);
    // The bytes of the stream as text; empty for an index never received.
    std::string getStreamString(uint32_t index) const;
    bool hasStream(uint32_t index) const { return buffers.count(index) != 0; }
    void clear() { buffers.clear(); }

private:
    std::map<uint32_t, std::vector<uint8_t>> buffers;
};
