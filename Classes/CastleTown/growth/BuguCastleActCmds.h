#pragma once
// The vault's castle equipment crafting requests: the start
// ("BuguCastle/buguCastleCreate") and the receipt
// ("BuguCastle/buguCastleRecipt"); a craft finished for rubies ends with the
// vault's finish-now request (ActCmdEdVaultLvUpImmediately) instead.

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/KeyStr.h"

namespace CslTown {

class ActCmdMakeBuguCastle : public ActCmdBase {
public:
    static constexpr int kCmdID = 213;
    ActCmdMakeBuguCastle(int vaultID, int buguID, bool rubyUseFlg)
        : mVaultID(vaultID), mBuguID(buguID), mRubyUseFlg(rubyUseFlg) {}
    int getCmdID() const override { return kCmdID; }
    void toJson(Json::Value& out) const override {
        writeAct(out);
        out[Json::StaticString("vaultID")] = mVaultID;
        out[Json::StaticString("buguID")] = mBuguID;
        out[Json::StaticString("rubyUseFlg")] = mRubyUseFlg;
    }

private:
    int mVaultID;
    int mBuguID;
    bool mRubyUseFlg;
};

class ActCmdUnlockBuguCastle : public ActCmdBase {
public:
    static constexpr int kCmdID = 214;
    explicit ActCmdUnlockBuguCastle(int vaultID) : mVaultID(vaultID) {}
    int getCmdID() const override { return kCmdID; }
    void toJson(Json::Value& out) const override {
        writeAct(out);
        out[Json::StaticString("vaultID")] = mVaultID;
    }

private:
    int mVaultID;
};

}  // namespace CslTown
