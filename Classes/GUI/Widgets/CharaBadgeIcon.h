#pragma once
// The picture of one character badge: a face over a basis, each from its own
// sheet with its offset and scale (the badge display record), or the blank
// badge. The widget form adds the shine: a sparkle after a delay and then
// every interval, gold at rank 3.

#include "GUI/GUINode.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}
namespace DataBase {
class MasterBadgeDispData;
}
class MonochromaticSprite;

class CharaBadgeIcon : public engine::Node {
public:
    static constexpr int kGoldRank = 3;

    // A display ID without record (or 0) gives the blank badge.
    static CharaBadgeIcon* create(int dispID, int rank);
    // The face over the blank basis.
    static CharaBadgeIcon* createMuji(int dispID, int rank);
    ~CharaBadgeIcon() override;

    bool init(int dispID, int rank, const DataBase::MasterBadgeDispData* record, bool withBasis);
    virtual void setColor(const engine::Color3B& colour) override;
    // Grey (level x 255, within 0..255) on the face and, with a basis of its
    // own, on the basis; the blank basis stays white. Not dark: white.
    void setDark(bool dark, float level);
    void setEdgeEnabled(bool on);
    static uint8_t greyOf(float level);

    bool isBlank() const { return mbBlank; }
    int getRank() const { return mRank; }
    int getDispID() const { return mDispID; }
    MonochromaticSprite* getBasis() const { return mpBasis; }
    MonochromaticSprite* getFace() const { return mpFace; }

protected:
    CharaBadgeIcon() = default;

    MonochromaticSprite* mpBasis = nullptr;
    MonochromaticSprite* mpFace = nullptr;
    int mDispID = 0;
    int mRank = 1;
    bool mbBlank = false;
    bool mbWithBasis = true;
    const DataBase::MasterBadgeDispData* mpRecord = nullptr;

private:
    using engine::Node::init;
};

class GUICharaBadgeIcon : public GUINode {
public:
    static GUICharaBadgeIcon* create(int dispID, int rank);
    static GUICharaBadgeIcon* createMuji(int dispID, int rank);
    ~GUICharaBadgeIcon() override;

    CharaBadgeIcon* getIconPtr() const { return mpIcon; }
    bool isBlank() const { return !mpIcon || mpIcon->isBlank(); }
    void setColor(const engine::Color3B& colour) override;
    // Stops the shine for good (until setAnim).
    void setDark(bool dark, float level);
    void setEdgeEnabled(bool on);
    // First sparkle after `delay` seconds, then every `interval`.
    void setAnim(float delay, float interval);
    void update(float dt) override;

    AEAnm::AnmNode* getShineNode() const { return mpShine; }
    bool isShining() const { return mbShining; }
    float getTimer() const { return mTimer; }

protected:
    GUICharaBadgeIcon() = default;
    bool initWithIcon(CharaBadgeIcon* icon, int rank);

    CharaBadgeIcon* mpIcon = nullptr;
    AEAnm::AnmNode* mpShine = nullptr;  // a child of the icon
    float mTimer = 0.f;
    float mInterval = 0.f;
    int mRank = 1;
    bool mbShining = false;
};
