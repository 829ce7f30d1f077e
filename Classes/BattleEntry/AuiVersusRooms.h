#pragma once
// The free versus waiting rooms: a host (PPol) and a member (CPol) room for
// one, two and three players a side. The host waits for members, may reject
// them and switch the even-level rule, and starts the battle once the room
// is full; a member (or a spectator) waits for the host's start and, in the
// team rooms, chooses a side first. Each room makes its matchmaking poller
// in init and runs a small step machine over the poller's state and the
// released buttons until the controller switches the mode.

#include "BattleEntry/AuiVsBase.h"

// What every versus room declares: its create, life, update and drawing,
// its step and the wait between the match and the battle.
#define AUI_VERSUS_ROOM_COMMON(Class)         \
public:                                       \
    /* Null when init fails. */               \
    static Class* create();                   \
    ~Class() override;                        \
    bool init() override;                     \
    void update(float dt) override;           \
    void setupUserInfo(bool sort);            \
    int mStep = 0;                            \
    float mStartWait = 0.f;                   \
                                              \
protected:                                    \
    Class();                                  \
                                              \
public:

// A member's side (1 or 2, 0 before a choice) and the user whose side is
// drawn on the left.
#define AUI_VERSUS_MEMBER_COMMON(Class) \
    AUI_VERSUS_ROOM_COMMON(Class)       \
    int mChosenTeam = 0;                \
    unsigned int mReferenceUserID = 0;

namespace CslTown {

class AuiVsn1PPol : public AuiVsBase {
    AUI_VERSUS_ROOM_COMMON(AuiVsn1PPol)
    static constexpr int kBattleKind = 51;
    static constexpr int kTeamSize = 1;
    static constexpr int kTitleIcon = 12;
    static constexpr int kBattleMode = 50;
    static constexpr int kFailureMode = 25;
};

class AuiVsn1CPol : public AuiVsBase {
    AUI_VERSUS_MEMBER_COMMON(AuiVsn1CPol)
    static constexpr int kBattleKind = 51;
    static constexpr int kTeamSize = 1;
    static constexpr int kTitleIcon = 12;
    static constexpr int kBattleMode = 53;
};

class AuiVsn2PPol : public AuiVsBase {
    AUI_VERSUS_ROOM_COMMON(AuiVsn2PPol)
    static constexpr int kBattleKind = 52;
    static constexpr int kTeamSize = 2;
    static constexpr int kTitleIcon = 13;
    static constexpr int kBattleMode = 56;
    static constexpr int kFailureMode = 26;
};

class AuiVsn2CPol : public AuiVsBase {
    AUI_VERSUS_MEMBER_COMMON(AuiVsn2CPol)
    static constexpr int kBattleKind = 52;
    static constexpr int kTeamSize = 2;
    static constexpr int kTitleIcon = 13;
    static constexpr int kBattleMode = 59;
};

class AuiVsn3PPol : public AuiVsBase {
    AUI_VERSUS_ROOM_COMMON(AuiVsn3PPol)
    static constexpr int kBattleKind = 53;
    static constexpr int kTeamSize = 3;
    static constexpr int kTitleIcon = 14;
    static constexpr int kBattleMode = 62;
    static constexpr int kFailureMode = 26;
};

class AuiVsn3CPol : public AuiVsBase {
    AUI_VERSUS_MEMBER_COMMON(AuiVsn3CPol)
    static constexpr int kBattleKind = 53;
    static constexpr int kTeamSize = 3;
    static constexpr int kTitleIcon = 14;
    static constexpr int kBattleMode = 65;
};

}  // namespace CslTown

#undef AUI_VERSUS_MEMBER_COMMON
#undef AUI_VERSUS_ROOM_COMMON
