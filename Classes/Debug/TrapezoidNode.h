#pragma once
// A node that draws its whole subtree turned about the horizontal line
// through its position, so that under the perspective projection a flat
// block (of text, say) looks like a trapezoid. The angle is in degrees, as a
// rotation about the x axis; 0 draws exactly as a plain node.

#include "engine/scene/Node.h"

class TrapezoidNode : public engine::Node {
public:
    static TrapezoidNode* create();
    ~TrapezoidNode() override;
    bool init() override;
    void visit() override;

    float mAngle = 0.f;

protected:
    TrapezoidNode() = default;
};
