#pragma once
// The group-chat tournament's entry: the host's choice of 4 or 8 members
// (and a member's entry into the size the host chose), with the tournament
// tickets, free plays and ruby entries; and the bare matching screens that
// only run the matchmaking poller until the tournament is set up. Failures
// go back to the group chat (or, for the host's choice, to the multi-battle
// menu).

#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

class CslTownBtlEntryPolling;

namespace CslTown {

class AuiGctModeSelect : public BuiBase {
public:
    static constexpr const char* kScreenName = "AuiGctModeSelect";
    static constexpr const char* kLayoutFile = "cbt_mode.ExportJson";
    // The player's counters: tournament tickets, free plays, ruby entries left.
    static constexpr int kTicketItem = 37;
    static constexpr int kFreePlayItem = 38;
    static constexpr int kRubyEntryItem = 39;
    // The price of a ruby entry.
    static constexpr int kPriceValue = 495;

    static AuiGctModeSelect* create();
    bool init() override;
    void update(float dt) override;
    // True when the player may enter without paying; else the ruby
    // confirmation (step 3) or the refusal (step 4).
    bool checkGctAccept();

    int getStep() const { return mStep; }
    int getRubyEntryMax() const { return mRubyEntryMax; }
    int getNextMode() const { return mNextMode; }

protected:
    AuiGctModeSelect(bool host, int memberCount);

private:
    int mStep = 0;
    int mRubyEntryMax = 0;
    bool mbHost = true;
    int mNextMode = 0;
    int mMemberCount = 0;
};

class AuiGctModeSelectChild4 : public AuiGctModeSelect {
public:
    static AuiGctModeSelectChild4* create();

protected:
    AuiGctModeSelectChild4() : AuiGctModeSelect(false, 4) {}
};

class AuiGctModeSelectChild8 : public AuiGctModeSelect {
public:
    static AuiGctModeSelectChild8* create();

protected:
    AuiGctModeSelectChild8() : AuiGctModeSelect(false, 8) {}
};

class AuiGctMatching : public BuiBase, public Singleton<AuiGctMatching> {
public:
    static constexpr const char* kScreenName = "AuiGctMatching";
    static constexpr const char* kLayoutFile = "cbt_matching.ExportJson";

    ~AuiGctMatching() override;
    // The poller of the subclass; false without one.
    bool init() override;
    void update(float dt) override;

    int getStep() const { return mStep; }
    int getBattleMode() const { return mBattleMode; }
    CslTownBtlEntryPolling* getPolling() const { return mpPolling; }

protected:
    explicit AuiGctMatching(int battleMode);
    virtual CslTownBtlEntryPolling* makePolling() = 0;

private:
    int mStep = 0;
    CslTownBtlEntryPolling* mpPolling = nullptr;  // a child
    int mBattleMode = 0;
};

class AuiGct4PMatching : public AuiGctMatching {
public:
    static AuiGct4PMatching* create();

protected:
    AuiGct4PMatching() : AuiGctMatching(103) {}
    CslTownBtlEntryPolling* makePolling() override;
};

class AuiGct4CMatching : public AuiGctMatching {
public:
    static AuiGct4CMatching* create();

protected:
    AuiGct4CMatching() : AuiGctMatching(106) {}
    CslTownBtlEntryPolling* makePolling() override;
};

class AuiGct8PMatching : public AuiGctMatching {
public:
    static AuiGct8PMatching* create();

protected:
    AuiGct8PMatching() : AuiGctMatching(109) {}
    CslTownBtlEntryPolling* makePolling() override;
};

class AuiGct8CMatching : public AuiGctMatching {
public:
    static AuiGct8CMatching* create();

protected:
    AuiGct8CMatching() : AuiGctMatching(112) {}
    CslTownBtlEntryPolling* makePolling() override;
};

}  // namespace CslTown
