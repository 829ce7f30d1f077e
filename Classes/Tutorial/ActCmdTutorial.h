/*
 * Pairs the command number of each request, given by getCmdID, with the JSON body its toJson
 * writes. The save request copies the step and the flags when it is made, so progress made
 * afterwards needs a new request.
 */
#pragma once
// The tutorial's requests: its progress, the small gifts of the script and
// the sample defence report.

#include <cstdint>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdTutorialSave : public ActCmdBase {
public:
    // Static, so the number can be compared without a request at hand.
    static constexpr int kCmdID = 125;  // "user/setTutorial"
    ActCmdTutorialSave(int step, uint64_t flags) : mStep(step), mFlags(flags) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mStep;
    uint64_t mFlags;
};

// Has no field for an amount: the body is just what writeAct puts there.
class ActCmdAddTutorialMoney : public ActCmdBase {
public:
    static constexpr int kCmdID = 141;  // "user/ttAddMoney"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdAddTutorialFood : public ActCmdBase {
public:
    static constexpr int kCmdID = 142;  // "user/ttAddFood"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdTutorialFoodMax : public ActCmdBase {
public:
    static constexpr int kCmdID = 143;  // "user/ttFoodMax"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// Takes no parameters either; the command number carries the whole meaning.
class ActCmdCreateDefenseReport : public ActCmdBase {
public:
    static constexpr int kCmdID = 168;  // "news/createDefenseReport"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
