#pragma once
// The skit tests' town: a town controller over a field of the sample models
// (and, where a test says, the whole sample town), with helpers to write
// skit files and place actors.
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <memory>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/Creator.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/MasterTownSkit.h"
#include "Skit/SkitCmdCreator.h"
#include "Skit/SkitCmds.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"
#include "Skit/SkitStgCrop.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/actions/ActionInterval.h"
#include "engine/io/FileUtils.h"
#include "support/SampleTownTables.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace skittest {

using CslTown::ChrNode;
using CslTown::MainController;
using CslTown::SkitCmdBase;
using CslTown::SkitExe;
using CslTown::SkitManager;

inline Json::Value parse(const std::string& text) {
    Json::Value value;
    Util::JsonValue::parse(text, value);
    return value;
}

// One row of a skit file.
struct Row {
    int id;
    bool wait;
    std::vector<std::string> words;  // cmd, param1, param2, ...
};

class SkitTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        files->addSearchPath(writableFolder(), true);
        master = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(
            std::string(R"({"ParamArray": [{"ID": 10000, "frmMoveN": 30, "size": 2}, {"ID": 20, "frmMoveN": 60}]})")));
        player = CslTown::GetCurrentPlayerInfo();
        ASSERT_NE(player, nullptr);
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        scene = startScene();
        field = engine::Layer::create();
        scene->addChild(field, 0);
        controller = MainController::create();
        ASSERT_NE(controller, nullptr);
        scene->addChild(controller);
        controller->init(field, nullptr);
        skits = &controller->getSkitManager();
    }

    // The whole sample town (buildings and their population) from the
    // sample tables; the skits of its opening start with it.
    void buildSampleTown() {
        ASSERT_TRUE(towntest::loadSampleTownTables(*master, true));
        player->setCastleLevel(1);
        controller->setupTown();
    }

    // The skit file of `kind` in the test's folder.
    void writeSkit(int kind, const std::vector<Row>& rows) {
        std::string name;
        SkitManager::getCharaDirectionJsonFileName(kind, name);
        ASSERT_FALSE(name.empty()) << kind;
        Json::Value file(Json::objectValue);
        Json::Value& array = file["ParamArray"] = Json::Value(Json::arrayValue);
        for (const Row& row : rows) {
            Json::Value r(Json::objectValue);
            r["id"] = row.id;
            if (row.wait) r["wait"] = "1";
            static const char* const keys[] = {"cmd", "param1", "param2", "param3", "param4", "param5", "param6"};
            for (size_t i = 0; i < row.words.size() && i < 7; ++i) r[keys[i]] = row.words[i];
            array.append(r);
        }
        std::ofstream(writableFolder() + name) << Util::JsonValue::toCompactString(file);
    }

    // A town character of the model registered as the actor at the point.
    ChrNode* placeActor(const char* name, const char* model, const engine::Point& at) {
        ChrNode* chr = controller->createChrNode(at, model, true, ChrNode::BUBBLE_EXP);
        if (!chr) return nullptr;
        controller->addNodeToFieldLayer(chr, -1);
        skits->setWorkerTag(name, chr->getTag());
        skits->setWorkerCrtPos(name, at);
        return chr;
    }

    SkitExe* exeOf(int kind) const { return controller->getNodeByTag<SkitExe>(skits->getSkitTag(kind)); }
    // Every registered executor stops and leaves.
    void stopAll() {
        for (int kind = 0; kind < SkitManager::kSkitKindCount; ++kind) {
            if (SkitExe* left = exeOf(kind)) {
                left->abortAllSkit();
                left->removeFromParent();
            }
            skits->setSkitTag(kind, -1);
        }
    }

    // The durations of the idle commands of the current batch.
    static std::vector<float> batchIdles(SkitExe* exe) {
        std::vector<float> out;
        auto& queue = exe->getCmdMgr();
        for (size_t i = 0; i < queue.getBatchSize(); ++i)
            if (auto* idle = dynamic_cast<CslTown::SkitCmdIdle*>(queue.getBatchCommand(i)))
                out.push_back(idle->getDuration());
        return out;
    }

    DataBase::MasterData* master = nullptr;
    CslTown::PlayerInfo* player = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    MainController* controller = nullptr;
    SkitManager* skits = nullptr;
};

}  // namespace skittest
