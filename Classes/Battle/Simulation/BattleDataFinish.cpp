#include <algorithm>

#include "Battle/Simulation/BattleData.h"

// The winner's tie-breaks and the judgement record come with the frame step;
// a castle taken, a forced winner and the score decide here.
int BattleData::calcWinTeamIndex() {
    const bool takenA = isOccupied(DataBase::TEAM_INDEX_A);
    const bool takenB = isOccupied(DataBase::TEAM_INDEX_B);
    if (takenA != takenB) return takenA ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A;
    if (forcedWinTeamIndex != DataBase::TEAM_INDEX_NONE) return forcedWinTeamIndex;
    const int a = getScore(DataBase::TEAM_INDEX_A);
    const int b = getScore(DataBase::TEAM_INDEX_B);
    if (a == b) return DataBase::TEAM_INDEX_NONE;
    return a > b ? DataBase::TEAM_INDEX_A : DataBase::TEAM_INDEX_B;
}

int BattleData::setFinishBattle() {
    finished = true;
    const int64_t frames = static_cast<int64_t>(frameParam.tmF) - frameParam.tmC;
    finishRemainSec = static_cast<int>(std::max<int64_t>(0, frames / 30));
    winTeamIndex = calcWinTeamIndex();
    return winTeamIndex;
}
