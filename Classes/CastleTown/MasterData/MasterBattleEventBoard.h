#pragma once
// Boards shown at the start of event battles ("MasterBattleEventBoard.json"),
// keyed by "id"; "loadType" says what "param1" and "param2" are.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_BATTLE_EVENT_BOARD_FIELDS(I, S) I(id) I(loadType) S(param1) S(param2) S(param3) I(fontSize) I(fontColR) I(fontColG) I(fontColB) I(fontPosOffsetX) I(fontPosOffsetY)

namespace DataBase {

class MasterBattleEventBoard : public MasterBase {
public:
    MasterBattleEventBoard();
    ~MasterBattleEventBoard() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterBattleEventBoard& empty();

    DATABASE_MASTER_BATTLE_EVENT_BOARD_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    enum LoadType {
        LoadType_SpriteFrame = 1,
        LoadType_Model = 2,
        LoadType_SpriteSheet = 3,
    };
    // The caption ("param3") is drawn for models and sheets only, when set.
    bool isCaptionDrawn() const {
        return (loadType == LoadType_Model || loadType == LoadType_SpriteSheet) && !param3.empty();
    }
};

class MasterBattleEventBoardArray : public MasterBaseArray {
public:
    MasterBattleEventBoardArray();
    ~MasterBattleEventBoardArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterBattleEventBoard* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterBattleEventBoard>(id, dummy); }
};

}  // namespace DataBase
