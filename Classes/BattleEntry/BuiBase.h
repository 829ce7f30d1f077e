#pragma once
// The base of every battle-entry screen: a screen drawn just above the town's
// window frame, taking the frame's touch priority, living in the town's
// interface layer and always passing touch-begins to its widgets. It answers
// the controller's two questions about each new screen.

#include <string>

#include "GUI/GUIBase.h"

namespace CslTown {

class BuiBase : public GUIBase {
public:
    // Null (and destroyed) when the layout cannot be loaded.
    static BuiBase* create(const std::string& name, const std::string& layoutFile);
    static BuiBase* create();

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The screen shows the controller's special background picture.
    virtual bool hasSpecialBG() const { return false; }
    // The screen plays its own music (else the lobby's music plays).
    virtual bool hasSpecialSoundBGM() const { return false; }

protected:
    BuiBase() = default;
    BuiBase(const std::string& name, const std::string& layoutFile, EGUIOpenEffect effect = GUI_OPEN_EFFECT_NONE);
};

}  // namespace CslTown
