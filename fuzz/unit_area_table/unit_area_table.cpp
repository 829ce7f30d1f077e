// The area strings of the unit master turned into cell offsets, and ellipse
// areas: arbitrary bytes as the area text, with the level, move type and
// attack-level type taken from the first bytes. Nothing may crash, the
// tables come out in their order, and rebuilding gives the same tables.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Battle/Simulation/UnitInfo.h"

namespace {

constexpr float kWideRadius = 16.f;

void check(bool condition) {
    if (!condition) std::abort();
}

template <class Array>
void checkOrder(const Array& a) {
    for (size_t i = 1; i < a.size(); ++i) check(!(a[i] < a[i - 1]));
}

void build(DataBase::UnitInfo& info, const std::string& table, int level, int moveType, int atkLevelType) {
    info.setOfsArrayWithStr(level, table, moveType, atkLevelType);
    info.setOfsArrayWithStrForAbility(level, table, moveType, atkLevelType);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int level = static_cast<int>(data[0] % 3) - 1;
    const int moveType = data[1] % 4;
    const int atkLevelType = data[2] % 4;
    const std::string table(reinterpret_cast<const char*>(data + 3), size - 3);
    if (table.size() > 4096) return 0;  // master strings are short; keep each run quick

    DataBase::UnitInfo a;
    build(a, table, level, moveType, atkLevelType);
    checkOrder(a.atkOfs);
    checkOrder(a.shotOfs);
    checkOrder(a.searchOfs);
    checkOrder(a.abilitySearchOfs);
    for (const auto& s : a.searchOfs) check(s.dir >= 1 && s.dir <= 8);
    check(a.shotReach >= 0 && a.searchOfs.eCellReach >= 0);

    DataBase::UnitInfo b;
    build(b, table, level, moveType, atkLevelType);
    check(a.atkOfs.size() == b.atkOfs.size() && a.searchOfs.size() == b.searchOfs.size());
    for (size_t i = 0; i < a.searchOfs.size(); ++i)
        check(a.searchOfs[i] == b.searchOfs[i] && a.searchOfs[i].dir == b.searchOfs[i].dir);

    // Ellipse radii from the first eight bytes of the text, any bit pattern.
    if (table.size() >= 8) {
        float rx = 0.f, ry = 0.f;
        std::memcpy(&rx, table.data(), 4);
        std::memcpy(&ry, table.data() + 4, 4);
        // Two wide radii made a quarter of a million cells and took nearly
        // all of an input; one axis wide (up to the clamp) with the other
        // narrow reaches the same code.
        if (rx > kWideRadius && ry > kWideRadius) ry = std::fmod(ry, kWideRadius);
        DataBase::AttackOfsArray e;
        e.initEllipse(rx, ry);
        check(!e.empty());  // the centre cell is always inside
        for (const auto& o : e) check(std::abs(o.x) <= 256 && std::abs(o.y) <= 256);
    }
    return 0;
}
