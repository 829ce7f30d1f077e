// Effect catalogue text through the reader and the lookups, then each
// listed effect made and run for a few frames with its particles
// (EffectListFuzz.h; the effects' animation nodes are effect_list's).
#include "../EffectListFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    effectfuzz::loadOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return effectfuzz::runList(std::string(reinterpret_cast<const char*>(data), size), effectfuzz::EffectPart::kParticles);
}
