#pragma once
// The treasure hunt's selection window, as the town opens it: the least town
// window (TownWindow) until its screen is built. It places itself on the
// town's interface layer; the town gives it the building menu that opened it.
// Opened from the vault's menu, a tap asks the server to start a hunt with
// the vault's first map
// ("treasureHunt/start"); once the server has accepted, the vault's record
// starts the hunt, the vault's menu restarts its timer and the window
// closes. A refusal shows the hunt's error and closes it. The back key (and
// a tap when it was opened from elsewhere) closes it without a hunt.

#include <json/json.h>

#include "CastleTown/TownWindow.h"

namespace CslTown {

class UITreasureSelect : public TownWindow, public Singleton<UITreasureSelect> {
public:
    static constexpr const char* kScreenName = "UITreasureSelect";
    static constexpr int kStartCmdID = 204;  // "treasureHunt/start"

    // Auto-released; null when it cannot be made. A live one closes first.
    static UITreasureSelect* create() {
        return placeOnTown(make<UITreasureSelect>([] { return new UITreasureSelect(); }));
    }
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The start's answer.
    void startCallback(const Json::Value& answer);
    ~UITreasureSelect() override { stopWaiting(); }

protected:
    // Closed while the start is unanswered (the queue may have dropped it):
    // the busy mark goes and a later tap may ask again.
    void leave() override;

private:
    UITreasureSelect() : TownWindow(kScreenName), Singleton<UITreasureSelect>(this) {}
    void stopWaiting();

    bool mbStarting = false;
};

}  // namespace CslTown
