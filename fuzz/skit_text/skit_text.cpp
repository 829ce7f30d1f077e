// Skit files as the town reads them: the input is a skit text. The table
// takes it (a text that does not parse, or has no "ParamArray", leaves only
// the empty row); then every row goes through the command factory for an
// executor in a town with a few actors and a building, the commands run until
// they and what they set moving are done (three seconds at most), and the
// text is run once more, the same way, as kind 53's file through the skit
// manager. Texts that do not parse all play the same nothing: the empty text
// plays it in a town for them all. Nothing may crash; a row makes a command
// only for a known word, and a skit that left the field is no longer
// registered.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "../FuzzScratch.h"
#include "../FuzzTownInput.h"
#include "Animation/Creator.h"
#include "Animation/QuadSet.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/MasterTownSkit.h"
#include "Skit/SkitCmdCreator.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const std::set<std::string> kWords = {
    "gotoPosAbs", "gotoPosRel", "gotoBldg", "summon", "deleteSummon", "eggPut", "eggHatch", "setPosBldg",
    "setPosAbs", "putObj", "anm", "anmLoop", "anmSpecifyDelayAnm", "idle", "dir", "freeMove", "eraseScale",
    "effect", "voice", "playSE", "cmdLoop", "changeAvatar", "runSkit", "setupCharaState", "special"};

// Frames until `settled` holds after one, at most `bound` of them.
template <class Settled>
int stepUntil(int bound, Settled settled) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 1; i <= bound; ++i) {
        director->mainLoop(1.f / 30.f);
        if (settled()) return i;
    }
    return bound;
}

// Nothing moves in the town and no skit is registered as running.
bool townSettled(const CslTown::SkitManager& skits) {
    if (engine::Director::getInstance()->getActionManager()->targetCount() != 0) return false;
    for (int kind = 0; kind < CslTown::SkitManager::kSkitKindCount; ++kind)
        if (skits.getIsRunningSkit(kind)) return false;
    return true;
}

// The actors' models and walking speed: only read by the skits, set once
// and kept through the inputs' resets.
void setUpCast() {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    creator->appendByJson("AnmETC.json");
    creator->setUpCrMdlModels();
    DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"ID": 10000, "frmMoveN": 30}]})"));
}

// Set before the first input: the looks baked for the cast and the
// laboratory then are kept for every input, as a town keeps its actors'.
// Baking them again took a good share of an input that parses; what an
// input bakes beyond them goes with its nodes.
bool keepCastLooks = false;

void keepBakedLooks() {
    AEAnm::QuadSetCache* cache = AEAnm::QuadSetCache::sharedCache();
    const AEAnm::HQuadSetValue end = cache->getNeoKey();
    for (AEAnm::HQuadSetValue h = AEAnm::QuadSetCache::kFirstHandle; h < end; ++h)
        if (cache->getInfo(h)) cache->hqsRetain(h);
}

// The actors and the laboratory.
void castTown(CslTown::MainController& town) {
    CslTown::SkitManager& skits = town.getSkitManager();
    for (const char* actor : {"CST_EGG", "CST_TRN", "CST_STG"}) {
        CslTown::ChrNode* chr = town.createChrNode(engine::Point(300.f, 200.f), actor, true, 0);
        if (!chr) continue;
        town.addNodeToFieldLayer(chr, -1);
        skits.setWorkerTag(actor, chr->getTag());
        skits.setWorkerCrtPos(actor, chr->getPosition());
    }
    CslTown::BuildingNode* lab =
        CslTown::BuildingNode::create(0, CslTown::BUILDING_TYPE_LAB, 1, "", town, engine::Point(500.f, -312.f), 0, 0);
    if (lab) {
        town.addNodeToFieldLayer(lab, -1);
        town.addBuildingNode(lab);
    }
    if (keepCastLooks) {
        keepCastLooks = false;
        keepBakedLooks();
    }
}

// One skit text.
void runSkitText(const uint8_t* data, size_t size) {
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    DataBase::MasterTownSkitArray table;
    const bool read = table.initWithJsonText(text);
    check(read || table.size() == 1);
    check(table.getRecord(0, false) != nullptr || table.size() == 0);
    // Every text that does not parse leaves this same table and plays the
    // same nothing, as rows and as the idle loop's file: the empty text,
    // which every run starts with, plays it in the town for all of them.
    if (!read && size != 0) return;

    const std::string folder = std::string(fuzzScratchFolder()) + "/";

    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    for (int flag = 0; flag < 8; ++flag) player->mCastleInfo.setWorkerFlag(flag, size && (data[0] >> flag & 1));
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        stepUntil(1, [] { return true; });
        engine::Layer* field = engine::Layer::create();
        scene->addChild(field);
        CslTown::MainController* town = CslTown::MainController::create();
        check(town != nullptr);
        scene->addChild(town);
        town->init(field, nullptr);
        CslTown::SkitManager& skits = town->getSkitManager();
        // A text that does not parse plays nothing, here or as the idle loop's
        // file: its town needs no cast, whose making was most of such an input.
        if (read) castTown(*town);

        // Every row through the factory, for an executor of its own.
        CslTown::SkitExe* exe = CslTown::SkitExe::create(*town);
        check(exe != nullptr);
        exe->setCenterPos(engine::Point(400.f, 300.f));
        exe->setMyUnitID(size > 1 ? data[1] % 3 : 0);
        CslTown::SkitCmdCreator factory(*town);
        int summoned = -1, actor = -1;
        size_t made = 0;
        for (const auto& entry : table.getRecordMap()) {
            const auto* row = static_cast<const DataBase::MasterTownSkit*>(entry.second.get());
            CslTown::SkitCmdBase* cmd = factory.cmdCreate(row, exe, exe->getMyUnitID(), 0, &summoned, &actor);
            check(!cmd || kWords.count(row->cmd) == 1);
            if (cmd) ++made;
            exe->addCommand(cmd);
        }
        check(exe->getCmdMgr().getQueueSize() == made);
        town->addNodeToFieldLayer(exe, -1);
        // The rows play out, and what they set moving stops, before the idle
        // loop starts from where they left the actors; a row that never ends
        // has three seconds.
        exe->retain();
        stepUntil(90, [&] { return !exe->getParent() && townSettled(skits); });
        exe->release();

        // The same text as the laboratory's idle loop.
        std::ofstream(folder + "tskit_dev_usually.json", std::ios::binary) << text;
        CslTown::SkitExe* loop = skits.runSkit(53);
        check(!loop || (loop->getParent() == field && skits.getSkitTag(53) == loop->getTag()));
        if (loop) loop->retain();
        stepUntil(90, [&] { return (!loop || !loop->getParent()) && townSettled(skits); });
        // Gone from the field, it is no longer registered (a later start of
        // the same kind may have taken its place while it still runs).
        if (loop) {
            check(loop->getParent() != nullptr || skits.getSkitTag(53) != loop->getTag());
            loop->release();
        }
        for (int kind = 0; kind < CslTown::SkitManager::kSkitKindCount; ++kind)
            if (skits.getIsRunningSkit(kind)) check(town->getNodeByTag<CslTown::SkitExe>(skits.getSkitTag(kind)));
    }
    // The nodes went with the scene; what the rows, the loop and their sounds
    // changed goes now.
    fuzztown::resetInputState();
}

}  // namespace

// The engine and the cast's models are set up once, and the first loads of
// the actors, the laboratory and what the rows make are no input's: a text of a
// few words plays before fuzzing. Each input then resets only what it may
// change (FuzzTownInput.h); the full reset with every input was a good share
// of one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzztown::setUpEngineOnce(true);
    setUpCast();
    static const char kWarmUp[] = R"({"ParamArray": [
        {"id": 1, "cmd": "gotoPosRel", "param1": "CST_TRN", "param2": "40", "param3": "0", "param4": "0"},
        {"id": 2, "wait": "1", "cmd": "summon", "param1": "CST_SUMMONED", "param2": "20", "param3": "0"},
        {"id": 3, "cmd": "deleteSummon", "param1": "CST_SUMMONED"}]})";
    keepCastLooks = true;
    runSkitText(reinterpret_cast<const uint8_t*>(kWarmUp), sizeof kWarmUp - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runSkitText(data, size);
    return 0;
}
