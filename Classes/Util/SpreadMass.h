#pragma once
// Spreads n points over a rectangle so that neighbours keep about the same
// distance: the points start evenly spaced along x at random heights, then
// push each other apart for a few steps while the group is pulled to the
// middle and jittered. The battle data scatters placements with it (margin
// 0.5, 20 steps) and truncates the positions to cells.
//
//     Util::SpreadMass spread;
//     if (spread.init(xRange, yRange, count, 0.5f)) spread.moveLoop(20);
//     for (const auto& p : spread.mPos) ...
//
// Draws from the game-wide random source.

#include <vector>

#include "Util/Rangef.h"

namespace Util {

class SpreadMass {
public:
    struct XY {
        float x = 0.f;
        float y = 0.f;
        XY& operator+=(const XY& o) {
            x += o.x;
            y += o.y;
            return *this;
        }
    };

    // False, with nothing changed, when count <= 0 or a range is not wider
    // than 2 * margin. Otherwise the ranges shrink by the margin on each side.
    bool init(const Rangef& rangeX, const Rangef& rangeY, int count, float margin);
    // One step; returns the largest overlap (0..1) of any pair before it moved.
    float moveOne();
    // Up to `steps` steps, stopping once a step from the fourth on overlaps
    // less than 0.2; returns the last step's overlap (0 when none ran).
    float moveLoop(int steps);

    std::vector<XY> mPos;
    std::vector<XY> mMove;  // each point's displacement in the current step
    Rangef mRangeX;
    Rangef mRangeY;
    float mMargin = 0.f;   // also the amplitude of the jitter
    float mSpacing = 0.f;  // the wanted distance between neighbours
};

}  // namespace Util
