#pragma once
// Castle skins ("MasterBuguCastle.json"), keyed by "id": new looks for the
// walls and the cannon. Classes of their own: only the destructors are
// virtual.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_BUGU_CASTLE_FIELDS(I, S) I(id) I(type) S(nameTID) I(cslLv) I(dispOff) I(unitType) I(keen) I(unitType2) I(keen2) I(minutes) S(plist) S(texAtlus) S(roadTex) S(wallTex) S(cannonTex) S(wallScnU) S(wallScnD) S(iconTex) S(btlShape) S(materialStoragePlist) S(materialStorageTex) I(charaEquipID)

namespace DataBase {

class MasterBuguCastle {
public:
    MasterBuguCastle();
    virtual ~MasterBuguCastle();

    void clear();
    bool initWithJson(const Json::Value& element);

    static const MasterBuguCastle& empty();

    DATABASE_MASTER_BUGU_CASTLE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    enum EType {
        EType_CenterWall = 1,
        EType_SideWall = 2,
        EType_Cannon = 3,
    };
    bool isEnableDisplay() const { return dispOff == 0; }
};

class MasterBuguCastleArray {
public:
    MasterBuguCastleArray();
    virtual ~MasterBuguCastleArray();
    MasterBuguCastleArray(const MasterBuguCastleArray&) = delete;
    MasterBuguCastleArray& operator=(const MasterBuguCastleArray&) = delete;

    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    void releaseAll();

    const MasterBuguCastle* getMasterBuguCastleWithID(int id, bool dummy) const;
    // Empties `out`, then the skins of a kind in ID order.
    void getMasterBuguCastleWithEType(int type, std::vector<const MasterBuguCastle*>& out) const;
    // The skin after skin `id` among those of its kind; after the last one
    // the first when `wrap`, else null; null for a missing ID.
    const MasterBuguCastle* getNextMasterBuguCastleByID(int id, bool wrap) const;

    size_t size() const { return mRecords.size(); }

private:
    std::map<int, std::unique_ptr<MasterBuguCastle>> mRecords;
};

}  // namespace DataBase
