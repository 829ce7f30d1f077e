/*
 * Declares the event record, an integer key with strings beside it, and the table that looks
 * records up by that key.
 */
#pragma once
// Collaboration events and their screen resources ("MasterCollaboEvent.json"),
// keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_COLLABO_EVENT_FIELDS(I, S) I(id) S(collaboTitle) S(exportJson) S(collaboIconPlist) S(collaboButton) S(collaboBlowOffClear) S(shopButton) S(subdueButton) S(spSubdueButton) S(termTID) S(fesQufDetail1) S(fesQufDetail2) S(fesQufDetail3) S(fesQufDetail4) S(fesQufDetail5)

namespace DataBase {

class MasterCollaboEvent : public MasterBase {
public:
    MasterCollaboEvent();
    ~MasterCollaboEvent() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterCollaboEvent& empty();

    DATABASE_MASTER_COLLABO_EVENT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterCollaboEventArray : public MasterBaseArray {
public:
    MasterCollaboEventArray();
    ~MasterCollaboEventArray() override;

    using MasterBaseArray::initWithJsonText;
    // An override hides the base's other overloads of the same name, so the using declaration
    // above is what keeps them callable on this class.
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterCollaboEvent* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterCollaboEvent>(id, dummy); }
};

}  // namespace DataBase
