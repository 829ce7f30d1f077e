#pragma once
// The running festival's information page, opened by the town's festival
// button in the window frame. Its layout comes from the festival's record
// and opens only when the file is downloaded or packaged; the server names
// the address its button opens ("battle/festivalEntryPage"). One live
// instance: a new page replaces the old.

#include <json/json.h>

#include <string>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class UIFesEntry : public GUIBase, public Singleton<UIFesEntry> {
public:
    static constexpr const char* kScreenName = "fes_event";
    static constexpr const char* kLinkButton = "fes_event.button_subdue";
    static constexpr int kTitleIcon = 53;

    // Auto-released and in the frame; null when the festival's page layout
    // is nowhere or cannot be read.
    static UIFesEntry* create(int eventID);
    ~UIFesEntry() override;
    virtual bool init(int eventID);
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    void sendCmd_FesEntryPage();
    void recCmd_FesEntryPage(const Json::Value& response);
    // Leaves the frame and gives the town back (the field runs, the frame
    // closes, the HUD and its gauges show); the page goes at the end of the
    // frame.
    void remove();

    int getEventID() const { return mEventID; }
    const std::string& getUrl() const { return mUrl; }

protected:
    UIFesEntry(const std::string& layout);

private:
    using GUIBase::init;

    std::string mUrl;
    int mEventID = 0;
    bool mbWaiting = false;
    bool mbRemoved = false;
};

}  // namespace CslTown
