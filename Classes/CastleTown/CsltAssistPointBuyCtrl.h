#pragma once
// The assist-point purchase window, as the town opens it: the least town
// window (TownWindow) until its screen is built. The town controller adds it
// to its interface layer.

#include "CastleTown/TownWindow.h"

class CsltAssistPointBuyCtrl : public CslTown::TownWindow, public Singleton<CsltAssistPointBuyCtrl> {
public:
    static constexpr const char* kScreenName = "CsltAssistPointBuyCtrl";

    // Auto-released; null when it cannot be made. A live one closes first.
    static CsltAssistPointBuyCtrl* create() {
        return make<CsltAssistPointBuyCtrl>([] { return new CsltAssistPointBuyCtrl(); });
    }

private:
    CsltAssistPointBuyCtrl() : TownWindow(kScreenName), Singleton<CsltAssistPointBuyCtrl>(this) {}
};
