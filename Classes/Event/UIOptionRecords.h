#pragma once
// The option windows that only show figures about the player: the dragon
// medal counts, the split of the rubies into paid and free (asked of the
// server) and the trophy points with the trophy counts (asked of the server).

#include <json/json.h>

#include "CastleTown/ActCmdBase.h"
#include "Event/UIOptionSettings.h"

namespace CslTown {

// "user/getRubyBreakdown": {"rubyCount" (paid), "freeRubyCount"}.
class ActCmdRubyDetail : public ActCmdBase {
public:
    int getCmdID() const override { return 5; }
    void toJson(Json::Value& out) const override;
};

// "option/getTotalTrophyPoint": {"totalTrophyPointList": {"1", "2"}, "trophyCountD1" ... "D3"}.
class ActCmdGetTotalTrophyPoint : public ActCmdBase {
public:
    int getCmdID() const override { return 244; }
    void toJson(Json::Value& out) const override;
};

class UIOptionMedal : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionMedal";
    static UIOptionMedal* create();
    bool init() override;
    void setUp();

    int mHeld = 0;
    int mUsed = 0;
    int mTotal = 0;
    int mRemainExchange = 0;

private:
    UIOptionMedal() : UIOptionScreen(kScreenName, "cho_medal.ExportJson") {}
};

// A request screen: busy mark while its one request is out, forgotten when it leaves.
class UIOptionRequestScreen : public UIOptionScreen {
protected:
    using UIOptionScreen::UIOptionScreen;
    void send(ActCmdBase& cmd, SEL_ActCmdCallback callback);
    // Busy mark off; false (and the answer read as empty) for a failed request.
    bool answered();
    void onExit() override;

private:
    bool mbWaiting = false;
};

class UIOptionRuby : public UIOptionRequestScreen {
public:
    static constexpr const char* kScreenName = "OptionRuby";
    struct Counts {
        int paid = 0;
        int free = 0;
        int total() const { return paid + free; }
    };
    static Counts readCounts(const Json::Value& response);

    static UIOptionRuby* create();
    bool init() override;
    void setUp();
    void sendCmd_ruby_detail();
    void recCmd_ruby_detailCallBack(const Json::Value& response);
    void SetRuby(const char* widgetName, int count);

    int mFree = 0;
    int mPaid = 0;

private:
    UIOptionRuby() : UIOptionRequestScreen(kScreenName, "cho_ruby.ExportJson") {}
};

class UIOptionTrophyPt : public UIOptionRequestScreen {
public:
    static constexpr const char* kScreenName = "OptTrpPt";
    struct Points {
        int solo = 0;
        int multi = 0;
        int grade[3] = {0, 0, 0};
    };
    static Points readPoints(const Json::Value& response);
    // What is left to earn below the limit (master value 636), never negative.
    static int remaining(int total);

    static UIOptionTrophyPt* create();
    bool init() override;
    void setup();
    void sendCmd_trophyDetail();
    void trophyDetailCallback(const Json::Value& response);
    void setupValue();

    Points mPoints;

private:
    UIOptionTrophyPt() : UIOptionRequestScreen(kScreenName, "cho_torop.ExportJson") {}
};

}  // namespace CslTown
