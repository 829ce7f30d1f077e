/*
 * Declares four records that share the JsonInfoBase interface: initWithJson fills the public
 * fields, release resets them, and getID returns the field that identifies the record. The toJson
 * bodies are empty, so these records are read from JSON but write nothing back to it.
 */
#pragma once
// Small records of town jobs in the player state: food crops, guards placed
// on the field, boosts and the vault's ruby rewards.

#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class FoodInfo : public DataBase::JsonInfoBase {
public:
    // The qualified name calls this class's own clear directly, with no virtual dispatch during
    // construction.
    FoodInfo() { FoodInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear();
    int getID() const { return mFoodID; }

    int mFoodID = 0;
    int mType = 0;
    Util::DateTime mStartTime;
    Util::DateTime mEndTime;
};

class GuardInfo : public DataBase::JsonInfoBase {
public:
    GuardInfo() = default;
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    // Keeps the creation date.
    void release() override {
        // getID returns this field, so a released guard has the ID 0.
        mPlaceFlg = 0;
        mGuardTime.clear();
    }
    virtual int getID() const { return mPlaceFlg; }
    virtual const char* getIDKeyStr() const { return "placeFlg"; }

    int mPlaceFlg = 0;
    Util::DateTime mGuardTime;
    Util::DateTime mCreateDate;
};

class BoostInfo : public DataBase::JsonInfoBase {
public:
    BoostInfo() { BoostInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear();
    // Names the JSON key that initWithJson reads into mPosition, the value getID returns; the two
    // must stay in step.
    virtual const char* getIDKeyStr() const { return "position"; }
    int getID() const { return mPosition; }

    int mPosition = 0;
    int mEffScale = 0;
    int mItemID = 0;
    int mBoostSec = 0;
    Util::DateTime mBoostStartTime;
    Util::DateTime mBoostEndTime;
    Util::DateTime mCoolDownEndTime;
};

class VaultGetRubyInfo : public DataBase::JsonInfoBase {
public:
    VaultGetRubyInfo() { VaultGetRubyInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    // Keeps the dates.
    void clear();
    virtual const char* getIDKeyStr() const { return "id"; }
    int getID() const { return mID; }
    // The time lies in the period, both ends included.
    bool isInSection(const Util::DateTime& time) const { return !(time < mStartDate) && !(mEndDate < time); }

    int mID = 0;
    int mRubyGetCount = 0;
    // Bounds for isInSection, which compares with < alone, so a time equal to either bound counts
    // as inside. For a period from the 10th to the 20th at midnight, the 20th at 00:00 is in and
    // 00:01 is out. A start later than the end matches no time.
    Util::DateTime mStartDate;
    Util::DateTime mEndDate;
    int mItemID = 0;
    int mCount = 0;
};

}  // namespace CslTown
