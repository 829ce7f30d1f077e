#pragma once
// The bar's group chat: the room selection and the room screen, the new-room,
// invitation and member lists, leaving a room, the membership check before a
// member action, the host's tools (rename, expel, appoint, recruit, answer
// applications), the search for recruiting rooms with its application, and
// the hand-over to a battle. A step machine run once a
// frame; every server request goes through its connection (a child node),
// whose answers come back through the listener operations. When it quits,
// the bar's touch controller hears how it ended and the controller removes
// itself.

#include <cstdint>
#include <string>

#include "Chat/ChatConnectCtrl.h"
#include "Chat/ChatRecords.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class UIDialogBase;

namespace CslTown {

class MainController;
class UIChatTop;
class UIChatFriendList;
class UIChatGroupMenu;
class UIChatResearch;
class UIChatSearchList;
class UIChatRecruitmentDetail;
class UIChatRecruitmentSetting;
class UIChatHostSetting;
class UIChatMemberAdmission;
class UIChatMemberDeportation;
class UIChatMemberAppointment;
class FriendCtrl;

class ChatCtrl : public engine::Node, public ChatConnectListener, public Singleton<ChatCtrl> {
public:
    static constexpr int kMasterValueRecruitment = 646;
    static constexpr int kMasterValueHostButton = 561;
    static constexpr int kMasterValueApplicantMax = 649;
    static constexpr int kSearchTitleIcon = 63;
    static constexpr int kTitleIcon = 54;
    static constexpr int kSaveRecord = 4;
    static constexpr const char* kSaveKey = "LAST_CHAT_GRP_ID";
    static constexpr int kDetailTouchPriority = 7;
    static constexpr size_t kDialogTextMax = 255;

    enum EStep : int {
        STEP_DISABLE = 0,
        STEP_READY = 1,
        STEP_SEL_GRP = 2,
        STEP_REQ_MSG_LIST = 3,
        STEP_WAIT_MSG_LIST = 4,
        STEP_CHAT_MAIN = 5,
        STEP_WAIT_GROUP_MENU = 6,
        STEP_GROUP_MENU = 7,
        STEP_MAKE_GRP = 8,
        STEP_WAIT_MAKE_GRP = 9,
        STEP_RESEARCH = 10,
        STEP_WAIT_RESEARCH = 11,
        STEP_SEARCH_LIST = 12,
        STEP_WAIT_SEARCH_LIST = 13,
        STEP_RECRUITMENT = 14,
        STEP_WAIT_RECRUITMENT = 15,
        STEP_END_RECRUITMENT = 16,
        STEP_REQ_GRP_INFO = 17,
        STEP_WAIT_GRP_INFO = 18,
        STEP_WAIT_MEMBER_LIST = 19,
        STEP_MEMBER_LIST = 20,
        STEP_WAIT_CNFM_LEAVE = 21,
        STEP_WAIT_LEAVE = 22,
        STEP_WAIT_PRE_ADD_MEMBER = 23,
        STEP_ADD_MEMBER = 24,
        STEP_WAIT_ANY_REQUEST = 25,
        STEP_WAIT_HOST_SETTING = 26,
        STEP_HOST_SETTING = 27,
        STEP_WAIT_ADMISSION = 28,
        STEP_ADMISSION = 29,
        STEP_WAIT_ADMISSION_DETAIL = 30,
        STEP_WAIT_DEPORTATION = 31,
        STEP_DEPORTATION = 32,
        STEP_DEPORTATION_MEMBER_WAIT = 33,
        STEP_WAIT_APPOINTMENT = 34,
        STEP_APPOINTMENT = 35,
        STEP_APPOINTMENT_MEMBER_WAIT = 36,
        STEP_APPOINTMENT_END = 37,
        STEP_IS_MEMBER = 38,
        STEP_IS_MEMBER_RESULT = 39,
        STEP_WAIT_RECRUITMENT_STOP_DETAIL = 40,
        STEP_RECRUITMENT_STOP_DETAIL = 41,
        STEP_WAIT_RECRUITMENT_STOP_CONFIRM = 42,
        STEP_WAIT_RECRUITMENT_HISTORY_CONFIRM = 43,
        STEP_WAIT_RECRUITMENT_SETTING = 44,
        STEP_RECRUITMENT_SETTING = 45,
        STEP_WAIT_RECRUITMENT_START_DETAIL = 46,
        STEP_RECRUITMENT_START_DETAIL = 47,
        STEP_WAIT_RECRUITMENT_START_NOTICE = 48,
        STEP_APPOINTED_HOST = 49,
        STEP_QUIT = 50,
        STEP_COUNT = 51,
    };
    enum EResult : int {
        RESULT_NONE = 0,
        RESULT_BATTLE = 3,
        RESULT_JOIN = 4,
        RESULT_FRIEND = 5,
        RESULT_REFRESH = 6,
        RESULT_CLOSE = 7,
    };

    // Auto-released; null when init fails. A live chat is taken down first.
    static ChatCtrl* create(MainController& town, uint64_t roomID);
    static ChatCtrl* createWithUserID(MainController& town, uint32_t userID);
    // The forms the town's openers hold a pointer to the controller with.
    static ChatCtrl* create(MainController* town, uint64_t roomID) { return town ? create(*town, roomID) : nullptr; }
    static ChatCtrl* createWithUserID(MainController* town, uint32_t userID) {
        return town ? createWithUserID(*town, userID) : nullptr;
    }
    ~ChatCtrl() override;

    virtual bool init(uint64_t roomID);
    virtual bool initWithUserID(uint32_t userID);
    virtual void open(bool hideHUD);
    virtual void close();
    void update(float dt) override;
    void cleanup() override;

    // What the connection reports.
    void preAddMessage() override;
    void addMessage(const ChatMsg& msg) override;
    void postAddMessage(int firstNewID) override;
    void setMemberList(const Json::Value& array) override;
    void setApplyList(const Json::Value& array) override;
    void sendMessageCallback(bool failed) override;
    void sendCreateRoomCallback(bool failed, uint64_t roomID) override;
    void getGroupChatInfoCallback(bool failed) override;
    void leaveCallback(bool failed) override;
    void addMemberCallback(bool failed) override;
    void renameCallback(bool failed) override;
    void changeConfigCallback(bool failed) override;
    void changeHostCallback(bool failed) override;
    void createRecruitmentCallback(bool failed) override;
    void stopRecruitmentCallback(bool failed) override;
    void requestRoomApplyCallback(bool failed) override;
    void denyRoomApplyCallback(bool failed) override;
    void setRecruitList(const Json::Value& array) override;
    void setRecruitmentInfo(const ChatRecruitmentInfo& info) override;
    void setRecruitmentHistory(const ChatRecruitmentParams& params) override;
    void clearRecruitmentInfo() override { mRecruitment.clear(); }
    void clearRecruitmentHistory() override { mRecruitmentHistory.clear(); }
    void setAppointedHost() override { mbAppointedHost = true; }
    void setHostButton(bool on) override;
    void setHostButtonBadgeCount(int count) override;

    int getResult() const { return mResult; }
    int getStep() const { return mStep; }
    uint64_t getCurrentRoomID() const { return mCurrentRoomID; }
    uint64_t getRoomToOpen() const { return mRoomToOpen; }
    uint32_t getUserID() const { return mUserID; }
    ChatConnectCtrl* getConnection() const { return mpConnect; }
    UIChatTop* getRoomScreen() const { return mpTop; }
    UIChatFriendList* getListScreen() const { return mpList; }
    UIChatGroupMenu* getGroupMenu() const { return mpGroupMenu; }
    UIDialogBase* getDialog() const { return mpDialog; }
    FriendCtrl* getFriendCtrl() const { return mpFriendCtrl; }
    const ChatMemberParamList& getMembers() const { return mMembers; }
    const ChatMemberParamList& getApplicants() const { return mApplicants; }
    int getDetailUserID() const { return mDetailUserID; }
    bool isFirstFetch() const { return mbFirstFetch; }
    UIChatResearch* getSearchConditions() const { return mpResearch; }
    UIChatSearchList* getSearchList() const { return mpSearchList; }
    UIChatRecruitmentDetail* getRecruitmentDetail() const { return mpRecruitDetail; }
    UIChatRecruitmentSetting* getRecruitmentSetting() const { return mpRecruitSetting; }
    UIChatHostSetting* getHostSetting() const { return mpHostSetting; }
    UIChatMemberAdmission* getAdmissionList() const { return mpAdmission; }
    UIChatMemberDeportation* getDeportationList() const { return mpDeportation; }
    UIChatMemberAppointment* getAppointmentList() const { return mpAppointment; }
    const ChatRecruitmentInfo& getRecruitmentInfo() const { return mRecruitment; }
    const ChatRecruitmentParams& getRecruitmentHistory() const { return mRecruitmentHistory; }
    const ChatRecruitmentParams& getEditedRecruitment() const { return mEditRecruitment; }
    const ChatRecruitmentInfoList& getRecruitList() const { return mRecruitList; }
    const ChatRecruitmentInfo& getChosenRecruitment() const { return mChosenRecruitment; }
    int getAppointUserID() const { return mAppointUserID; }
    // The current room's pending applications: its record, the room
    // screen's badges and the town's chat application badge.
    void setCurrentGroupApplyCount(int count);

    // The last room the chat opened (0 when none was saved).
    static uint64_t loadLastRoomID();
    static void saveLastRoomID(uint64_t roomID);
    // A downloadable format with one "%s" or "%d": only that one is filled,
    // anything else in it stays as text; at most kDialogTextMax bytes.
    static std::string formatOne(const char* format, const std::string& value);

protected:
    explicit ChatCtrl(MainController& town) : Singleton<ChatCtrl>(this), mTown(town) {}

private:
    // The current step's operation; the step it leads to.
    int runStep();
    int stepReady();
    int stepSelGrp();
    int stepReqMsgList();
    int stepWaitMsgList();
    int stepChatMain();
    int stepWaitGroupMenu();
    int stepGroupMenu();
    int stepMakeGrp();
    int stepReqGrpInfo();
    int stepWaitGrpInfo();
    int stepWaitMemberList();
    int stepMemberList();
    int stepWaitCnfmLeave();
    int stepWaitLeave();
    int stepWaitPreAddMember();
    int stepAddMember();
    int stepIsMember();
    int stepIsMemberResult();
    int stepAppointedHost();
    int stepQuit();
    // The host's tools and the recruitment (ChatCtrlHost.cpp).
    int stepResearch();
    int stepWaitResearch();
    int stepSearchList();
    int stepWaitSearchList();
    int stepRecruitment();
    int stepWaitRecruitment();
    int stepEndRecruitment();
    int stepWaitHostSetting();
    int stepHostSetting();
    int stepWaitAdmission();
    int stepAdmission();
    int stepWaitAdmissionDetail();
    int stepWaitDeportation();
    int stepDeportation();
    int stepDeportationMemberWait();
    int stepWaitAppointment();
    int stepAppointment();
    int stepAppointmentMemberWait();
    int stepAppointmentEnd();
    int stepWaitRecruitmentStopDetail();
    int stepRecruitmentStopDetail();
    int stepWaitRecruitmentStopConfirm();
    int stepWaitRecruitmentHistoryConfirm();
    int stepWaitRecruitmentSetting();
    int stepRecruitmentSetting();
    int stepWaitRecruitmentStartDetail();
    int stepRecruitmentStartDetail();
    int stepWaitRecruitmentStartNotice();
    // The step of the host's tools or the search, or -1 for another.
    int runHostStep();

    void openResearch();
    void closeResearch();
    void openSearchList();
    void closeSearchList();
    void openRecruitmentDetail(int mode, const ChatRecruitmentParams& params, int memberCount);
    void closeRecruitmentDetail();
    void openRecruitmentSetting();
    void closeRecruitmentSetting();
    void openHostSetting();
    void closeHostSetting(bool withFrame, bool restore);
    void openAdmissionList();
    void openDeportationList();
    void openAppointmentList();
    // The application, expel and appointment lists, whichever are open.
    void closeMemberDelete(bool withFrame);
    template <class T>
    void openMemberScreen(T*& slot, int type, const ChatMemberParamList& people, int count, int limit);
    static int memberMax();
    // A member list's back (to the host settings) or close; -1 for neither.
    int leaveMemberList(UIChatFriendList* list);
    bool openDetailAdmission(unsigned userID);
    void clearRecruitmentParams();
    // The members of the room but the player.
    ChatMemberParamList othersOfRoom() const;
    int roomMemberCount() const;
    bool isBusy() const;
    static int masterValue(int id);
    template <class T>
    static void drop(T*& screen) {
        if (!screen) return;
        if (screen->getParent()) screen->removeFromParent();
        engine::safeRelease(screen);
    }
    // A screen made, kept in its slot, set up, put on the town's interface
    // layer and opened; nothing when the slot holds one already.
    template <class T, class Make, class Setup>
    void openScreen(T*& slot, Make make, Setup setup) {
        if (slot) return;
        slot = make();
        if (!slot) return;
        slot->retain();
        setup(*slot);
        addToGUILayer(slot);
        slot->open();
    }
    void addToGUILayer(engine::Node* node);
    template <class T>
    static void closeScreen(T*& slot) {
        if (slot) slot->close();
        drop(slot);
    }

    void quit(int result);
    void sendIsMemberCheck(int step);
    void sendIsMemberCheckResult(int result);
    void openTopMenu();
    void closeTopMenu();
    void showTopMenu(bool on);
    void openGroupMenu();
    void closeGroupMenu();
    void openFriendListForCreate();
    void openFriendListForInvite();
    void openMemberList();
    void openList(UIChatFriendList* list, int type, const ChatMemberParamList& people, int count);
    void closeList(bool withFrame = false);
    bool openDetail(unsigned userID, bool inviteEnabled, bool offerRequest);
    // The friend detail page of that record, in a detail type of the page's.
    bool showDetail(int type, const FriendInfo* record, bool inviteEnabled, unsigned userID);
    void closeDetail();
    int updateFriendDetail(int step);
    void openTextDialog(const char* id);
    void closeDialog();
    void closeAllMenu();
    void changeBattleEntryButtonState();
    void addTemporaryMessage(const std::string& text);
    void clearCurrentGroupUnreadCount();
    void requestChangeConfig(int type, bool on);
    void onReachTop();
    uint64_t searchChatRoomIDByFriendUserID(uint32_t userID) const;
    bool isHostOfCurrentRoom() const;
    const GroupChatInfo* currentRoom() const;
    void frameFlagsClear();

    MainController& mTown;
    UIDialogBase* mpDialog = nullptr;           // retained
    UIChatTop* mpTop = nullptr;                 // retained
    UIChatFriendList* mpList = nullptr;         // retained
    UIChatGroupMenu* mpGroupMenu = nullptr;     // retained
    FriendCtrl* mpFriendCtrl = nullptr;         // retained
    UIChatResearch* mpResearch = nullptr;       // retained, as the rest
    UIChatSearchList* mpSearchList = nullptr;
    UIChatRecruitmentDetail* mpRecruitDetail = nullptr;
    UIChatRecruitmentSetting* mpRecruitSetting = nullptr;
    UIChatHostSetting* mpHostSetting = nullptr;
    UIChatMemberAdmission* mpAdmission = nullptr;
    UIChatMemberDeportation* mpDeportation = nullptr;
    UIChatMemberAppointment* mpAppointment = nullptr;
    ChatConnectCtrl* mpConnect = nullptr;       // a child
    ChatMemberParamList mMembers;
    ChatMemberParamList mApplicants;
    int mStep = STEP_DISABLE;
    int mResult = RESULT_NONE;
    uint64_t mCurrentRoomID = 0;
    uint64_t mRoomToOpen = 0;
    uint32_t mUserID = 0;
    bool mbFirstFetch = false;
    bool mbAppointedHost = false;
    bool mbHideHUD = false;
    bool mbRoomListFailed = false;
    int mDetailUserID = 0;
    int mStepAfterCheck = STEP_DISABLE;
    int mResultAfterCheck = RESULT_NONE;
    ChatRecruitmentInfo mRecruitment;          // the current room's, for its host
    ChatRecruitmentParams mRecruitmentHistory;  // the room's previous one
    ChatRecruitmentParams mEditRecruitment;     // the one being written
    ChatRecruitmentInfoList mRecruitList;       // the search's results
    ChatRecruitmentInfo mChosenRecruitment;     // the result being looked at
    int mAppointUserID = 0;                     // proposed as host until answered
    int mApplicantsListed = 0;                  // applicants when the detail opened
};

}  // namespace CslTown
