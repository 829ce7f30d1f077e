/*
 * Turns the tutorial requests into JSON: each body begins with what writeAct puts in, and the save
 * request alone adds fields, the step and the flag word.
 */
#include "Tutorial/ActCmdTutorial.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdTutorialSave::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("tutorial")] = mStep;
    // All 64 flag bits go out as one unsigned number.
    out[Json::StaticString("tutorialFlag")] = Json::Value(static_cast<Json::UInt64>(mFlags));
}

void ActCmdAddTutorialMoney::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdAddTutorialFood::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdTutorialFoodMax::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdCreateDefenseReport::toJson(Json::Value& out) const { writeAct(out); }

}  // namespace CslTown
