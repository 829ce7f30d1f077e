// Server command lines of the session, the battle order, the streams and the
// tournament into a stepping client executor (ExecutorLinesFuzz.h; the
// field's buildings are executor_field's, its units executor_units').
#include "../ExecutorLinesFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    executorfuzz::loadOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return executorfuzz::runLines(data, size); }
