// Effect catalogue text through the reader and the lookups, then every
// listed effect is made and run for a few frames against a tiny registered
// model "PTC" (compositions "a3" and "b2"), so emitter parameters from the
// file reach the particle sizing, emission and drawing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "../FuzzScratch.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/Node.h"
#include "Util/JsonValue.h"

namespace {

void writeFile(const std::string& name, const void* data, std::size_t size) {
    std::ofstream out(std::string(fuzzScratchFolder()) + "/" + name, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeText(const std::string& name, const std::string& text) { writeFile(name, text.data(), text.size()); }

std::string layer(const char* frame, int frames) {
    auto ch = [frames](const char* v) { return std::string("\"") + v + std::string(frames - 1, ',') + "\""; };
    return std::string("{\"name\":\"") + frame + "\",\"arrData\":[" + ch("0.5") + "," + ch("0.5") + "," + ch("0") +
           "," + ch("0") + "," + ch("1") + "," + ch("1") + "," + ch("0") + "," + ch("255") + "]}";
}

void writeModelFiles() {
    std::vector<uint8_t> pixels(16 * 16 * 4, 255), png;
    std::string error;
    engine::encodePng(pixels.data(), 16, 16, true, png, error);
    writeFile("ptc.png", png.data(), png.size());
    writeText("ptc.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n"
              "<key>p1</key>\n<dict>\n<key>spriteOffset</key><string>{0,0}</string>\n"
              "<key>spriteSize</key><string>{4,4}</string>\n<key>spriteSourceSize</key><string>{4,4}</string>\n"
              "<key>textureRect</key><string>{{0,0},{4,4}}</string>\n<key>textureRotated</key><false/>\n</dict>\n"
              "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>3</integer>\n"
              "<key>textureFileName</key><string>ptc.png</string>\n</dict>\n</dict>\n</plist>\n");
    writeText("ptc.json", "{\"layerForm\":[0,1,2,3,4,5,6,7],\"arrComp\":[{\"name\":\"a3\",\"numFrames\":3,\"arrLayer\":[" +
                              layer("p1", 3) + "]},{\"name\":\"b2\",\"numFrames\":2,\"arrLayer\":[" + layer("p1", 2) +
                              "," + layer("p1", 2) + "]}]}");
}

// The model, its sheet and texture stay loaded from run to run (one model,
// so what the caches hold stays bounded).
void registerModel() {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(fuzzScratchFolder()) + "/");
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    Json::Value root;
    Util::JsonValue::parse("{\"ModelArray\":[{\"ChrType\":\"PTC\",\"PlistFile\":\"ptc.plist\",\"AnmFile\":\"ptc.json\","
                           "\"TexFile\":\"ptc.png\",\"DefScale\":1,\"group\":0}]}",
                           root);
    creator->appendByJsonValue(root);
    creator->setUpCrMdlModels();
}

// Effects built per run: enough for every kind of entry, few enough that a
// long list does not make one run cost a hundred.
constexpr std::size_t kMaxEffectsPerRun = 8;

int runList(const std::string& text) {
    engine::setLogSink([](const char*) {});
    {
        engine::AutoreleasePool pool;
        EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
        if (cache->initByJsonText(text)) {
            std::vector<std::string> names;
            cache->getEffectNames(names);
            engine::Node* root = engine::Node::create();
            root->retain();
            if (names.size() > kMaxEffectsPerRun) names.resize(kMaxEffectsPerRun);
            for (const std::string& name : names) {
                cache->isLoop(name);
                cache->getAnmOrder(name);
                cache->getScale(name);
                if (const EffectWithParticleCache::EffectInfo* info = cache->getEffectInfo(name)) {
                    cache->getParticleInfo(info->zunoticleName);
                }
                // Into the tree, so the clean-up below stops what they run: a node
                // left running actions is kept by the action manager for good.
                for (engine::Node* made : {static_cast<engine::Node*>(cache->createFloorEffectAnmNode(name)),
                                           static_cast<engine::Node*>(cache->createBackEffectAnmNode(name)),
                                           static_cast<engine::Node*>(cache->creatNearEffect(name))}) {
                    if (made) root->addChild(made);
                }
                EffectWithParticle* effect = cache->createEffect(name);
                if (!effect) continue;
                root->addChild(effect);
                if (AEAnm::ParticleBatchNode* particle = effect->getParticle()) {
                    for (int frame = 0; frame < 4 && particle->getParent(); ++frame) {
                        particle->update(1.f / 30.f);
                        particle->visit();
                    }
                }
                effect->disappear(0.1f);
            }
            root->removeAllChildrenWithCleanup(true);
            root->release();
        }
        cache->initByJsonText("{}");
    }
    // One scheduler tick lets go of the update entries of the nodes this run
    // removed (the scheduler drops them between ticks, and no frame runs here).
    engine::Director::getInstance()->getScheduler()->update(0.f);
    engine::setLogSink(nullptr);
    return 0;
}

}  // namespace

// The model, its sheet and texture are loaded before fuzzing, with a list
// of a particle and a near effect: libFuzzer kept what their loading covered
// in the first input as its rarest features, and weighed every later input
// against them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    writeModelFiles();
    registerModel();
    runList(R"({"EffectArray": [{"name": "n", "chrName": "PTC", "zunoticle": "p", "anmName": "a3", "nearName": "b2",)"
            R"( "particleNear": 1}], "ParticleArray": [{"name": "p", "chrName": "PTC", "anmNames": "a3", "lifeFrame": 4}]})");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runList(std::string(reinterpret_cast<const char*>(data), size));
}
