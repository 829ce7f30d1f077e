#pragma once
// The group battle entry: frames for the group castle siege, the group
// league, versus, the group-chat tournament, the group subdue, the special
// group subdue and, in code rooms, the stadium versus. Besides the tickets
// and periods it shares with the solo entry it shows the free plays with a
// rotating frame of the day's price and the open play events, and the
// day-of-week money bonus.

#include <vector>

#include "BattleEntry/AuiPeriodScreen.h"
#include "Util/Singleton.h"

namespace CslTown {

class AuiMulti : public AuiPeriodScreen, public Singleton<AuiMulti> {
public:
    static constexpr const char* kScreenName = "AuiMulti";
    static constexpr const char* kLayoutFile = "cbt_main.ExportJson";
    static constexpr int kValueRubyPrice = 8;
    static constexpr int kValueTournament = 484;
    static constexpr int kValueStadiumVersus = 618;
    static constexpr int kRotationFrames = 120;
    static constexpr int kCodeRoom = 4;
    static constexpr float kStVersusGap = 28.f;

    static AuiMulti* create();
    ~AuiMulti() override;
    bool init() override;
    void update(float dt) override;

    void setTitleStr();
    // The controller's new chat room name becomes the title.
    void onChatRoomNameChanged(const std::string& name) override;
    // The tutorial's camera: the scroll view to its right end in `x` seconds.
    int tutorialCameraMove(int step, float x) override;
    // The tutorial switches the scroll view's inertia.
    void setScrollInertiaEnabled(bool enabled) override;
    void setup();
    void updateMain();
    void setAllText(bool six);
    void colorPartReset(int frame);
    void openLeague(bool next) override;
    void closeLeague() override;
    void openSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) override;
    void closeSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) override;
    void openSpecialSubdue(const Util::DateTime& start, const Util::DateTime& end, int state);
    void closeSpecialSubdue(const Util::DateTime& start, const Util::DateTime& end, int state) override;
    void openStVersus(const Util::DateTime& start, const Util::DateTime& end, int state);
    void closeStVersus(const Util::DateTime& start, const Util::DateTime& end, int state);
    void openKeenEvent(int value);
    void closeKeenEvent();
    void checkKeenEvent();

    int getStep() const { return mStep; }
    bool isCodeRoom() const { return mbCodeRoom; }
    bool isTournamentShown() const { return mbTournamentShown; }
    engine::ui::Widget* getScrollView() const { return mpScrollView; }
    engine::ui::Widget* getStVersusFrame() const { return mpStVersusFrame; }
    const std::vector<int>& getFreeRotation() const { return mFreeRotation; }

protected:
    AuiMulti();

private:
    void setupTournament(float scale, bool six);
    void setupCodeRoom();
    void setupFreePlays();
    // The day entry and the open play events of `kinds` in `frame`; false
    // when nothing joined.
    bool fillRotation(engine::ui::Widget* frame, const int* kinds, int count, std::vector<int>& rotation);
    void rotate(engine::ui::Widget* frame, const std::vector<int>& rotation);
    void showStVersusFrame();

    int mStep = 0;
    int mStVersusState = 0;
    bool mbStVersusTimerActive = true;
    CsltTimer mStVersusTimer;
    engine::ui::Widget* mpScrollView = nullptr;
    bool mbTournamentShown = false;
    bool mbCodeRoom = false;
    engine::Color3B mStVersusTitleColour;
    engine::Color3B mStVersusTextColour;
    engine::ui::Widget* mpStVersusFrame = nullptr;
    CsltTimer mKeenTimer;
    // The rotation starts with its first entry.
    unsigned mFrameCounter = 0;  // wraps, never negative
    std::vector<int> mFreeRotation;
    std::vector<int> mStVersusRotation;
};

}  // namespace CslTown
