#pragma once
// The versus entry, where the player picks 1 vs 1, 2 vs 2 or 3 vs 3: one
// screen in two editions, the free versus and the stadium versus, which
// differ only in their title, the modes their frames open and the event
// boards they show. A code room during the player's real-venue event takes
// event tickets and only the team sizes the festival allows; otherwise free
// passes come before versus tickets, and without either the entry may be
// bought.

#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiVersusEntry : public BuiBase {
public:
    static constexpr const char* kScreenName = "AuiVersus";
    static constexpr const char* kLayoutFile = "cbz_free.ExportJson";
    static constexpr int kTitleIcon = 11;
    static constexpr int kCodeRoom = 4;
    static constexpr int kEventTicketItem = 41;

    // What tells the two editions apart.
    struct Constants {
        const char* titleID;
        int modes[3];
        int boardKinds[3];
    };

    bool init() override;
    void update(float dt) override;

    int getStep() const { return mStep; }
    int getChosenMode() const { return mChosenMode; }
    bool isEventMode() const { return mbEventMode; }
    const Constants& getConstants() const { return mConstants; }

protected:
    explicit AuiVersusEntry(const Constants& constants);

private:
    // The festival lets this team size (0 to 2) in.
    static bool eventAllows(int size);

    Constants mConstants;
    int mStep = 0;
    int mChosenMode = 3;
    bool mbNeedTicket = true;
    bool mbEventMode = false;
};

class AuiVersus : public AuiVersusEntry, public Singleton<AuiVersus> {
public:
    static const Constants kConstants;
    static AuiVersus* create();

protected:
    AuiVersus();
};

class AuiStVersus : public AuiVersusEntry, public Singleton<AuiStVersus> {
public:
    static const Constants kConstants;
    static AuiStVersus* create();

protected:
    AuiStVersus();
};

}  // namespace CslTown
