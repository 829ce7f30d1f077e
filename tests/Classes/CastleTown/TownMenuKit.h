#pragma once
// The town's building menus for the tests: a menu open or shut as the test
// says, and a town with its controller, the sample master tables and a
// player made from "playerinfo" text, whose requests are forced out to the
// fake game server and read back.

#include <string>
#include <utility>
#include <vector>

#include "ApiFixture.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/scene/Layer.h"

namespace apitest {

class TestBldgMenu : public CslTown::BldgTouchBase {
public:
    // Auto-released.
    static TestBldgMenu* create() {
        auto* menu = new TestBldgMenu();
        menu->init();
        menu->autorelease();
        return menu;
    }
};

class TownMenuTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        master = DataBase::MasterData::sharedMasterData();
        for (auto [table, file] : std::initializer_list<std::pair<DataBase::MasterBaseArray*, const char*>>{
                 {&master->mMasterLabArray, "MasterLab.json"},
                 {&master->mMasterTrainingArray, "MasterTraining.json"},
                 {&master->mMasterVaultArray, "MasterVault.json"},
                 {&master->mMasterStorageArray, "MasterStorage.json"},
                 {&master->mMasterFarmArray, "MasterFarm.json"},
                 {&master->mMasterWallArray, "MasterWall.json"},
                 {&master->mMasterCannonArray, "MasterCannon.json"},
                 {&master->mMasterSkillArray, "MasterSkill.json"},
                 {&master->mMasterCastleArray, "MasterCastle.json"}})
            ASSERT_TRUE(table->initWithJsonFile(file)) << file;
        ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json"));
        ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json"));
        setValues({});
        player = CslTown::GetCurrentPlayerInfo();
        ASSERT_NE(player, nullptr);
        scene = startScene();
        field = engine::Layer::create();
        gui = engine::Layer::create();
        scene->addChild(field, 0);
        scene->addChild(gui, 1);
        controller = CslTown::MainController::create();
        scene->addChild(controller);
        controller->init(field, gui);
    }

    // Tuning values by ID (the rest 0).
    void setValues(const std::vector<std::pair<int, int>>& values) {
        Json::Value root(Json::objectValue);
        root["ParamArray"] = Json::Value(Json::arrayValue);
        for (const auto& [id, value] : values) {
            Json::Value record(Json::objectValue);
            record["id"] = id;
            record["key"] = "V" + std::to_string(id);
            record["value"] = value;
            root["ParamArray"].append(record);
        }
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    // The player from "playerinfo" members, on top of what it holds.
    void setPlayer(const std::string& playerInfo) { player->initWithJson(parse(playerInfo)); }
    // `count` units of kinds 20001, 20002, ... at level 1, each seen at training.
    void setUnitCount(int count) {
        std::string units = "[";
        for (int i = 0; i < count; ++i) units += (i ? "," : "") + unitText(20001 + i, 1);
        player->mDeck.mUnits.releaseArray();
        setPlayer("{\"unit\": " + units + "]}");
        for (CslTown::UnitInfo* unit : player->mDeck.mUnits) unit->mCheckedAtTraining = true;
    }
    static std::string unitText(int unitID, int level) {
        return "{\"unitID\": " + std::to_string(unitID) + ", \"lv\": " + std::to_string(level) + "}";
    }
    // Keeps an auto-released node on the field (a growth controller lives there).
    template <class T>
    T* onField(T* node) {
        if (node) field->addChild(node);
        return node;
    }
    // Forces the queued requests out and returns the actions of the batch.
    Json::Value sendAndReadActions() {
        const size_t before = server.envelopeCount();
        controller->sendActCmdForce();
        if (!waitFor([&] { return server.envelopeCount() > before && idle(); })) return Json::Value();
        return server.envelopes().back().actions();
    }

    DataBase::MasterData* master = nullptr;
    CslTown::PlayerInfo* player = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    engine::Layer* gui = nullptr;
    CslTown::MainController* controller = nullptr;
};

}  // namespace apitest
