/*
 * Loads event battle boards keyed by id, with the field macro driving both the clearing and the
 * reading of a record.
 */
#include "CastleTown/MasterData/MasterBattleEventBoard.h"

namespace DataBase {

MasterBattleEventBoard::MasterBattleEventBoard() { clear(); }

MasterBattleEventBoard::~MasterBattleEventBoard() = default;

void MasterBattleEventBoard::clear() {
    DATABASE_MASTER_BATTLE_EVENT_BOARD_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterBattleEventBoard::initWithJson(const Json::Value& element) {
    // A missing key leaves its field as it was, so a record has to be cleared before it is read
    // again; the loader avoids this by making a new record per element.
    DATABASE_MASTER_BATTLE_EVENT_BOARD_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterBattleEventBoard& MasterBattleEventBoard::empty() {
    static const MasterBattleEventBoard record;
    return record;
}

MasterBattleEventBoardArray::MasterBattleEventBoardArray() = default;

MasterBattleEventBoardArray::~MasterBattleEventBoardArray() { releaseAll(); }

bool MasterBattleEventBoardArray::initWithJsonText(const char* begin, const char* end) {
    // With no overwrite message, a repeated id replaces the earlier board without printing
    // anything.
    return loadRecords<MasterBattleEventBoard>(begin, end, [](const MasterBattleEventBoard& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
