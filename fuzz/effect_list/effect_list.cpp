// Effect catalogue text through the reader and the lookups, then each
// listed effect's floor, back and near animation nodes (EffectListFuzz.h;
// the effects with their particles are effect_particles').
#include "../EffectListFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    effectfuzz::loadOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return effectfuzz::runList(std::string(reinterpret_cast<const char*>(data), size), effectfuzz::EffectPart::kNodes);
}
