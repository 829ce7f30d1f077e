#pragma once
// Kind 78: the fox turns into another unit for a while, at once when it is
// summoned and later by its skill when it would walk. The changed unit is a
// full unit of its own kind; when its time runs out, a deadly hit or a
// guarded shot ends it, or the battle resumes, a new fox takes its place
// with the hit points and skill uses the fox had put aside.

#include "Battle/Simulation/ChrParam.h"

class BattleServerInstance;

namespace BattleChr {
constexpr int FOX_CHANGE_DELAY_FRAME = 4;
constexpr int FOX_CHANGE_FALL_FRAME = 10;
}  // namespace BattleChr

namespace BtlServer {

class ChrParamFox : public ChrParam {
public:
    static constexpr int kKind = 78;
    // The unit to change into when the user has chosen none.
    static constexpr int kDefaultFoxUnitID = 10000;
    static constexpr int kStepChosen = 0;
    static constexpr int kStepChanged = 1;
    static constexpr int kStepReturned = 2;
    static constexpr int kCreateTypeChange = 2;
    static constexpr int kCreateTypeReturn = 3;
    static constexpr CancelType kCancelChangeEnd = static_cast<CancelType>(19);
    static constexpr int kNoRecordFallFrame = 30;

    bool think_MoveToEnemy(const DataBase::UnitInfo* info) override;
    bool think_MoveNormal(const DataBase::UnitInfo* info) override;
    bool neoSkillProc(const DataBase::UnitInfo* info) override;
    void initAfterSummonUnit(const DataBase::UnitInfo& info) override;
    void noticeBadgeEffect_in_SummonUnit() override {}
    void getIndividualParameterToJsonValue(Json::Value& out) const override;
    void setIndividualParameterByJson(const Json::Value& in) override;

    bool SkillUse(const DataBase::UnitInfo* info);
    void changeStart(const DataBase::UnitInfo* info, bool withSummon);
    void changeEnd(ChrParam* changed);
    // Replaces a changed unit by a new fox; nothing when the unit is gone
    // already or its fox cannot be made.
    static void foxChangeEnd(BattleData* battle, BattleServerInstance* host, ChrParam* changed);

    int32_t foxUnitID = 0;
    int32_t changeSkillUseCount = 0;
    // The bean throws left of an Oni the fox was, kept for the next Oni.
    int32_t carriedThrowCount = 0;
};

}  // namespace BtlServer
