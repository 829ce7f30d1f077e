#pragma once
// The base of the town's growth controllers: a touchable node of the field
// layer that runs one building's timed job (a level-up, a making, a crop, a
// training). It stands at its building's centre, takes taps on the
// building's rectangle and knows, by tag, the building's level-up label and
// the animation node it drives, and holds the remaining-time bar it fills.
// Each job reports the seconds it has left on the virtual server time and
// the message of its finish-now confirmation; it starts and finishes by
// request through the town controller.

#include <json/json.h>

#include <cstdint>
#include <string>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/TouchNode.h"
#include "Util/DateTime.h"

namespace CslTown {

class MainController;
class RemainGauge;

class GrowCtrlBase : public TouchNode {
public:
    ~GrowCtrlBase() override;

    bool isTouchable() const override { return true; }
    // Seconds left of the running job; 0 when none runs.
    virtual int getRemainSec() const { return 0; }
    // The finish-now confirmation's message for the running job.
    virtual std::string getEndImmDialogMsg() const { return std::string(); }
    // The job shown again as it stands at that time (ms since the epoch).
    virtual void refresh(int64_t msec) { mRefreshMsec = msec; }
    // The time the job was last shown at; 0 before the first refresh.
    int64_t getRefreshMsec() const { return mRefreshMsec; }

    // The remaining-time bar (a field-layer node, held while set).
    void setRemainGauge(RemainGauge* gauge);
    RemainGauge* getRemainGauge() const { return mpRemainGauge; }
    // The tag of the building's level-up label.
    void setLebelTag(int tag) { mLabelTag = tag; }
    int getLebelTag() const { return mLabelTag; }
    // The tag of the animation node the job shows itself on.
    void setAnmNodeTag(int tag) { mAnmNodeTag = tag; }
    int getAnmNodeTag() const { return mAnmNodeTag; }

    MainController& getController() const { return mController; }

protected:
    explicit GrowCtrlBase(MainController& controller) : mController(controller) {}
    // Whole seconds from the virtual server time until `end`, rounded up; 0 once passed.
    int secondsUntil(const Util::DateTime& end) const;
    const Util::DateTime& now() const;
    // Queues the job's request (action `cmdID` with `members`); the answer
    // goes to `callback` on `target` when one is given.
    void sendGrowth(int cmdID, const Json::Value& members, engine::Ref* target = nullptr,
                    SEL_ActCmdCallback callback = nullptr) const;
    // The text of a message id (the id itself when the tables lack it).
    static std::string textOf(const char* textID);

private:
    MainController& mController;
    RemainGauge* mpRemainGauge = nullptr;  // retained
    int mLabelTag = 0;
    int mAnmNodeTag = 0;
    int64_t mRefreshMsec = 0;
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
