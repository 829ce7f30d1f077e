#pragma once
// The scene that runs an online battle through the client executor. So far
// its identity (Battle::GetRunningBSOPtr finds it among the running scene's
// children) and the calls the executor makes of it, kept until the HUD and
// the stadium effects show them. The steps come with the battle scenes.

#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Simulation/BattleRecords.h"

namespace DataBase {
class UnitInfo;
}

class BattleSceneOnline : public BattleSceneBase {
public:
    static BattleSceneOnline* create();
    bool init() override;

    // The viewer's fox icon now shows `foxUnitID` for the fox unit.
    void updateFoxIcon(const DataBase::UnitInfo* unit, int foxUnitID);
    int getFoxIconUnitID() const { return foxIconUnitID; }
    // The stadium's cheering when the clock ran out.
    void dispStadiumAllCheerEffectForLSizeSummon() { ++cheerCount; }
    int getCheerCount() const { return cheerCount; }

    // The pause state of a battle that resumes: the room hands it over
    // while it restores the battle.
    void setPauseParams(const Battle::PauseParams& params) {
        pauseParams = params;
        hasPauseParams = true;
    }
    bool getPauseParams(Battle::PauseParams& out) const {
        if (hasPauseParams) out = pauseParams;
        return hasPauseParams;
    }

protected:
    BattleSceneOnline() = default;

private:
    int foxIconUnitID = 0;
    int cheerCount = 0;
    Battle::PauseParams pauseParams;
    bool hasPauseParams = false;
};
