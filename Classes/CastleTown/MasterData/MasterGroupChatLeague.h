/*
 * Declares a record whose members are generated from one field list, and a table that looks such
 * records up by integer key.
 */
#pragma once
// Classes of the group-chat league ("MasterGroupChatLeague.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_GROUP_CHAT_LEAGUE_FIELDS(I, S) I(id) S(classNameTid) I(lowestUmap) I(highestUmap) I(groupCount)

namespace DataBase {

class MasterGroupChatLeague : public MasterBase {
public:
    MasterGroupChatLeague();
    ~MasterGroupChatLeague() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterGroupChatLeague& empty();

    DATABASE_MASTER_GROUP_CHAT_LEAGUE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterGroupChatLeagueArray : public MasterBaseArray {
public:
    MasterGroupChatLeagueArray();
    ~MasterGroupChatLeagueArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterGroupChatLeague* getRecord(int id, bool dummy) const {
        return recordOrEmpty<MasterGroupChatLeague>(id, dummy);
    }
};

}  // namespace DataBase
