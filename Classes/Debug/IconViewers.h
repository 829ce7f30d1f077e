#pragma once
// The badge and trophy viewers of the development tools: every record of the
// badge display table as a badge with its sparkle and ID, or the trophy icon
// table as small icons or pages of large ones, all darkened at once on
// demand, over a grid that pans with one finger and zooms with two.

#include <string>
#include <vector>

#include "Debug/ChrViewer.h"
#include "Debug/DevListScreen.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The parent of the shown icons: a viewer stage without cross or markers,
// moved and scaled by its touch controller every frame.
class IconGridLayer : public ChrViewerComponent::ModelLayer {
public:
    static constexpr int kZOrder = 10;

    ~IconGridLayer() override = default;
    bool init(const engine::Point& gridPoint) override;
    void update(float dt) override;

protected:
    IconGridLayer() = default;
};

class CharaBadgeLayer : public IconGridLayer {
public:
    static CharaBadgeLayer* create(const engine::Point& gridPoint);
    ~CharaBadgeLayer() override = default;

protected:
    CharaBadgeLayer() = default;
};

class TrophyLayer : public IconGridLayer {
public:
    static TrophyLayer* create(const engine::Point& gridPoint);
    ~TrophyLayer() override = default;

protected:
    TrophyLayer() = default;
};

// What both viewers share: the colour layer, the grid, the back button, the
// text menu at the right edge, the list of shown icons and the dark flag.
class IconViewerBase : public DevListScreen {
public:
    // Where every layout's cursor starts: (kStartX, window height - kStartInset).
    static constexpr float kStartX = 100.f;
    static constexpr float kStartInset = 100.f;
    static constexpr float kMenuWidth = 220.f;

    ~IconViewerBase() override = default;
    bool init() override;
    void update(float) override {}

    void menuMainMenu(engine::Ref* sender);
    // Dark off, every shown icon removed, unused frames and textures released.
    void clearNodes();
    // Flips the dark flag onto every shown icon.
    void setDark();

    const std::vector<engine::Node*>& getShownIcons() const { return mShownIcons; }
    bool isDark() const { return mbDark; }
    IconGridLayer* getGridLayer() const { return mpGridLayer; }
    const engine::Point& getGridPoint() const { return mGridPoint; }

protected:
    IconViewerBase() = default;

    virtual IconGridLayer* createGridLayer(const engine::Point& gridPoint) = 0;
    virtual int backButtonZ() const = 0;
    virtual std::vector<std::string> menuTexts() const = 0;
    virtual void onMenu(int tag) = 0;
    virtual void darkenIcon(engine::Node* icon, bool dark) = 0;

    void initMainMenu();
    engine::Point cursorStart() const;
    // Lists the icon, adds it to the grid at the cursor and moves the cursor right by `step`.
    void showIcon(engine::Node* icon, engine::Point& cursor, float step);

private:
    engine::Point mGridPoint;
    IconGridLayer* mpGridLayer = nullptr;   // a child
    std::vector<engine::Node*> mShownIcons;  // children of the grid
    bool mbDark = false;
};

class CharaBadgeTest : public IconViewerBase {
public:
    static constexpr int kColumns = 15;
    static constexpr float kStep = 200.f;
    static constexpr float kGroupGap = 20.f;
    static constexpr float kRowStep = 280.f;
    static constexpr float kDarkLevel = 0.2f;
    static constexpr float kCaptionSize = 30.f;
    static constexpr float kCaptionY = -110.f;
    static constexpr int kBackZ = 10;

    static engine::Scene* scene();
    static CharaBadgeTest* create();
    ~CharaBadgeTest() override = default;

    void createCharaBadge();
    // The sparkle a badge ID carries: "badge_kira", "badge_kira_gold" or none (empty).
    static const char* overlayAnmOf(int badgeID);

protected:
    CharaBadgeTest() = default;
    IconGridLayer* createGridLayer(const engine::Point& gridPoint) override;
    int backButtonZ() const override { return kBackZ; }
    std::vector<std::string> menuTexts() const override;
    void onMenu(int tag) override;
    void darkenIcon(engine::Node* icon, bool dark) override;
};

class TrophyTest : public IconViewerBase {
public:
    static constexpr int kSmallColumns = 10;
    static constexpr float kSmallStep = 120.f;
    static constexpr float kSmallRowStep = 150.f;
    static constexpr int kLargeRows = 6;
    static constexpr int kLargeColumns = 5;
    static constexpr int kPageSize = kLargeRows * kLargeColumns;
    static constexpr float kLargeStep = 240.f;
    static constexpr float kLargeRowStep = 320.f;
    static constexpr int kLargePages = 6;
    static constexpr int kDarkTag = kLargePages + 1;
    static constexpr int kBackZ = 30;

    static engine::Scene* scene();
    static TrophyTest* create();
    ~TrophyTest() override = default;

    void createSmallTrophy();
    // A page of large icons after `offset` + 1 records.
    void createLargeTrophy(int offset);

protected:
    TrophyTest() = default;
    IconGridLayer* createGridLayer(const engine::Point& gridPoint) override;
    int backButtonZ() const override { return kBackZ; }
    std::vector<std::string> menuTexts() const override;
    void onMenu(int tag) override;
    void darkenIcon(engine::Node* icon, bool dark) override;
};
