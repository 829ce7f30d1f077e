/*
 * Writes the JSON bodies of the laboratory's crafting and hatching requests, each starting with
 * writeAct and then adding its own members.
 */
#include "CastleTown/growth/LabCraftActCmds.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdMakeBugu::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("labID")] = mLabID;
    out[Json::StaticString("buguID")] = mBuguID;
    out[Json::StaticString("rubyUseFlg")] = mRubyUseFlg;
}

// Extends the ordinary craft's body, so the three members of the base are sent too, with
// rubyUseFlg held at false by the constructor.
void ActCmdMakeBuguKibidango::toJson(Json::Value& out) const {
    ActCmdMakeBugu::toJson(out);
    out[Json::StaticString("kibidangoFlg")] = 1;
}

void ActCmdUnlockBugu::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("labID")] = mLabID;
}

void ActCmdStHatchEgg::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("labID")] = mLabID;
    out[Json::StaticString("unitID")] = mUnitID;
}

void ActCmdEdHatchEgg::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("labID")] = mLabID;
}

}  // namespace CslTown
