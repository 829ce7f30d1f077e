// What the master table targets share: the input as the text of a master
// file (an empty text when there is none) loaded by `load(master, begin,
// end)`, and the check that stops a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CastleTown/MasterData/MasterData.h"

namespace fuzzmaster {

inline void check(bool condition) {
    if (!condition) std::abort();
}

struct Text {
    const char* begin;
    const char* end;
};

inline Text textOf(const uint8_t* data, size_t size) {
    static const char kEmpty[1] = {0};
    const char* begin = data ? reinterpret_cast<const char*>(data) : kEmpty;
    return {begin, data ? begin + size : kEmpty};
}

template <class Load>
int loadInput(const uint8_t* data, size_t size, Load load) {
    const Text text = textOf(data, size);
    load(DataBase::MasterData::sharedMasterData(), text.begin, text.end);
    return 0;
}

}  // namespace fuzzmaster
