#pragma once
// Marks that show one sprite frame (money-up, collaboration, present and shop
// item pictures, the festival entry balloon), and the node that shows given
// widgets in turn. A frame the mark needs and cannot find makes create
// return null.

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

class GUISpriteMark : public engine::ui::Widget {
public:
    ~GUISpriteMark() override;
    engine::Sprite* getSprite() const { return mpSprite; }

protected:
    GUISpriteMark() = default;
    // The frame's sprite in a plain node, wrapped; false when the frame is missing.
    bool addFrame(const std::string& frameName);

    engine::Sprite* mpSprite = nullptr;
};

class GUIMoneyUpIcon : public GUISpriteMark {
public:
    // "ui_battle_attack_icon_x<n>" of "ui_event_day.plist".
    static GUIMoneyUpIcon* create(int multiplier);
    virtual bool init(int multiplier);
    std::string getDescription() const override { return "GUIMoneyUpIcon"; }

private:
    using GUISpriteMark::init;
};

class GUICollaboIcon : public GUISpriteMark {
public:
    static GUICollaboIcon* create(const char* plist, const char* frame);
    virtual bool init(const char* plist, const char* frame);
    std::string getDescription() const override { return "GUICollaboIcon"; }

private:
    using GUISpriteMark::init;
};

class GUICollaboMissionClearIcon : public GUISpriteMark {
public:
    static GUICollaboMissionClearIcon* create(const char* plist, const char* frame);
    virtual bool init(const char* plist, const char* frame);
    void startAnime() {}
    std::string getDescription() const override { return "GUICollaboMissionClearIcon"; }

private:
    using GUISpriteMark::init;
};

// Item kinds of the present and shop pictures.
enum { ITEM_PICTURE_ITEM = 1, ITEM_PICTURE_UNIT = 2, ITEM_PICTURE_BUGU = 3, ITEM_PICTURE_BUGU_SET = 4,
       ITEM_PICTURE_EXCHANGE = 6 };

class GUIPresentItemIcon : public GUISpriteMark {
public:
    static GUIPresentItemIcon* create(int id, int kind);
    // The picture of the present box list.
    static std::string frameName(int id, int kind);
    virtual bool init(int id, int kind);
    void setSpriteColor(const engine::Color3B& colour);
    std::string getDescription() const override { return "GUIPresentItemIcon"; }

private:
    using GUISpriteMark::init;
};

class GUIShopItemIcon : public GUISpriteMark {
public:
    static GUIShopItemIcon* create(int id, int kind);
    // The picture of the shop lists.
    static std::string frameName(int id, int kind);
    virtual bool init(int id, int kind);
    std::string getDescription() const override { return "GUIShopItemIcon"; }

private:
    using GUISpriteMark::init;
};

class GUIFesEntryBalloonIcon : public GUISpriteMark {
public:
    // Null for event 0 or a missing balloon frame; scaled to 1 / widget scale
    // on screens scaled above 1, else 0.5.
    static GUIFesEntryBalloonIcon* create(int eventID);
    virtual bool init(int eventID);
    std::string getDescription() const override { return "GUIFesEntryBalloonIcon"; }

private:
    using GUISpriteMark::init;
};

// Shows one widget of a list at a time: each for interval + 1 frames, in the
// order given; a null entry shows nothing for its turn. The widgets are
// retained while they are in the list.
class BadgeChangeAnime : public engine::Node {
public:
    static constexpr int kDefaultInterval = 30;

    static BadgeChangeAnime* create();
    ~BadgeChangeAnime() override;
    bool init() override;
    void update(float dt) override;

    void setBadge(engine::ui::Widget* widget);
    // Takes the count, hides every widget and shows the first.
    void start();
    int getCurrent() const { return mCurrent; }
    int getCount() const { return mCount; }

protected:
    BadgeChangeAnime() = default;
    explicit BadgeChangeAnime(int interval) : mInterval(interval) {}

    int mInterval = kDefaultInterval;
    std::vector<engine::ui::Widget*> mWidgets;
    int mCurrent = 0;
    int mCounter = 0;
    int mCount = 0;
};
