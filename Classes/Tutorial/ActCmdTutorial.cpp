#include "Tutorial/ActCmdTutorial.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdTutorialSave::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["tutorial"] = mStep;
    out["tutorialFlag"] = Json::Value(static_cast<Json::UInt64>(mFlags));
}

void ActCmdAddTutorialMoney::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdAddTutorialFood::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdTutorialFoodMax::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdCreateDefenseReport::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

}  // namespace CslTown
