#pragma once
// The least forms of the friend screens that come with the make-friends
// menu: the no-friends screen (friend mode 4), the make-friends menu (5),
// the nearby players (21), the invitation window (22) and the search (23).
// Each shows its title on the window frame and its name over the town; the
// frame's back and close buttons leave it through the friend controller.

#include <json/json.h>

#include "CastleTown/UIFriendBase.h"

namespace engine {
class LabelTTF;
}

namespace CslTown {

class UIFriendPage : public UIFriendBase {
public:
    bool init() override;

protected:
    UIFriendPage(const char* name, int titleIcon, const char* titleTextID)
        : UIFriendBase(name, ""), mTitleIcon(titleIcon), mpTitleTextID(titleTextID) {}
    template <class T>
    static T* make(T* page) {
        if (!page->init()) {
            delete page;
            return nullptr;
        }
        page->autorelease();
        return page;
    }

private:
    int mTitleIcon;
    const char* mpTitleTextID;
};

class UIFriendNone : public UIFriendPage {
public:
    static UIFriendNone* create() { return make(new UIFriendNone()); }

private:
    UIFriendNone() : UIFriendPage("FriendNone", 6, "FRI_FRIEND") {}
};

class UIFriendMake : public UIFriendPage {
public:
    static UIFriendMake* create() { return make(new UIFriendMake()); }

private:
    UIFriendMake() : UIFriendPage("FriendMake", 7, "FRI_ADD") {}
};

class UIFriendNears : public UIFriendPage {
public:
    static UIFriendNears* create() { return make(new UIFriendNears()); }

private:
    UIFriendNears() : UIFriendPage("FriendNears", 7, "FRI_ADD") {}
};

class QorvUIFriendInvite : public UIFriendPage {
public:
    static QorvUIFriendInvite* create() { return make(new QorvUIFriendInvite()); }

private:
    QorvUIFriendInvite() : UIFriendPage("FriendInvite", 7, "FRI_INV_TIT_INV") {}
};

class UIFriendFind : public UIFriendPage {
public:
    static UIFriendFind* create() { return make(new UIFriendFind()); }
    // The players the friend bonus answer recommended.
    void setRecommend(const Json::Value& players) { mRecommend = players; }
    const Json::Value& getRecommend() const { return mRecommend; }

private:
    UIFriendFind() : UIFriendPage("FriendFind", 7, "FRI_ADD") {}
    Json::Value mRecommend;
};

}  // namespace CslTown
