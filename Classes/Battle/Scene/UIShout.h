#pragma once
// The in-battle shout chooser: a long touch on the field opens up to four
// shout buttons around the touch (1 up, 2 right, 3 down, 4 left); sliding
// onto one highlights it and releasing sends it. The same panel carries the
// character-shout balloon shown over a touched unit, the castle or the
// cannon. The online scene drives it from its touch handling; the panel only
// shows, highlights and hides buttons and plays their sounds.

#include <map>
#include <string>
#include <vector>

#include "Battle/Scene/UIBase.h"

namespace BtlClient {

class UIShout : public UIBase {
public:
    static constexpr const char* kName = "Shout";
    static constexpr const char* kLayoutFile = "Battle_shout.ExportJson";
    static constexpr int kLeaderUnit = 10000;
    static constexpr int kCannonUnit = 50000;
    static constexpr int kShortTextCharacters = 6;
    static constexpr float kOpenSeconds = 0.11f;
    static constexpr float kDecideHideSeconds = 0.3f;

    struct ShoutParam {
        std::string text;
        int slot = 0;
    };

    // Null when the layout or its button template is missing.
    static UIShout* create(const std::vector<ShoutParam>& params);
    const char* getUIBaseName() const override { return kName; }
    virtual bool init(const std::vector<ShoutParam>& params);

    // A text over six characters: its first whole characters below 21 bytes
    // and the ellipsis text.
    static std::string shortenText(const std::string& text);

    void shoutDispOn(const engine::Point& point, const engine::Point& spread);
    void shoutDispOff();
    void shoutSelect(int slot);
    void shoutDecideAndDispOff(int slot);
    bool isShoutDisp() const { return shoutDisp; }

    void initUICharaShout();
    void setPosCharaShoutButton(int unitID, int unused, const engine::Point& screenPoint);
    void setSelectedStateCharaShoutButton(int unitID);
    void charaShoutDispOff();
    // The balloon frame a unit uses: left for the leader marker, right for the cannon.
    engine::ui::Widget* getCharaShoutFrame(int unitID) const;

    const std::map<int, engine::ui::Widget*>& getButtons() const { return buttons; }
    const engine::Size& getWinSize() const { return winSize; }

protected:
    UIShout() : UIBase(kName, kLayoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_SCALE) {}

private:
    using GUIBase::init;
    engine::ui::Widget* panelWidget(const char* suffix) const;

    engine::Size winSize;
    std::map<int, engine::ui::Widget*> buttons;
    bool shoutDisp = false;
};

}  // namespace BtlClient
