#pragma once
// The dialog that offers to use an item (a cool-time reset, the assist-point
// recovery, the treasure hunt's reset): what the item does and how many the
// player holds, over the text dialog's buttons. The town controller opens it
// on its GUI layer; yes sends one "item/useItem" for the item (unless the
// dialog only informs). It leaves its parent once closed.

#include "GUI/UITextDialog.h"

namespace CslTown {

class UIItemUseDialog : public UITextDialog {
public:
    // Built and, for the items it knows (12 to 15 and 46), opened on the
    // town's GUI layer; auto-released, null when the layout cannot be loaded.
    static UIItemUseDialog* create(int itemId, int detailOnly);

    // The dialog id an item opens with; empty for an item the dialog does not know.
    static std::string dialogIdFor(int itemId, int detailOnly);

    bool init() override;
    void update(float dt) override;

    int getItemID() const { return mItemID; }
    int getDetailOnly() const { return mDetailOnly; }
    bool isRequestSent() const { return mbRequestSent; }

protected:
    UIItemUseDialog(int itemId, int detailOnly);
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    int mItemID;
    int mDetailOnly;
    bool mbRequestSent = false;
};

}  // namespace CslTown
