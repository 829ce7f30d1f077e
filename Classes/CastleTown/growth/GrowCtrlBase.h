#pragma once
// The base of the town's growth controllers: a touchable node of the field
// layer that runs one building's timed job (a level-up, a making, a crop, a
// training). It stands at its building's centre, takes taps on the
// building's rectangle and knows, by tag, the building's level-up label and
// the animation node it drives, and holds the remaining-time bar it fills.
// Each job reports the seconds it has left on the virtual server time and
// the message of its finish-now confirmation; it starts and finishes by
// request through the town controller.
//
// The timing a job took at its last refresh (start time, duration and the
// length of a whole cycle, in milliseconds of virtual server time) gives the
// remaining time and the progress every controller shows on its bar.

#include <json/json.h>

#include <cstdint>
#include <string>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/TouchNode.h"
#include "engine/base/Geometry.h"
#include "Util/DateTime.h"

namespace CslTown {

class MainController;
class RemainGauge;

class GrowCtrlBase : public TouchNode {
public:
    // The error kinds of a job; each has its warning text.
    enum EGrowErr : int {
        GROW_ERR_NONE = 0,
        GROW_ERR_LESS_KEEN = 1,  // the text takes the missing amount
        GROW_ERR_LESS_FOOD = 2,  // the same
        GROW_ERR_LESS_KEEN_MAX = 3,
        GROW_ERR_LESS_FOOD_MAX = 4,
        GROW_ERR_MAKE_NOT_END = 5,
        GROW_ERR_MAKE_NO_NEXT = 6,
        GROW_ERR_SKL_LESS_UNIT_LV = 7,
        GROW_ERR_SKL_LESS_LAB_LV = 8,
        GROW_ERR_LESS_RARE_BUGU_COUPON = 10,
        GROW_ERR_LESS_KIBIDANGO = 11,
        GROW_ERR_LESS_CSL_LV = 12,
    };

    // What a crop's computation found, for its caller: the amount, what the
    // player's cap cut off, the seconds counted (normal and boosted, and the
    // boost's seconds after the crop time) and whether a harvest event
    // scaled the amount.
    struct CropParam {
        int croppable = 0;
        int excess = 0;
        int elapsedSec = 0;
        int normalSec = 0;
        int64_t boostedSec = 0;
        int64_t boostRemain = 0;
        bool event = false;
    };

    ~GrowCtrlBase() override;

    // A town that is being left stops counting at once: the player's records
    // a job reads may be read anew (and the old ones freed) before the field
    // has gone.
    void onExitTransitionDidStart() override;

    // Taps are not taken unless a job says so.
    bool isTouchable() const override { return false; }
    bool touched() override { return false; }

    // The job's timing taken anew at `now` (ms of virtual server time); the
    // base only takes the start time.
    virtual void refresh(int64_t now) { mStartMsec = now; }
    // The finish-now confirmation's message for the running job.
    virtual std::string getEndImmDialogMsg() const;
    // Ends the job at once; the base has none to end.
    virtual void endGrowImmdeately() {}
    // The remaining-time bar (a field-layer node, held while set).
    virtual void setRemainGauge(RemainGauge* gauge);
    // The title the bar shows.
    virtual std::string getRemainGaugeTitle() const { return std::string(); }
    // Whole seconds left, rounded up; 0 once the job's time has passed.
    virtual int getRemainSec() const;
    // The warning text of an error kind; empty for none.
    virtual std::string getErrStr(EGrowErr err) const;
    // The sound of the job's end; the base plays none.
    virtual void playGrowEndSE() {}

    RemainGauge* getRemainGauge() const { return mpRemainGauge; }
    // The timing of the last refresh (0 before the first).
    int64_t getStartMsec() const { return mStartMsec; }
    int64_t getDurationMsec() const { return mDurationMsec; }
    int64_t getCycleMsec() const { return mCycleMsec; }
    float getProgress() const { return mProgress; }

    // Milliseconds left at `now`: the duration less the time since the start.
    int64_t getRemainMsec(int64_t now) const { return mDurationMsec - (now - mStartMsec); }
    // The elapsed fraction of a cycle with `remain` ms left: 1 when nothing
    // is left or the cycle has no length, 0 when more than a cycle is left.
    static float progressOf(int64_t remain, int64_t cycle);
    // Whole seconds, rounded up, of a remaining time; 0 when it is negative.
    static int remainSecOf(int64_t remainMsec);
    static void remainMsecToString(long long msec, std::string& out);
    // The share of a period [start, end] (ms) passed at `now`, in hundredths
    // of the period as the server's jobs count it, held to 0..1. A period
    // shorter than 100 ms has no hundredth to count by: it is over.
    static float periodProgressOf(int64_t now, int64_t start, int64_t end);
    // Whole minutes of a count of seconds, the way every crop counts them
    // (single-precision division, truncated).
    static int64_t wholeMinutesOf(int64_t seconds);
    // Whether a job of `minutes` from `now` ends at a time the record can
    // hold (the masters are downloaded: their lengths are not trusted).
    static bool isHoldableLength(const Util::DateTime& now, int minutes);
    // The seconds of a length in minutes from the masters (none below 0), in 64 bits.
    static int64_t minutesInSec(int minutes) { return static_cast<int64_t>(minutes > 0 ? minutes : 0) * 60; }
    // Seconds for a notification, held to what an int takes.
    static int notificationSecOf(int64_t seconds) {
        return static_cast<int>(seconds < 0 ? 0 : seconds > INT32_MAX ? INT32_MAX : seconds);
    }
    // Of the `elapsed` seconds up to `to`, those a boost of `boostSec`
    // seconds ending at `boostEnd` sped up: a boost running on past `to`
    // counts only up to it. Always within [0, elapsed], whatever the record
    // says. `remainOut`, when given, takes the boost's seconds after `to`.
    static int64_t boostedSecOf(int64_t boostSec, const Util::DateTime& boostEnd, const Util::DateTime& to,
                                int64_t elapsed, int64_t* remainOut = nullptr);

    // A one-shot animation of the model over the building (at this node's
    // place plus the offset, in its drawing order), additive when asked;
    // nothing when the model lacks the animation.
    void setTouchEffWithModelAnm(const char* model, const char* anm, const engine::Point& offset, bool additive);
    // The same from the town's interface model "UI_CST".
    void setTouchEff(const char* anm, const engine::Point& offset, bool additive);
    // The tag of the building's level-up label.
    void setLebelTag(int tag) { mLabelTag = tag; }
    int getLebelTag() const { return mLabelTag; }
    // The tag of the animation node the job shows itself on.
    void setAnmNodeTag(int tag) { mAnmNodeTag = tag; }
    int getAnmNodeTag() const { return mAnmNodeTag; }

    MainController& getController() const { return mController; }

protected:
    explicit GrowCtrlBase(MainController& controller) : mController(controller) {}
    // The timing a subclass takes in its refresh.
    void setTiming(int64_t start, int64_t duration, int64_t cycle) {
        mStartMsec = start;
        mDurationMsec = duration;
        mCycleMsec = cycle;
    }
    // Progress of the job at the virtual server time, stored and answered
    // with the remaining milliseconds (never below 0).
    int64_t updateProgress();
    // Jobs timed by a period of their record set their progress themselves.
    void setProgress(float progress) { mProgress = progress; }
    // The bar while the job runs: shown, titled (the first title after it
    // was shown wins) and fed the remaining time and progress.
    void showRemain(int64_t remain);
    // The bar hidden once the job has ended.
    void hideRemain();
    // Whole seconds from the virtual server time until `end`, rounded up; 0 once passed.
    int secondsUntil(const Util::DateTime& end) const;
    const Util::DateTime& now() const;
    // Queues the job's request (action `cmdID` with `members`); the answer
    // goes to `callback` on `target` when one is given.
    void sendGrowth(int cmdID, const Json::Value& members, engine::Ref* target = nullptr,
                    SEL_ActCmdCallback callback = nullptr) const;
    // The text of a message id (a space when the tables lack it).
    static std::string textOf(const char* textID);

private:
    MainController& mController;
    float mProgress = 0.f;
    int64_t mStartMsec = 0;
    int64_t mDurationMsec = 0;
    int64_t mCycleMsec = 0;
    RemainGauge* mpRemainGauge = nullptr;  // retained
    int mLabelTag = 0;
    int mAnmNodeTag = 0;
};

// A growth controller of one building record: it runs only with a record.
template <class Record>
class RecordGrowCtrl : public GrowCtrlBase {
public:
    using engine::Node::init;
    bool init() override { return mpRecord != nullptr && GrowCtrlBase::init(); }
    Record* getRecord() const { return mpRecord; }

protected:
    RecordGrowCtrl(Record* record, MainController& controller) : GrowCtrlBase(controller), mpRecord(record) {}

private:
    Record* mpRecord;  // the player state's record
};

// One growth controller class per job, on a record of type Record.
template <class Self, class Record>
class RecordGrowCtrlOf : public RecordGrowCtrl<Record> {
public:
    static Self* create(Record* record, MainController& controller) {
        return TouchNode::make<Self>(record, controller);
    }

protected:
    using RecordGrowCtrl<Record>::RecordGrowCtrl;
};

}  // namespace CslTown
