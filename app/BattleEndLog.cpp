#include "app/BattleEndLog.h"

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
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

BattleSceneOnline* runningBattle() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) return nullptr;
    const std::vector<BattleSceneOnline*> battles = running->getChildrenOfType<BattleSceneOnline>();
    return battles.size() == 1 ? battles[0] : nullptr;
}

bool battleWaiting() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running != nullptr && !running->getChildrenOfType<BattleSceneWaiting>().empty();
}

}  // namespace

std::string BattleEndLog::describe(int winLose, const std::map<int, std::pair<int, int>>& castles, int fallen,
                                   const std::map<std::string, int>& commands) {
    std::string line = "battle end: ";
    line += winLose == 1 ? "victory" : winLose == 2 ? "defeat" : winLose == 0 ? "draw" : "no result";
    line += ";";
    const char* names[] = {"", "A", "B"};
    bool first = true;
    for (const auto& [team, hp] : castles) {
        if (team < 1 || team > 2) continue;
        line += std::string(first ? " castle " : ", castle ") + names[team] + " " + std::to_string(hp.first) + "/" +
                std::to_string(hp.second);
        first = false;
    }
    if (first) line += " no castle";
    line += "; " + std::to_string(fallen) + (fallen == 1 ? " unit fell" : " units fell");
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
    if (host != nullptr && host == observed_) host->setReceivedServerCmdObserver(nullptr);
}

std::string BattleEndLog::onFrame() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    if (host != nullptr && host != observed_) {
        observed_ = host;
        host->setReceivedServerCmdObserver([this](const BattleServerCmd::CmdBase& cmd) {
            ++counts_[cmd.getCmdName()];
            const BattleServerCmd::CmdDamage* damage = cmd.classCmdDamage();
            if (damage != nullptr && damage->tp != kBuildingDamage && damage->val > 0 && damage->aHp <= 0) ++fallen_;
        });
    }
    BattleSceneOnline* battle = runningBattle();
    if (battle == nullptr) {
        logged_ = nullptr;
        if (!battleWaiting()) {
            counts_.clear();
            fallen_ = 0;
        }
        return std::string();
    }
    const BattleResultLayer* result = battle->getResultLayer();
    if (result == nullptr || logged_ == battle) return std::string();
    logged_ = battle;
    // The castles as the last team notice left them.
    std::map<int, std::pair<int, int>> castles;
    if (BtlClient::Facilitator* executor = battle->getClientFacilitator()) {
        for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
            const Battle::TeamInfo& info = executor->getTeamInfo(team);
            castles[team] = {info.castleCurHp, info.castleMaxHp};
        }
    }
    return describe(result->getWinLose(), castles, fallen_, counts_);
}

}  // namespace host
