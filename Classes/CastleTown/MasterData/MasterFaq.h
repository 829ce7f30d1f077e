#pragma once
// Questions and answers of the help screens ("MasterFaq.json"), keyed by "id";
// each help screen owns and loads its own table.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"
#include <map>

#define DATABASE_MASTER_FAQ_FIELDS(I, S) I(id) I(groupID) I(sort) S(titleID) I(jumpGroupID) S(bodyTextID)

namespace DataBase {

class MasterFaq : public MasterBase {
public:
    MasterFaq();
    ~MasterFaq() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterFaq& empty();

    DATABASE_MASTER_FAQ_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    // One entry as the help screens use it.
    struct ONE_RECORD {
        std::string titleID;
        int jumpGroupID = 0;
        std::string bodyTextID;
        int groupID = 0;
        int sort = 0;
        int id = 0;
    };
    // The entries of one category by "sort".
    using GROUP_RECORD = std::map<int, ONE_RECORD>;
};

class MasterFaqArray : public MasterBaseArray {
public:
    MasterFaqArray();
    ~MasterFaqArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterFaq* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterFaq>(id, dummy); }
    // The entries with an ID above 0 by category, then "sort"; a later ID
    // replaces an earlier entry of the same category and sort.
    std::map<int, MasterFaq::GROUP_RECORD> getRecord() const;
};

}  // namespace DataBase
