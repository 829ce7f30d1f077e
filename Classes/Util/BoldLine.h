#pragma once
// A thick line with round ends: from the node's position to the point
// mOffset away from it, mWidth on each side of its centre line. Solid along
// the centre (colour and opacity), fading to the outer alpha at its rim; drawn
// as three triangle fans (the cap at the start, the cap at the end, the body)
// with vertex colours and straight-alpha blending. The geometry is built again
// on the next draw after a change of offset or width, the colours after a
// change of colour, opacity or outer alpha. Colour and opacity do not cascade:
// the displayed values are the line's own.
//
// MoveOffsetTo moves the end of a line from its offset at the start of the
// action to an end offset.

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace Util {

class BoldLine : public engine::Node {
public:
    static constexpr int kCapPoints = 9;
    static constexpr int kBodyPoints = 6;
    static constexpr float kDefaultWidth = 30.f;

    // From A to B, auto-released; null when init fails.
    static BoldLine* create(const engine::Point& pointA, const engine::Point& pointB);
    // A line with the construction defaults: at (100, 100), offset (200, 0).
    static BoldLine* testCreate();
    ~BoldLine() override;

    bool init() override;

    // Position A, offset B - A.
    void set2Position(const engine::Point& pointA, const engine::Point& pointB);
    void setOffsetToPoint1(const engine::Point& offset);
    const engine::Point& getOffset() const { return mOffset; }
    // Half the width of the line and the radius of its ends.
    void setWidth(float width);
    float getWidth() const { return mWidth; }
    // 0 to 1: the alpha at the rim.
    void setOuterColorAlpha(float alpha);
    float getOuterColorAlpha() const { return mOuterColorAlpha; }

    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    void setCascadeColorEnabled(bool) override {}
    void setCascadeOpacityEnabled(bool) override {}
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    void draw() override;

    // The fans as the next draw records them (node space), rebuilt when dirty.
    const engine::Point* getCapVertices(int end);
    const engine::Point* getBodyVertices();
    const engine::Color4F* getCapColors(int end);
    const engine::Color4F* getBodyColors();

    class MoveOffsetTo : public engine::ActionInterval {
    public:
        static MoveOffsetTo* create(float duration, const engine::Point& endOffset);
        bool initWithDuration(float duration, const engine::Point& endOffset);
        engine::Action* copyWithZone(void* zone = nullptr) const override;
        MoveOffsetTo* reverse() const override;
        void startWithTarget(engine::Node* target) override;
        void update(float t) override;

    protected:
        MoveOffsetTo() = default;

    private:
        engine::Point mStartOffset;
        engine::Point mEndOffset;
    };

protected:
    BoldLine() = default;

private:
    void rebuildVertices();
    void rebuildColors();

    engine::Point mOffset{200.f, 0.f};
    float mOuterColorAlpha = 0.f;
    bool mColorDirty = true;
    bool mVertexDirty = true;
    float mWidth = kDefaultWidth;
    engine::Point mCapVertices[2][kCapPoints];
    engine::Color4F mCapColors[2][kCapPoints];
    engine::Point mBodyVertices[kBodyPoints];
    engine::Color4F mBodyColors[kBodyPoints];
    // The two caps' and the body's triangles as drawn, made again only
    // after the vertices or the colours were rebuilt.
    std::vector<engine::V3F_C4B_T2F> mFans[3];
    bool mFansStale = true;
};

}  // namespace Util
