#pragma once
// The castle attack: one target castle at a time (owner, levels, the money
// to capture, the food the attack costs, the owner's leader and the placed
// defence behind the screen), a paid search for another target, and the
// attack. Four screens share the base: the searched solo and online lists,
// and the one castle of a friend (a trial attack) or of a revenge.

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiLobbyRecords.h"
#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"

namespace engine {
class Node;
}

namespace CslTown {

class AuiGhostBase : public BuiBase {
public:
    static constexpr const char* kScreenName = "AuiGhost";
    static constexpr const char* kLayoutFile = "cbz_attack.ExportJson";
    static constexpr int kSoloKind = 31;
    static constexpr int kOnlineKind = 32;
    static constexpr int kDefenseViewKind = 6;
    static constexpr int kListFullError = 10824;
    static constexpr int kStealthMasterValue = 545;
    // Off screen until a target shows.
    static constexpr float kHiddenY = 10000.f;

    // The current target, the last target shown per list kind, and the
    // battle kind of the last list asked for.
    static AuiGhostInfo sGhostInfo;
    static AuiGhostInfo sGhostInfoBack[AuiActCmdCtrl::GHOST_KIND_COUNT];
    static int sBeforeBattleMode;
    // The title forgets them: whoever signs in next must not see the last targets.
    static void forgetTargets();

    // A plain screen of the base on that list kind.
    static AuiGhostBase* create(int listKind);
    ~AuiGhostBase() override;
    bool init() override;
    bool init(const char* titleTextID, bool trial, bool revenge, int listKind);
    void update(float dt) override;
    // The mode after the attack (the base leaves the lobby's menus).
    virtual int getNextMode() const { return 3; }

    engine::ui::Widget* widget(const char* name) const { return getChildByNameRec(getRootWidget(), name); }
    void setupCastle1();
    void setupCastles(bool refresh);
    void gotoNextMode(bool accept);

    int getStep() const { return mStep; }
    int getPage() const { return mPage; }
    int getBattleKind() const { return mBattleKind; }
    int getListKind() const { return mListKind; }
    bool isListMode() const { return mbListMode; }
    engine::Node* getDefenseNode() const { return mpDefense; }

protected:
    AuiGhostBase();
    void setBattleKind(int kind) { mBattleKind = kind; }
    void setListMode(bool on) { mbListMode = on; }
    // The friend and revenge screens: the one castle of the kind-2 list;
    // false when there is none.
    bool takeUserTarget(int masterValueForDefense);

private:
    bool listNeeded() const;
    void removeDefense();
    void showTarget();
    void updateList();
    void updateButtons();
    void leaveFor(int mode);

    int mCastleLvNum = -1;
    int mGateLvNum = -1;
    int mWallLvNum = -1;
    int mCannonLvNum = -1;
    int mMoneyNum = -1;
    engine::Node* mpDefense = nullptr;  // on the frame's background
    int mStep = 0;
    int mPage = 0;
    int mSearchFood = 0;  // taken for the search not yet sent
    bool mbListMode = true;
    bool mbTrial = false;
    bool mbRevenge = false;
    int mBattleKind = kSoloKind;
    int mListKind = AuiActCmdCtrl::GHOST_KIND_SOLO;
    engine::ui::Widget* mpFriendMark = nullptr;
    int mReleaseFrames = 0;
};

// Mode 9: the searched solo list.
class AuiAloneGhost : public AuiGhostBase, public Singleton<AuiAloneGhost> {
public:
    static AuiAloneGhost* create();
    bool init() override;
    int getNextMode() const override { return 10; }

protected:
    AuiAloneGhost() : Singleton<AuiAloneGhost>(this) {}
};

// Mode 27: the searched online list.
class AuiGhost : public AuiGhostBase, public Singleton<AuiGhost> {
public:
    static AuiGhost* create();
    bool init() override;
    int getNextMode() const override { return 28; }

protected:
    AuiGhost() : Singleton<AuiGhost>(this) {}
};

// Mode 12: a friend's castle, a trial attack.
class AuiFriendGhost : public AuiGhost {
public:
    static AuiFriendGhost* create();
    bool init() override;
    int getNextMode() const override { return 13; }

protected:
    AuiFriendGhost() = default;
};

// Mode 16: the castle of a player who attacked.
class AuiRevengeGhost : public AuiGhost {
public:
    static AuiRevengeGhost* create();
    bool init() override;
    int getNextMode() const override { return 17; }

protected:
    AuiRevengeGhost() = default;
};

}  // namespace CslTown
