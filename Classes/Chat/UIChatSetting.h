#pragma once
// The two chat lists with a settings section above their plates: the room's
// notification switches with its members (any member, list type 2), and the
// host's screen (type 3): the editable group name, the host actions (expel,
// appoint) and, with recruitment switched on, the recruitment buttons.

#include <cstdint>
#include <map>

#include "CastleTown/ui/CsltTimer.h"
#include "Chat/UIChatFriendList.h"

namespace CslTown {

class UIChatSetting : public UIChatFriendList {
public:
    static constexpr int kSettingCount = 3;

    static UIChatSetting* create(MainController& town, unsigned long long roomID) {
        return createList<UIChatSetting>(town, roomID);
    }
    void setup(EListType type, const ChatMemberParamList& members, int count, int limit) override;
    void update(float dt) override;
    bool isTouchableFriendBtn() const override { return false; }
    bool isDisplayCheckBox() const override { return false; }
    bool isTouchableDecideBtn() const override { return true; }
    // Each row's switch again from the room record.
    void refreshButton() override;
    virtual float calcSpreadHeight() const;
    virtual void setupConfig();

    int getRowCount() const { return mRowCount; }
    engine::ui::Widget* getRow(int settingID) const;

private:
    friend class UIChatFriendList;
    UIChatSetting(MainController& town, unsigned long long roomID) : UIChatFriendList(town), mRoomID(roomID) {}
    void showSwitches(engine::ui::Widget* row, int settingID, bool on);

    unsigned long long mRoomID;
    std::map<int, engine::ui::Widget*> mRows;
    int mRowCount = 0;
    engine::Size mContainerSize;
    engine::Point mPushPlace;      // x, distance of y below the container's top
    engine::Point mTemplatePlace;  // the same
    engine::ui::Widget* mpIconPush = nullptr;
    engine::ui::Widget* mpIconMember = nullptr;
    engine::ui::Widget* mpTemplate = nullptr;
    engine::ui::Widget* mpLine = nullptr;
};

class UIChatHostSetting : public UIChatFriendList {
public:
    enum EMode { MODE_NONE = 0, MODE_DEPORTATION = 1, MODE_APPOINTMENT = 2, MODE_RECRUIT = 3, MODE_RECRUITING = 4,
                 MODE_APPLICATIONS = 5 };

    static UIChatHostSetting* create(MainController& town, unsigned long long roomID, ChatRecruitmentInfo& recruitment) {
        return createList<UIChatHostSetting>(town, roomID, recruitment);
    }
    // No member plates: the base setup with an empty list.
    virtual void setup(EListType type, int count, int limit);
    void update(float dt) override;
    bool isTouchableFriendBtn() const override { return false; }
    bool isDisplayCheckBox() const override { return false; }
    bool isTouchableDecideBtn() const override { return true; }
    void refreshButton() override {}
    virtual float calcSpreadHeight() const;
    virtual void setupConfig();
    void setupRecruitmentButton();
    int getMode() const { return mMode; }
    void clearMode() { mMode = MODE_NONE; }
    bool isDenied() const { return mbDenied; }
    int getRowCount() const { return mRowCount; }

private:
    friend class UIChatFriendList;
    UIChatHostSetting(MainController& town, unsigned long long roomID, ChatRecruitmentInfo& recruitment)
        : UIChatFriendList(town), mRoomID(roomID), mRecruitment(recruitment) {}
    using UIChatFriendList::setup;
    std::string hostButtonName(int row) const;

    unsigned long long mRoomID;
    ChatRecruitmentInfo& mRecruitment;
    CsltTimer mTimer;
    engine::Size mContainerSize;
    engine::Point mHostPlace;
    engine::Point mTemplatePlace;
    engine::ui::Widget* mpIconHostSet = nullptr;
    engine::ui::Widget* mpIconMember = nullptr;
    engine::ui::Widget* mpTemplate = nullptr;
    engine::ui::Widget* mpLine = nullptr;
    engine::ui::Widget* mpButtonGroup = nullptr;
    engine::ui::Widget* mpCreate = nullptr;
    engine::ui::Widget* mpCreateActive = nullptr;
    engine::ui::Widget* mpList = nullptr;
    engine::ui::Widget* mpTypoFrame = nullptr;
    bool mbDenied = false;
    int mMode = MODE_NONE;
    int mRowCount = 0;
};

}  // namespace CslTown
