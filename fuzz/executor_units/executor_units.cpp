// Server command lines of the field's units (summons, walks, attacks, shots,
// conditions, skills) into a stepping client executor, beside two castles
// (ExecutorLinesFuzz.h; the buildings' lines are executor_field's).
#include "../ExecutorLinesFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    executorfuzz::loadOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return executorfuzz::runLines(data, size); }
