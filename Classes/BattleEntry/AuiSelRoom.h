#pragma once
// The room selection of the multi-player lobby: the rooms other players host
// near the player, among friends or by code, as two columns of cells in a
// scroll view (join as a player, or watch from the watching list), and the
// choice of how far a new room of one's own is offered (far, near, friends,
// code). The trophy and stadium variants list only their own rooms. Every
// cell's button is named "roomBtn" and the room's index in the server's
// answer, so rooms that make no cell leave gaps in the numbering.

#include <memory>
#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"

namespace engine::ui {
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace CslTown {

struct AuiNearParent;

class AuiSelRoom : public BuiBase {
public:
    static constexpr const char* kName = "AuiSelRoom";
    static constexpr const char* kLayoutFile = "cbz_room2.ExportJson";
    static constexpr const char* kRoomButtonPrefix = "roomBtn";
    static constexpr int kCellRoom = 16;
    static constexpr int kTabCount = 5;
    static constexpr int kTitleIcon = 10;
    static constexpr int kEventTicketItem = 41;
    // Master values read here.
    static constexpr int kMasterValueRateYellow = 145;
    static constexpr int kMasterValueRateRed = 146;
    static constexpr int kMasterValueFarRange = 257;
    static constexpr int kMasterValueNearRange = 258;
    static constexpr int kMasterValueFriendRange = 259;
    static constexpr int kMasterValueVersusRuby = 8;
    static constexpr int kMasterValueTabs = 630;

    enum ESelectMode { SELECT_FREE = 0, SELECT_TROPHY = 1, SELECT_STADIUM = 2 };
    enum EListMode { LIST_NONE = -1, LIST_ROOMS = 0, LIST_WATCHING = 1 };
    enum EStep {
        STEP_START = 0,
        STEP_TICKET_DIALOG = 1,
        STEP_CONNECT_ERROR = 2,
        STEP_ROOM_INFO = 3,
        STEP_LOCATION = 4,
        STEP_ASK_ROOMS = 5,
        STEP_ROOMS = 6,
        STEP_INPUT = 7,
        STEP_HOSTING = 8,
        STEP_ERROR_DIALOG = 10,
        STEP_LEAVING = 11,
    };

    // The room list's tabs: one button of an off and an on widget each.
    class TabController {
    public:
        using Callback = void (AuiSelRoom::*)(int);

        class Button {
        public:
            Button(engine::ui::Widget* off, engine::ui::Widget* on);
            // False (nothing changed) while disabled.
            bool setOn();
            void setOff();
            // Greys the off widget's tree.
            void setDisabled(bool disabled);
            bool isDisabled() const { return mbDisabled; }
            const std::string& getName() const;

        private:
            engine::ui::Widget* mpOff;  // of the screen's layout
            engine::ui::Widget* mpOn;
            bool mbDisabled = false;
        };

        TabController(int count, AuiSelRoom* target, Callback callback);
        // Ignored when either widget is missing; the new button starts off.
        void addButton(engine::ui::Widget* off, engine::ui::Widget* on);
        // Only below the count; a negative index turns every button off.
        void changeTab(int index);
        void resetTab();
        void setButtonDisabled(int index, bool disabled);
        // A released button of the controller: consumed; true when it
        // changed the tab (a disabled one does not).
        bool checkTouch();
        void clear();
        int getSelectedIndex() const { return mSelected; }

    private:
        int mSelected = -1;
        int mCount;
        std::vector<std::unique_ptr<Button>> mButtons;
        AuiSelRoom* mpTarget;
        Callback mCallback;
    };

    // init(true, SELECT_FREE); null when that fails.
    static AuiSelRoom* create();
    ~AuiSelRoom() override;

    // The title flag sets the window frame's title.
    virtual bool init(bool setTitle, int selectMode);
    virtual void getBackCommentTid(std::string& out) const;
    virtual void getLowerFrameCommentTid(std::string& out) const;
    virtual void getModeCommentTid(std::string& out) const;
    void update(float dt) override;

    void setRoomButtonName(int listMode, bool setTexts);
    void setRoomSelectEnabled(bool enabled);
    void setNextParams(int roomMode, bool friendRoom);
    void setScrollViewEnabled(bool enabled);
    void clearClones();
    void setRoomMemberNum(engine::ui::Widget* cell, const AuiNearParent& room);
    void updateFrameComment();
    void changeTabCallback(int index);
    void setupNearsInfo(const std::vector<AuiNearParent>& rooms);

    // The room index a released name carries after "roomBtn"; -1 when it
    // carries none or not a plain decimal number.
    static int roomIndexOf(const char* name);

protected:
    AuiSelRoom();
    using BuiBase::init;

    int mStep = STEP_START;
    int mNextMode = 26;
    bool mbLocationUsable = true;
    int mTrophyID = 0;
    int mListMode = LIST_NONE;
    int mSelectMode = SELECT_FREE;

private:
    void askForRooms();
    void showLoadStatus();
    void updateInput();
    void updateHosting();
    void backToList();
    bool selectRoom(int index);
    void setModeButton(const char* name, const char* titleTid, const char* leadTid, int rangeValueID);
    void popModeButtons();
    engine::ui::Widget* fillCell(const AuiNearParent& room, bool watching);
    bool codeRoomHidden() const;
    void updateCodeRoomButton(bool withList);
    static int masterValue(int id);

    std::vector<engine::ui::Widget*> mCells;  // in the scroll view
    float mInitialInnerWidth = 0.f;
    float mInitialInnerHeight = 0.f;
    engine::ui::Widget* mpAttackList = nullptr;
    engine::ui::Widget* mpSubdueList = nullptr;
    engine::ui::Widget* mpLeagueList = nullptr;
    engine::ui::Widget* mpOpposeList = nullptr;
    engine::ui::Widget* mpObserveList = nullptr;
    engine::ui::Widget* mpTrophyList = nullptr;
    engine::ui::Widget* mpSubdueListS = nullptr;
    engine::ui::ScrollView* mpScrollView = nullptr;
    bool mbCodeRoomEnabled = true;
    bool mbEventStaff = false;
    bool mbCodeRoomLocked = false;
    bool mbTabsEnabled = false;
    int mSelectedTab = 0;
    std::unique_ptr<TabController> mpTabController;
};

class AuiSelTrophyRoom : public AuiSelRoom {
public:
    static AuiSelTrophyRoom* create();
    bool init() override;
    void update(float dt) override { AuiSelRoom::update(dt); }
    void getBackCommentTid(std::string& out) const override;
    void getLowerFrameCommentTid(std::string& out) const override;
    void getModeCommentTid(std::string& out) const override;
};

class AuiSelStadiumRoom : public AuiSelRoom {
public:
    static constexpr const char* kBackground = "ui_stadium_bg.png";

    static AuiSelStadiumRoom* create();
    bool init() override;
    void update(float dt) override { AuiSelRoom::update(dt); }
    void getBackCommentTid(std::string& out) const override;
    void getLowerFrameCommentTid(std::string& out) const override;
    void getModeCommentTid(std::string& out) const override;
    bool hasSpecialBG() const override { return true; }
    bool hasSpecialSoundBGM() const override { return true; }
};

}  // namespace CslTown
