/*
 * Loads challenge tickets keyed by id and also finds one by its itemID, which is not the key and
 * so needs a scan of the table.
 */
#include "CastleTown/MasterData/MasterChallengeTicket.h"

namespace DataBase {

MasterChallengeTicket::MasterChallengeTicket() { clear(); }

MasterChallengeTicket::~MasterChallengeTicket() = default;

void MasterChallengeTicket::clear() {
    DATABASE_MASTER_CHALLENGE_TICKET_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterChallengeTicket::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_CHALLENGE_TICKET_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterChallengeTicket& MasterChallengeTicket::empty() {
    static const MasterChallengeTicket record;
    return record;
}

MasterChallengeTicketArray::MasterChallengeTicketArray() = default;

MasterChallengeTicketArray::~MasterChallengeTicketArray() { releaseAll(); }

bool MasterChallengeTicketArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterChallengeTicket>(begin, end, [](const MasterChallengeTicket& r) { return r.id; }, nullptr);
}

// With tickets 1 and 2 both holding itemID 7, a search for 7 returns ticket 1. The pointer refers
// to the table's own record, so it must not be kept past a release of the table.
const MasterChallengeTicket* MasterChallengeTicketArray::getRecordItemID(int itemType, bool dummy) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterChallengeTicket*>(entry.second.get());
        if (record->itemID == itemType) return record;
    }
    // An empty table skips the loop and ends here too.
    return dummy ? &MasterChallengeTicket::empty() : nullptr;
}

}  // namespace DataBase
