#pragma once
// Cell offsets of a unit's areas: where it can hit from its cell (attack and
// shot offsets, with the height level they were read for) and where it looks
// for enemies (search offsets, with the direction it steps when one is seen
// there). The battle-time unit record builds them from the master's area
// strings; the world also uses ellipse areas as shared hit areas.

#include <cstdint>
#include <vector>

#include "Battle/Simulation/GridVector.h"

namespace DataBase {

// An attack or shot offset; `level` is the height level the offset was read
// for (0 ground, 1 the level above, -1 the level below).
class AttackOfs : public IXYH {
public:
    AttackOfs() = default;
    AttackOfs(const IXYH& ofs, int32_t lv) : IXYH(ofs), level(lv) {}
    AttackOfs(int32_t cx, int32_t cy, int32_t lv) : IXYH(cx, cy, 0), level(lv) {}
    AttackOfs(const AttackOfs&) = default;
    AttackOfs& operator=(const AttackOfs&) = default;
    ~AttackOfs() override;

    // Near cells first: by |x| + |y| + |h|, then by |x|.
    bool operator<(const AttackOfs& other) const;

    // How far `cell` lies from this offset when a unit whose body centre is
    // (cx, cy) chooses its step: returns the Chebyshev distance of
    // d = cell - this and writes a tie-break measure to `dist`.
    int getSquareDistForSearchDir(float& dist, const IXYH& cell, float cx, float cy) const;

    int32_t level = 0;
};

// A search offset; `dir` (1 to 8) is the way the unit steps when an enemy is
// seen in this cell: 1 +y, 2 +x+y, 3 +x, 4 +x-y, 5 -y, 6 -x-y, 7 -x, 8 -x+y.
class SearchOfs : public IXYH {
public:
    SearchOfs() = default;
    SearchOfs(const IXYH& ofs, int32_t d) : IXYH(ofs), dir(d) {}
    SearchOfs(int32_t cx, int32_t cy, int32_t d) : IXYH(cx, cy, 0), dir(d) {}
    SearchOfs(const SearchOfs&) = default;
    SearchOfs& operator=(const SearchOfs&) = default;
    ~SearchOfs() override;

    // The same ordering as AttackOfs.
    bool operator<(const SearchOfs& other) const;

    int32_t dir = 0;
};

class AttackOfsArray : public std::vector<AttackOfs> {
public:
    AttackOfsArray() = default;
    AttackOfsArray(const AttackOfsArray&) = default;
    AttackOfsArray& operator=(const AttackOfsArray&) = default;
    virtual ~AttackOfsArray();

    // The cells (x, y) with (y / ry)^2 + (x / rx)^2 <= 1, level 0, in row
    // order (y ascending, x ascending within a row). rx is the radius along
    // the field, ry across it. A radius of 0 (or below, not a number, or too
    // small to square) gives the area no extent on that axis: only the centre row (ry) or
    // column (rx) within the other radius, the centre cell alone when both
    // are 0. Radii above kMaxEllipseRadius are taken as that radius.
    void initEllipse(float rx, float ry);

    static constexpr float kMaxEllipseRadius = 255.f;
};

class SearchOfsArray : public std::vector<SearchOfs> {
public:
    SearchOfsArray() = default;
    SearchOfsArray(const SearchOfsArray&) = default;
    SearchOfsArray& operator=(const SearchOfsArray&) = default;
    virtual ~SearchOfsArray();

    // The largest x offset of an 'e' cell of the area strings, 0 without one.
    int32_t eCellReach = 0;
};

// One marked cell of the debug area picture.
struct debugOfsValue {
    IXYH ofs;
    char mark = ' ';
};

}  // namespace DataBase
