#pragma once
// The client executor over the sample master data: the viewer is user 101
// on team 1 and user 202 plays team 2; commands are made numbered and framed
// as the simulation sends them; requests sent through the process-wide host
// are kept; log lines are captured. For draw nodes it also sets up a shown
// battle field: the sample models and effects, a running scene with a field
// node under which the registry draws, and the default field's coordinates.

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../../CastleTown/MasterData/MasterDataFixture.h"
#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/CmdStream.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FramePump.h"
#include "support/JsonText.h"

namespace executortest {

using BattleServerCmd::CmdBase;
using BattleServerCmd::CmdSystemNotice;
using BtlClient::DisplayLayerTask;
using BtlClient::Facilitator;

constexpr unsigned kViewer = 101;
constexpr unsigned kOther = 202;

struct SentRequest {
    std::string tag;
    Json::Value json;
    unsigned userID = 0;
};

class ExecutorFixture : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        mastertest::MasterFixture::SetUp();
        useSampleResources();
        ASSERT_TRUE(master()->initMasterData());
        CslTown::SetCurrentUserID(kViewer);
        gBattleClientInfo.clear(kViewer);
        gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
        host = std::make_unique<BattleServerInstance>();
        BattleServerInstance::setInstance(host.get());
        host->setCommandChannel([this](const char* tag, const Json::Value& json, unsigned userID) {
            sent.push_back({tag, json, userID});
        });
        executor = std::make_unique<Facilitator>();
        executor->init(3, 30);
    }
    void TearDown() override {
        if (field) {
            // Draw nodes go while the executor they point at still exists.
            field->removeFromParent();
            field = nullptr;
            pump.step();
        }
        executor.reset();
        BattleServerInstance::setInstance(nullptr);
        host.reset();
        mastertest::MasterFixture::TearDown();
    }

    // Both users in the battle's table, as "joinCBasic" leaves them.
    void joinUsers() {
        auto join = std::make_unique<BattleServerCmd::CmdJoinClientBasicInfo>(0u);
        for (unsigned id : {kViewer, kOther}) {
            BattleServerCmd::UserBasicInfo info;
            info.userID = id;
            info.teamIdx = id == kViewer ? 1 : 2;
            info.leadUnitID = 10000;
            info.setName(id == kViewer ? "Viewer" : "Other");
            join->appendUserBasicInfo(info);
        }
        ASSERT_TRUE(executor->execServerCmd(join.get(), nullptr));
    }

    // A command numbered and framed; the executor's queue takes it.
    template <class Cmd>
    static Cmd* framed(Cmd* cmd, int number, int frame) {
        cmd->setCmdNumber(number);
        cmd->setExecFrame(frame);
        return cmd;
    }
    static CmdSystemNotice* notice(int number, int frame, uint32_t event, int p0, unsigned user = 0) {
        return framed(new CmdSystemNotice(user, event, p0), number, frame);
    }
    // A count-down notice carrying its own number: the order the tasks come
    // out in is the order the commands ran in.
    static CmdSystemNotice* marker(int number, int frame) {
        return notice(number, frame, CmdSystemNotice::CountDown, number);
    }
    static std::unique_ptr<CmdBase> fromJson(const std::string& text) { return CmdBase::recvCmd(text); }

    // Runs "closeJoin" as command `number` at `frame`, which opens the running phase.
    void closeJoin(int number = 1, int frame = 0) {
        executor->pushServerCmd(framed(new BattleServerCmd::CmdCloseJoin(0u), number, frame));
        executor->update(nullptr, false);
        ASSERT_TRUE(executor->preBattleOver);
        ASSERT_TRUE(executor->runEnabled);
    }

    // The display tasks queued so far, taken.
    std::vector<DisplayLayerTask> takeTasks() {
        std::vector<DisplayLayerTask> tasks;
        DisplayLayerTask task;
        while (executor->popDisplayTask(task)) tasks.push_back(task);
        return tasks;
    }
    std::vector<int> takeTaskKinds() {
        std::vector<int> kinds;
        for (const DisplayLayerTask& task : takeTasks()) kinds.push_back(task.task);
        return kinds;
    }
    // The values of the count-down tasks taken: the markers that ran, in order.
    std::vector<int> takeRunMarkers() {
        std::vector<int> values;
        for (const DisplayLayerTask& task : takeTasks()) {
            if (task.task == DisplayLayerTask::CountDown) values.push_back(task.value);
        }
        return values;
    }
    int countLines(const mastertest::LogCapture& log, const std::string& part) const {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    void setUpDrawField(float width = 480.f, float height = 320.f) {
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(width, height);
        director->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        }
        creator->setUpCrMdlModels();
        ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
        scene = engine::Scene::create();
        director->runWithScene(scene);
        pump.step();
        field = engine::Node::create();
        scene->addChild(field);
        BtlClient::FieldCoordInfo coords;
        coords.set(Battle::FieldInfo());
        registry()->setFieldCoordInfo(coords);
        registry()->setDrawNodeParent(field);
    }
    static BtlClient::DrawNodeManager* registry() { return BtlClient::DrawNodeManager::sharedManager(); }

    // A model whose animations are each a copy of the common spark (10
    // frames), with named node points: pictures the samples lack.
    struct NodePoint {
        const char* name;
        int x;
        int y;
    };
    void addSparkModel(const std::string& name, std::initializer_list<const char*> anms,
                       std::initializer_list<NodePoint> points = {}) {
        addSparkModel(name, std::vector<std::string>(anms.begin(), anms.end()), std::vector<NodePoint>(points));
    }
    void addSparkModel(const std::string& name, const std::vector<std::string>& anms,
                       const std::vector<NodePoint>& points) {
        Json::Value anm = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("eff_common.json"));
        const Json::Value spark = anm["arrComp"][0];
        anm["arrComp"] = Json::Value(Json::arrayValue);
        anm["texW"] = 16;  // model points are read with the sheet size
        anm["texH"] = 16;
        for (const std::string& a : anms) {
            Json::Value comp = spark;
            comp["name"] = a;
            anm["arrComp"].append(comp);
        }
        for (const NodePoint& point : points) {
            Json::Value node;
            node["name"] = point.name;
            node["x"] = point.x;
            node["y"] = point.y;
            anm["modelDataNode"].append(node);
        }
        const std::string dir = root + "/spark_models/";
        std::filesystem::create_directories(dir);
        const std::string file = "spark_" + name + ".json";
        {
            std::ofstream out(dir + file);
            out << anm.toStyledString();
        }
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
        Json::Value models;
        Json::Value model;
        model["ChrType"] = name;
        model["PlistFile"] = "eff_common.plist";
        model["AnmFile"] = file;
        model["TexFile"] = "eff_common.png";
        model["DefScale"] = 1;
        model["group"] = 0;
        models["ModelArray"].append(model);
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        ASSERT_TRUE(creator->appendByJsonValue(models));
        creator->setUpCrMdlModels();
    }
    // A catalogue particle over the common spark.
    static void addSparkParticle(const char* name) {
        Json::Value array;
        Json::Value particle;
        particle["name"] = name;
        particle["chrName"] = "EFF_SPARK";
        particle["anmNames"] = "spark";
        particle["lifeFrame"] = 20;
        particle["density"] = 1;
        array.append(particle);
        EffectWithParticleCache::sharedCache()->initZunoticleArrayByJson(array);
    }

    // Bullet records the sample table lacks, each a copy of sample bullet 2
    // ("eff_fireball") with its own arc, erase delay, landing sound and,
    // when given, picture.
    struct TestBullet {
        int id;
        int arc;
        int eraseMs;
        int fireSE;
        const char* picture;
    };
    void addTestBullets(std::initializer_list<TestBullet> bullets) {
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile("MasterBullet.json");
        Json::Value root = testkit::parseJson(text);
        const Json::Value base = root["ParamArray"][1];
        for (const TestBullet& bullet : bullets) {
            Json::Value record = base;
            record["bltID"] = bullet.id;
            record["bltParabora"] = bullet.arc;
            record["bltEraseDelaySec"] = bullet.eraseMs;
            record["bltFireSE"] = bullet.fireSE;
            if (bullet.picture) record["bltMyEff"] = record["bltEnemyEff"] = bullet.picture;
            root["ParamArray"].append(record);
        }
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }

    // What `node` itself drew in the last frame, in order.
    static std::vector<const engine::DrawCommand*> drawnBy(const engine::Node* node) {
        return engine::DrawRecorder::getInstance().getLastFrame().commandsFor(node);
    }
    // The extent of a command's vertices along x (world space).
    static float spanX(const engine::DrawCommand* command) {
        const engine::CommandList& list = engine::DrawRecorder::getInstance().getLastFrame();
        const engine::V3F_C4B_T2F* v = list.verticesOf(*command);
        float lo = v[0].vertices.x;
        float hi = lo;
        for (uint32_t i = 1; i < command->vertexCount; ++i) {
            lo = std::min(lo, v[i].vertices.x);
            hi = std::max(hi, v[i].vertices.x);
        }
        return hi - lo;
    }
    // A node's draws cut into the shapes they hold: a triangles draw into
    // rectangles of six vertices (two triangles) each; any other draw whole.
    static std::vector<engine::DrawCommand> piecesOf(const engine::Node* node) {
        std::vector<engine::DrawCommand> pieces;
        for (const engine::DrawCommand* command : drawnBy(node)) {
            if (command->primitive != engine::Primitive::Triangles || command->vertexCount % 6 != 0) {
                pieces.push_back(*command);
                continue;
            }
            for (uint32_t first = 0; first < command->vertexCount; first += 6) {
                engine::DrawCommand rectangle = *command;
                rectangle.firstVertex = command->firstVertex + first;
                rectangle.vertexCount = 6;
                pieces.push_back(rectangle);
            }
        }
        return pieces;
    }
    static engine::Color4B colourOf(const engine::DrawCommand* command) {
        return engine::DrawRecorder::getInstance().getLastFrame().verticesOf(*command)[0].colors;
    }

    testkit::FramePump pump;
    engine::Scene* scene = nullptr;
    engine::Node* field = nullptr;
    std::unique_ptr<BattleServerInstance> host;
    std::unique_ptr<Facilitator> executor;
    std::vector<SentRequest> sent;
};

}  // namespace executortest
