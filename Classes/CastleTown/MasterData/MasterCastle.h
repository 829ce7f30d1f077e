#pragma once
// Castle levels ("MasterCastle.json"), keyed by "lv": "nexp" is the total
// experience at which a level ends.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_CASTLE_FIELDS(I, S) I(lv) S(cstShape) S(hqShape) S(hqPlist) I(baseHp) I(moneyMax) I(nexp) I(trnMax) I(btlCostFood) I(btlNextFood) I(btlScopeFood) I(btlPayMoney) I(cp) I(friendMax)

namespace DataBase {

class MasterCastle : public MasterBase {
public:
    MasterCastle();
    ~MasterCastle() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterCastle& empty();

    DATABASE_MASTER_CASTLE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterCastleArray : public MasterBaseArray {
public:
    MasterCastleArray();
    ~MasterCastleArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterCastle* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterCastle>(id, dummy); }
    // The level of a total experience: the first, from the default record
    // on, whose "nexp" exceeds it, else the highest level; an empty table
    // gives the empty record or null.
    const MasterCastle* getRecordByExp(int exp, bool dummy) const;
};

}  // namespace DataBase
