#pragma once
// The friend confirmation dialogs: accept, delete, request sent, done,
// refuse, the group chat's admission refused and accepted, and its host's
// expel and appointment confirmations. Each shows
// the other player's card (leader face, name, castle level, last access) on
// one layout and is polled by its opener through getLastButton(): 0 yes,
// 1 no, 2 close, 3 ok, 10 the friend-list button, 27 none yet. None sends a
// request; the opener removes it once it has answered.

#include <string>

#include "GUI/UIDialogBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class FriendInfo;
struct NearsInfo;

class UIFriendDialogBase : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgFriend";
    static constexpr const char* kLayoutFile = "dialog_friend.ExportJson";
    static constexpr int kTouchPriority = 5;

    // What the card shows of the other player.
    struct Card {
        int leaderUnitID = 10000;
        std::string leaderUnitName;
        std::string name;
        int castleLv = 1;
        Util::DateTime accessTime;
        int status = 0;
        int leagueClass = 1;
        bool valid = false;
    };
    static Card cardOf(const FriendInfo* record);
    static Card cardOf(const NearsInfo* record);

    static UIFriendDialogBase* create(const FriendInfo* record);
    bool open(engine::Node* layer, const char* dialogID);
    EDialogButton btnNameToType(const std::string& name) override;

protected:
    UIFriendDialogBase();
    // The base part: buttons labelled, the friend button by the controller.
    bool initBase();
    // Panel, title, message, card and hidden buttons.
    bool initCard(const Card& card, bool friendPanel, int icon, const char* titleID, const char* messageID,
                  const char* const* hidden, int hiddenCount, bool withUnit = true);
    // A group-chat member's card: the friend panel for a friend, else the receipt one.
    bool initChatCard(const FriendInfo* record, int icon, const char* titleID, const char* messageID,
                      const char* const* hidden, int hiddenCount);
    template <class T, class... Args>
    static T* make(Args&&... args) {
        auto* dialog = new T();
        if (!dialog->initWith(std::forward<Args>(args)...)) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
};

#define CSLTOWN_FRIEND_DIALOG(Name, Record)                                            \
    class Name : public UIFriendDialogBase {                                          \
    public:                                                                           \
        static Name* create(const Record* record) { return make<Name>(record); }      \
        bool open(engine::Node* layer);                                               \
        bool initWith(const Record* record);                                            \
    }

CSLTOWN_FRIEND_DIALOG(UIFriendAcceptDialog, FriendInfo);
CSLTOWN_FRIEND_DIALOG(UIFriendDenyDialog, FriendInfo);
CSLTOWN_FRIEND_DIALOG(UIFriendRequestDialog, NearsInfo);
CSLTOWN_FRIEND_DIALOG(UIAdmissionDenyDialog, FriendInfo);
CSLTOWN_FRIEND_DIALOG(UIAdmissionAcceptDialog, FriendInfo);
// The group chat host's confirmations to expel a member and to make one
// host (yes 0, no 1), and the notice that the appointment is done (ok 3).
CSLTOWN_FRIEND_DIALOG(UIChatDeportationDialog, FriendInfo);
CSLTOWN_FRIEND_DIALOG(UIChatAppointmentDialog, FriendInfo);
CSLTOWN_FRIEND_DIALOG(UIChatAppointmentResultDialog, FriendInfo);

#undef CSLTOWN_FRIEND_DIALOG

class UIFriendDeleteDialog : public UIFriendDialogBase {
public:
    static UIFriendDeleteDialog* create(const FriendInfo* record) { return make<UIFriendDeleteDialog>(record); }
    bool open(engine::Node* layer);
    bool initWith(const FriendInfo* record);
    void playOKSE() override;
    void playCloseSE() override;
};

class UIFriendDoneDialog : public UIFriendDialogBase {
public:
    // `toList`: the friend-list button instead of ok.
    static UIFriendDoneDialog* create(const NearsInfo* record, bool toList) {
        return make<UIFriendDoneDialog>(cardOf(record), toList);
    }
    static UIFriendDoneDialog* create(const FriendInfo* record, bool toList) {
        return make<UIFriendDoneDialog>(cardOf(record), toList);
    }
    bool open(engine::Node* layer);
    bool initWith(const Card& card, bool toList);
    bool isToList() const { return mbToList; }

private:
    bool mbToList = false;
};

// Moving the shown account's data to this device. `withUnit` false shows
// the default picture and name instead of the leader and league.
class UIDataMoveConfirmDialog : public UIFriendDialogBase {
public:
    static UIDataMoveConfirmDialog* create(const FriendInfo* record, bool withUnit) {
        return make<UIDataMoveConfirmDialog>(record, withUnit);
    }
    bool open(engine::Node* layer);
    bool initWith(const FriendInfo* record, bool withUnit);
};

}  // namespace CslTown
