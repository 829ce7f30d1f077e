/*
 * Fills a table of cost levels from JSON text. The field list macro drives both the reset and the
 * read of a record, and the array's loader files each record under its own id.
 */
#include "CastleTown/MasterData/MasterSummonsBall.h"

namespace DataBase {

MasterSummonsBall::MasterSummonsBall() { clear(); }

MasterSummonsBall::~MasterSummonsBall() = default;

void MasterSummonsBall::clear() {
    DATABASE_MASTER_SUMMONS_BALL_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterSummonsBall::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_SUMMONS_BALL_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterSummonsBall& MasterSummonsBall::empty() {
    // Built on the first call and kept until program exit, so a reference to it outlives any table
    // reload.
    static const MasterSummonsBall record;
    return record;
}

MasterSummonsBallArray::MasterSummonsBallArray() = default;

MasterSummonsBallArray::~MasterSummonsBallArray() { releaseAll(); }

bool MasterSummonsBallArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterSummonsBall>(begin, end, [](const MasterSummonsBall& r) { return r.id; }, nullptr);
}

}  // namespace DataBase
