/*
 * Keeps a battle's command texts back to back in one buffer with a list of end offsets, and turns
 * that list into saved bytes and back. Every append ends in appendChecked, which holds the size
 * limits and drops a compressed form that no longer matches the list. For saving, writePlain lays
 * out the plain form, and compressAppendedData can wrap it in a zlib stream that getSaveData then
 * prefers. For loading, setSaveData inflates where needed and hands the plain bytes to
 * setSourceSaveData, which checks the whole layout before it fills the list.
 */
#include "Battle/Protocol/ReplayData.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "Util/JsonValue.h"
#include "engine/base/Log.h"

namespace Battle {

namespace {

// Writes the low byte first, so the saved layout does not depend on the machine's byte order or on
// alignment: 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
void putU16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t getU16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8); }

// Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 as a plain int
// would reach the sign bit.
uint32_t getU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Inflates one zlib stream into exactly `expected` bytes; false for a
// corrupt stream, one that ends short or one that would run past it.
bool inflateExactly(const uint8_t* in, size_t inSize, std::vector<uint8_t>& out, uint32_t expected) {
    out.clear();
    // Grow as the stream proves itself rather than trusting the header's size.
    constexpr size_t kChunk = 64 * 1024;
    // The zeroed struct gives zlib null allocator hooks, which select its default allocator, and
    // an empty input, both of which inflateInit reads.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = static_cast<uInt>(inSize);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        size_t have = out.size();
        if (have >= expected) {
            // Full: the stream must end here, without one byte more.
            uint8_t probe = 0;
            zs.next_out = &probe;
            zs.avail_out = 1;
            rc = inflate(&zs, Z_NO_FLUSH);
            // zlib may report the end only on a call after the last byte was written. That is
            // accepted here only when the probe byte stayed unused.
            if (rc != Z_STREAM_END || zs.avail_out != 1) rc = Z_DATA_ERROR;
            break;
        }
        // With 100000 bytes expected, the first round offers 65536 bytes and the second the
        // remaining 34464, so the output never grows past the expected size.
        size_t grow = std::min<size_t>(kChunk, expected - have);
        out.resize(have + grow);
        zs.next_out = out.data() + have;
        zs.avail_out = static_cast<uInt>(grow);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Cuts off the part inflate did not fill, so the size of out is the number of bytes really
        // produced. The next round's offset and the final comparison rely on that.
        out.resize(have + (grow - zs.avail_out));
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) break;
        // Space left over with no input left means nothing more can come. A chunk filled to the
        // brim goes round again instead, as zlib may still hold output.
        if (zs.avail_out != 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR;  // input ran out mid-stream
            break;
        }
    }
    inflateEnd(&zs);
    // Both tests are needed: a stream that ends properly after 90 of 100 expected bytes passes the
    // first and fails the second.
    return rc == Z_STREAM_END && out.size() == expected;
}

}  // namespace

ReplayData::~ReplayData() { clearData(); }

// Const, with lastError mutable, so that the const saving methods can report a reason too.
bool ReplayData::fail(const char* why) const {
    lastError = why;
    return false;
}

bool ReplayData::appendChecked(const uint8_t* bytes, size_t size) {
    if (!recEnabled) return fail("recording is off");
    if (bytes == nullptr || size == 0) return fail("no bytes to record");
    if (size > kMaxTextLength) return fail("text longer than 65535 bytes");
    if (textEnds.size() >= kMaxProtocolCount) return fail("recording is full");
    // Counts the header, two table bytes for each text including the new one, and all text bytes.
    // With two texts of 50 bytes in total and a new one of 10, that is 24 + 6 + 60 = 90. The sum
    // is 64-bit so it cannot wrap before the comparison.
    uint64_t plain = static_cast<uint64_t>(kPlainHeaderSize) + 2ull * (textEnds.size() + 1) + textBytes.size() + size;
    if (plain > kMaxPlainSize) return fail("recording is full");
    try {
        // Room for the end first, so a failed allocation leaves both lists as they were.
        if (textEnds.size() == textEnds.capacity()) textEnds.reserve(std::max<size_t>(16, textEnds.size() * 2));
        textBytes.insert(textBytes.end(), bytes, bytes + size);
        // Cannot throw, because room for the entry was reserved before the bytes went in; bytes
        // are therefore never left without their end.
        textEnds.push_back(static_cast<uint32_t>(textBytes.size()));
    } catch (const std::bad_alloc&) {
        // The last recorded end is where the buffer stood before this call, so cutting back to it
        // makes both lists agree again.
        textBytes.resize(textEnds.empty() ? 0 : textEnds.back());
        engine::log("**** ReplayData::setSaveData : Cannot malloc");
        return fail("out of memory");
    }
    // The compressed form covered the list without this text.
    releaseCompressedData();
    lastError.clear();
    return true;
}

bool ReplayData::appendBineryProtocolToRec(const void* bytes, size_t size) {
    return appendChecked(static_cast<const uint8_t*>(bytes), size);
}

bool ReplayData::appendTextProtocolToRec(const std::string& text) {
    if (!recEnabled) return fail("recording is off");
    return appendChecked(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool ReplayData::appendJsonProtocolToRec(const Json::Value& json) {
    // appendChecked tests this as well; testing it first spares turning the value into text while
    // recording is off.
    if (!recEnabled) return fail("recording is off");
    // The binary form stays out of the record; only a command that has one is copied.
    if (json.isObject() && json.isMember("bin")) {
        // The member is removed from a copy because the caller's value must keep its "bin".
        Json::Value copy = json;
        copy.removeMember("bin");
        return appendTextProtocolToRec(Util::JsonValue::toCompactString(copy, true));
    }
    return appendTextProtocolToRec(Util::JsonValue::toCompactString(json, true));
}

std::string ReplayData::getProtocolString(size_t index) const {
    if (index >= textEnds.size()) return std::string();
    const char* base = reinterpret_cast<const char*>(textBytes.data());
    // With ends 5 and 12, index 1 yields the seven bytes from 5 up to 12.
    return std::string(base + textBegin(index), base + textEnds[index]);
}

bool ReplayData::getJsonValueOfJoinCBasic(Json::Value& out) const {
    if (textEnds.empty()) return false;
    if (!Util::JsonValue::parse(getProtocolString(0), out)) return false;
    // The isString test has to come before asString, which throws for an array or an object.
    if (out.isObject() && out.isMember("cmd") && out["cmd"].isString() && out["cmd"].asString() == "joinCBasic") {
        // The user list carries names: the log gets the count and the IDs only.
        const Json::Value& users = Util::JsonValue::getArray(out, "users");
        std::string ids;
        for (const Json::Value& user : users) {
            if (!ids.empty()) ids += ',';
            ids += std::to_string(Util::JsonValue::getUInt(user, "userID"));
        }
        engine::log("ReplayData::getJsonValueOfJoinCBasic : users=%u userIDs=[%s]", users.size(), ids.c_str());
        return true;
    }
    out = Json::Value();
    return false;
}

int ReplayData::getUserIDWithTeamIndex(std::vector<unsigned>& userIDs, int teamIndex) const {
    userIDs.clear();
    Json::Value join;
    if (!getJsonValueOfJoinCBasic(join)) return 0;
    // A missing "users" reads as null here, so the array test below turns it into a count of 0.
    const Json::Value& users = join["users"];
    if (!users.isArray()) return 0;
    for (const Json::Value& user : users) {
        if (!user.isObject()) continue;
        unsigned id = Util::JsonValue::getUInt(user, "userID");
        if (id == 0) continue;
        if (Util::JsonValue::getInt(user, "teamIdx") != teamIndex) continue;
        userIDs.push_back(id);
    }
    return static_cast<int>(userIDs.size());
}

// Nothing is cached: each team's lookup parses and logs the first text again, so one call may do
// that twice.
bool ReplayData::isExistUser(unsigned userID) const {
    if (userID == 0) return false;
    std::vector<unsigned> ids;
    for (int team = 1; team <= 2; ++team) {
        getUserIDWithTeamIndex(ids, team);
        if (std::find(ids.begin(), ids.end(), userID) != ids.end()) return true;
    }
    return false;
}

uint32_t ReplayData::getSourceSaveDataSize() const {
    if (textEnds.empty()) return 0;
    // Fits 32 bits because both recording and loading cap the plain form at kMaxPlainSize.
    return kPlainHeaderSize + 2u * static_cast<uint32_t>(textEnds.size()) + getTotalLength();
}

uint32_t ReplayData::getSaveDataSize() const {
    if (hasCompressedData()) return kCompressedHeaderSize + static_cast<uint32_t>(compressed.size());
    return getSourceSaveDataSize();
}

// The buffer must hold at least getSourceSaveDataSize() bytes; the callers check or allocate that,
// as nothing is tested here.
void ReplayData::writePlain(uint8_t* out) const {
    const uint32_t count = static_cast<uint32_t>(textEnds.size());
    const uint32_t dataOffset = kPlainHeaderSize + 2u * count;
    putU32(out + 0, getSourceSaveDataSize());
    putU16(out + 4, kPlainHeaderSize);
    out[6] = 'c';
    out[7] = 'd';
    putU16(out + 8, 0);
    putU16(out + 10, 0);
    putU32(out + 12, count);
    putU32(out + 16, kPlainHeaderSize);
    putU32(out + 20, dataOffset);
    uint8_t* table = out + kPlainHeaderSize;
    for (size_t i = 0; i < textEnds.size(); ++i) {
        // The list holds running ends while the table holds lengths: ends 5 and 12 are written as
        // 5 and 7. A length fits the u16, since appendChecked limits it and loaded ones came from
        // such a table.
        putU16(table, static_cast<uint32_t>(textEnds[i] - textBegin(i)));
        table += 2;
    }
    // A loaded list may consist of empty texts alone, and then there is no buffer to copy from.
    if (!textBytes.empty()) std::memcpy(out + dataOffset, textBytes.data(), textBytes.size());
}

bool ReplayData::getSourceSaveData(void* buffer, size_t capacity) const {
    const uint32_t size = getSourceSaveDataSize();
    if (size == 0) return fail("nothing recorded");
    if (buffer == nullptr) return fail("no buffer");
    if (capacity < size) return fail("buffer too small");
    uint8_t* out = static_cast<uint8_t*>(buffer);
    writePlain(out);
    engine::log("ReplayData::getSaveData : DataSize=%u (%u) sh.HeaderSize=%u sh.ProtocolCount=%u sh.OfsToSizeTable=%u "
                "sh.OfsToData=%u",
                size, size, getU16(out + 4), getU32(out + 12), getU32(out + 16), getU32(out + 20));
    lastError.clear();
    return true;
}

bool ReplayData::getSaveData(void* buffer, size_t capacity) const {
    if (buffer == nullptr) return fail("no buffer");
    if (!hasCompressedData()) return getSourceSaveData(buffer, capacity);
    const uint32_t size = getSaveDataSize();
    if (capacity < size) return fail("buffer too small");
    uint8_t* out = static_cast<uint8_t*>(buffer);
    putU32(out + 0, size);
    putU16(out + 4, kCompressedHeaderSize);
    out[6] = 'z';
    out[7] = 'c';
    // The loader inflates to exactly this size and refuses the stream otherwise, so it must be the
    // plain size at the time of compression.
    putU32(out + 8, compressedSourceSize);
    std::memcpy(out + kCompressedHeaderSize, compressed.data(), compressed.size());
    lastError.clear();
    return true;
}

std::vector<uint8_t> ReplayData::getSaveDataBytes() const {
    std::vector<uint8_t> bytes(getSaveDataSize());
    if (bytes.empty() || !getSaveData(bytes.data(), bytes.size())) bytes.clear();
    return bytes;
}

uint32_t ReplayData::compressAppendedData() {
    // Dropped before anything can fail, so a failed compression leaves getSaveData writing the
    // plain form and not an old stream.
    releaseCompressedData();
    const uint32_t plainSize = getSourceSaveDataSize();
    if (plainSize == 0) return 0;
    std::vector<uint8_t> plain(plainSize);
    writePlain(plain.data());
    // compressBound gives the worst case, which is above the plain size for data that does not
    // shrink. compress then stores the real length in the same variable, and the buffer is cut to
    // it.
    uLongf length = compressBound(plainSize);
    std::vector<uint8_t> stream(length);
    if (compress(stream.data(), &length, plain.data(), plainSize) != Z_OK) return 0;
    stream.resize(length);
    compressed = std::move(stream);
    compressedSourceSize = plainSize;
    return static_cast<uint32_t>(compressed.size());
}

bool ReplayData::setSaveData(const void* bytes, size_t size) {
    if (bytes == nullptr || size == 0) return fail("no bytes");
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    // If one of these tests fails, the bytes are taken for the plain form, and its checks supply
    // the error. A "zc" file of 100 bytes that was cut short is thus refused for its total size.
    if (size >= kCompressedHeaderSize && getU32(in) == size && getU16(in + 4) == kCompressedHeaderSize &&
        in[6] == 'z' && in[7] == 'c') {
        const uint32_t plainSize = getU32(in + 8);
        if (plainSize < kPlainHeaderSize) return fail("compressed form names a plain size below its header");
        if (plainSize > kMaxPlainSize) return fail("compressed form names a plain size above the cap");
        std::vector<uint8_t> plain;
        if (!inflateExactly(in + kCompressedHeaderSize, size - kCompressedHeaderSize, plain, plainSize)) {
            return fail("compressed stream is corrupt or does not match its plain size");
        }
        // The compressed input is not kept, so after this load getSaveData writes the plain form
        // until compressAppendedData runs.
        return setSourceSaveData(plain.data(), plain.size());
    }
    return setSourceSaveData(bytes, size);
}

bool ReplayData::setSourceSaveData(const void* bytes, size_t size) {
    // Comes before the checks, so each refusal below leaves an empty list and not the previous
    // replay.
    clearData();
    if (bytes == nullptr || size == 0) return fail("no bytes");
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    if (size < kPlainHeaderSize) return fail("shorter than the header");
    if (size > kMaxPlainSize) return fail("larger than the cap");
    if (getU32(in) != size) return fail("total size does not match the bytes");
    if (getU16(in + 4) != kPlainHeaderSize) return fail("header size is not 24");
    if (in[6] != 'c' || in[7] != 'd') return fail("not a replay (magic)");
    if (getU16(in + 8) != 0) return fail("unknown version");
    // Count and offsets are widened to 64 bits, because an offset near the top of 32 bits plus the
    // table size would wrap and pass the bounds test.
    const uint64_t count = getU32(in + 12);
    const uint64_t tableOffset = getU32(in + 16);
    const uint64_t dataOffset = getU32(in + 20);
    if (count > kMaxProtocolCount) return fail("more commands than a battle can record");
    if (tableOffset < kPlainHeaderSize || tableOffset + 2 * count > size) return fail("length table out of bounds");
    if (dataOffset < kPlainHeaderSize || dataOffset > size) return fail("texts out of bounds");
    uint64_t total = 0;
    // Reading the table is in bounds after the test above. The sum may pass 32 bits, as 2^20
    // lengths of 65535 come to about 68 billion.
    for (uint64_t i = 0; i < count; ++i) total += getU16(in + tableOffset + 2 * i);
    if (dataOffset + total > size) return fail("text lengths run past the data");
    try {
        std::vector<uint32_t> ends(static_cast<size_t>(count));
        // 32 bits are enough from here on: the total was just shown to fit inside size, which is
        // at most kMaxPlainSize.
        uint32_t end = 0;
        for (uint64_t i = 0; i < count; ++i) {
            end += getU16(in + tableOffset + 2 * i);
            ends[static_cast<size_t>(i)] = end;
        }
        textBytes.assign(in + dataOffset, in + dataOffset + total);
        textEnds = std::move(ends);
    } catch (const std::bad_alloc&) {
        clearData();
        engine::log("**** ReplayData::setSaveData : Cannot malloc");
        return fail("out of memory");
    }
    lastError.clear();
    return true;
}

void ReplayData::releaseAllProtocol() {
    textBytes.clear();
    // clear alone keeps the capacity; shrink_to_fit asks for the memory back, which matters for a
    // list of many megabytes.
    textBytes.shrink_to_fit();
    textEnds.clear();
    textEnds.shrink_to_fit();
}

void ReplayData::releaseCompressedData() {
    compressed.clear();
    compressed.shrink_to_fit();
    compressedSourceSize = 0;
}

void ReplayData::clearData() {
    releaseAllProtocol();
    releaseCompressedData();
}

}  // namespace Battle
