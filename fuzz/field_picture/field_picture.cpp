// Battle field picture files through setupPlane, as the left half's file
// (FieldPictureFuzz.h; the right half is field_picture_right's).
#include "../FieldPictureFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    warmUpFieldPicture(FieldPictureSide::kLeft);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runFieldPicture(data, size, FieldPictureSide::kLeft);
}
