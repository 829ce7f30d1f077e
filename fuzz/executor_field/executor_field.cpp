// Server command lines of the field's buildings (castles, shots at cells,
// damage, occupation, fort actions, damage floors, slides) into a stepping
// client executor, which makes their draw nodes (ExecutorLinesFuzz.h; the
// units' lines are executor_units', the session's executor_lines').
#include "../ExecutorLinesFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    executorfuzz::loadOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return executorfuzz::runLines(data, size); }
