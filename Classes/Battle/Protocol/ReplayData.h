#pragma once
// A recorded battle: the ordered server-command texts that made it, the
// first one the "joinCBasic" that names its users. Records into the list,
// saves it as bytes (a plain form, or that plain form compressed with zlib)
// and loads those bytes back.
//
// Plain form (little-endian): u32 total size, u16 header size 24, "cd",
// u16 0, u16 0, u32 count, u32 offset of the length table (24), u32 offset
// of the texts (24 + 2 * count), then count u16 lengths, then the texts
// back to back. Compressed form: u32 total size, u16 header size 12, "zc",
// u32 size of the plain form, then the plain form as one zlib stream.
//
// Saved replays come from outside (downloaded battle reports), so the
// loader checks every size and offset against the bytes it was given, caps
// the inflated size before inflating and the number of texts by what a
// battle can record. The texts are kept back to back in one buffer, so a
// loaded replay takes at most twice its plain size, however many texts.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Battle {

class ReplayData {
public:
    static constexpr uint32_t kPlainHeaderSize = 24;
    static constexpr uint32_t kCompressedHeaderSize = 12;
    static constexpr uint16_t kPlainMagic = 0x6463;       // "cd"
    static constexpr uint16_t kCompressedMagic = 0x637a;  // "zc"
    // A text's length is a u16 in the table.
    static constexpr uint32_t kMaxTextLength = 65535;
    // The largest plain form recorded or loaded (and so inflated).
    static constexpr uint32_t kMaxPlainSize = 64u * 1024u * 1024u;
    // The most texts recorded or loaded: far above any battle (an hour at 30
    // frames a second with nine commands every frame).
    static constexpr uint32_t kMaxProtocolCount = 1u << 20;

    ReplayData() = default;
    ReplayData(const ReplayData&) = default;
    ReplayData& operator=(const ReplayData&) = default;
    ReplayData(ReplayData&&) = default;
    ReplayData& operator=(ReplayData&&) = default;
    virtual ~ReplayData();

    // --- Recording (off after construction)
    void setRecEnabled(bool enabled) { recEnabled = enabled; }
    bool isRecEnabled() const { return recEnabled; }
    // A copy of the bytes as the new last text. False, changing nothing,
    // while recording is off, for no bytes, for a text longer than
    // kMaxTextLength, or when the plain form would pass kMaxPlainSize or the
    // list kMaxProtocolCount.
    // A compressed form made earlier no longer covers the list and is dropped.
    bool appendBineryProtocolToRec(const void* bytes, size_t size);
    bool appendTextProtocolToRec(const std::string& text);
    // The value's compact text with a line feed, its "bin" member removed.
    bool appendJsonProtocolToRec(const Json::Value& json);

    // --- Reading the list
    size_t getProtocolCount() const { return textEnds.size(); }
    // The text at the index; empty past the end.
    std::string getProtocolString(size_t index) const;
    bool isEffective() const { return !textEnds.empty(); }
    uint32_t getTotalLength() const { return static_cast<uint32_t>(textBytes.size()); }
    // Parses the first text; true only when its "cmd" is "joinCBasic". A text
    // that parses with another (or no) "cmd" leaves `out` null. Logs the
    // number of users and their IDs, never their names.
    bool getJsonValueOfJoinCBasic(Json::Value& out) const;
    // Empties `userIDs`, then appends in "users" order every non-zero
    // "userID" whose "teamIdx" is `teamIndex`; the number appended.
    int getUserIDWithTeamIndex(std::vector<unsigned>& userIDs, int teamIndex) const;
    // Among the users of team 1 or 2; never user 0.
    bool isExistUser(unsigned userID) const;

    // --- Saving
    // 0 for an empty list, else 24 + 2 * count + total length.
    uint32_t getSourceSaveDataSize() const;
    // The compressed form's size when there is one, else the plain size.
    uint32_t getSaveDataSize() const;
    // The plain form; false, writing nothing, for an empty list, no buffer
    // or a capacity below the plain size.
    bool getSourceSaveData(void* buffer, size_t capacity) const;
    // The compressed form when there is one, else the plain form.
    bool getSaveData(void* buffer, size_t capacity) const;
    // The saved bytes as getSaveData writes them; empty for an empty list.
    std::vector<uint8_t> getSaveDataBytes() const;
    // Compresses the current list (zlib, default level); the stream's
    // length, or 0 with no compressed form kept.
    uint32_t compressAppendedData();
    bool hasCompressedData() const { return !compressed.empty(); }

    // --- Loading (bytes from outside)
    // A compressed form when the first u32 is the size, the header size 12
    // and the magic "zc"; otherwise the plain form. A corrupt stream leaves
    // the list as it was; every other refusal leaves it empty.
    bool setSaveData(const void* bytes, size_t size);
    // The plain form; on any refusal the list is left empty.
    bool setSourceSaveData(const void* bytes, size_t size);
    // Why the last load or append was refused; empty after a success.
    const std::string& getLastError() const { return lastError; }

    // --- Releasing
    void releaseAllProtocol();
    void releaseCompressedData();
    void clearData();

private:
    bool appendChecked(const uint8_t* bytes, size_t size);
    void writePlain(uint8_t* out) const;
    bool fail(const char* why) const;

    // Where text `index` begins in textBytes.
    size_t textBegin(size_t index) const { return index == 0 ? 0 : textEnds[index - 1]; }

    bool recEnabled = false;
    // Every text back to back, and where each one ends.
    std::vector<uint8_t> textBytes;
    std::vector<uint32_t> textEnds;
    // The zlib stream of the compressed form; empty when there is none.
    std::vector<uint8_t> compressed;
    uint32_t compressedSourceSize = 0;
    mutable std::string lastError;
};

}  // namespace Battle
