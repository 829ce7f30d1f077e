// Answers the name entry's rename: the input is the answer's JSON (a text
// that does not parse arrives as a JSON string). Nothing may crash; every
// answer ends in an error or a taken name, and the old name stays unless the
// answer's first result is an accepted one.
#include <cstdint>
#include <cstdlib>

#include "../StartUpFuzz.h"
#include "CastleTown/PlayerInfo.h"
#include "InputNameLayer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startupfuzz::keptLayer<InputNameLayer>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startupfuzz::Kept<InputNameLayer>& kept = startupfuzz::keptLayer<InputNameLayer>();
    InputNameLayer* layer = kept.layer;
    Json::Value answer = startupfuzz::answerOf(data, size);
    {
        engine::AutoreleasePool pool;
        CslTown::SetCurrentUserName("OLD");
        layer->actCmdRenameCallback(&answer, 1, nullptr, nullptr);
        if (layer->getStep() != InputNameLayer::kStepError && layer->getStep() != InputNameLayer::kStepDone) {
            std::abort();
        }
        if (CslTown::GetCurrentUserName() != "OLD" && layer->getStep() != InputNameLayer::kStepDone) std::abort();
        kept.dropAddedChildren();
    }
    startupfuzz::endInput();
    return 0;
}
