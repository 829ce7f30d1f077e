#pragma once
// The signboard the town shows while the player has few friends: a tap opens
// the friend window at once, without a menu. The one live instance of its
// class.

#include "CastleTown/BldgTouchBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class SignTouchCtrl : public BldgTouchBase, public Singleton<SignTouchCtrl> {
public:
    static constexpr const char* kUIKey = "CsltSign";
    static constexpr int kFriendMode = 5;

    // Auto-released; a live signboard controller leaves its parent first.
    static SignTouchCtrl* create(MainController& controller);
    bool init() override;
    bool touched() override;
    const char* getUIKey() const override { return kUIKey; }
    bool buttonPushed(const char*) override { return false; }

private:
    friend class TouchNode;
    explicit SignTouchCtrl(MainController& controller);
};

}  // namespace CslTown
