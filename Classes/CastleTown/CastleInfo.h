#pragma once
// The castle record of the player state with the worker flags.

#include <cstdint>

#include "CastleTown/JsonInfoBase.h"

// A set of 32 flags in one word (bit n is flag n); an index outside 0..31 is
// ignored by set and reads false.
template <int N>
class Flag {
public:
    virtual ~Flag() = default;
    virtual void set(int index, bool on) {
        unsigned bit = static_cast<unsigned>(index);
        if (bit >= 32) return;
        if (on) {
            mBits |= (1u << bit);
        } else {
            mBits &= ~(1u << bit);
        }
    }
    virtual bool get(int index) const {
        unsigned bit = static_cast<unsigned>(index);
        return bit < 32 && (mBits & (1u << bit)) != 0;
    }
    virtual void dbgPrint() {}

    uint32_t getBits() const { return mBits; }
    void setBits(uint32_t bits) { mBits = bits; }

protected:
    uint32_t mBits = 0;
};

// Which workers the player has: flag index = worker type - 1.
class CsltWorkerFlag : public Flag<8> {
public:
    // "workerFlag" when present: its value when an int, else no flags.
    virtual void initWithJson(const Json::Value& json);
    virtual void toJson(Json::Value&) {}
};

namespace CslTown {

// The worker kinds: the index of each kind's hired flag in the castle record.
enum ECsltWorkerFlag : int {
    CSLT_WORKER_LAB = 0,
    CSLT_WORKER_FARM = 1,
    CSLT_WORKER_TRAINING = 2,
    CSLT_WORKER_ADVANCE = 3,
    CSLT_WORKER_STORAGE = 4,
    CSLT_WORKER_CARPENTER = 5,
    CSLT_WORKER_TREASURE = 6,
    CSLT_WORKER_EXCHANGE = 7,
};

class CastleInfo : public DataBase::JsonInfoBase {
public:
    CastleInfo() { CastleInfo::release(); }

    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override;
    virtual void setWorkerFlag(int index, bool on) { mWorkerFlag.set(index, on); }
    virtual bool getWorkerFlag(int index) { return mWorkerFlag.get(index); }

    int mCastleLv = 0;
    int mCastleExp = 0;
    int mCenterWallLv = 1;
    int mSideWallLv = 1;
    int mCannonLv = 1;
    int mLastLeaderUnitID = 10000;
    CsltWorkerFlag mWorkerFlag;
};

}  // namespace CslTown
