/*
 * A common base adds type probes and figure helpers to UIBase, and three concrete panels derive
 * from it. Each panel is made by a static factory, because the constructors are protected and the
 * init methods private. The table takes its state from a JSON text and small display calls, keeps
 * a record for each filled-in place and stores the player's choice in plain fields. The owner
 * polls those fields, acts on them and then calls clearChoice, or clearChatPushed on the winner
 * panel. A choice left uncleared would be read again at the next poll.
 */
#pragma once
// The group-chat tournament's panels over the battle scenes, one at a time:
// the bracket table (the entry lobby, then the drawn bracket with its win
// lines, greyed losers and next-match markers), the waiting card of the next
// match and the champion's ceremony. They only show what the battle host
// sends and record what the player chose; the owning scene reads the choice.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Battle/Scene/TournamentBracket.h"
#include "Battle/Scene/UIBase.h"

class GUIAEAnm;

namespace DataBase {
class UserInfo;
}

namespace BtlClient {

// Named here because the probes of the base return pointers to these classes before they are
// defined.
class UITournamentTable;
class UITournamentWaiting;
class UITournamentWinner;

// Code holding only a base pointer can ask a probe which panel it has. Each panel overrides its
// own probe to return this and inherits null for the others, so a result must be tested before
// use.
class UITournamentBase : public UIBase {
public:
    // Type probes: the object itself in the matching panel.
    virtual UITournamentTable* classUITournamentTable() { return nullptr; }
    virtual UITournamentWaiting* classUITournamentWaiting() { return nullptr; }
    // Typed as UIBase, and null for the three panels below, as none of them overrides it.
    virtual UIBase* classUITournamentResultOfBattle() { return nullptr; }
    virtual UITournamentWinner* classUITournamentWinner() { return nullptr; }
    // True unless a panel says otherwise; the table answers with its own flag, so a caller can ask
    // through the base without probing first.
    virtual bool isEnableTapEntryButtons() const { return true; }

    // Removes the widget from its parent; false when absent.
    bool releaseUINode(const char* name);
    // The animation on the pivot, which is made visible; null without pivot or model.
    GUIAEAnm* createAEAnmChrOnPivot(const char* pivotName, const AEAnm::CreateInfo& info, const char* anmName,
                                    float scale);
    // The first battle user of the team; null when none.
    static const DataBase::UserInfo* GetUserInfoOfTeam(int team);
    static const char* GetConstText(const char* textID) { return getConstText(textID); }

protected:
    UITournamentBase(const char* name, const char* layoutFile)
        : UIBase(name, layoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_SCALE) {}
    // The player's own figure (unit 10000 with what the player wears) on the pivot.
    GUIAEAnm* createOwnFigureOnPivot(const char* pivotName, float scale);
};

class UITournamentTable : public UITournamentBase {
public:
    static constexpr const char* kName = "TMTTable";
    static constexpr const char* kLayoutFile = "cbt_table.ExportJson";
    // Widget names repeat the text of kName before the dot. They are separate literals, so
    // changing kName alone would leave them pointing at the old name.
    static constexpr const char* kBackButton = "TMTTable.window_back";
    static constexpr const char* kDecideButton = "TMTTable.button_team";
    static constexpr const char* kLeaveButton = "TMTTable.button_leave";
    static constexpr const char* kLevelOffButton = "TMTTable.lv_off_button";
    static constexpr const char* kLevelOnButton = "TMTTable.lv_on_button";
    static constexpr const char* kRefusalPrefix = "REJECTBTN";
    // Ends in the same text as kRefusalPrefix; the two must change together.
    static constexpr const char* kRefusalName = "TMTTable.REJECTBTN";
    static constexpr const char* kLeaveDialog = "DLT_MSG_btl_tmt_exit_ok";
    static constexpr int kOwnUnitID = 10000;
    // Among siblings a higher z-order is drawn later: plain lines at 2, win lines at 3, balls at
    // 4, rows at 5 and markers at 6. A win line therefore covers the plain line it runs along, and
    // a row covers both.
    static constexpr int kRowZOrder = 5;
    static constexpr int kMarkerZOrder = 6;
    static constexpr int kBallZOrder = 4;
    static constexpr int kWinLineZOrder = 3;
    static constexpr int kLineZOrder = 2;
    static constexpr float kLineSpeed = 200.f;
    // About 0.867. The f suffixes matter: 26 / 30 in integers would give 0.
    static constexpr float kCountInterval = 26.f / 30.f;

    enum Mode { kModeNone = 0, kModeEntry = 1, kModeTable = 2, kModeTableWithResults = 3 };
    // One value is held at a time, so a later choice replaces an unread one. A change of the level
    // switch is not among these values; it has its own flag, which the owner must poll as well.
    enum Result { kResultNone = 0, kResultLeave = 1, kResultRefuse = 2, kResultDecide = 3 };

    // What the table keeps for one place. The widget pointers carry no ownership: erasing or
    // copying a record neither removes nor duplicates the rows on screen.
    struct UserListInfo {
        engine::ui::Widget* userRow = nullptr;
        engine::ui::Widget* emptyRow = nullptr;
        UIUserListParam param;
        std::vector<int> winLose;
        // Worked out from winLose at each call, as is the win count, so replacing the list is
        // enough to keep both right.
        bool isLose() const { return IsTournamentLose(winLose); }
        int getWinCount() const { return GetTournamentWinCount(winLose); }
    };
    using MapUserListIdxInfo = std::map<int, UserListInfo>;

    // Null for a user count other than 4 or 8.
    static UITournamentTable* create(int userCount);
    const char* getUIBaseName() const override { return kName; }
    UITournamentTable* classUITournamentTable() override { return this; }
    bool isEnableTapEntryButtons() const override { return entryButtonsEnabled; }
    void update(float dt) override;

    // False, nothing changed, for a text that is not a JSON object.
    bool setByJson(const std::string& text);
    void dispCountDown(int n) { dispTime(n); }
    void dispTime(int n);
    void dispTimeOff();
    void setEntryButtonsEnabled(bool on);
    void dispNextMatchMarker(int placeA, int placeB);
    void dispWinLoseEffect(int winnerPlace, int loserPlace);
    // The server's value; the user's own change is forgotten.
    void changedEvenLv(bool on);

    // --- what the scene reads and clears
    int getResult() const { return result; }
    // Goes back to 0 together with the result, so read it before calling clearChoice.
    int getRefusedPlace() const { return refusedPlace; }
    bool isEvenLevel() const { return evenLevel; }
    bool isEvenLevelChangedByUser() const { return evenLevelChangedByUser; }
    // Leaves evenLevel alone, since that is a setting and not an event. With result 2,
    // refusedPlace 3 and the level flag set, the call gives 0, 0 and false, while isEvenLevel
    // answers as before.
    void clearChoice() {
        result = kResultNone;
        refusedPlace = 0;
        evenLevelChangedByUser = false;
    }

    // --- state
    static int getMaxUserCount(int userCount) { return GetTournamentMaxUserCount(userCount); }
    // Returns the size stored in this panel; the static overload above calculates one from a user
    // count and needs no panel.
    int getMaxUserCount() const { return maxUserCount; }
    int getPlaceCount() const { return placeCount; }
    int getPivotCount() const { return pivotCount; }
    int getMode() const { return mode; }
    bool isEntryButtonsEnabled() const { return entryButtonsEnabled; }
    bool isLeaveDialogOpen() const { return leaveDialogOpen; }
    engine::ui::Widget* getTableNode() const { return tableNode; }
    engine::ui::Widget* getPivot(int index) const;
    engine::ui::Widget* getPlaceWidget(int index) const;
    // A reference to the live map, not a snapshot: it follows later changes and must not outlive
    // the panel.
    const MapUserListIdxInfo& getPlaceRecords() const { return placeRecords; }
    const UserListInfo* findWithIdx(int index) const;
    int findWithUserID(uint32_t userID) const;
    int getMarkerCount() const;
    int getCountDownLabel() const { return countDownLabel; }

    // --- presentation
    bool runAction_ExtendLine(int place);
    void runAction_GrayUserList(int place);
    void runAction_DecisionTable();
    void setDispKnockout();
    void dispTMTLine();

protected:
    UITournamentTable() : UITournamentBase(kName, kLayoutFile) {}

private:
    using GUIBase::init;
    // Declaring an init here hides the inherited overloads of that name; the using line above
    // brings them back into the class.
    bool init(int userCount);
    void initWidget();
    void setModeWithIndex(int newMode);
    void setModeEntry(bool organiser);
    void setModeTournamentTable(bool lines, bool leaveButton);
    void appendUserListWithIdx(const UIUserListParam& param, const std::vector<int>& winLose, int place,
                               bool recreate);
    void appendNullUserListWithIdx(int place);
    // Unlike the public const overload, this one gives a record that can be changed and takes a
    // flag for creating it.
    UserListInfo* findWithIdx(int index, bool create);
    void removeUserRow(UserListInfo& info);
    void bumpRow(engine::ui::Widget* row, int leaderUnitID);
    void showPrize(const TournamentBracket& bracket);
    void setLevelButtons();
    void removeMarkers();
    engine::ui::Widget* addLine(int line, const engine::Color3B& colour, float width, int z, bool full);
    void playSE(const char* cue);

    int maxUserCount = 0;
    int placeCount = 0;
    int pivotCount = 0;
    // This and the other raw widget pointers are not freed by the implicit destructor.
    engine::ui::Widget* tableNode = nullptr;
    engine::ui::Widget* rowTemplate = nullptr;
    std::vector<engine::ui::Widget*> pivots;
    std::vector<engine::ui::Widget*> places;
    // A map keeps the addresses of its elements when others are inserted, so a pointer to one
    // record survives adding another.
    MapUserListIdxInfo placeRecords;
    int mode = kModeNone;
    bool entryButtonsEnabled = true;
    bool evenLevel = true;
    // Separates a change by the player from a value that came through changedEvenLv. Without it
    // the owner could mistake the server's own value for a new choice.
    bool evenLevelChangedByUser = false;
    int result = kResultNone;
    int refusedPlace = 0;
    bool leaveDialogOpen = false;
    // Starts at -1, so that a count of 0 remains distinct from the initial state.
    int countDownLabel = -1;
    // Two slots, matching the two places passed to dispNextMatchMarker; null means no marker in
    // that slot.
    engine::ui::Widget* nextMatchMarkers[2] = {nullptr, nullptr};
    std::deque<int> voiceQueue;
    unsigned gaugeSoundID = 0;
    bool gaugeSoundPlaying = false;
    GUIAEAnm* standFigure = nullptr;
};

// Both factories give the same class. One takes a stage and a match, the other takes neither.
class UITournamentWaiting : public UITournamentBase {
public:
    static constexpr const char* kName = "TMTWaiting";
    static constexpr const char* kLayoutFile = "cbt_setting.ExportJson";
    // Named rounds use negative numbers, which leaves 0 for no stage and positive values for
    // numbered ones.
    static constexpr int kStageFinal = -2;
    static constexpr int kStageSemiFinal = -1;

    static UITournamentWaiting* createToReadyBattle(int stage, int match);
    static UITournamentWaiting* createToWating();
    const char* getUIBaseName() const override { return kName; }
    UITournamentWaiting* classUITournamentWaiting() override { return this; }

    // The stage and match as the panel shows them; empty for 0.
    static std::string MakeStageText(int stage);
    static std::string MakeMatchText(int match);
    int getStage() const { return stage; }
    int getMatch() const { return match; }
    bool isShowOwnFigure() const { return showOwnFigure; }

protected:
    UITournamentWaiting() : UITournamentBase(kName, kLayoutFile) {}

private:
    using GUIBase::init;
    // The parameters stage and match hide the fields of the same names, so the body must write
    // this->stage; a plain stage = stage would leave the field at 0.
    bool init(int stage, int match, bool ownFigure);
    void initWidget();

    int stage = 0;
    int match = 0;
    bool showOwnFigure = false;
    int ownTeam = 0;
};

// Keeps the champion, the figure's info and the prizes as members rather than references, so the
// objects passed to create need not outlive the call.
class UITournamentWinner : public UITournamentBase {
public:
    static constexpr const char* kName = "TMTEnd";
    static constexpr const char* kLayoutFile = "cbt_end.ExportJson";
    static constexpr const char* kChatButton = "TMTEnd.button_chat";
    static constexpr int kMaxFireworks = 20;
    static constexpr float kPrizeStep = 105.f;

    static UITournamentWinner* create(const UIUserListParam& champion, const AEAnm::CreateInfo& championInfo,
                                      const UITournamentRewardItemArray& prizes);
    const char* getUIBaseName() const override { return kName; }
    UITournamentWinner* classUITournamentWinner() override { return this; }
    void update(float dt) override;

    // Stays true until clearChatPushed is called, so several pushes between two polls count as
    // one.
    bool isChatPushed() const { return chatPushed; }
    void clearChatPushed() { chatPushed = false; }
    int getFireworkCount() const { return fireworkCount; }
    const UIUserListParam& getChampion() const { return champion; }
    const AEAnm::CreateInfo& getChampionInfo() const { return championInfo; }
    const UITournamentRewardItemArray& getPrizes() const { return prizes; }
    // The prize icons, right and left from the first.
    void createRewardItemIconRL(const char* rightName, const char* leftName, float step);

protected:
    UITournamentWinner() : UITournamentBase(kName, kLayoutFile) {}

private:
    using GUIBase::init;
    // Here champion means the parameter; the field of that name is reached through this->champion.
    bool init(const UIUserListParam& champion, const AEAnm::CreateInfo& info, const UITournamentRewardItemArray& items);
    void initWidget();
    void updateFireworks(float dt);

    UIUserListParam champion;
    AEAnm::CreateInfo championInfo;
    UITournamentRewardItemArray prizes;
    bool chatPushed = false;
    // Kept between frames, because updateFireworks is given only the time step of a single call.
    float fireworkTimer = 0.f;
    int fireworkCount = 0;
};

}  // namespace BtlClient
