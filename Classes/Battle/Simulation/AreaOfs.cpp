#include "Battle/Simulation/AreaOfs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DataBase {

namespace {

template <class Ofs>
bool nearerFirst(const Ofs& a, const Ofs& b) {
    const int la = a.getCellLength();
    const int lb = b.getCellLength();
    if (la != lb) return la < lb;
    return std::abs(a.x) < std::abs(b.x);
}

// The half-width of the loop over one axis and the factor of its term; a
// radius that is not above 0 gives the axis no extent (factor unused).
struct EllipseAxis {
    int bound = 0;
    float factor = 0.f;
    bool flat = true;
};

EllipseAxis ellipseAxis(float r) {
    EllipseAxis axis;
    if (!(r > 0.f)) return axis;  // also NaN: 1/r^2 would be infinite or NaN
    r = std::min(r, AttackOfsArray::kMaxEllipseRadius);
    // So small a radius that 1 / r^2 overflows covers the centre row alone,
    // just as a zero one (0 x inf would leave even the centre out).
    const float factor = 1.0f / (r * r);
    if (!std::isfinite(factor)) return axis;
    axis.bound = static_cast<int>(r) + 1;
    axis.factor = factor;
    axis.flat = false;
    return axis;
}

}  // namespace

AttackOfs::~AttackOfs() = default;

bool AttackOfs::operator<(const AttackOfs& other) const { return nearerFirst(*this, other); }

int AttackOfs::getSquareDistForSearchDir(float& dist, const IXYH& cell, float cx, float cy) const {
    const int dx = cell.x - x;
    const int dy = cell.y - y;
    const float ay = cy - static_cast<float>(y);
    const float ax = cx + 0.01f - static_cast<float>(x);
    dist = ay * ay + ax * ax + static_cast<float>(dx * dx + dy * dy) / 10000.0f;
    return std::max(std::abs(dx), std::abs(dy));
}

SearchOfs::~SearchOfs() = default;

bool SearchOfs::operator<(const SearchOfs& other) const { return nearerFirst(*this, other); }

AttackOfsArray::~AttackOfsArray() = default;

void AttackOfsArray::initEllipse(float rx, float ry) {
    clear();
    const EllipseAxis ax = ellipseAxis(rx);
    const EllipseAxis ay = ellipseAxis(ry);
    // One pass counts, the next places: growing as it goes copied every cell
    // placed at each growth.
    for (bool place : {false, true}) {
        size_t count = 0;
        for (int y = -ay.bound; y <= ay.bound; ++y) {
            const float ty = ay.flat ? 0.f : static_cast<float>(y * y) * ay.factor;
            for (int x = -ax.bound; x <= ax.bound; ++x) {
                const float tx = ax.flat ? 0.f : static_cast<float>(x * x) * ax.factor;
                if (ty + tx > 1.0f) continue;
                if (place) push_back(AttackOfs(x, y, 0));
                else ++count;
            }
        }
        if (!place) reserve(count);
    }
}

SearchOfsArray::~SearchOfsArray() = default;

}  // namespace DataBase
