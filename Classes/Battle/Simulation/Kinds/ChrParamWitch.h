#pragma once
// Kind 93 calls down a meteor near an enemy in place of a shot; kind 94 is
// the meteor: it falls, strikes a rectangle on the ground and then in the
// air, and stays on the field as a unit until its life runs out.

#include <vector>

#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

class ChrParamWitchMeteor;

class ChrParamWitch : public ChrParam {
public:
    static constexpr int kKind = 93;
    static constexpr int kStepCalled = 1;
    // The meteor unit when the unit list names none.
    static constexpr int kDefaultMeteorUnitID = 50100;

    bool isUsefulSkillAtShoot(const DataBase::UnitInfo*) override { return false; }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) override;
    int getSpecialCreateUnitID(int index) const override;

    // The cell near the target, `back` cells behind it and a cell clear of
    // every standing meteor of the list; the base cell when none is clear.
    void getMeteorPos(IXYH& out, const Object& target, int back, const std::vector<ChrParam*>& meteors) const;
    bool isValidMeteorPos(const IXYH& cell, const std::vector<ChrParam*>& meteors) const;

private:
    IXYH clampedToField(const IXYH& cell) const;
};

class ChrParamWitchMeteor : public ChrParam {
public:
    static constexpr int kKind = 94;
    // The unit a meteor without a maker takes its strength from.
    static constexpr int kDefaultMakerUnitID = 22350;
    static constexpr int kStepFalling = 1;
    static constexpr int kStepAboutToLand = 2;
    static constexpr int kStepLanded = 3;
    static constexpr int kStepGroundStruck = 4;
    static constexpr int kStepAirStrike = 5;
    static constexpr int kStepStanding = 6;
    static constexpr int kStepTimedOut = 8;
    // Notices only.
    static constexpr int kNoticeResumed = 6;
    static constexpr int kNoticeTimedOut = 7;
    static constexpr int kAirPassDelay = 8;
    static constexpr int kFallInvincibleMargin = 10;
    // Resume values beyond these are taken as these.
    static constexpr int kMaxRadius = 64;

    bool initWithUnitInfo(const DataBase::UnitInfo& info) override;
    int thinkForBattle() override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    bool isEnableWriteCollition() const override;
    bool isTargetOfAttack(int attackerChrID) const override;
    bool isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo() const override { return false; }
    unsigned getNmkChildTargetChrID() const override { return madeChrID; }
    void restartInit() override;
    void setIndividualParameterByJson(const Json::Value& json) override;
    void getIndividualParameterToJsonValue(Json::Value& json) const override;

    void initMeteor(int radiusX, int radiusY, int startFrames, int lifeFrames);
    void timeup();
    void damageOfRect(const DataBase::UnitInfo* info);

    int32_t miStep = 0;
    int32_t miRadiusX = 0;
    int32_t miRadiusY = 0;
    int32_t miLifeFrame = 0;
};

}  // namespace BtlServer
