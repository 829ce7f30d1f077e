#pragma once
// A training ground's growth controller on the town field: the unit on the
// training record gains experience over time (faster under a boost). A tap
// gives the waiting experience to the unit at once, at most one level a
// collection and never past the ground's highest level, queues
// "training/crop" and asks for the help friends sent the unit
// ("castle/assistReceive"), whose thanks rise over the trainee.

#include <json/json.h>

#include <cstdint>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "engine/base/Color.h"

class GUIAEAnm;

namespace DataBase {
class MasterUnitLevel;
}

namespace CslTown {

class BoostCtrl;
class BoostInfo;
class ChrNode;
class TrnUnitGauge;
class UnitInfo;

class ActCmdGetTrnExp : public ActCmdBase {
public:
    ActCmdGetTrnExp(int position, std::string timestamp, int exp)
        : mPosition(position), mTimestamp(std::move(timestamp)), mExp(exp) {}
    int getCmdID() const override { return 23; }
    void toJson(Json::Value& out) const override;

    int mPosition;
    std::string mTimestamp;
    int mExp;
};

class ActCmdAssistReceive : public ActCmdBase {
public:
    explicit ActCmdAssistReceive(int unitID) : mUnitID(unitID) {}
    int getCmdID() const override { return 37; }
    void toJson(Json::Value& out) const override;

    int mUnitID;
};

class TrainingCtrl : public RecordGrowCtrlOf<TrainingCtrl, TrainingInfo> {
public:
    // What one experience computation found.
    struct IntermediateParam {
        int exp = 0;
        int cutExp = 0;  // lost to the level limits
        int elapsedSec = 0;
        int normalSec = 0;
        int64_t boostedSec = 0;
        int64_t boostRemain = 0;  // the boost's seconds after the collection
    };
    // The thanks of one friend's help ("traAssist" entry).
    struct AssistThanks {
        std::string userName;  // empty when none
        int resultExp = 0;     // shown when above 0
    };
    // Thanks labels beyond these are not shown: an answer cannot fill the field.
    static constexpr size_t kMaxThanks = 16;

    ~TrainingCtrl() override;
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    bool isTouchable() const override { return mbTouchable; }
    bool touched() override;
    void refresh(int64_t now) override;

    // The experience earned from `from` to `to`; with `limit` cut to one
    // level more and to the ground's highest level. 0 without a unit.
    int calcExp(const Util::DateTime& from, const Util::DateTime& to, IntermediateParam* out, bool limit) const;
    int calcExpPub(const Util::DateTime& from, const Util::DateTime& to, bool limit) const {
        return calcExp(from, to, nullptr, limit);
    }
    // Adds the experience to the trainee with its number, sounds and effects,
    // and asks for the friends' help below the ground's limit.
    void addExpToTrainingUnit(int exp, bool* unitLevelUp, bool* castleLevelUp);
    void sendAssistReceive(int unitID);
    void actCmdReceiveCB(const Json::Value& answer);
    void actCmdCallback(const Json::Value& answer);
    // A condition item was used: the "CONPRO" effect of the items over the trainee.
    void kickCondhitionChange(int main, int head, int sub, int body);
    // 1 "WARN_UNIT_EXP_MAX", 2 "WARN_UNIT_LV_MAX".
    void displayErr(int kind);

    int getInfoID() const { return getRecord()->getID(); }
    // The unit in training; 0 for none.
    int getUnitID() const { return getRecord()->mUnitID; }
    // The trainee's walking character (the animation node tag), or null.
    ChrNode* getChrNode() const;
    // The level the experience reaches in the unit's table; its level when none.
    static int getLevelByExp(const UnitInfo* unit, int exp);
    BoostInfo* getBoostInfo() const;
    int getBoostSec() const;
    void setBoostSec(int sec);
    Util::DateTime getBoostStartTime() const;
    Util::DateTime getBoostEndTime() const;
    int getBoostEffScale() const;
    engine::Point getBoostMarkPosition() const { return getPosition() + engine::Point(-152.f, 5.f); }
    // The unit bar shows the trainee's level and experience again.
    void updateChrInfoText();
    void refreshExpGauge() { mShownExp = -1; }

    // Field-layer nodes, held while set.
    void setTrnUnitGauge(TrnUnitGauge* gauge);
    TrnUnitGauge* getTrnUnitGauge() const { return mpTrnUnitGauge; }
    void setBoostCtrl(BoostCtrl* boost);
    BoostCtrl* getBoostCtrl() const { return mpBoostCtrl; }
    void setCondWidget(GUIAEAnm* widget);
    GUIAEAnm* getCondWidget() const { return mpCondWidget; }
    // The effect of the last condition change (a field-layer node), or null.
    GUIAEAnm* getCondEffect() const { return mpCondEffect; }

    // The colour of thanks label i: its blue byte wraps as a byte would.
    static engine::Color3B thanksColour(size_t i) {
        return engine::Color3B(20, 255, static_cast<uint8_t>((20 * (i + 1)) % 256));
    }
    // "traAssist" read leniently: entries that are not objects are skipped.
    static void readAssistThanks(const Json::Value& answer, std::vector<AssistThanks>& out);

private:
    friend class TouchNode;
    using RecordGrowCtrlOf::RecordGrowCtrlOf;
    const UnitInfo* unit() const;
    const DataBase::MasterUnitLevel* levelOf(int level) const;
    // "ultExp" of the ground's "maxLv" less 1, or the current level's when
    // that is 0 or less.
    int groundLimit(const UnitInfo& unit) const;
    void updateLevelExp();

    int mShownExp = -1;
    int mLastUnitLv = -1;
    int mLastCastleLv = -1;
    float mMinRate = 0.f;
    TrnUnitGauge* mpTrnUnitGauge = nullptr;  // retained
    BoostCtrl* mpBoostCtrl = nullptr;        // retained
    GUIAEAnm* mpCondWidget = nullptr;        // retained
    GUIAEAnm* mpCondEffect = nullptr;        // retained; on the field layer
    bool mbCollecting = false;
    bool mbTouchable = false;
    bool mbCondShown = false;
};

}  // namespace CslTown
