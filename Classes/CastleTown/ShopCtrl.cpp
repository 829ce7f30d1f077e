#include "CastleTown/ShopCtrl.h"

#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/net/HttpManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace CslTown {

void ActCmdShopBuy::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["itemID"] = mItemID;
    out["rubyUseFlg"] = mbUseRuby ? 1 : 0;
    out["trainingPosition"] = 1;
}

bool ShopCtrl::sendBuyCmd(int itemID, bool useRuby, engine::Ref* target, SEL_ActCmdCallback callback) {
    MainController* town = MainController::mpInstance;
    if (itemID < 1 || !town) return false;
    // A purchase must not be sent twice by a retry.
    Util::HttpManager::getInstance()->setEnableAutoRetry(false);
    ActCmdShopBuy cmd(itemID, useRuby);
    cmd.setCallback(target, callback);
    town->addActCmd(cmd);
    town->sendActCmdForce();
    return true;
}

void ShopCtrl::sendBuyCmdErrHandler(int code) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", code, scene, nullptr, nullptr);
}

void ShopCtrl::simulateBuyWorker(int itemID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterShop* record = master ? master->mMasterShopArray.getRecord(itemID, false) : nullptr;
    if (!player || !record || record->itemKind != 8) return;
    const int index = record->itemNum - 1;
    if (index < 0 || index >= 8) return;
    player->mCastleInfo.setWorkerFlag(index, true);
    if (MainController* town = MainController::mpInstance) town->getSkitManager().runWorkerArrivalSkit(index);
}

void ShopCtrl::setBuyWorkerEff(int) { Sound::SoundManager::playSE4UI_Decide(); }


}  // namespace CslTown
