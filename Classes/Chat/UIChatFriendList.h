#pragma once
// Every list of people in the group chat: friends for a new room, friends to
// invite, the members with the room's settings, the host's settings, the
// join applications, members to expel and members to make host. One screen
// ("CsltChatFrLst" on "CBT_Friend_1.ExportJson") whose subclasses change a
// few rules; the chat controller sets it up, opens it and polls it every
// frame for the frame's back and close, a result and the checked users.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Chat/ChatRecords.h"
#include "GUI/GUIBase.h"
#include "engine/ui/EditBox.h"

namespace engine {
namespace ui {
class CheckBox;
class ScrollView;
}  // namespace ui
}  // namespace engine

class UIDialogBase;

namespace CslTown {

class MainController;

class UIChatFriendList : public GUIBase, public engine::EditBoxDelegate {
public:
    static constexpr const char* kScreenName = "CsltChatFrLst";
    static constexpr const char* kLayoutFile = "CBT_Friend_1.ExportJson";
    static constexpr int kTouchPriority = 8;
    static constexpr int kMasterValueNameLength = 20;
    static constexpr int kMasterValueRecruitment = 646;

    enum EListType : int {
        LIST_TYPE_CREATE = 0,
        LIST_TYPE_INVITE = 1,
        LIST_TYPE_SETTING = 2,
        LIST_TYPE_HOST_SETTING = 3,
        LIST_TYPE_ADMISSION = 4,
        LIST_TYPE_DEPORTATION = 5,
        LIST_TYPE_APPOINTMENT = 6,
    };
    enum EResult : int {
        RESULT_NONE = 0,
        RESULT_DECIDE = 2,
        RESULT_ADD_FRIEND = 3,
        RESULT_DETAIL = 4,
        RESULT_CONFIG_OFF = 5,  // the "on" switch released: switch it off
        RESULT_CONFIG_ON = 6,
    };

    static UIChatFriendList* create(MainController& town);
    ~UIChatFriendList() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override { return GUIBase::ccTouchBegan(touch, event); }

    virtual void setup(EListType type, const ChatMemberParamList& members, int count, int limit);
    virtual void setGroupName(const char* name);
    virtual void open();
    virtual void close();
    // The frame's flags; reading a pushed one clears both.
    virtual bool isBackPushed();
    virtual bool isClosePushed();
    // False when the member has no check box.
    virtual bool setCheckUser(unsigned userID, bool on);
    virtual bool isCheckedUser(unsigned userID) const;
    // Ascending user IDs.
    virtual void getCheckedUserID(std::vector<unsigned>& out) const;
    virtual int getDetailUserID(bool clear);
    virtual int getChangedConfigID(bool clear);
    virtual int getResult(bool clear);
    virtual const std::string& getGroupName() const { return mGroupName; }
    virtual void enableCloseWithBasis(bool on) { mbCloseWithBasis = on; }
    virtual void refreshButton() {}
    virtual bool isGroupChatNameChanged() const { return mbNameChanged; }
    virtual const std::string& getChangedName() const { return mChangedName; }
    virtual void clearChangedFlag() { mbNameChanged = false; }
    virtual void setupMemberNoneDesc(EListType type, int count);
    virtual bool checkBtn(const char* released, const char* button) const;
    virtual void enableBtn(engine::ui::Widget* button, bool on);
    virtual void setupFriendPlate(engine::ui::Widget* plate, const engine::Point& position,
                                  const ChatMemberParam& member);
    virtual void setFriendPlateMask(unsigned userID, bool masked);
    virtual void setFriendPlateMask(engine::ui::Widget* plate, bool masked);
    virtual void addGUIAEAnm(engine::ui::Widget* parent, const char* child, const char* model, const char* anim,
                             bool mirror);
    // The decimal number after `key` inside `released`; 0 without one.
    virtual int getButtonID(const char* released, const char* key) const;
    virtual bool isTouchableFriendBtn() const { return true; }
    virtual bool isDisplayCheckBox() const { return true; }
    virtual bool isTouchableDecideBtn() const;
    virtual void changeNameEditMode(bool editing);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    // The frame's title of the list's type again (after a detail page).
    void restoreTitle() { setTitle(mListType); }
    // Renaming locked while the room recruits (types 0 and 3).
    void setRecruitmentFlag(bool on);
    bool isRecruiting() const { return mbRecruiting; }

    EListType getListType() const { return mListType; }
    engine::ui::Widget* getDecideButton() const { return mpDecideButton; }
    engine::ui::Widget* getPlate(unsigned userID) const;
    engine::EditBox* getNameEditBox() const { return mpNameEditBox; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }
    // The layout lacked the list or its plates: hidden, back and close only.
    bool isBroken() const { return mbBroken; }
    MainController& getController() const { return mController; }

protected:
    explicit UIChatFriendList(MainController& town)
        : GUIBase(kScreenName, kLayoutFile, engine::Point(), 0, kTouchPriority), mController(town) {}
    template <class T, class... Args>
    static T* createList(Args&&... args) {
        T* list = new T(std::forward<Args>(args)...);
        if (!list->init()) {
            delete list;
            return nullptr;
        }
        list->autorelease();
        return list;
    }
    static int masterValue(int id);
    static const char* text(const char* id);
    void setTitle(EListType type);
    void hideLayout();
    // The plate's y of the first row, after the container grew.
    float firstRowY() const { return mFirstRowY; }
    const engine::Size& plateStep() const { return mPlateStep; }

    int mResult = RESULT_NONE;
    EListType mListType = LIST_TYPE_CREATE;
    int mChangedConfigID = 0;
    bool mbRecruiting = false;
    engine::ui::ScrollView* mpScrollView = nullptr;

private:
    void clearPlates();

    MainController& mController;
    bool mbCloseWithBasis = false;
    std::map<unsigned, engine::ui::CheckBox*> mCheckBoxMap;
    std::map<unsigned, engine::ui::Widget*> mPlateMap;
    std::string mGroupName;
    int mDetailUserID = 0;
    engine::ui::Widget* mpDecideButton = nullptr;
    int mCountLabelIndex = -1;
    std::string mChangedName;
    bool mbNameChanged = false;
    engine::EditBox* mpNameEditBox = nullptr;
    engine::ui::Widget* mpNameArea = nullptr;
    engine::ui::Widget* mpNameLabel = nullptr;
    bool mbBroken = false;
    float mFirstRowY = 0.f;
    engine::Size mPlateStep;
};

class UIChatInviteList : public UIChatFriendList {
public:
    static UIChatInviteList* create(MainController& town) { return createList<UIChatInviteList>(town); }
    void setup(EListType type, const ChatMemberParamList& members, int count, int limit) override;

private:
    friend class UIChatFriendList;
    explicit UIChatInviteList(MainController& town) : UIChatFriendList(town) {}
};

// The applicants; a detail press moves it to step 2 with the applicant.
class UIChatMemberAdmission : public UIChatFriendList {
public:
    static UIChatMemberAdmission* create(MainController& town) { return createList<UIChatMemberAdmission>(town); }
    void setup(EListType type, const ChatMemberParamList& members, int count, int limit) override;
    void update(float dt) override;
    bool isTouchableFriendBtn() const override { return false; }
    bool isDisplayCheckBox() const override { return false; }
    int getStep() const { return mStep; }
    int getTargetUserID() const { return mTargetUserID; }

private:
    friend class UIChatFriendList;
    explicit UIChatMemberAdmission(MainController& town) : UIChatFriendList(town) {}
    ChatMemberParamList mMemberList;
    int mStep = 0;
    int mTargetUserID = 0;
};

// The members with one action button each (expel or appoint): choosing one
// asks for confirmation, and the controller sends what was confirmed.
class UIChatMemberActionList : public UIChatFriendList {
public:
    enum EStep { STEP_NONE = 0, STEP_CHOOSE = 1, STEP_CONFIRM = 2, STEP_CONFIRMED = 3, STEP_RESULT = 4, STEP_DONE = 5 };
    ~UIChatMemberActionList() override;
    void setup(EListType type, const ChatMemberParamList& members, int count, int limit) override;
    void update(float dt) override;
    bool isTouchableFriendBtn() const override { return false; }
    bool isDisplayCheckBox() const override { return false; }
    int getStep() const { return mStep; }
    int getTargetIndex() const { return mTargetIndex; }
    int getTargetUserID() const { return mTargetUserID; }
    UIDialogBase* getDialog() const { return mpDialog; }

    // Set by the controller once an appointment's answer arrived (the
    // target 0 when it was refused).
    bool mbAppointDone = false;
    int mTargetUserID = 0;

protected:
    UIChatMemberActionList(MainController& town, const char* button, const char* textId)
        : UIChatFriendList(town), mButton(button), mTextId(textId) {}
    virtual UIDialogBase* openConfirm(const ChatMemberParam& member) = 0;
    virtual UIDialogBase* openResult(const ChatMemberParam&) { return nullptr; }
    std::string actionName(unsigned userID) const;
    void dropDialog();

    ChatMemberParamList mMemberList;
    int mStep = STEP_NONE;
    int mTargetIndex = -1;
    UIDialogBase* mpDialog = nullptr;  // retained while open

private:
    // 1 back to choosing, 3 confirmed, 0 still open.
    int readDialog() const;
    const char* mButton;  // "member_kick_button" or "member_appoint_button"
    const char* mTextId;
};

class UIChatMemberDeportation : public UIChatMemberActionList {
public:
    static UIChatMemberDeportation* create(MainController& town) { return createList<UIChatMemberDeportation>(town); }

protected:
    UIDialogBase* openConfirm(const ChatMemberParam& member) override;

private:
    friend class UIChatFriendList;
    explicit UIChatMemberDeportation(MainController& town)
        : UIChatMemberActionList(town, "member_kick_button", "DEPORTATION_BTN") {}
};

class UIChatMemberAppointment : public UIChatMemberActionList {
public:
    static UIChatMemberAppointment* create(MainController& town) { return createList<UIChatMemberAppointment>(town); }

protected:
    UIDialogBase* openConfirm(const ChatMemberParam& member) override;
    UIDialogBase* openResult(const ChatMemberParam& member) override;

private:
    friend class UIChatFriendList;
    explicit UIChatMemberAppointment(MainController& town)
        : UIChatMemberActionList(town, "member_appoint_button", "APPOINT_BTN") {}
};

}  // namespace CslTown
