/*
 * Loads the packaged model lists and bakes their models from requests, then checks names, textures
 * and group loading. bake() follows the path from a CreateInfo through replacement rules and the
 * anm map to a cached QuadSet, and shown() reads back which sheet frame a quad displays. The lists
 * must be appended before the models are set up, and a model's sheet must be in the frame cache
 * before its set is baked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/AepData.h"
#include "Animation/AepDataPreLoader.h"
#include "Animation/Creator.h"
#include "Animation/ErrorLog.h"
#include "Animation/QuadSet.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using AEAnm::CreateInfo;
using AEAnm::Creator;
using AEAnm::QuadSet;

namespace {

// The packaged model lists, loaded the way the start-up scene does.
class SampleModelsTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        // Switched on before the lists load, so that errors from loading as well as from baking
        // reach the log whose count is checked later.
        AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(true);
        Creator* creator = Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
            // A fatal failure here ends SetUp, and googletest then skips the test body, so no test
            // runs on half-loaded lists.
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        }
        creator->setUpCrMdlModels();
    }

    // What a node made from a request bakes: rules, swaps and the anm map of
    // the request, the model's sheet in the frame cache.
    const QuadSet* bake(const CreateInfo& request) {
        const AEAnm::CrMdlModel* model = Creator::sharedCreator()->getModel(request.getModelName());
        if (!model) return nullptr;
        AEAnm::ReplaceTexInfo info;
        // Both calls write into the same info, and they must come before appendQuadSet(), which
        // builds the key and the quads from it.
        Creator::makeReplaceInfo(info, model->replaceArray, request);
        Creator::appendJointSyncAnm(info, model->jsyncArray, request.getTeam());
        AEAnm::UseAnmMap map;
        Creator::makeUseAnmMap(map, *model, request);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(model->plistFile);
        AEAnm::HQuadSet handle(AEAnm::QuadSetCache::sharedCache()->appendQuadSet(
            model->name, model->texFile, model->anmFile, model->scaleSet, info, map));
        // The local handle ends here without release(), so the cache keeps the reference and the
        // returned pointer stays valid. The tests rely on this when they hold two sets side by
        // side.
        return handle.getQuadSet();
    }
    static AEAnm::QuadTexCoords coordsOf(const char* frame) {
        AEAnm::QuadTexCoords c;
        EXPECT_TRUE(AEAnm::QuadTexCoords::GetWithSpriteFrameName(c, frame)) << frame;
        return c;
    }
    // The texture coordinates of quad `index` of an anm's frame.
    static AEAnm::QuadTexCoords shown(const QuadSet* set, const char* anm, int frame, int index) {
        const AEAnm::QuadArray* array = set->getQuadArray(anm);
        // A missing anm or an index past the frame's quads gives default coordinates instead of a
        // read out of bounds. The set itself must not be null.
        if (!array || index >= array->getQuadDataCount(frame)) return {};
        return *set->getTexCoordsArray().getQuadTexCoords(array->getTopQuadVertex(frame)[index].texIndex);
    }
};

}  // namespace

TEST_F(SampleModelsTest, EveryModelOfTheListsBakes) {
    std::vector<std::string> names;
    Creator::sharedCreator()->getChrNames(names, 0);
    // getChrNames() adds to the list, unlike getAnmNames(), which replaces it. The first three
    // names belong to group 0 and "BAT" to group 1.
    Creator::sharedCreator()->getChrNames(names, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"EFF_SPARK", "HUM", "SLM", "BAT"}));
    // The battle models of the sample units form a group of their own.
    std::vector<std::string> battle;
    Creator::sharedCreator()->getChrNames(battle, 2);
    EXPECT_EQ(battle, (std::vector<std::string>{"ARC", "CAN", "FIT", "FTO", "GBL", "KNT", "MAG", "MND", "ZUS"}));
    names.insert(names.end(), battle.begin(), battle.end());
    for (const std::string& name : names) {
        CreateInfo request;
        // Nothing but the name is set, so each model has to bake without team, sex or equipment.
        request.setModelName(name);
        const QuadSet* set = bake(request);
        ASSERT_NE(set, nullptr) << name;
        std::vector<std::string> anms;
        EXPECT_GT(set->getAnmNames(anms), 0) << name;
    }
    // The streamed getLog(0) is evaluated just when the check fails, so an empty log is not
    // indexed.
    EXPECT_EQ(AEAnm::ErrorLog::sharedErrorLog()->getLogCount(), 0) << AEAnm::ErrorLog::sharedErrorLog()->getLog(0);
}

TEST_F(SampleModelsTest, TheHumanChangesWithTeamSexAndEquipment) {
    CreateInfo request;
    request.setModelName("HUM");
    request.addEquipItem("Main", 1);
    request.setTeam(1);
    request.setSex(1);
    const QuadSet* plain = bake(request);
    ASSERT_NE(plain, nullptr);
    // Back to front: body, arm, sword, head, eye, hat.
    EXPECT_EQ(shown(plain, "wait", 0, 5), coordsOf("hum_hat"));
    EXPECT_EQ(shown(plain, "wait", 0, 3), coordsOf("hum_head"));
    // The sword flashes in attack frames 8 and 9 only (swap from frame 4: 4 plain, 2 flash).
    EXPECT_EQ(shown(plain, "attack", 7, 2), coordsOf("hum_sword"));
    // The swap starts at frame 4 and shows the plain sword for 4 frames, so the flash begins at 4
    // + 4 = 8. It lasts 2 frames, and frame 10 is plain again.
    EXPECT_EQ(shown(plain, "attack", 8, 2), coordsOf("hum_sword_flash"));
    EXPECT_EQ(shown(plain, "attack", 9, 2), coordsOf("hum_sword_flash"));
    EXPECT_EQ(shown(plain, "attack", 10, 2), coordsOf("hum_sword"));

    request.setTeam(2);
    request.setSex(2);
    // The request is reused, and the new item for "Main" takes the place of item 1, as the sword2
    // check shows.
    request.addEquipItem("Main", 2);
    const QuadSet* other = bake(request);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, plain);
    EXPECT_EQ(shown(other, "wait", 0, 5), coordsOf("hum_hat_b"));
    EXPECT_EQ(shown(other, "wait", 0, 3), coordsOf("hum_head_f"));
    EXPECT_EQ(shown(other, "wait", 0, 2), coordsOf("hum_sword2"));

    // Main 3 cannot attack.
    request.addEquipItem("Main", 3);
    std::vector<std::string> anms;
    // Team and sex are still 2 here. "attack" disappears from the baked names because
    // makeUseAnmMap() leaves it out for this item.
    bake(request)->getAnmNames(anms);
    EXPECT_EQ(anms, (std::vector<std::string>{"wait", "walk"}));
}

TEST_F(SampleModelsTest, ThePreloaderLoadsAGroupAFewModelsPerFrame) {
    EXPECT_EQ(AEAnm::AepDataPreLoader::create(7), nullptr);
    engine::Scene* scene = startScene();
    AEAnm::AepDataPreLoader* loader = AEAnm::AepDataPreLoader::create(0);
    ASSERT_NE(loader, nullptr);
    // The loader works from the scene's frame updates, so it has to be in the running scene before
    // pump.step() can advance it.
    scene->addChild(loader);
    // Zero models per frame would never finish, yet the loader still takes one per step: index 1
    // after the first step, and the end after three steps for the 3 models of group 0.
    loader->setPerformModelCountPerFrame(0);
    EXPECT_EQ(loader->getMaxCount(), 3);
    pump.step();
    EXPECT_EQ(loader->getNowIndex(), 1);
    pump.step();
    pump.step();
    EXPECT_TRUE(loader->isEnd());
    EXPECT_EQ(loader->getErrorCount(), 0);
    // The slime's file carries its frame-swap sources now.
    const AEAnm::AepData* slime = AEAnm::AepDataCache::sharedAepDataCache()->getAepData("mon_slime.json");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->getPataAnmSources().size(), 2u);
    EXPECT_EQ(AEAnm::AepDataPreLoader::create(0), nullptr);  // nothing left to load
}
