#pragma once
// Marks drawn on a nine-slice background with a text: the base
// (GUIScale9Sprite), the red or blue count badge (GUIBadge: "99+" above 99,
// hidden below 1) and the friend-request mark. The background is sized from
// its label (0.8 of the label's size) unless the frame is wider; marks keep
// their colours unless setBadgeColor is used.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class LabelTTF;
class Scale9Sprite;
}  // namespace engine

namespace Util {
class LabelASFont;
}

// Colour of a count badge: 0 red, any other value blue.
typedef int EBadgeType;
enum { BADGE_TYPE_RED = 0, BADGE_TYPE_BLUE = 1 };
const char* badgeFrameName(EBadgeType type);

class GUIScale9Sprite : public engine::ui::Widget {
public:
    static constexpr float kLabelScale = 0.6f;
    static constexpr float kSizeFactor = 0.8f;

    // Null when the frame is not in the frame cache.
    static GUIScale9Sprite* create(const char* frameName);
    ~GUIScale9Sprite() override;

    bool init() override;

    // Sprite-letter text (font 1, size 32) on the background; the flag is not used.
    void setString(const char* text, bool unused = false);
    // System-font text ("Helvetica-Bold" 30), outlined in black when `stroke`.
    void setStringTTF(const char* text, bool stroke);
    // Below 1 only hides the background; else "99+" above 99 or the number.
    void setNumber(int n);
    int getNumber() const { return mNumber; }
    void setBadgeColor(const engine::Color3B& colour);
    // Marks keep their colours.
    void setColor(const engine::Color3B&) override {}

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    using engine::ui::Widget::setScale;
    virtual void clickScale(float x, float y);
    void setTouchScaleChangeEnabled(bool enabled);
    float getNormalScaleX() const { return mNormalScaleX; }
    float getNormalScaleY() const { return mNormalScaleY; }

    void setAnchorPoint(const engine::Point& anchor) override;
    // The background's content size. Hides Node::getContentSize.
    const engine::Size& getContentSize() const;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "GUIScale9Sprite"; }

    engine::Scale9Sprite* getBackground() const { return mpRenderer; }
    Util::LabelASFont* getLetterLabel() const { return mpLetterLabel; }
    engine::LabelTTF* getSystemLabel() const { return mpSystemLabel; }
    const engine::Size& getBaseSize() const { return mBaseSize; }

protected:
    explicit GUIScale9Sprite(const char* frameName) : mFrameName(frameName) {}

    void initRenderer() override;
    void onSizeChanged() override;
    virtual void labelScaleChangedWithSize();
    // The background around a label of that size.
    void fitToLabel(engine::Node* label);

    float mNormalScaleX = 1.f;
    float mNormalScaleY = 1.f;
    const char* mFrameName;
    engine::LabelTTF* mpSystemLabel = nullptr;
    Util::LabelASFont* mpLetterLabel = nullptr;
    engine::Scale9Sprite* mpRenderer = nullptr;
    int mNumber = 0;
    engine::Size mBaseSize;

private:
    using engine::ui::Widget::init;
};

class GUIBadge : public GUIScale9Sprite {
public:
    // A count below 1 gives a hidden badge.
    static GUIBadge* create(EBadgeType type, int count);
    static GUIBadge* create(EBadgeType type, const std::string& text);
    ~GUIBadge() override;

    EBadgeType getBadgeType() const { return mBadgeType; }
    std::string getDescription() const override { return "GUIBadge"; }

protected:
    explicit GUIBadge(EBadgeType type);

    EBadgeType mBadgeType;
};

class GUIFriendReqMark : public GUIScale9Sprite {
public:
    static GUIFriendReqMark* create();
    ~GUIFriendReqMark() override;
    bool init() override;
    std::string getDescription() const override { return "GUIFriendReqMark"; }

protected:
    GUIFriendReqMark();
};

// "nc_cmn_new" pulsing over "nc_cmn_new_frame".
class GUINewMarkImg : public engine::ui::Widget {
public:
    static GUINewMarkImg* create();
    ~GUINewMarkImg() override;
    bool init() override;
    std::string getDescription() const override { return "GUINewMarkImg"; }
    engine::Node* getBatch() const { return mpBatch; }

protected:
    GUINewMarkImg() = default;
    void initRenderer() override;

    engine::Node* mpBatch = nullptr;
};

// A pulsing letter text on "nc_cmn_approval".
class GUITextAnimMarkImg : public engine::ui::Widget {
public:
    static GUITextAnimMarkImg* create(const char* text);
    ~GUITextAnimMarkImg() override;
    virtual bool init(const char* text);
    std::string getDescription() const override { return "GUITextAnimMarkImg"; }
    engine::Node* getBatch() const { return mpBatch; }

protected:
    GUITextAnimMarkImg() = default;
    void initRenderer() override;

    engine::Node* mpBatch = nullptr;
    std::string mText;

private:
    using engine::ui::Widget::init;
};

// The forever pulse of the new marks: 0.9, 1.0, 1.1, 1.0, 0.1 s each.
void runMarkPulse(engine::Node* node);
