#pragma once
// A unit's view on the save records: record number unit ID x 10 keeps the
// unit's seen-at-training flag ("chk_at_trn") and one seen flag per piece of
// equipment ("bgu" and the equipment ID). A record number below 100000 reads
// as 0 and writes nothing. Values reach the store at the next save.

#include <json/json.h>

namespace CslTown {

class UnitSaveData {
public:
    explicit UnitSaveData(int unitID);
    virtual ~UnitSaveData() = default;

    int getRecordNo() const { return mRecordNo; }
    // The unit's save record; null below record 100000 or when it is empty.
    const Json::Value* getJson() const;
    int getInt(const char* key) const { return readInt(key); }
    void setInt(const char* key, int value) { writeInt(key, value); }
    bool isCheckedAtTraining() const;
    void checkAtTraining(bool seen);
    bool isBuguCheckedAtEquip(int buguID) const;
    void checkBuguAtEquip(int buguID, bool seen);

private:
    bool isUsable() const { return mRecordNo >= kFirstRecordNo; }
    int readInt(const char* key) const;
    void writeInt(const char* key, int value);

    static constexpr int kFirstRecordNo = 100000;
    int mUnitID;
    int mRecordNo;
};

}  // namespace CslTown
