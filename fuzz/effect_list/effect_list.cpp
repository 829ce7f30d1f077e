// Effect catalogue text through the reader and the lookups; every listed
// effect is then asked for (models are not registered here, so creation
// fails cleanly after the catalogue's own steps).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Animation/EffectWithParticle.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    {
        engine::AutoreleasePool pool;
        EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
        if (cache->initByJsonText(std::string(reinterpret_cast<const char*>(data), size))) {
            std::vector<std::string> names;
            cache->getEffectNames(names);
            for (const std::string& name : names) {
                cache->isLoop(name);
                cache->getAnmOrder(name);
                cache->getScale(name);
                if (const EffectWithParticleCache::EffectInfo* info = cache->getEffectInfo(name)) {
                    cache->getParticleInfo(info->zunoticleName);
                }
                cache->createEffect(name);
                cache->creatNearEffect(name);
                cache->createFloorEffectAnmNode(name);
                cache->createBackEffectAnmNode(name);
            }
        }
        cache->initByJsonText("{}");
    }
    engine::setLogSink(nullptr);
    return 0;
}
