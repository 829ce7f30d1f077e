/*
 * Declares one festival resource record and the table that holds such records by event ID. The
 * record's members come from a macro field list, and the table adds its own text loader and a
 * typed lookup to the base array.
 */
#pragma once
// Festival event resources ("MasterFestivalEventRes.json"), keyed by "eventID".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// `I` and `S` are macros applied to the integer and string fields. A field added here is declared,
// cleared and read without further edits.
#define DATABASE_MASTER_FESTIVAL_EVENT_RES_FIELDS(I, S) I(eventID) S(entryBtnPlist) S(entryBtnName) S(entryBtnBalloonName) S(entryPageJson) S(ribbonTitleTID)

namespace DataBase {

class MasterFestivalEventRes : public MasterBase {
public:
    MasterFestivalEventRes();
    ~MasterFestivalEventRes() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterFestivalEventRes& empty();

    DATABASE_MASTER_FESTIVAL_EVENT_RES_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterFestivalEventResArray : public MasterBaseArray {
public:
    MasterFestivalEventResArray();
    ~MasterFestivalEventResArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterFestivalEventRes* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterFestivalEventRes>(id, dummy); }
};

}  // namespace DataBase
