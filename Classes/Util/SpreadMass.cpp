/*
 * Evens out a set of random points over a rectangle by repeated small pushes. init() fixes the
 * shrunken ranges and the wanted spacing and lays out the points. moveOne() compares the pairs,
 * sums the displacements in mMove and then applies them to mPos, and moveLoop() repeats that.
 * Until init() has succeeded there are no points for the steps to move.
 */
#include "Util/SpreadMass.h"

#include <algorithm>
#include <cmath>

#include "Util/Rand.h"

namespace Util {

namespace {

float clampTo(float v, const Rangef& r) { return std::min(std::max(v, r.min), r.max); }

}  // namespace

bool SpreadMass::init(const Rangef& rangeX, const Rangef& rangeY, int count, float margin) {
    if (count <= 0) return false;
    // Written as a negated "greater than" so that a NaN bound or margin is refused too.
    if (!(rangeX.max - rangeX.min > 2.f * margin) || !(rangeY.max - rangeY.min > 2.f * margin)) return false;

    mRangeX = Rangef(rangeX.min + margin, rangeX.max - margin);
    mRangeY = Rangef(rangeY.min + margin, rangeY.max - margin);
    if (mRangeX.min > mRangeX.max) std::swap(mRangeX.min, mRangeX.max);
    if (mRangeY.min > mRangeY.max) std::swap(mRangeY.min, mRangeY.max);
    mMargin = margin;

    const float width = mRangeX.max - mRangeX.min;
    const float height = mRangeY.max - mRangeY.min;
    // The side of the square each point would own if the area were shared evenly.
    mSpacing = std::sqrt(width * height / static_cast<float>(count));

    mPos.clear();
    mMove.clear();
    mPos.reserve(count);
    mMove.assign(count, XY{});
    const float step = width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        XY p;
        // The half step puts each point in the middle of its slot: width 10 and 4 points give
        // 1.25, 3.75, 6.25 and 8.75 from the left edge.
        p.x = mRangeX.min + step * (static_cast<float>(i) + 0.5f);
        p.y = mRangeY.rand();
        mPos.push_back(p);
    }
    return true;
}

float SpreadMass::moveOne() {
    const size_t n = mPos.size();
    if (n == 0) return 0.f;
    mMove.resize(n);

    XY shift;
    if (n > 1) {
        XY mean;
        for (const XY& p : mPos) mean += p;
        mean.x /= static_cast<float>(n);
        mean.y /= static_cast<float>(n);
        std::fill(mMove.begin(), mMove.end(), XY{});
        shift.x = mRangeX.mid() - mean.x;
        shift.y = mRangeY.mid() - mean.y;
    }

    const float spacing2 = mSpacing * mSpacing;
    float overlap = 0.f;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            const float dx = mPos[i].x - mPos[j].x;
            const float dy = mPos[i].y - mPos[j].y;
            const float d2 = dx * dx + dy * dy;
            if (d2 < spacing2) {
                // Runs from 1 for points at the same place to 0 at the wanted spacing. With a
                // spacing of 5 and points 2.5 apart, f is (25 - 6.25) / 25 = 0.75 and each point
                // is pushed 2.5 * 0.28 = 0.7 away.
                const float f = (spacing2 - d2) / spacing2;
                overlap = std::max(overlap, f);
                const float push = f * f * 0.5f;
                mMove[i].x += dx * push;
                mMove[i].y += dy * push;
                mMove[j].x -= dx * push;
                mMove[j].y -= dy * push;
            }
        }
        mMove[i] += shift;
        // Points at the same place have dx = dy = 0 and do not push each other, so only this
        // random offset can part them.
        XY jitter;
        jitter.x = Randf(mMargin) - mMargin * 0.5f;
        jitter.y = Randf(mMargin) - mMargin * 0.5f;
        mMove[i] += jitter;
    }

    // Applied after the pair loop, so that every push of a step is measured between the old
    // positions.
    for (size_t i = 0; i < n; ++i) {
        mPos[i] += mMove[i];
        mPos[i].x = clampTo(mPos[i].x, mRangeX);
        mPos[i].y = clampTo(mPos[i].y, mRangeY);
    }
    return overlap;
}

float SpreadMass::moveLoop(int steps) {
    float overlap = 0.f;
    for (int i = 0; i < steps; ++i) {
        overlap = moveOne();
        if (i > 2 && overlap < 0.2f) break;
    }
    return overlap;
}

}  // namespace Util
