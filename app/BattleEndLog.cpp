/*
 * Watches the running battle frame by frame and returns one summary line when it ends. onFrame()
 * hooks an observer into the battle host, which tallies commands, fallen units, cannon balls and
 * the finish time, and it copies castles and connection state from the scene while that exists.
 * When a result layer appears, or the scene vanishes without one, judge() picks the cause and
 * describe() writes the text from those copies. The tallies are cleared only while neither a
 * battle nor its waiting scene runs, so commands that arrive before the battle scene opens still
 * count.
 */
#include "app/BattleEndLog.h"

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/UserRules.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace host {

namespace {

// A "dmg" of this type hit a building.
constexpr int kBuildingDamage = 2;
constexpr int kCannonUnitID = 50000;

BattleSceneOnline* runningBattle() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    const std::vector<BattleSceneOnline*> battles = running->getChildrenOfType<BattleSceneOnline>();
    // Two battle scenes at once give null too, which onFrame() treats as no battle.
    return battles.size() == 1 ? battles[0] : nullptr;
}

bool battleWaiting() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && !running->getChildrenOfType<BattleSceneWaiting>().empty();
}


const char* kindText(const BattleEndLog::End& end) {
    switch (end.kind) {
        case BattleEndLog::EndKind::CastleFell: return end.fallenTeam == 1 ? "castle A fell" : "castle B fell";
        case BattleEndLog::EndKind::TimeUp: return "time-up on damage";
        case BattleEndLog::EndKind::Retreat: return "retreat";
        case BattleEndLog::EndKind::Disconnect: return "disconnect";
    }
    return "";
}

// The castles as the battle's last team notice left them.
std::map<int, std::pair<int, int>> castlesOf(BattleSceneOnline& battle) {
    std::map<int, std::pair<int, int>> castles;
    // Without a facilitator the map stays empty; judge() then finds no fallen castle and
    // describe() writes "no castle".
    if (BtlClient::Facilitator* executor = battle.getClientFacilitator()) {
        for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
            const Battle::TeamInfo& info = executor->getTeamInfo(team);
            castles[team] = {info.castleCurHp, info.castleMaxHp};
        }
    }
    return castles;
}

// Whether the running battle knows `chrID` as a castle cannon.
bool isCannon(uint32_t chrID) {
    BattleSceneOnline* battle = runningBattle();
    BtlClient::Facilitator* executor = battle != nullptr ? battle->getClientFacilitator() : nullptr;
    const BtlClient::ObjectData* object = executor != nullptr ? executor->getObjectDataLiveOrDead(chrID) : nullptr;
    return object != nullptr && object->unitID == kCannonUnitID;
}

bool droppedOut(const BattleSceneOnline& battle) {
    return battle.isDisconnected() || battle.isLeftBattle() || !battle.isConnected();
}

}  // namespace

BattleEndLog::End BattleEndLog::judge(int winLose, const std::map<int, std::pair<int, int>>& castles,
                                      int finishRemainSec, bool disconnected) {
    End end;
    end.winLose = winLose;
    for (const auto& [team, hp] : castles) {
        // A maximum of 0 means no hit points were ever filled in, so {0, 0} is not a fall. The map
        // is ordered by team, so A is reported if both castles are at 0. With A at {500, 1000} and
        // B at {0, 1000} the result is CastleFell with fallenTeam 2, whatever the time or
        // connection says.
        if ((team == 1 || team == 2) && hp.second > 0 && hp.first <= 0) {
            end.kind = EndKind::CastleFell;
            end.fallenTeam = team;
            return end;
        }
    }
    // Only exactly 0 is time-up, as -1 stands for no finish received. Time-up also wins over a
    // lost connection: 0 seconds and disconnected is TimeUp, 35 seconds and disconnected is
    // Disconnect, 35 seconds and connected is Retreat.
    if (finishRemainSec == 0) end.kind = EndKind::TimeUp;
    else if (disconnected) end.kind = EndKind::Disconnect;
    else end.kind = EndKind::Retreat;
    return end;
}

std::string BattleEndLog::describe(const End& end, const std::map<int, std::pair<int, int>>& castles, int fallen,
                                   const std::map<std::string, int>& commands, const std::map<int, int>& cannonBalls) {
    std::string line = "battle end: ";
    const int winLose = end.winLose;
    line += winLose == 1 ? "victory" : winLose == 2 ? "defeat" : winLose == 0 ? "draw" : "no result";
    line += std::string(", ") + kindText(end) + ";";
    const char* names[] = {"", "A", "B"};
    bool first = true;
    for (const auto& [team, hp] : castles) {
        // names has text for teams 1 and 2 only, so other keys must be skipped before it is
        // indexed.
        if (team < 1 || team > 2) continue;
        line += std::string(first ? " castle " : ", castle ") + names[team] + " " + std::to_string(hp.first) + "/" +
                std::to_string(hp.second);
        first = false;
    }
    if (first) line += " no castle";
    line += "; " + std::to_string(fallen) + (fallen == 1 ? " unit fell" : " units fell");
    auto balls = [&cannonBalls](int team) {
        // A team that fired nothing has no entry and reads as 0.
        const auto found = cannonBalls.find(team);
        return std::to_string(found == cannonBalls.end() ? 0 : found->second);
    };
    line += "; cannon balls A " + balls(1) + ", B " + balls(2);
    int total = 0;
    for (const auto& entry : commands) total += entry.second;
    line += "; " + std::to_string(total) + " server commands";
    first = true;
    for (const auto& [name, count] : commands) {
        line += (first ? ": " : ", ") + name + " " + std::to_string(count);
        first = false;
    }
    return line;
}

BattleEndLog::~BattleEndLog() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // The observer captures this object, so it has to be unhooked before the object goes. A host
    // other than the observed one is left alone.
    if (host != nullptr && host == observed_) host->setReceivedServerCmdObserver(nullptr);
}

void BattleEndLog::forget() {
    counts_.clear();
    fallen_ = 0;
    cannonBalls_.clear();
    // Back to -1 and not 0, which judge() would read as time-up.
    finishRemainSec_ = -1;
}

std::string BattleEndLog::onFrame() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // Each newly seen host gets the observer once; later frames with the same host skip this. The
    // tallies are not reset here.
    if (host != nullptr && host != observed_) {
        observed_ = host;
        host->setReceivedServerCmdObserver([this](const BattleServerCmd::CmdBase& cmd) {
            ++counts_[cmd.getCmdName()];
            const BattleServerCmd::CmdDamage* damage = cmd.classCmdDamage();
            // A unit falls when a hit with positive val leaves aHp at 0 or less: val 30 with aHp 0
            // counts, val 0 does not.
            if (damage != nullptr && damage->tp != kBuildingDamage && damage->val > 0 && damage->aHp <= 0) ++fallen_;
            if (const BattleServerCmd::CmdShotBulletToCell* shot = cmd.classCmdShotBulletToCell()) {
                // isCannon() looks the shooter up in the running battle, so shots that arrive
                // before the battle scene runs are not counted as cannon balls.
                if (isCannon(shot->shotChrID)) ++cannonBalls_[shot->teamIdx];
            }
            if (const BattleServerCmd::CmdFinishBattle* finish = cmd.classCmdFinishBattle())
                finishRemainSec_ = finish->remainSec;
        });
    }
    BattleSceneOnline* battle = runningBattle();
    if (battle == nullptr) {
        std::string line;
        // A battle scene gone without its result: left or dropped mid-battle.
        if (seen_ != nullptr && logged_ != seen_) {
            // The scene may already be destroyed, so only the copies of its last frame are used,
            // with -1 as no result was shown.
            line = describe(judge(-1, seenCastles_, finishRemainSec_, seenDisconnected_), seenCastles_, fallen_, counts_,
                            cannonBalls_);
        }
        // Both pointers are only compared, never followed. Clearing them keeps a later scene at
        // the same address from passing for one already logged.
        seen_ = nullptr;
        logged_ = nullptr;
        // Must come after the line is built, as it empties the tallies the line is made from.
        if (!battleWaiting()) forget();
        return line;
    }
    if (seen_ != battle) {
        seen_ = battle;
        logged_ = nullptr;
    }
    // Refreshed on every frame with a battle, since the next frame may find the scene gone.
    seenCastles_ = castlesOf(*battle);
    seenDisconnected_ = droppedOut(*battle);
    const BattleResultLayer* result = battle->getResultLayer();
    // The result layer can stay for many frames; logged_ lets only the first of them give a line,
    // and also stops a second one when the scene leaves.
    if (result == nullptr || logged_ == battle) return std::string();
    logged_ = battle;
    const End end = judge(result->getWinLose(), seenCastles_, finishRemainSec_, seenDisconnected_);
    return describe(end, seenCastles_, fallen_, counts_, cannonBalls_);
}

}  // namespace host
