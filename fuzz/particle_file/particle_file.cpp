// Particle-file bytes through the reader and, when they parse, into a
// particle system that emits and updates for a few steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    {
        engine::AutoreleasePool pool;
        engine::ParticleConfig config;
        std::string error;
        if (engine::parseParticleFile(reinterpret_cast<const char*>(data), size, config, error)) {
            // Texture names would reach the file system; the embedded picture is enough.
            config.textureFileName.clear();
            if (engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithConfig(config)) {
                for (int i = 0; i < 4; ++i) system->update(1.f / 30.f);
                system->stopSystem();
                system->update(1.f / 30.f);
            }
        }
    }
    // A tick lets the scheduler drop the update entry of the system gone:
    // kept till the next tick, it made every input look like a leak to
    // libFuzzer, which then ran the input twice more and a leak scan.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    engine::setLogSink(nullptr);
    return 0;
}
