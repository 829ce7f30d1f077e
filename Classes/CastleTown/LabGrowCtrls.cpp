/*
 * Carries the steps the laboratory's jobs share around a start: judging the cost, refusing with a
 * sound and a warning, paying, telling the server and scheduling the notification. The cost
 * helpers run a check on the batch and then walk its getErrors list, so the check and the loop
 * belong together. payAndRequestStart depends on its order: purchase and start are queued before
 * the one send, and the medal shortage is measured before the cost is taken.
 */
#include "CastleTown/LabGrowCtrls.h"

#include <algorithm>

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/ResBatch.h"
#include "Skit/SkitManager.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

int LabJobCtrl::getRemainSec() const { return isMaking() ? secondsUntil(endTime()) : 0; }

std::string LabJobCtrl::getEndImmDialogMsg() const { return textOf(endImmTextID()); }

// Does nothing for kind 0, so a caller can pass each outcome through here and act on the returned
// kind.
int LabJobCtrl::refuse(const Refusal& refusal) const {
    if (refusal.kind != 0) {
        Sound::SoundManager::playSE4UI_Ng();
        displayErr(refusal.kind, refusal.id);
    }
    return refusal.kind;
}

int LabJobCtrl::announceStart(bool started, int skit) {
    if (!started) {
        Sound::SoundManager::playSE4UI_Ng();
        return -1;
    }
    getController().getSkitManager().runSkit(skit);
    Sound::SoundManager::playSE4UI_Ok();
    return 0;
}

Util::DateTime LabJobCtrl::endAfter(int minutes) const {
    Util::DateTime end = now();
    // Held to the last second the record takes: a start checks the length first.
    end.setPastSec(static_cast<int32_t>(std::min<int64_t>(INT32_MAX, end.mPassedSec + minutesInSec(minutes))));
    return end;
}

void LabJobCtrl::payAndRequestStart(ResBatch& batch, bool pay, bool countsMedals, ENotificationID notification,
                                    int minutes, const std::function<void(MainController&)>& queueStart) {
    MainController& town = getController();
    if (pay) batch.addShortageResCmd(town);
    queueStart(town);
    town.sendActCmdForce();
    // Read before the batch is decreased.
    const int medalsBought = countsMedals ? medalsBoughtOf(batch, pay) : 0;
    batch.decrease(pay);
    takeMedalExchanges(medalsBought);
    NotificationCtrl::schedule(notification, notificationSecOf(minutesInSec(minutes)));
}

int LabJobCtrl::costErr(ResBatch& batch, bool pay, int lessRubyKind) {
    // An overage under a code other than 3 or 4 does not refuse by itself; the shortage test still
    // follows.
    if (batch.isOverageThanMaxRes(true)) {
        for (const ResBatchError& e : batch.getErrors())
            if (e.code == 3 || e.code == 4) return e.code;
    }
    if (!batch.isShortage(true)) return 0;
    // The first entry that refuses decides the answer. When paying, keen and food entries are
    // passed over, so a code 7 further down still returns its refusal before a ruby price is
    // worked out.
    for (const ResBatchError& e : batch.getErrors()) {
        switch (e.code) {
        case 1:
        case 2:
            if (!pay) return e.code;
            break;
        // Coupons and kibidango have no ruby price: a shortage always refuses.
        case 7: return GROW_ERR_LESS_RARE_BUGU_COUPON;
        case 8: return GROW_ERR_LESS_KIBIDANGO;
        // Castle points and dragon medals are not given away either.
        default:
            if (!pay) return -1;
            break;
        }
    }
    if (!pay) return 0;
    const int price = batch.calcNeedRuby();
    if (price < 0) return -1;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Equal is enough: 50 rubies against a price of 50 pass, 49 give lessRubyKind, as does having
    // no player record.
    if (!player || player->getRubyCount() < price) return lessRubyKind;
    return 0;
}

int LabJobCtrl::missingOf(ResBatch& batch, int code) {
    // The answer is dropped: the call is made for the errors the loop reads, and no matching entry
    // leaves 0.
    batch.isShortage(true);
    int missing = 0;
    for (const ResBatchError& e : batch.getErrors())
        if (e.code == code) missing = e.shortage;
    return missing;
}

int LabJobCtrl::medalsBoughtOf(ResBatch& batch, bool pay) {
    constexpr int kDragonMedal = 11;
    int bought = 0;
    if (pay && batch.isInclude(kDragonMedal) && batch.isShortageByItemID(kDragonMedal)) {
        batch.check();
        for (const ResBatchError& e : batch.getErrors())
            if (e.code == 6 && e.shortage > 0) bought = e.shortage;
    }
    return bought;
}

// Floored at 0: with 3 exchanges left, 5 medals bought leave 0, not -2.
void LabJobCtrl::takeMedalExchanges(int medalsBought) {
    if (medalsBought <= 0) return;
    if (PlayerInfo* player = GetCurrentPlayerInfo())
        player->mDragonMedalRemainExchange = std::max(0, player->mDragonMedalRemainExchange - medalsBought);
}

}  // namespace CslTown
