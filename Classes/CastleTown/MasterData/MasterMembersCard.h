#pragma once
// Members cards ("MasterMembersCard.json"), keyed by "id"; walked from
// get1stElement through getNextElement, the default record first.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_MEMBERS_CARD_FIELDS(I, S) I(id) I(cardKind) I(cardRank) I(param1) I(param2) I(param3) I(effectTime) I(everyItemGroupID) I(specialItemGroupID) S(effectTextTID1) S(effectTextTID2) S(effectTextTID3) S(effectTextTID4) S(effectTextTID5) S(unitSelTextTID) S(dlgTID) S(csltBtnName)

namespace DataBase {

class MasterMembersCard : public MasterBase {
public:
    MasterMembersCard();
    ~MasterMembersCard() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterMembersCard& empty();

    DATABASE_MASTER_MEMBERS_CARD_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterMembersCardArray : public MasterBaseArray {
public:
    MasterMembersCardArray();
    ~MasterMembersCardArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterMembersCard* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterMembersCard>(id, dummy); }
    // The record with the smallest key, null for an empty table.
    const MasterMembersCard* get1stElement() const;
    // The record after `record`'s key; null for null, after the last one, or
    // when the key is not in the table.
    const MasterMembersCard* getNextElement(const MasterMembersCard* record) const;
};

}  // namespace DataBase
