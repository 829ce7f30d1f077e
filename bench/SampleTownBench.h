#pragma once
// The sample castle town the benchmarks build: the engine from the sample
// resources, the sample master tables, a level-1 player wearing the sample
// castle skins with one assisting friend, and a town controller over an
// empty field (MainController::setupTown then builds the town on it).
#include <initializer_list>
#include <utility>

#include "ShownFieldBench.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/scene/Layer.h"

namespace sampletown {

struct Town {
    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    CslTown::MainController* controller = nullptr;
};

// False when the sample resources do not load.
inline bool startTown(Town& town) {
    town.scene = shownfield::startEngine();
    if (!town.scene) return false;
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    for (auto [table, file] : std::initializer_list<std::pair<DataBase::MasterBaseArray*, const char*>>{
             {&m->mMasterLabArray, "MasterLab.json"},       {&m->mMasterTrainingArray, "MasterTraining.json"},
             {&m->mMasterCastleArray, "MasterCastle.json"}, {&m->mMasterVaultArray, "MasterVault.json"},
             {&m->mMasterStorageArray, "MasterStorage.json"}, {&m->mMasterFarmArray, "MasterFarm.json"},
             {&m->mMasterWallArray, "MasterWall.json"},     {&m->mMasterCannonArray, "MasterCannon.json"},
             {&m->mMasterEventArray, "MasterEvent.json"},   {&m->mMasterValueArray, "MasterValue.json"}})
        if (!table->initWithJsonFile(file)) return false;
    if (!m->mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json")) return false;
    if (!m->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json")) return false;
    if (!m->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json")) return false;
    if (!m->mMasterFoodArray.initWithJsonFile("MasterFood.json")) return false;
    if (!m->mMasterFoodAnmArray.initWithJsonFile("MasterFoodAnm.json")) return false;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->setCastleLevel(1);
    // The sample player's population: every worker hired, a guard and a
    // bar crowd of three guests.
    Json::Value records;
    Util::JsonValue::parse(R"({"castleLv": 1, "cannonLv": 1, "workerFlag": 255})", records);
    player->mCastleInfo.initWithJson(records);
    Util::JsonValue::parse(R"({"guard": [{"placeFlg": 1}], "buguInfo": [[11, 12], [], [11], [12]]})", records);
    player->mGuards.initArray(records, "guard", "placeFlg");
    player->mBarMobChrInfoArr.initWithJson(records, "buguInfo");
    // The growth controllers' records: a full vault with a bonus period, two
    // ripe rice fields, a training ground's boost and the guard on duty.
    Util::JsonValue::parse(R"({"vault": [{"vaultID": 1, "lv": 1, "startTime": "2000-01-01 00:00:00"}],
                               "vaultGetRuby": [{"id": 1, "rubyGetCount": 30, "startDate": "2000-01-01 00:00:00",
                                                 "endDate": "2100-01-01 00:00:00"}],
                               "farm": [{"farmID": 1, "lv": 1}],
                               "food": [{"foodID": 1, "type": 1, "startTime": "2000-01-01 00:00:00"},
                                        {"foodID": 2, "type": 1, "startTime": "2000-01-01 00:00:00"}],
                               "training": [{"position": 1, "lv": 1, "unitID": 10000}],
                               "boost": [{"position": 1, "effScale": 150, "boostStartTime": "2000-01-01 00:00:00",
                                          "boostEndTime": "2100-01-01 00:00:00"}],
                               "guard": [{"placeFlg": 1, "createDate": "2000-01-01 00:00:00",
                                          "guardTime": "2100-01-01 00:00:00"}]})",
                           records);
    player->mVault.initWithJson(records["vault"][0]);
    player->mFarm.initWithJson(records["farm"][0]);
    player->mVaultGetRubys.initArray(records, "vaultGetRuby", "id");
    player->mFoods.initArray(records, "food", "foodID");
    player->mTrainings.initArray(records, "training", "position");
    player->mBoosts.initArray(records, "boost", "position");
    player->mGuards.initArray(records, "guard", "placeFlg");
    Json::Value skins;
    Util::JsonValue::parse(R"({"list": [{"buguID": 1, "equip": 1}, {"buguID": 2, "equip": 1},
                                        {"buguID": 3, "equip": 1}]})",
                           skins);
    player->mBuguCastles.initArray(skins, "list", "buguID");
    Json::Value friends;
    Util::JsonValue::parse(R"({"list": [{"userID": 200001, "name": "ALDER", "unitID": 10000, "status": 3}]})",
                           friends);
    CslTown::AssistFriendInfoArr::forceCreateInstance()->initArray(friends, "list", "userID");
    town.field = engine::Layer::create();
    town.scene->addChild(town.field);
    town.controller = CslTown::MainController::create();
    town.scene->addChild(town.controller);
    town.controller->init(town.field, nullptr);
    return true;
}

}  // namespace sampletown
