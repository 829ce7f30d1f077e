#pragma once
// The data take-over page of the options: shows the code and password with
// which the player's data moves to another device. So far the page as other
// screens open it (created, put in view mode); its content and requests come
// with the option screens.

#include "GUI/GUIBase.h"

namespace CslTown {

class UIOptionDataChange : public GUIBase {
public:
    static constexpr const char* kScreenName = "UIOptionDataChange";

    // Auto-released; null when init fails. `kind` chooses the page's use.
    static UIOptionDataChange* create(int kind);
    // 1: the page only shows the take-over data.
    void viewMode(int mode) { mViewMode = mode; }
    int getViewMode() const { return mViewMode; }
    int getKind() const { return mKind; }

protected:
    explicit UIOptionDataChange(int kind);

private:
    int mKind = 0;
    int mViewMode = 0;
};

}  // namespace CslTown
