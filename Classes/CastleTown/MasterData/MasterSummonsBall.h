/*
 * Declares a record of plain integers and the table that owns such records. One field macro
 * supplies the members here and the reset and read code in the .cpp.
 */
#pragma once
// Defence-cost levels ("MasterSummonsBall.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// A field added here is declared, cleared and read together; the entry's name must be a valid C++
// member name.
#define DATABASE_MASTER_SUMMONS_BALL_FIELDS(I, S) I(id) I(money) I(cost)

namespace DataBase {

class MasterSummonsBall : public MasterBase {
public:
    MasterSummonsBall();
    ~MasterSummonsBall() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterSummonsBall& empty();

    DATABASE_MASTER_SUMMONS_BALL_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterSummonsBallArray : public MasterBaseArray {
public:
    MasterSummonsBallArray();
    ~MasterSummonsBallArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterSummonsBall* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterSummonsBall>(id, dummy); }
};

}  // namespace DataBase
