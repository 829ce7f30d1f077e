/*
 * Chooses a text dialog by item number, opens it from init() and sends the item's use after a yes.
 * openSub() adds the held count to the message on its way to the base class. update() waits for
 * the closed state, then fills in the player's mSendUseItem, sends it and takes the dialog off its
 * parent.
 */
#include "CastleTown/UIItemUseDialog.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/SendUseItem.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

constexpr int kTreasureResetItem = 46;
constexpr int kAssistRecoveryItem = 15;

std::string textOf(const std::string& id) { return CslTown::UIUtil::textOf(id.c_str()); }

}  // namespace

UIItemUseDialog::UIItemUseDialog(int itemId, int detailOnly)
    : UITextDialog(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog),
      mItemID(itemId),
      mDetailOnly(detailOnly) {}

UIItemUseDialog* UIItemUseDialog::create(int itemId, int detailOnly) {
    return initialised(new UIItemUseDialog(itemId, detailOnly));
}

// Items 12 to 14 take their id from the cool-time reset table, and 15 has two ids chosen by
// detailOnly. For item 16, or a reset without a record, the result is empty and init() opens
// nothing.
std::string UIItemUseDialog::dialogIdFor(int itemId, int detailOnly) {
    if (itemId >= 12 && itemId <= 14) {
        const DataBase::MasterCoolTimeReset* reset =
            DataBase::MasterData::sharedMasterData()->mMasterCoolTimeResetArray.getRecordForResetItemID(itemId, true);
        return reset ? reset->useDiakogID : std::string();
    }
    if (itemId == kAssistRecoveryItem)
        return detailOnly ? "DLT_MSG_friend_assist_detail" : "DLT_MSG_friend_assist_use";
    if (itemId == kTreasureResetItem) return "DLT_MSG_teasure_reset";
    return std::string();
}

bool UIItemUseDialog::init() {
    if (!UITextDialog::init()) return false;
    const std::string id = dialogIdFor(mItemID, mDetailOnly);
    MainController* town = MainController::mpInstance;
    engine::Node* layer = town ? town->getGUILayer() : nullptr;
    // init() succeeds even when nothing is opened, so a non-null result from create() does not
    // mean that a dialog is showing.
    if (!id.empty() && layer) open(id, layer, nullptr, nullptr);
    return true;
}

bool UIItemUseDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int held = player ? player->getItemCount(mItemID) : 0;
    const DataBase::MasterItem* item =
        DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(mItemID, true);
    std::string line;
    // Without a player the count is 0, and without an item record the unit is empty.
    UIUtil::replaceString(textOf("TEXT_HAVE_NUM"), "%d", std::to_string(held), line);
    std::string named;
    UIUtil::replaceString(line, "%s", item ? textOf(item->unitTid) : std::string(), named);
    return UITextDialog::openSub(id, title, message + "\n\n" + named);
}

void UIItemUseDialog::update(float dt) {
    UITextDialog::update(dt);
    if (getState() != STATE_CLOSED) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    // The flag limits the dialog to one request even if update() runs again after closing. A
    // non-zero mDetailOnly sends nothing, even on yes.
    if (!mbRequestSent && mDetailOnly == 0 && getLastButton() == DLG_BTN_YES && player) {
        SendUseItem& use = player->mSendUseItem;
        use.mItemID = mItemID;
        use.mUseCount = 1;
        use.mUnitID = 0;
        use.mFastFriendTraining = -1;
        use.sendUseItem();
        mbRequestSent = true;
    }
    // The answer goes to the player state: nothing needs the closed dialog,
    // which would otherwise stay hidden in the town's layer for the scene.
    if (getParent()) removeFromParent();
}

}  // namespace CslTown
