#pragma once
// The common part of the laboratory's jobs besides its level-up (crafts,
// hatching and skill level-ups: growth/BuguMakeCtrl.h, growth/EggHatchCtrl.h,
// growth/SkillLvUpCtrl.h), each on the laboratory's record. The laboratory runs
// one job at a time: a job starts when the laboratory is idle, is applied to
// the record at once and told to the server; it ends when its time is up or
// at once for rubies (the caller pays).

#include <functional>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class ResBatch;

// The common part: the job's state on the laboratory record.
class LabJobCtrl : public RecordGrowCtrl<LabInfo> {
public:
    // This job runs.
    virtual bool isMaking() const = 0;
    int getRemainSec() const override;
    std::string getEndImmDialogMsg() const override;
    // Ends the running job (`immediately`: now, for rubies) and requests its
    // end (its answer to `callback` on `target` when given); false when it
    // does not run.
    virtual bool endGrowth(bool immediately, engine::Ref* target = nullptr, SEL_ActCmdCallback callback = nullptr) = 0;

    // The refusal kind of a job's costs: a cost above the player's maximum
    // (3, 4) first; then, not paying, the keen or food missing (1, 2) or -1
    // for another kind missing; coupons (10) and kibidango (11) are never
    // bought; paying, `lessRubyKind` when the rubies do not cover the
    // shortage. 0 when the job may start.
    static int costErr(ResBatch& batch, bool pay, int lessRubyKind);
    // The amount missing of the cost whose shortage is `code` (1 keen, 2 food).
    static int missingOf(ResBatch& batch, int code);
    // Paying: the dragon medals the rubies buy (read before the batch is
    // decreased), which count against the player's remaining exchanges.
    static int medalsBoughtOf(ResBatch& batch, bool pay);
    static void takeMedalExchanges(int medalsBought);
    // The warning of a refused start on the town's warning line, naming `id`.
    virtual void displayErr(int kind, int id) const = 0;

protected:
    using RecordGrowCtrl::RecordGrowCtrl;
    // A start's refusal: its kind (0 for none) and the number its warning names.
    struct Refusal {
        int kind = 0;
        int id = 0;
    };
    // A refused start the player asked for plays the NG sound and shows its
    // warning. The refusal's kind (0: not refused).
    int refuse(const Refusal& refusal) const;
    // After a start that was not refused: one that failed plays the NG sound
    // (-1); one that began runs `skit` and plays the OK sound (0).
    int announceStart(bool started, int skit);
    // The end of a job lasting `minutes` from now (none below 0).
    Util::DateTime endAfter(int minutes) const;
    // Pays for a job just started and tells the server at once: the shortage
    // bought first when paying, then the start request `queueStart` adds; the
    // cost taken (the dragon medals bought counting against the exchanges when
    // `countsMedals`) and the end's notification scheduled.
    void payAndRequestStart(ResBatch& batch, bool pay, bool countsMedals, ENotificationID notification, int minutes,
                            const std::function<void(MainController&)>& queueStart);
    virtual Util::DateTime& endTime() const = 0;
    virtual const char* endImmTextID() const = 0;
    // The record's state of this job.
    virtual void markStarted(int targetID) const = 0;
};

}  // namespace CslTown
