/*
 * Declares a common building record and a subclass per building, which differ mainly in the JSON
 * key of their ID and in the job fields they add. Callers load a record with initWithJson(), reset
 * it with release() or clear(), and ask the is...() methods which job is running. Those answers
 * are worked out from the stored state on each call, so nothing has to be kept in step with them.
 */
#pragma once
// Town building records of the player state: the common building fields and
// the farm, food storage, headquarters, training ground, laboratory and vault.
// Job states are compared with the town controller's virtual server time.

#include <utility>
#include <vector>

#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace CslTown {

// Holds the fields shared by all buildings. Subclasses with fields of their own extend
// initWithJson() and clear(), and the others override just the ID key.
class BldgInfoBase : public DataBase::JsonInfoBase {
public:
    // The call is qualified because virtual dispatch doesn't reach a subclass during construction;
    // subclasses with their own clear() call it again from their constructors.
    BldgInfoBase() { BldgInfoBase::clear(); }
    BldgInfoBase(const BldgInfoBase&) = default;
    BldgInfoBase& operator=(const BldgInfoBase&) = default;
    ~BldgInfoBase() override = default;

    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    // Goes through the virtual clear(), so a subclass's own fields are reset as well.
    void release() override { clear(); }
    // Keeps the level-up and boost dates.
    virtual void clear();
    // Names the JSON key that initWithJson() reads into mID.
    virtual const char* getIDKeyStr() const { return "id"; }

    int getID() const { return mID; }

    int mID = 0;
    int mLv = 1;
    int mIsBuild = 0;  // above 0 while a job of the building runs
    Util::DateTime mLvUpEndTime;
    int mBoostSec = 0;
    Util::DateTime mBoostEndTime;
    Util::DateTime mBoostStartTime;
};

class FarmInfo : public BldgInfoBase {
public:
    const char* getIDKeyStr() const override { return "farmID"; }
};

class FoodStorageInfo : public BldgInfoBase {
public:
    const char* getIDKeyStr() const override { return "storageID"; }
};

class HeadQuarterInfo : public BldgInfoBase {
public:
    const char* getIDKeyStr() const override { return "id"; }
};

class TrainingInfo : public BldgInfoBase {
public:
    TrainingInfo() { TrainingInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void clear() override;
    // A training ground is identified by its position, so getID() returns that.
    const char* getIDKeyStr() const override { return "position"; }
    void setStartDateTime(const Util::DateTime& start) { mStartTime = start; }

    int mUnitID = 0;
    Util::DateTime mStartTime;
};

// One lab state covers two jobs in two cases, and a flag tells them apart: state 3 with
// mKibidangoFlg 0 is isBuguCreate(), with any other value isBuguKibidangoCreate(). mLeaderSkillFlg
// splits state 4 the same way.
class LabInfo : public BldgInfoBase {
public:
    enum EState : int { STATE_LV_UP = 1, STATE_UNIT_HATCH = 2, STATE_BUGU_CREATE = 3, STATE_SKILL_LV_UP = 4 };

    LabInfo() { LabInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void clear() override;
    const char* getIDKeyStr() const override { return "labID"; }

    virtual bool isBuild() const;
    // The only lab test that also requires mIsBuild above 0.
    virtual bool isBuildLvUp() const { return mIsBuild > 0 && mLabState == STATE_LV_UP; }
    virtual bool isUnitHatch() const { return mLabState == STATE_UNIT_HATCH; }
    virtual bool isBuguCreate() const { return mLabState == STATE_BUGU_CREATE && mKibidangoFlg == 0; }
    virtual bool isSkillLvUp() const { return mLabState == STATE_SKILL_LV_UP && mLeaderSkillFlg == 0; }
    virtual bool isBuguKibidangoCreate() const { return mLabState == STATE_BUGU_CREATE && mKibidangoFlg != 0; }
    virtual bool isLeaderSkillLvUp() const { return mLabState == STATE_SKILL_LV_UP && mLeaderSkillFlg != 0; }

    int mLabState = 0;
    int mHatchUnitID = 0;
    Util::DateTime mHatchUnitTime;
    int mBuguID = 0;
    Util::DateTime mBuguEndTime;
    int mSkillLvUpUnitID = 0;
    Util::DateTime mSkillLvUpEndTime;
    int mKibidangoFlg = 0;
    int mLeaderSkillFlg = 0;
};

// Every job test requires mIsBuild above 0 together with the matching state, unlike most of
// LabInfo's. A leftover state 6 with mIsBuild 0 therefore doesn't count as a treasure hunt.
class VaultInfo : public BldgInfoBase {
public:
    // Compared directly with the number read from "vaultState", so the values must stay as the
    // server sends them.
    enum EState : int {
        STATE_LV_UP = 1,
        STATE_CANNON_LV_UP = 2,
        STATE_WALL_LV_UP = 3,
        STATE_CENTER_WALL_LV_UP = 4,
        STATE_SIDE_WALL_LV_UP = 5,
        STATE_TREASURE = 6,
        STATE_MAKE_BUGU_CASTLE = 7,
    };

    VaultInfo() { VaultInfo::clear(); }
    VaultInfo(const VaultInfo&) = default;
    VaultInfo& operator=(const VaultInfo&) = default;
    int initWithJson(const Json::Value& json) override;
    void clear() override;
    const char* getIDKeyStr() const override { return "vaultID"; }

    // True for any nonzero state, including one that the enum doesn't list.
    virtual bool isBuild() const { return mIsBuild > 0 && mVaultState != 0; }
    virtual bool isBuildLvUp() const { return isState(STATE_LV_UP); }
    virtual bool isCannonLvUp() const { return isState(STATE_CANNON_LV_UP); }
    virtual bool isWallLvUp() const { return isState(STATE_WALL_LV_UP); }
    virtual bool isCenterWallLvUp() const { return isState(STATE_CENTER_WALL_LV_UP); }
    virtual bool isSideWallLvUp() const { return isState(STATE_SIDE_WALL_LV_UP); }
    virtual bool isTreasure() const { return isState(STATE_TREASURE); }
    virtual bool isMakeBuguCastle() const { return isState(STATE_MAKE_BUGU_CASTLE); }
    // The cool-down end lies after now (the virtual server time, or second 0
    // of the epoch without a town controller).
    virtual bool isTreasureCool() const;
    // 0 for code 0; else 1 after opening the error dialog of the code.
    virtual int openErrorDialog(int code);

    void startTreasure(int minutes);
    // Takes an absolute second count on the same scale as the server time that isTreasureCool()
    // compares it with, not a remaining duration.
    void setTreasureCoolTime(int seconds) { mTreasureHuntCoolTime.setPastSec(seconds); }
    // Some treasure map's count is held by the current player.
    bool checkStartTreasure() const;

    int mVaultState = 0;
    int mRubyGetCount = 0;
    Util::DateTime mStartTime;
    Util::DateTime mWallLvUpEndTime;
    Util::DateTime mCannonLvUpEndTime;
    Util::DateTime mTreasureHuntStartTime;
    Util::DateTime mTreasureHuntEndTime;
    Util::DateTime mTreasureHuntCoolTime;
    // Filled from "itemID1" and "itemCount1"; checkStartTreasure() looks for one pair the player
    // can pay.
    std::vector<std::pair<int, int>> mViewMapList;  // (item ID, count needed)
    int mBuguCastleID = 0;
    Util::DateTime mBuguCastleEndTime;

private:
    // Shared by the single-job tests, so the mIsBuild condition lives in one place for them.
    bool isState(int state) const { return mIsBuild > 0 && mVaultState == state; }
};

}  // namespace CslTown
