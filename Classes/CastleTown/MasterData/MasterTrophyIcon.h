#pragma once
// How trophy icons are drawn ("MasterTrophyIcon.json"), keyed by "id"; "ss"
// keys the small icon, "mm" keys the large one, frames from "TRPY.plist".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_TROPHY_ICON_FIELDS(I, S) I(id) I(unitID) S(ssBaseTex) I(ssBaseX) I(ssBaseY) I(ssBaseSC) S(ssFigureTex) I(ssFigureX) I(ssFigureY) I(ssFigureSC) S(ssPoleTex) I(ssPoleX) I(ssPoleY) I(ssPoleSC) I(ssOfsX) I(ssOfsY) I(ssSizeX) I(mmKind) S(mmBaseTex) I(mmBaseX) I(mmBaseY) I(mmBaseSC) S(mmFigureTex) I(mmFigureX) I(mmFigureY) I(mmMain) I(mmBody) I(mmHead) I(mmFigureSC) S(mmAnm) I(mmAnmFrame) S(mmPoleTex) I(mmPoleX) I(mmPoleY) I(mmPoleSC) I(mmOfsX) I(mmOfsY)

namespace DataBase {

class MasterTrophyIcon : public MasterBase {
public:
    MasterTrophyIcon();
    ~MasterTrophyIcon() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;
    // Its fields by key, for the read without the text's tree.
    static const MasterLoad::FieldTable<MasterTrophyIcon>& fieldTable();

    static const MasterTrophyIcon& empty();

    DATABASE_MASTER_TROPHY_ICON_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterTrophyIconArray : public MasterBaseArray {
public:
    MasterTrophyIconArray();
    ~MasterTrophyIconArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterTrophyIcon* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterTrophyIcon>(id, dummy); }
    // The record with the smallest key, null for an empty table.
    const MasterTrophyIcon* getFirst() const;
    // The record after key `id`; null when `id` is missing or the last key.
    const MasterTrophyIcon* getNextRecord(int id) const;
};

}  // namespace DataBase
