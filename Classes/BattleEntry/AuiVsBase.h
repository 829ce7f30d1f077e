#pragma once
// The base of every waiting room: six member slots (0 to 2 side A, 3 to 5
// side B) with names, leader icons and figures, the host's and member's
// buttons, the recruitment condition, the room code, the count-down clock
// and the spectator window. A concrete room makes its own matchmaking poller
// in its init, adds it as a child and drives it from its own step machine;
// the base only reads it.
//
// Slot numbers handed to the slot operations outside 0 to 5 are ignored, and
// so are button names whose number lies outside the buttons that exist.

#include <map>
#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class GUIUnitIcon;

namespace CslTown {

class AuiVsBase : public BuiBase {
public:
    using ClientInfo = CslTownBtlEntryPolling::ClientInfo;

    // The recruitment condition ("roomMode" of the requests).
    enum ERoomKind : int {
        ROOM_KIND_NONE = 0,
        ROOM_KIND_ANYONE = 1,
        ROOM_KIND_NEARBY = 2,
        ROOM_KIND_FRIEND = 3,
        ROOM_KIND_CODE = 4,
        ROOM_KIND_STRONG = 5,
        ROOM_KIND_ROOKIE = 6,
    };
    // The recruitment button: none, waiting for members (two kinds),
    // changeable, fixed.
    enum ERoomBtnState : int {
        ROOM_BTN_NONE = 0,
        ROOM_BTN_WAIT_TEAM = 1,
        ROOM_BTN_WAIT_MEMBER = 2,
        ROOM_BTN_CHANGEABLE = 3,
        ROOM_BTN_FIXED = 4,
    };
    enum EClockText : int { CLOCK_TEXT_NONE = 0, CLOCK_TEXT_AUDIENCE = 1, CLOCK_TEXT_ENEMY = 2, CLOCK_TEXT_MEMBER = 3 };

    static constexpr const char* kScreenName = "AuiVsBase";
    static constexpr int kSlotCount = 6;
    static constexpr int kSideSize = 3;
    static constexpr int kNoUnit = 10000;
    static constexpr int kPlaceholderUnit = 1;
    static constexpr float kEntryEffectGap = 0.3f;
    static constexpr float kEntryScaleStep = 0.1f;
    static constexpr float kWarningDrop = 100.f;
    static constexpr float k2vs2Drop = 70.f;
    static constexpr int kDefaultClockLimit = 99;
    static constexpr int kDefaultAudienceLimit = 10;
    static constexpr int kMaxClockLimit = 3600;  // a master value beyond it is a typo
    static constexpr int kBattleUserIDReserve = 16;
    // Master values read here.
    static constexpr int kMasterValueLeagueSideBPoints = 242;
    static constexpr int kMasterValueCastleLv = 429;
    static constexpr int kMasterValueTrophyMyPoints = 489;
    static constexpr int kMasterValueTrophySideBPoints = 490;
    static constexpr int kMasterValueTrophySideAPoints = 491;
    static constexpr int kMasterValueClockLimit = 519;
    static constexpr int kMasterValueAudienceLimit = 520;
    static constexpr int kMasterValueRecruitment2 = 524;
    static constexpr int kMasterValueRookie = 599;

    // Two-phase: null when init fails.
    static AuiVsBase* create(const char* layoutFile);

    explicit AuiVsBase(const char* layoutFile);
    ~AuiVsBase() override;

    // The base part every room's init calls first.
    bool init() override;
    // The base part every room's update calls first.
    void update(float dt) override;

    // --- the member list
    // The six lowest user IDs, oldest entry first (ties by user ID); each
    // member's slot index is its place, and gBattleUserIDArr takes the IDs
    // in that order.
    void sortMemberInfo(const std::map<unsigned int, ClientInfo>& members);
    // Not for a spectator nor before the poller's first answer: the player
    // is not among the sorted members.
    bool isRejectedMe() const;
    // Entries still holding a user ID (a rejected one is cleared until the
    // next answer).
    int listedMembers() const;

    // --- slots
    void setEnabledUser(int slot, bool on);
    void setEnabledUserName(int slot, bool on);
    // Slot -1: every slot.
    void setEnabledUmap(int slot, bool on);
    void setEnabledCastleLv(int slot, bool on);
    // Slot 3 only.
    void setEnabledMoney(int slot, bool on);
    void setEntry(int slot);
    void setEntryGhost(int slot);
    void setEntryBtn(int slot);
    void setupUserInfo1(int slot, const char* name, int unitID, const char* unitName, int figure, int wins,
                        bool isFriend, bool showReject, int money, float unused, bool isMe);
    void setupUserInfoForNameHide(int slot, const char* name, int unitID, const char* unitName, int figure, int wins,
                                  bool isFriend, bool showReject, int money, float unused, bool isMe, bool hide);
    void setupUnitIcon(int slot, int unitID, const char* unitName);
    void resetEntryEffect();
    void setup2vs2Layout();
    void setupVSBtn(int kind);
    void initUmap();
    void initWin();
    void initCastleLevel(bool checkMaster);

    // --- buttons: each "pushed" question reads the last released name
    bool isPushedLeaveButton() const;
    bool isPushedAttackButton() const;
    bool isPushedSubdueButton() const;
    bool isPushedNearButton() const;
    bool isPushedDecideButton() const;
    // 1 "lv_on", 2 "lv_off", 0 otherwise.
    int isPushedLevelEqualButton() const;
    // Team 1 (buttons 2 and 3) or 2 (4 to 6); -1 otherwise.
    int getPushedEntryButton() const;
    // The slot of the pressed reject button (its entry effect is set); -1.
    int getPushedRejectButton();
    void setEnabledAttackButton(bool on);
    void setEnabledLeaveButton(bool on);
    void setEnabledNearButton(bool on);
    void setEnabledDecideButton(bool on, bool sally);
    void setEnabledSubdueButton(bool on);
    void setAllRejectButtonEnabled(bool on);
    void setRejectButtonEnabled(int slot, bool on);
    void setAttackButtonBright(bool bright);
    void setDecideButtonBright(bool bright);
    void setSubdueButtonBright(bool bright);
    void setupLevelBtn(bool bright, bool onShown, bool offShown);
    void setLevelBtnEnabled(bool on);
    void setupLevelEqualText();
    void setupImageYou(bool on);
    void setupImagePartner2(bool on);
    void setCodeInputLayout(bool on);

    // --- texts and clock
    void setUnderText(const char* text);
    void setRematchWarning(int n);
    // 0 hides the clock's caption, 1 to 3 show one, -1 redraws the kept one.
    void setTextOnClock(int kind);
    void setupTimer(int seconds);
    // Once per room: the remaining wait of a room made at `createDate`.
    void kickCountDown(const char* createDate, bool child);
    void kickCountDownForAudienceEntry(const char* createDate);
    void setViewerWindow(bool on);
    void updateViewerText();
    void setMatchingCode(int code, bool force);
    void setMatchingCodeCenter();

    // --- recruitment condition
    void setFirstRoomKind(int kind);
    void setRoomBtn(int kind);
    // The new kind when `released` is a recruitment button, else 0.
    int checkRoomChange(const char* released);
    void fixRoomBtn();

    // --- sounds and dialogs
    void playMatchingParentSE(int count);
    void playMatchingChildSE(int count);
    void createErrorDialog(int code);
    // Data 1: one of the four dummy voices; else that unit's voice.
    void callBackPlayUnitVoice(engine::Node* node, void* data);

    // The slot a widget name's trailing number names (name "list4" → 3); -1
    // when the number is missing or outside 1 to 6.
    static int slotOfName(const char* name, const char* prefix);
    // The clock's colour for a number of whole seconds.
    static engine::Color3B clockColour(int seconds);

    engine::ui::Widget* widget(const char* name) const;
    // A button by its layout name (the input manager prefixes it).
    engine::ui::Widget* button(const char* name) const;
    engine::ui::Widget* slotWidget(const char* format, int slot) const;

    // --- the room's state (rooms read and set these)
    std::vector<ClientInfo> mMemberInfoArr;
    CslTownBtlEntryPolling* mpPolling = nullptr;  // a child, null until the room makes it
    GUIUnitIcon* mUnitIcons[kSlotCount] = {};
    engine::ui::Widget* mpCodeLabel = nullptr;
    engine::ui::Widget* mpViewerLabel = nullptr;
    engine::Point mWarningPos;
    int mShownAudienceMax = 0;
    int mShownAudienceNum = 0;
    int mShownCode = -1;
    int mSlotUnitIDs[kSlotCount];
    float mCountDown = 0.f;
    int mFrameCounter = 0;
    bool mSlotWaiting[kSlotCount] = {};
    bool mSlotEntryEffect[kSlotCount];
    float mEntryEffectDelay = 0.f;
    int mParentSEMemberCount = 0;
    bool mSlotPlaceholderIcon[kSlotCount] = {};
    bool mSlotIsMe[kSlotCount] = {};
    int mBattleKind = 0;
    bool mbShowCastleLv = false;
    bool mbShowUmap = false;
    bool mbSideBLikeFirstSlot = false;
    bool mbShowMoney = false;
    bool mbShowFriendIcon = false;
    bool mbHideRejectOnEmpty = false;
    bool mbCountDownRunning = false;
    bool mbRematching = false;
    int mRoomKinds[3] = {0, 0, 0};
    int mRoomKindIndex = 0;
    int mRoomKindCount = 0;
    int mRoomBtnState = ROOM_BTN_NONE;
    int mClockTextKind = CLOCK_TEXT_NONE;
    bool mbCodeRoom = false;

protected:
    // The second phase of a room's create: init, then auto-released; null
    // when init fails. A room whose set-up failed may already sit in the
    // town's interface layer, so it leaves that rather than being deleted.
    template <class Room>
    static Room* finishCreate(Room* room) {
        if (!room->init()) {
            room->removeFromParent();
            room->release();
            return nullptr;
        }
        room->autorelease();
        return room;
    }
    bool isVersusKind() const { return mBattleKind >= 51 && mBattleKind <= 53; }

private:
    static std::string slotName(const char* format, int slot);
    bool released(const char* button) const;
    void startClock(int limit, int remaining, bool fullWhenOver);
    void showClockNumber(int seconds);
    // Hides (or, under the rules of the emptied first slot, keeps) the
    // friend icon and reject button of a slot that waits.
    void hideSlotExtras(int slot);
    void drawFigures(int slot, int figure, int wins, int money, bool isMe);
    void showName(int slot, const char* name);
    void runEntryEffect(int slot, int voiceUnit);
    void setButtonBright(const char* name, bool bright);
    // The slot's number font `fontName` (made once in `holder`) shows `value`.
    void setNumber(int slot, const char* holder, const char* fontName, int value);

    int mShownSeconds = -1;
};

}  // namespace CslTown
