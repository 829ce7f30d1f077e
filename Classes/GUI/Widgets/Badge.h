#pragma once
// The plain-node marks for places that are not layout widgets (town field
// objects, unit icons): the count badge, and the new and friend-request
// marks with system-font texts.

#include "GUI/Widgets/GUIScale9Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Scale9Sprite;
}  // namespace engine

class Badge : public engine::Node {
public:
    static constexpr float kWidthFactor = 1.15f;

    // Drawn at `scale`, or at 1 on screens whose widget scale is above 1.
    // Null when the badge frame is missing.
    static Badge* create(EBadgeType type, int count, float scale);
    ~Badge() override;

    bool init(int count);
    // 0 or less hides the badge (number 0); else "99+" above 99 or the number.
    void setNumber(int n);
    int getNumber() const { return mNumber; }
    EBadgeType getBadgeType() const { return mBadgeType; }
    engine::Scale9Sprite* getBackground() const { return mpBackground; }
    Util::LabelASFont* getLabel() const { return mpLabel; }
    const engine::Size& getBaseSize() const { return mBaseSize; }

protected:
    explicit Badge(EBadgeType type) : mBadgeType(type) {}

    engine::Scale9Sprite* mpBackground = nullptr;
    Util::LabelASFont* mpLabel = nullptr;
    int mNumber = 0;
    EBadgeType mBadgeType;
    engine::Size mBaseSize;

private:
    using engine::Node::init;
};

class NewMark : public engine::Node {
public:
    static NewMark* create();
    ~NewMark() override;
    bool init() override;
    engine::Scale9Sprite* getBackground() const { return mpBackground; }
    engine::LabelTTF* getLabel() const { return mpLabel; }

protected:
    NewMark() = default;
    // A nine-slice background of the frame with a centred white text; null
    // when the frame is missing.
    engine::Scale9Sprite* addPlate(const char* frame, const char* textId, bool outline);

    engine::Scale9Sprite* mpBackground = nullptr;
    engine::LabelTTF* mpLabel = nullptr;
};

class FriendReqMark : public NewMark {
public:
    static FriendReqMark* create();
    ~FriendReqMark() override;
    bool init() override;

protected:
    FriendReqMark() = default;
};
