#pragma once
// A black rectangle over the whole window that fades towards a target alpha
// by a fixed step each frame (not each second): the dialog backdrop. With
// remove-when-faded set it leaves its parent once it is at rest.

#include "GUI/GUINode.h"

namespace engine {
class DrawNode;
}

class GUIFadeNode : public GUINode {
public:
    static constexpr float kBlackStep = 0.05f;
    static constexpr float kClearStep = 0.1f;

    // Null when it cannot be made.
    static GUIFadeNode* create(float alpha);
    ~GUIFadeNode() override;

    // Towards `alpha` at 0.05 a frame; the first argument is not used.
    void beBlack(float unused, float alpha);
    // Towards 0 at 0.1 a frame; the argument is not used.
    void beClear(float unused);
    void update(float dt) override;

    void setRemoveWhenFaded(bool on) { mbRemoveWhenFaded = on; }
    float getTargetAlpha() const { return mTargetAlpha; }
    float getAlpha() const { return mAlpha; }
    float getStep() const { return mStep; }
    engine::DrawNode* getDrawNode() const { return mpDraw; }
    std::string getDescription() const override { return "GUIFadeNode"; }

protected:
    GUIFadeNode() = default;
    bool initWithAlpha(float alpha);

private:
    void redraw();

    float mTargetAlpha = 0.f;
    float mAlpha = 0.f;
    float mStep = 0.f;
    bool mbRemoveWhenFaded = false;
    engine::DrawNode* mpDraw = nullptr;
};
