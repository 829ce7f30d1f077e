#pragma once
// The collaboration event's window in the town's window frame, built on the
// layout its master record names: the event with ID 9 has its own buttons
// (UIAOTEveCollaboEvent), any other event with a record the record's
// (UIVersatilityCollaboEvent). Each asks for the battle event schedule and
// the collaboration's missions, and its buttons hand the screen over to the
// shop or to the subdue stage selection, which come back here when backed
// out of. One live instance: a new window replaces the old.

#include <json/json.h>

#include <string>

#include "CastleTown/CollaboRecords.h"
#include "CastleTown/CollaboWindow.h"
#include "Util/Singleton.h"

namespace DataBase {
class MasterCollaboEvent;
}

namespace CslTown {

class UIBaseCollaboEvent : public CollaboWindow::Base, public Singleton<UIBaseCollaboEvent> {
public:
    using SendParam = CollaboRecords::SendParam;
    using LoginParam = CollaboRecords::LoginParam;
    using ReceiveItem = CollaboRecords::ReceiveItem;
    enum EState { STATE_CONSTRUCTED = 0, STATE_OPEN = 1, STATE_LEAVING = 2 };
    static constexpr int kAOTEventID = 9;

    // Auto-released, in the frame over the paused field; null for ID 0, an
    // ID without a record or a layout that cannot be read.
    static UIBaseCollaboEvent* create(int id);
    ~UIBaseCollaboEvent() override;
    bool init() override;
    void update(float dt) override;

    void sendCmd_CollaboInfo();
    void recCmd_BattleInfoCallBack(const Json::Value& response);
    void recCmd_CollaboInfoCallBack(const Json::Value& response);
    // The window leaves the frame: after a hand-over only the HUD's gauges
    // show again, otherwise the town comes back.
    void remove();

    int getEventID() const { return mEventID; }
    int getState() const { return mState; }
    const CollaboRecords::EventAnswer& getAnswer() const { return mAnswer; }

protected:
    UIBaseCollaboEvent(const char* name, const std::string& layout, int eventID);
    // The hand-overs: the shop on its page 2, or the subdue stage selection.
    void leaveToShop();
    void subdueMove(bool special);

    int mState = STATE_CONSTRUCTED;
    int mEventID = 0;
    CollaboRecords::EventAnswer mAnswer;
};

// The event with ID 9: its subdue button leads to the shop, its reward
// button to the subdue stage selection.
class UIAOTEveCollaboEvent : public UIBaseCollaboEvent {
public:
    static constexpr const char* kScreenName = "aot_event";
    explicit UIAOTEveCollaboEvent(const DataBase::MasterCollaboEvent& record);
    bool init() override;
    void update(float dt) override;
};

// Any other event: its title, period and shop, subdue and special subdue
// buttons come from its record; a button the record leaves empty is none.
class UIVersatilityCollaboEvent : public UIBaseCollaboEvent {
public:
    static constexpr const char* kScreenName = "versatility_event";
    explicit UIVersatilityCollaboEvent(const DataBase::MasterCollaboEvent& record);
    bool init() override;
    void update(float dt) override;

    const std::string& getShopButton() const { return mShopButton; }
    const std::string& getSubdueButton() const { return mSubdueButton; }
    const std::string& getSpSubdueButton() const { return mSpSubdueButton; }

private:
    std::string mTitleTID;
    std::string mShopButton;
    std::string mSubdueButton;
    std::string mSpSubdueButton;
    std::string mTermTID;
};

}  // namespace CslTown
