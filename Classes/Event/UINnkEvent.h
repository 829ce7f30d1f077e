#pragma once
// The collaboration promotion window ("CC_nnk.ExportJson") in the town's
// window frame: the reward got in this game, the partner app's mission
// with its reward button (grey until the mission is done there), and the
// partner app itself, each opened through its URL scheme when the app is
// installed or its store page otherwise. Its subdue button hands the screen
// over to the subdue stage selection, which comes back here when backed
// out of. One live instance: a new window replaces the old.

#include <json/json.h>

#include "CastleTown/CollaboRecords.h"
#include "CastleTown/CollaboWindow.h"
#include "Util/Singleton.h"

namespace CslTown {

class UINnkEvent : public CollaboWindow::Base, public Singleton<UINnkEvent> {
public:
    using SendParam = CollaboRecords::SendParam;
    using LoginParam = CollaboRecords::LoginParam;
    using ReceiveItem = CollaboRecords::ReceiveItem;
    enum EState { STATE_WAITING = 0, STATE_SET_UP = 1, STATE_LEAVING = 2 };
    static constexpr const char* kScreenName = "nnk_event";
    static constexpr const char* kLayoutFile = "CC_nnk.ExportJson";
    static constexpr float kBadgeScrollDelay = 0.25f;
    static constexpr float kBadgeScrollTime = 0.2f;

    // Auto-released, in the frame over the paused field; null when the
    // layout cannot be read.
    static UINnkEvent* create();
    ~UINnkEvent() override;
    bool init() override;
    void update(float dt) override;

    void sendCmd_CollaboInfo();
    void recCmd_BattleInfoCallBack(const Json::Value& response);
    void recCmd_CollaboInfoCallBack(const Json::Value& response);
    void setUp();
    // Whether the partner app of the send part's package is installed.
    bool checkInstall() const;
    void remove();

    int getState() const { return mState; }
    const CollaboRecords::EventAnswer& getAnswer() const { return mAnswer; }

protected:
    UINnkEvent();

private:
    // The scheme when the app is installed, else the store address.
    void openAppOrStore(const std::string& scheme, const std::string& store) const;

    CollaboRecords::EventAnswer mAnswer;
    int mState = STATE_WAITING;
};

}  // namespace CslTown
