#pragma once
// Challenge tickets ("MasterChallengeTicket.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_CHALLENGE_TICKET_FIELDS(I, S) I(id) I(itemID) I(valueFactor) S(confirmDialogID) S(singleRankUseTID) S(singleRankIcon)

namespace DataBase {

class MasterChallengeTicket : public MasterBase {
public:
    MasterChallengeTicket();
    ~MasterChallengeTicket() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterChallengeTicket& empty();

    DATABASE_MASTER_CHALLENGE_TICKET_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterChallengeTicketArray : public MasterBaseArray {
public:
    MasterChallengeTicketArray();
    ~MasterChallengeTicketArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterChallengeTicket* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterChallengeTicket>(id, dummy); }
    // The first ticket, in key order, made of an item type; none: the empty
    // record or null.
    const MasterChallengeTicket* getRecordItemID(int itemType, bool dummy) const;
};

}  // namespace DataBase
