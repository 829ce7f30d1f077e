// Battle field picture files through setupPlane, as the right half's file,
// where the right-only planes and the field effects are built
// (FieldPictureFuzz.h; the left half is field_picture's).
#include "../FieldPictureFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    warmUpFieldPicture(FieldPictureSide::kRight);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runFieldPicture(data, size, FieldPictureSide::kRight);
}
