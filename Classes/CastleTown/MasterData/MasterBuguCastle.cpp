/*
 * Loads castle skins and finds them by ID, by kind or as the next of a kind. All three load entry
 * points end in the pointer-pair overload, which empties the table and refills it by id. The
 * lookups hand out pointers to records the array owns, so a reload or releaseAll invalidates them.
 */
#include "CastleTown/MasterData/MasterBuguCastle.h"

namespace DataBase {

MasterBuguCastle::MasterBuguCastle() { clear(); }

MasterBuguCastle::~MasterBuguCastle() = default;

void MasterBuguCastle::clear() {
    DATABASE_MASTER_BUGU_CASTLE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterBuguCastle::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BUGU_CASTLE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterBuguCastle& MasterBuguCastle::empty() {
    static const MasterBuguCastle record;
    return record;
}

MasterBuguCastleArray::MasterBuguCastleArray() = default;

MasterBuguCastleArray::~MasterBuguCastleArray() { releaseAll(); }

bool MasterBuguCastleArray::initWithJsonFile(const char* fileName) {
    releaseAll();
    std::string bytes;
    // The table is already empty here, so an unreadable file leaves no skins from an earlier load.
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterBuguCastleArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const int zero = 0;
    if (!MasterLoad::loadInto<MasterBuguCastle>(mRecords, begin, end, [](const MasterBuguCastle& r) { return r.id; }, &zero, nullptr)) return false;
    return true;
}

bool MasterBuguCastleArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void MasterBuguCastleArray::releaseAll() { mRecords.clear(); }

const MasterBuguCastle* MasterBuguCastleArray::getMasterBuguCastleWithID(int id, bool dummy) const {
    auto it = mRecords.find(id);
    if (it != mRecords.end()) return it->second.get();
    return dummy ? &MasterBuguCastle::empty() : nullptr;
}

void MasterBuguCastleArray::getMasterBuguCastleWithEType(int type, std::vector<const MasterBuguCastle*>& out) const {
    out.clear();
    // The map iterates by ascending ID, which gives the result its order;
    // getNextMasterBuguCastleByID relies on that.
    for (const auto& entry : mRecords)
        if (entry.second->type == type) out.push_back(entry.second.get());
}

const MasterBuguCastle* MasterBuguCastleArray::getNextMasterBuguCastleByID(int id, bool wrap) const {
    // Asks without the dummy, so an unknown ID ends here instead of searching with the blank
    // record's type.
    const MasterBuguCastle* skin = getMasterBuguCastleWithID(id, false);
    if (!skin) return nullptr;
    std::vector<const MasterBuguCastle*> kind;
    getMasterBuguCastleWithEType(skin->type, kind);
    for (size_t i = 0; i < kind.size(); ++i) {
        if (kind[i] != skin) continue;
        // With IDs 3, 7 and 9 of one kind, 7 leads to 9, and 9 leads to 3 when wrap is set, else
        // to null. A lone skin wraps to itself.
        if (i + 1 < kind.size()) return kind[i + 1];
        return wrap ? kind.front() : nullptr;
    }
    return nullptr;
}

}  // namespace DataBase
