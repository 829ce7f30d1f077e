#pragma once
// The laboratory's crafting and hatching requests: a craft's start
// ("lab/buguCreate", with "kibidangoFlg" 1 for kibidango) and its receipt
// ("lab/buguReceipt"), a hatch's start ("lab/unitHatchStart") and end
// ("lab/unitHatchEnd"). A job finished for rubies ends with the
// laboratory's finish-now request (ActCmdEdLabLvUpImmediately) instead.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdMakeBugu : public ActCmdBase {
public:
    static constexpr int kCmdID = 25;
    ActCmdMakeBugu(int labID, int buguID, bool rubyUseFlg) : mLabID(labID), mBuguID(buguID), mRubyUseFlg(rubyUseFlg) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    int mLabID;
    int mBuguID;
    bool mRubyUseFlg;
};

// Kibidango are never paid for with rubies.
class ActCmdMakeBuguKibidango : public ActCmdMakeBugu {
public:
    ActCmdMakeBuguKibidango(int labID, int buguID) : ActCmdMakeBugu(labID, buguID, false) {}
    void toJson(Json::Value& out) const override;
};

class ActCmdUnlockBugu : public ActCmdBase {
public:
    static constexpr int kCmdID = 26;
    explicit ActCmdUnlockBugu(int labID) : mLabID(labID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mLabID;
};

class ActCmdStHatchEgg : public ActCmdBase {
public:
    static constexpr int kCmdID = 41;
    ActCmdStHatchEgg(int labID, int unitID) : mLabID(labID), mUnitID(unitID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mLabID;
    int mUnitID;
};

class ActCmdEdHatchEgg : public ActCmdBase {
public:
    static constexpr int kCmdID = 42;
    explicit ActCmdEdHatchEgg(int labID) : mLabID(labID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mLabID;
};

}  // namespace CslTown
