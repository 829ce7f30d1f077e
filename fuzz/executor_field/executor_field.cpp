// Server command lines of the field (buildings, units, shots, damage) into a
// stepping client executor, which makes their draw nodes
// (ExecutorLinesFuzz.h; the session's and the tournament's lines are
// executor_lines').
#include "../ExecutorLinesFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    executorfuzz::loadOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return executorfuzz::runLines(data, size); }
