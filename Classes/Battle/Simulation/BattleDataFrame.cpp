// The end of a battle: the finish, the winner and, when a battle may not end
// in a draw, the tie-breaks and the judgement record that explains them.

#include <json/json.h>

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitParameterArray.h"
#include "Util/JsonValue.h"

namespace Battle {
const char* const cpJudgementArrayKey = "judgement";
// Each item of the judgement list holds one of the cpJudgementName_ strings under nm and the two
// teams' figures under a and b. These strings go straight into the text, so changing one changes
// the output for its readers.
const char* const cpJudgementKeyName = "nm";
const char* const cpJudgementKeyPointA = "a";
const char* const cpJudgementKeyPointB = "b";
const char* const cpJudgementName_OccupyBaseCount = "ob";
const char* const cpJudgementName_HaveCostCount = "hc";
const char* const cpJudgementName_LiveUnitCount = "lu";
const char* const cpJudgementName_DefeatUnitCount = "du";
const char* const cpJudgementName_AutoValue = "av";
}  // namespace Battle

namespace {

constexpr int kTeamA = DataBase::TEAM_INDEX_A;
constexpr int kTeamB = DataBase::TEAM_INDEX_B;

// An equal pair gives TEAM_INDEX_NONE, which calcWinTeamIndex reads as undecided and answers by
// trying the next criterion.
int teamOfGreater(int a, int b) {
    if (a == b) return DataBase::TEAM_INDEX_NONE;
    return a > b ? kTeamA : kTeamB;
}

}  // namespace

// Stores the winner that getLoseTeamIndex reads later. With tmF at 5400 and tmC at 4000, 1400
// frames are left and finishRemainSec becomes 46. The subtraction is done in 64 bits so that it
// can't overflow.
int BattleData::setFinishBattle() {
    finished = true;
    // Whole seconds, truncated toward zero, never below 0.
    const int64_t frames = static_cast<int64_t>(frameParam.tmF) - frameParam.tmC;
    finishRemainSec = static_cast<int>(std::max<int64_t>(0, frames / 30));
    winTeamIndex = calcWinTeamIndex();
    return winTeamIndex;
}

// Decides in a fixed order: a castle taken on one side only, then the forced winner, then the
// score. If both castles or neither are taken, the first rule says nothing. A draw can leave here
// only while noDrawEnabled is off.
int BattleData::calcWinTeamIndex() {
    const bool takenA = isOccupied(kTeamA);
    const bool takenB = isOccupied(kTeamB);
    int winner = DataBase::TEAM_INDEX_NONE;
    if (takenA != takenB) {
        // The team whose own side is occupied loses, so takenA makes B the winner.
        winner = takenA ? kTeamB : kTeamA;
    } else if (forcedWinTeamIndex != DataBase::TEAM_INDEX_NONE) {
        winner = forcedWinTeamIndex;
    } else {
        winner = teamOfGreater(getScore(kTeamA), getScore(kTeamB));
    }
    if (!noDrawEnabled) return winner;

    if (winner == DataBase::TEAM_INDEX_NONE) {
        judgedByTieBreak = true;
        // All five criteria are computed before the loop looks at them, and their order here is
        // their priority. With bases 2 to 2, cost 5 to 5 and live units 3 to 4, the third entry
        // gives B and the last two have no say.
        const int byCriterion[] = {getTeamIndexOfManyOccupyBaseCount(), getTeamIndexOfManyHaveCost(),
                                   getTeamIndexOfManyLiveUnitCount(), getTeamIndexOfManyDefeatUnitCount(),
                                   getTeamIndexOfManyAutoValue()};
        // Stands only if all five criteria are level, so a winner exists even then.
        winner = kTeamA;
        for (int team : byCriterion) {
            if (team != DataBase::TEAM_INDEX_NONE) {
                winner = team;
                break;
            }
        }
    }
    // Written on every no-draw finish, also when castle, force or score had already decided;
    // judgedByTieBreak tells the two cases apart.
    judgementText = makeJudgementText();
    return winner;
}

int BattleData::getLoseTeamIndex() const {
    if (winTeamIndex == kTeamA) return kTeamB;
    if (winTeamIndex == kTeamB) return kTeamA;
    return DataBase::TEAM_INDEX_NONE;
}

// Call this once both randomJudgment values are in place. Equal values of 7 and 7 become 8 and 7,
// which favours A; a second call finds them different and changes nothing. Switching off leaves
// the raised value as it is.
void BattleData::setNoDrawEnabled(bool on) {
    noDrawEnabled = on;
    if (!on) return;
    // The last tie-break must always decide.
    Battle::KeenActionCounter& a = teamParam[kTeamA].counter;
    if (a.randomJudgment == teamParam[kTeamB].counter.randomJudgment) ++a.randomJudgment;
}

int BattleData::getOccupyBaseCount(int team) const {
    int count = 0;
    for (const auto& entry : objectMap) {
        const BtlServer::BuildingParam* building = entry.second->building;
        if (building && building->getBuildingType() == DataBase::BUILDING_TYPE_BASE &&
            building->getTeamIndexOfObj() == team)
            ++count;
    }
    return count;
}

const DataBase::MasterUnitParameterArray* BattleData::specialMadeUnitTable() const {
    // As isSpecialMadeUnit: without a room controller nothing is special-made.
    return facilitator ? &MDPtr()->mMasterUnitParameterArray : nullptr;
}

namespace {

// The special-made answers of one walk over the registry: a field holds
// few unit kinds, so most units ask about a kind asked about before.
class SpecialMadeAnswers {
public:
    explicit SpecialMadeAnswers(const DataBase::MasterUnitParameterArray* units) : units(units) {}

    bool isSpecialMade(int unitID) {
        if (!units) return false;
        // Only the first used entries are compared, so the zeros that fill the rest of ids can't
        // pass for a stored unit ID 0.
        for (int i = 0; i < used; ++i) {
            if (ids[i] == unitID) return answers[i];
        }
        const bool answer = units->isSpecialMadeUnit(unitID);
        // After 16 different kinds new ones are no longer stored. Their answers stay right but
        // cost a table lookup each time.
        if (used < kKept) {
            ids[used] = unitID;
            answers[used] = answer;
            ++used;
        }
        return answer;
    }

private:
    static constexpr int kKept = 16;
    const DataBase::MasterUnitParameterArray* units;
    int ids[kKept] = {};
    bool answers[kKept] = {};
    int used = 0;
};

// A character getLiveUnitCount counts.
bool isCountedLiveUnit(const BattleData::_objInfo& entry, SpecialMadeAnswers& special) {
    const BtlServer::ChrParam* chr = entry.chr;
    // The plain fields first: the unit record is looked up only for the living.
    if (!chr || chr->hp <= 0 || chr->isEnableErase()) return false;
    const int unitID = chr->getMasterUnitID();
    return unitID != BattleData::kCannonUnitID && !special.isSpecialMade(unitID);
}

}  // namespace

int BattleData::getLiveUnitCount(int team) const {
    SpecialMadeAnswers special(specialMadeUnitTable());
    int count = 0;
    objectMap.forEach([&](unsigned, const _objInfo& entry) {
        if (entry.teamIndex == team && isCountedLiveUnit(entry, special)) ++count;
    });
    return count;
}

void BattleData::getLiveUnitCounts(int (&counts)[kTeamCount]) const {
    int live[kTeamCount] = {};
    SpecialMadeAnswers special(specialMadeUnitTable());
    objectMap.forEach([&live, &special](unsigned, const _objInfo& entry) {
        // Bullets and buildings leave at the first test.
        if (!entry.chr) return;
        const unsigned team = static_cast<unsigned>(entry.teamIndex);
        // A negative team index turns into a huge unsigned number, so this one comparison rejects
        // both ends before live is indexed.
        if (team < static_cast<unsigned>(kTeamCount) && isCountedLiveUnit(entry, special)) ++live[team];
    });
    for (int t = 0; t < kTeamCount; ++t) counts[t] = live[t];
}

// The team is checked first because it indexes teamParam; an invalid one counts as 0.
int BattleData::getAutoValue(int team) const { return isValidTeam(team) ? teamParam[team].counter.randomJudgment : 0; }

int BattleData::getTeamIndexOfManyOccupyBaseCount() const {
    return teamOfGreater(getOccupyBaseCount(kTeamA), getOccupyBaseCount(kTeamB));
}

int BattleData::getTeamIndexOfManyHaveCost() const {
    return teamOfGreater(getHaveBallCostCount(kTeamA), getHaveBallCostCount(kTeamB));
}

// Takes both teams' counts from a single walk, where two calls of getLiveUnitCount would walk the
// registry twice.
int BattleData::getTeamIndexOfManyLiveUnitCount() const {
    int live[kTeamCount];
    getLiveUnitCounts(live);
    return teamOfGreater(live[kTeamA], live[kTeamB]);
}

int BattleData::getTeamIndexOfManyDefeatUnitCount() const {
    return teamOfGreater(getDefeatUnitCount(kTeamA), getDefeatUnitCount(kTeamB));
}

int BattleData::getTeamIndexOfManyAutoValue() const { return teamOfGreater(getAutoValue(kTeamA), getAutoValue(kTeamB)); }

// Lists the criteria in the order calcWinTeamIndex tries them, so the first row with unequal
// figures is the one that broke a tie. Rows after it are listed too. With two bases against one,
// the first item holds ob, 2 and 1.
std::string BattleData::makeJudgementText() const {
    struct Row {
        const char* name;
        int a;
        int b;
    };
    int live[kTeamCount];
    getLiveUnitCounts(live);
    const Row rows[] = {
        {Battle::cpJudgementName_OccupyBaseCount, getOccupyBaseCount(kTeamA), getOccupyBaseCount(kTeamB)},
        {Battle::cpJudgementName_HaveCostCount, getHaveBallCostCount(kTeamA), getHaveBallCostCount(kTeamB)},
        {Battle::cpJudgementName_LiveUnitCount, live[kTeamA], live[kTeamB]},
        {Battle::cpJudgementName_DefeatUnitCount, getDefeatUnitCount(kTeamA), getDefeatUnitCount(kTeamB)},
        {Battle::cpJudgementName_AutoValue, getAutoValue(kTeamA), getAutoValue(kTeamB)},
    };
    Json::Value list(Json::arrayValue);
    for (const Row& row : rows) {
        Json::Value item(Json::objectValue);
        item[Battle::cpJudgementKeyName] = row.name;
        item[Battle::cpJudgementKeyPointA] = row.a;
        item[Battle::cpJudgementKeyPointB] = row.b;
        list.append(item);
    }
    // The compact form ends in a line feed, as the result readers expect.
    return Util::JsonValue::toCompactString(list, true);
}
