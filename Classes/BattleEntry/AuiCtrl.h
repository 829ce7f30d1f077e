#pragma once
// The battle-entry controller: the one live node of the lobby. It owns the
// one current entry screen and changes screens only through setMode, which
// looks the mode up in a constant table of rows {mode, back, close} and then
// creates the mode's screen, sends a battle start, marks a departure or
// leaves the lobby. The class-wide statics carry the lobby context across
// scenes.

#include <cstdint>
#include <string>

#include "BattleEntry/BuiBase.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace DataBase {
class MasterSubdue;
class MasterSubdueStage;
}  // namespace DataBase

namespace engine {
class Sprite;
}

namespace CslTown {

// The entry screens, one class each; the controller makes one at a time.
enum class AuiScreen : int {
    Top, Alone, AloneGhost, Leader, FriendGhost, RevengeGhost, LgAlone, Lg1PPol, Lg1CPol, SelRoom,
    Multi, Ghost, GhostPPol, GhostCPol, LgMulti, Lg2PPol, Lg2CPol, Lg3PPol, Lg3CPol, Versus,
    Vsn1PPol, Vsn1CPol, Vsn2PPol, Vsn2CPol, Vsn3PPol, Vsn3CPol, AloneSubdue, MultiSubdue, SubduePPol,
    SubdueCPol, Trophy, TrophyDetail, Trophy1PPol, SelTrophyRoom, TrophyMulti, Trp2PPol, Trp2CPol,
    Trp3PPol, Trp3CPol, GctModeSelect, GctModeSelectChild4, GctModeSelectChild8, Gct4PMatching,
    Gct4CMatching, Gct8PMatching, Gct8CMatching, Help, CodeInput, StadiumEntry, StadiumMain, Stdm1PPol,
    SelStadiumRoom, StdmMulti, Stdm2PPol, Stdm2CPol, Stdm3PPol, Stdm3CPol, StVersus, StVsn1PPol,
    StVsn1CPol, StVsn2PPol, StVsn2CPol, StVsn3PPol, StVsn3CPol,
    Count
};

class AuiCtrl : public engine::Node, public Singleton<AuiCtrl> {
public:
    struct ModeRow {
        int32_t mode;
        int32_t back;
        int32_t close;
        int32_t unused;
    };
    static constexpr int kModeRowCount = 138;
    static const ModeRow kModeTable[kModeRowCount];
    // The row of `mode`, null when it has none.
    static const ModeRow* findRow(int mode);

    // A screen class's maker; null (the default) while that screen is not
    // available, which leaves the controller without a screen in its mode.
    using ScreenFactory = BuiBase* (*)();
    static void setScreenFactory(AuiScreen screen, ScreenFactory factory);
    static ScreenFactory getScreenFactory(AuiScreen screen);

    // Room kind: 0 none, 1 and 2 the public rooms, 3 friends and chat, 4 code.
    static int siRoomMode;
    // The lobby was opened from a group chat.
    static bool InRoom;
    static bool sbViewerMode;
    // Opened by a collaboration event: back returns there.
    static bool sbCollabo;
    // The league mode of the last league battle (the rematch opens in it).
    static int sLastLeagueMode;
    // 1 solo raid, 2 raid host, 0 raid joiner.
    static int miSubdueParent;
    static bool mbSpecialSubdue;
    static int sGctMode;
    // The last mode a lobby was asked to open in, 0 for none.
    static int sLastCreateMode;

    // The live controller; null while none exists.
    static AuiCtrl* getInstance() { return mpInstance; }
    // Opens the lobby in `mode` (the mode table's numbers: 7 the battle top).
    // Null (and nothing opened) without the town's window frame.
    static AuiCtrl* create(int mode, uint64_t chatRoomID, uint64_t roomHostID);
    static AuiCtrl* createLeagueRematchingUI(int leagueMode, uint64_t chatRoomID, uint64_t roomHostID);
    static AuiCtrl* createSubdueSelectStageUI(uint64_t chatRoomID, uint64_t roomHostID);

    ~AuiCtrl() override;
    bool init(int mode, uint64_t chatRoomID, uint64_t roomHostID);
    void onEnter() override;
    void onExit() override;
    // Once a frame: the error wait, the shops, back and close, the departure.
    void update(float dt) override;

    // The dispatcher: 0 does nothing, 2 is back (the current row's back mode).
    void setMode(int mode, int argument = 0);
    // Back to the chat after a battle when the chat asked for it.
    void setBackModeForChat(int mode, int argument);
    void releaseGUI();
    void replaceBattleScene();
    void setBasisBackButtonEnabled(bool enabled) { mbBackEnabled = enabled; }
    void setBackCloseEnable(bool back, bool close);

    // The chat room's name for the multi entry's title: false while empty.
    bool getChatRoomName(std::string& out) const;
    void setChatRoomName(const std::string& name);
    // A server battle mode value is the league of 2 or 3 players a side.
    static bool isBattleModeLeague2VS2(int value);
    static bool isBattleModeLeague3VS3(int value);
    // The player's free battle passes of the current room kind (0 for kinds
    // without one).
    int getFreeBattlePassCount() const;
    // Looks the raid stage up and keeps it: false for a record whose stage ID
    // is 0 (true when there is no record at all).
    bool setSubdueRecord(int stageID);
    void setSubdue(const DataBase::MasterSubdue* subdue) { mpSubdue = subdue; }
    const DataBase::MasterSubdueStage* getSubdueRecord() const { return mpSubdueStage; }
    const DataBase::MasterSubdue* getSubdue() const { return mpSubdue; }

    // One full-window picture behind the entry screens, on the frame's
    // background node; screens that do not want it remove it.
    static constexpr int kSpecialBGTag = 0x4FFFFFFF;
    void setSpecialBG(const char* file);
    engine::Sprite* getSpecialBG() const;
    void removeSpecialBG();
    bool isExistSpecialBG() const { return getSpecialBG() != nullptr; }

    // The tutorial's steps on the current screen: the multi entry's camera,
    // and the scrolling of the multi entry or the room selection ("AuiMulti",
    // "AuiSelRoom").
    int tutorialCameraMove(int step, float x);
    void setScrollEnabled(bool enabled, const char* screenName);

    BuiBase* getCurrentScreen() const { return mpCurrentScreen; }
    // The class of the current screen; Count while there is none.
    AuiScreen getCurrentScreenKind() const { return mpCurrentScreen ? mCurrentScreenKind : AuiScreen::Count; }
    const ModeRow* getCurrentRow() const { return mpCurrentRow; }
    int getMode() const { return mCurrentMode; }
    int getPrevMode() const { return mPrevMode; }
    int getModeArgument() const { return mModeArgument; }

    // --- public state the screens read and write
    uint64_t mChatRoomID = 0;
    std::string mChatRoomName;
    uint64_t mRoomHostID = 0;
    int mLeaderNextMode = 0;
    int mEntryModes[3] = {0, 0, 0};
    // Set by a battle mode; the next frame leaves for the battle.
    bool mbBattle = false;
    bool mbBackEnabled = true;
    bool mbCloseEnabled = true;
    bool mbBackPressed = false;
    // The current mode was entered by a back (setMode consumes the flag above).
    bool mbEnteredByBack = false;
    bool mbFriendRoom = false;
    bool mbRealEvent = false;
    int mAudienceNum = 0;
    int mAudienceMax = 0;
    bool mbRoomFixedLeader = false;
    bool mbRevenge = true;
    bool mbClosedByClose = false;
    bool mbChatReturnAfterBattle = false;
    bool mbLeagueRematch = false;
    int mRoomCode = -1;
    int mConditionUnit = 0;
    int mRoomListTab = 0;

protected:
    AuiCtrl();

private:
    static AuiCtrl* make(int mode, uint64_t chatRoomID, uint64_t roomHostID, bool rematch);
    void back();
    void closeLobby();
    void removeSelf();
    // Un-pauses the town's field; with `touches` also its touches and move lock.
    static void resumeTown(bool touches);
    static void cleanUpButtons();
    // `direct`: made as it is, without the background and music rules.
    void createUIImpl(AuiScreen screen, bool direct = false);
    void goToBattle();
    // The step that picks a leader before a room; `battleKind` 0 for none.
    void hostLeaderStep(int battleKind, int next);
    void joinerLeaderStep(int battleKind, int next, bool viewerTest);
    void plainLeaderStep(int next);
    void trophyLeaderStep(int next);
    void leaderFromDefence(int next);
    void markChatReturn();
    void returnToChat();
    void leaveToTown();
    void leaveToFriendDetail();
    void leaveToReports();
    void leaveToExchange();
    // The back rules of the screen classes that have one; true when the back
    // ends there.
    bool backByScreen();
    void dispatch();

    BuiBase* mpCurrentScreen = nullptr;  // retained
    AuiScreen mCurrentScreenKind = AuiScreen::Count;
    const DataBase::MasterSubdueStage* mpSubdueStage = nullptr;
    const DataBase::MasterSubdue* mpSubdue = nullptr;
    const ModeRow* mpCurrentRow = nullptr;
    int mCurrentMode = 0;
    int mPrevMode = 0;
    int mModeArgument = 0;
};

}  // namespace CslTown
