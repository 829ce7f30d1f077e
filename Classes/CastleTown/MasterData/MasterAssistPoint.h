#pragma once
// Assist-point levels ("MasterAssistPoint.json"), keyed by "id": the price of
// the next level ("ruby", 0 at the top) and the maximum at this one.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_ASSIST_POINT_FIELDS(I, S) I(id) I(ruby) I(count)

namespace DataBase {

class MasterAssistPoint : public MasterBase {
public:
    MasterAssistPoint();
    ~MasterAssistPoint() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterAssistPoint& empty();

    DATABASE_MASTER_ASSIST_POINT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterAssistPointArray : public MasterBaseArray {
public:
    MasterAssistPointArray();
    ~MasterAssistPointArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterAssistPoint* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterAssistPoint>(id, dummy); }
};

}  // namespace DataBase
