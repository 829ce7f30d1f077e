// The unit kind table read without a tree against the tree reading: the
// same answer and the same records for any text.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "../MasterText.h"
#include "../../tests/support/MasterUnitRecordText.h"
#include "CastleTown/MasterData/MasterBase.h"

namespace {

using fuzzmaster::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzmaster::Text text = fuzzmaster::textOf(data, size);
    const char* begin = text.begin;
    const char* end = text.end;
    using DataBase::MasterUnitParameter;
    const int zero = 0;
    auto keyOf = [](const MasterUnitParameter& u) { return u.ID; };
    std::map<int, std::unique_ptr<MasterUnitParameter>> streamed, tree;
    const bool streamedOk =
        DataBase::MasterLoad::loadWideInto<MasterUnitParameter>(streamed, begin, end, keyOf, &zero, nullptr);
    const bool treeOk = DataBase::MasterLoad::loadInto<MasterUnitParameter>(tree, begin, end, keyOf, &zero, nullptr);
    check(streamedOk == treeOk);
    check(mastertest::unitTableText(streamed) == mastertest::unitTableText(tree));
    return 0;
}
