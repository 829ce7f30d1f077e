#include "CastleTown/growth/LabCraftActCmds.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdMakeBugu::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["labID"] = mLabID;
    out["buguID"] = mBuguID;
    out["rubyUseFlg"] = mRubyUseFlg;
}

void ActCmdMakeBuguKibidango::toJson(Json::Value& out) const {
    ActCmdMakeBugu::toJson(out);
    out["kibidangoFlg"] = 1;
}

void ActCmdUnlockBugu::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["labID"] = mLabID;
}

void ActCmdStHatchEgg::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["labID"] = mLabID;
    out["unitID"] = mUnitID;
}

void ActCmdEdHatchEgg::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["labID"] = mLabID;
}

}  // namespace CslTown
