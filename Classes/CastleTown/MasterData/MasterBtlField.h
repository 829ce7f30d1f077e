#pragma once
// Battle fields ("MasterBtlField.json"): size, picture, sound bank, battle
// length per mode, 30 placement slots, and the extra tables of ruin and
// Dracula fields.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Simulation/GridVector.h"
#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_BTL_FIELD_FIELDS(I, S) \
    I(id) S(landFile) S(nameTID) I(type) S(soundBank) I(useLeague) I(useVersus) I(width) I(depth) I(sec) \
    I(secMultiSiege) I(secLeague1vs1) I(secLeague2vs2) I(secLeague3vs3) I(secTrophy1vs1) \
    I(secTrophy2vs2) I(secTrophy3vs3) I(secVersus1vs1) I(secVersus2vs2) I(secVersus3vs3) \
    I(secGCTournament) I(secStadium1vs1) I(secStadium2vs2) I(secStadium3vs3) I(secStVersus1vs1) \
    I(secStVersus2vs2) I(secStVersus3vs3) I(param1) I(param2) I(param3) I(param4) I(param5) I(param6) \
    I(param7) I(param8) I(param9) I(param10) S(tbl)
// clang-format on

namespace DataBase {

// One darkness spot of a Dracula field.
struct MasterDraculaSpotInfo {
    int OfsX = 0;
    int OfsY = 0;
    int BkSzX = 0;
    int BkSzY = 0;
    int RedSzX = 0;
    int RedSzY = 0;
    int BluSzX = 0;
    int BluSzY = 0;
};

// The Dracula field's spots ("SpotBase", "SpotCandle", "SpotLantern") and
// its twelve values, read directly by the battle code.
struct MasterDraculaData {
    std::map<std::string, MasterDraculaSpotInfo> spots;
    int LMCRatio = 100;
    int LECRatio = 100;
    int ThKpFrm = 3;
    int ThDcyFrm = 3;
    int ThNxtFrm = 6;
    int DFDcyFrm = 3;
    int DFKpRatio = 100;
    int DFDcyRatio = 50;
    int LanternX0 = 5;
    int LanternX1 = 14;
    int CFrSpotMy = 1;
    int CFrSpotEn = 1;
};

// The ruin field's int lists by name and its key names.
struct MasterRuinTables {
    std::map<std::string, std::vector<int>> lists;
    std::vector<std::string> keys;
};

class MasterBtlField : public MasterBase {
public:
    static constexpr int kLocCount = 30;
    // Slot type 1, the bases counted by getLocateBaseCount.
    static constexpr int kLocTypeBase = 1;

    struct Loc {
        int type = 0;
        IRange rangeX;
        IRange rangeY;
        int count = 0;
        int param1 = 0;
        int param2 = 0;
        int param3 = 0;
    };

    MasterBtlField();
    ~MasterBtlField() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    bool isValid() const { return id > 0; }

    // Slot operations take 0 to 29; any other index reads as an empty slot.
    int getLocType(int slot) const { return loc(slot).type; }
    int getLocCount(int slot) const { return loc(slot).count; }
    int getLocParam1(int slot) const { return loc(slot).param1; }
    int getLocParam2(int slot) const { return loc(slot).param2; }
    int getLocParam3(int slot) const { return loc(slot).param3; }
    const IRange& getLocRangeX(int slot) const { return loc(slot).rangeX; }
    const IRange& getLocRangeY(int slot) const { return loc(slot).rangeY; }
    // A random position in the slot's range, both ends included.
    int getLocPosX(int slot) const { return loc(slot).rangeX.getRand(); }
    int getLocPosY(int slot) const { return loc(slot).rangeY.getRand(); }
    int getLocateBaseCount() const;

    // The ruin list of that name, or null.
    const std::vector<int>* getRuinBlkTbl(const char* name) const;
    // `out` = the ruin key name at `index`, or empty.
    void getRuinBlkStr(std::string& out, const char* name, unsigned index) const;
    const MasterDraculaSpotInfo* getMasterDraculaSpotInfoPtr(const char* name) const;
    const MasterDraculaData* getDraculaData() const { return mDracula.get(); }
    const MasterRuinTables* getRuinTables() const { return mRuin.get(); }
    // "param3" for type 2, "param4" for type 3, else "param2".
    int getRuinRecoverBallPercent(int type) const;

    // The slot type of a slot text's first piece; 0 for an unknown name.
    static int locTypeByName(const std::string& name);

    static const MasterBtlField& empty();

    DATABASE_MASTER_BTL_FIELD_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

private:
    const Loc& loc(int slot) const;
    void readLoc(Loc& slot, const std::string& text);
    void readExtraTable();

    Loc mLocs[kLocCount];
    std::unique_ptr<MasterRuinTables> mRuin;
    std::unique_ptr<MasterDraculaData> mDracula;
};

class MasterBtlFieldArray : public MasterBaseArray {
public:
    MasterBtlFieldArray();
    ~MasterBtlFieldArray() override;

    using MasterBaseArray::initWithJsonText;
    // Tests the parser's result, unlike the other tables: a text that is not
    // JSON prints "____ MasterBtlFieldArray: not Json".
    bool initWithJsonText(const char* begin, const char* end) override;

    // The record, or null.
    const MasterBtlField* getMasterBtlField(int id) const;
    int getLocateBaseCount(int id) const;
};

}  // namespace DataBase
