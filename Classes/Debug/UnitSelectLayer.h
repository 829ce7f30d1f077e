#pragma once
// A development unit picker built from engine menus: UnitSelectLayer lays
// out one icon button per unit, nine to a row; CslTownUnitSelLayer is the
// dimmed overlay that shows a title and the player's units and records which
// one was tapped or that the picker was cancelled. Its owner polls it and
// closes it with endSelect.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class LabelTTF;
class Menu;
}  // namespace engine
namespace CslTown {
class PlayerInfo;
}

class UnitSelectLayer : public engine::Layer {
public:
    static constexpr int kIconsPerRow = 9;
    static constexpr float kIconStep = 0.8f;  // of an icon's width: icons overlap by a fifth
    static constexpr float kSelectedScale = 1.2f;
    static constexpr const char* kSheet = "UI_BTL.plist";

    static UnitSelectLayer* createWithPlayerInfo(const CslTown::PlayerInfo* player, engine::Ref* target,
                                                 engine::SEL_MenuHandler handler, const std::vector<int>& unitIDs,
                                                 const std::vector<int>& disabledIDs);
    // The player's units in list order.
    static UnitSelectLayer* createWithPlayerInfo(const CslTown::PlayerInfo* player, engine::Ref* target,
                                                 engine::SEL_MenuHandler handler, const std::vector<int>& disabledIDs);
    bool initWithPlayerInfo(const CslTown::PlayerInfo* player, engine::Ref* target, engine::SEL_MenuHandler handler,
                            const std::vector<int>& unitIDs, const std::vector<int>& disabledIDs);
    bool initMenu(const CslTown::PlayerInfo* player, engine::Ref* target, engine::SEL_MenuHandler handler,
                  const std::vector<int>& unitIDs, const std::vector<int>& disabledIDs);
    // The skill names over the icons, once.
    void dispSkillName();

    static std::vector<int> PlayerUnitIDs(const CslTown::PlayerInfo* player);
    engine::Menu* getIconMenu() const { return mpIconMenu; }

protected:
    UnitSelectLayer() = default;

private:
    engine::Menu* mpIconMenu = nullptr;  // a child
    bool mbSkillNameShown = false;
};

class CslTownUnitSelLayer : public engine::LayerColor {
public:
    static constexpr int kBackTag = 10;

    static CslTownUnitSelLayer* create(bool withDebugMenu);
    using engine::LayerColor::init;
    virtual bool init(bool withDebugMenu);
    virtual int getSelectedUnitID() const { return mSelectedUnitID; }
    virtual bool isCancel() const { return mbCancel; }
    virtual std::string getTitleStr() const;
    virtual void endSelect();
    virtual void unitSelectCallback(engine::Ref* sender);
    virtual void getUnitIDList(std::vector<int>& unitIDs, std::vector<int>& disabledIDs);
    virtual void initTestDebugMenu();
    virtual void dbgMenuCallback(engine::Ref* sender);

    void update(float dt) override;
    // Every touch that begins is claimed: nothing under the overlay gets it.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    UnitSelectLayer* getSelectLayer() const { return mpSelectLayer; }
    engine::Menu* getDebugMenu() const { return mpDebugMenu; }
    float getElapsed() const { return mElapsed; }

protected:
    CslTownUnitSelLayer() = default;

private:
    engine::LabelTTF* mpTitleLabel = nullptr;  // a child
    int mSelectedUnitID = 0;
    bool mbCancel = false;
    float mElapsed = 0.f;
    UnitSelectLayer* mpSelectLayer = nullptr;  // a child
    engine::Menu* mpDebugMenu = nullptr;       // a child
};
