#pragma once
// A thick line between two points (Util::BoldLine) as a layout widget. Given
// a size, the line is stretched to it as GUINode stretches its node.

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace Util {
class BoldLine;
}

class GUIBoldLine : public engine::ui::Widget {
public:
    // Null when the line cannot be made.
    static GUIBoldLine* create(const engine::Point& point1, const engine::Point& point2, const engine::Color3B& colour,
                               float outerAlpha, float width);
    ~GUIBoldLine() override;

    // Fails when no line could be made.
    bool init() override;
    void setAnchorPoint(const engine::Point& anchor) override;
    // The line's (0 x 0 without one). Hides Node::getContentSize.
    const engine::Size& getContentSize() const;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "GUIBoldLine"; }

    Util::BoldLine* getLine() const { return mpRenderer; }

protected:
    GUIBoldLine(const engine::Point& point1, const engine::Point& point2, const engine::Color3B& colour,
                float outerAlpha, float width);
    void initRenderer() override;
    void onSizeChanged() override;

private:
    Util::BoldLine* mpRenderer = nullptr;
    engine::Point mPoint1;
    engine::Point mPoint2;
    engine::Color3B mColour;
    float mOuterAlpha;
    float mWidth;
};
