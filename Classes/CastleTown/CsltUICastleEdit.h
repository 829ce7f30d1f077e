#pragma once
// The castle edit window, as the town opens it: the least town window
// (TownWindow) until its screen is built. The town controller adds it to its
// interface layer.

#include "CastleTown/TownWindow.h"

namespace CslTown {
class MainController;
}

class CsltUICastleEdit : public CslTown::TownWindow, public Singleton<CsltUICastleEdit> {
public:
    static constexpr const char* kScreenName = "CsltUICastleEdit";

    // Auto-released; null when it cannot be made. A live one closes first.
    static CsltUICastleEdit* create(CslTown::MainController*) {
        return make<CsltUICastleEdit>([] { return new CsltUICastleEdit(); });
    }

private:
    CsltUICastleEdit() : TownWindow(kScreenName), Singleton<CsltUICastleEdit>(this) {}
};
