#pragma once
// Bullet kinds ("MasterBullet.json"): effects and sounds, speed and
// behaviour. Effect and sound fields may hold lists such as 1=effA,2=effB,effC
// (names by resource index or main equipment, and a default name).

#include <json/json.h>

#include <map>
#include <memory>
#include <string>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_BULLET_FIELDS(I, S) \
    I(bltID) I(bltKind) I(bltFireSE) S(bltMyEff) S(bltEnemyEff) S(bltHitEff) S(bltEnemyHitEff) \
    S(bltLandSEByMainEquip) S(bltShotSEByMainEquip) I(bltHitType) I(bltHitEffType) I(bltImpact) \
    I(bltSpeedType) I(bltFixedSpeed) I(bltSpeed) I(bltParabora) I(bltRotByDir) I(bltAtk) \
    I(bltEraseDelaySec) I(bltDrawCancelCheck) I(bltNoAttackObjects) I(bltParam1) I(bltParam2) \
    I(bltParam3)
// clang-format on

namespace DataBase {

class MasterBullet {
public:
    MasterBullet();
    virtual ~MasterBullet();

    void clear();
    bool initWithJson(const Json::Value& element);

    // The flight effect of a resource index for the own side or the enemy's.
    const std::string& getEffName(int index, bool own) const;
    const std::string& getHitEffName(int index, bool own) const;
    const std::string& getLandSENameByMainEquip(int equip) const;
    const std::string& getShotSENameByMainEquip(int equip) const;

    static const MasterBullet& empty();

    DATABASE_MASTER_BULLET_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

private:
    // The own entries under their index, the enemy's under the negated one.
    std::map<int, std::string> mEffNames;
    std::map<int, std::string> mHitEffNames;
    std::map<unsigned, std::string> mLandSENames;
    std::map<unsigned, std::string> mShotSENames;
};

class MasterBulletArray {
public:
    MasterBulletArray();
    virtual ~MasterBulletArray();
    MasterBulletArray(const MasterBulletArray&) = delete;
    MasterBulletArray& operator=(const MasterBulletArray&) = delete;

    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    void releaseAll();

    // Never null: the empty bullet for a missing ID.
    const MasterBullet* getMasterBullet(int id) const;
    // "bltSpeed" / 100; 0 for a missing bullet.
    float getMoveFrameParCell(int id) const;

    size_t size() const { return mRecords.size(); }

private:
    std::map<int, std::unique_ptr<MasterBullet>> mRecords;
};

}  // namespace DataBase
