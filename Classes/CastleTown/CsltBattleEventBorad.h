#pragma once
// The event boards of the battle-entry screens: small announcement signs
// over a frame. Each board shows one record of the event board table while
// its period holds the virtual server time; the boards of one group take
// turns, each shown for 120 frames (4 s) at a time.

#include <map>
#include <vector>

#include "Util/DateTime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class CsltBattleEventBorad : public engine::ui::Widget {
public:
    static constexpr float kTurnFrames = 120.f;
    static constexpr const char* kName = "CsltBattleEventBorad";

    // One entry of a screen's boards, copied by value.
    struct EVENT_DATA {
        int boardID = 0;
        Util::DateTime start;
        Util::DateTime end;
        int group = 0;
        float showCountdown = 0.f;  // frames shown in a turn
        float startDelay = 0.f;     // frames before the first turn
        float hidePeriod = 0.f;     // frames hidden between turns
        engine::ui::Widget* holder = nullptr;
    };

    // The board of `data` at turn `index` of `count`, added to the holder
    // (null without a holder).
    static CsltBattleEventBorad* create(const EVENT_DATA& data, int index, int count);
    void onEnter() override;
    void onExit() override;
    // One frame of the turns.
    void update(float dt) override;
    std::string getDescription() const override { return "CsltBattleEventBorad"; }

    const EVENT_DATA& getData() const { return mData; }

protected:
    CsltBattleEventBorad() = default;
    bool initWithData(const EVENT_DATA& data, int index, int count);

private:
    void buildPicture();
    EVENT_DATA mData;
    int mCount = 1;
    float mShowLeft = 0.f;
    float mHideLeft = 0.f;
};

// Collects a screen's board entries by group and makes their boards.
class CsltBattleEventBoradCtrl : public engine::Node {
public:
    static CsltBattleEventBoradCtrl* create();
    void addEventData(const CsltBattleEventBorad::EVENT_DATA& data);
    // One board per entry: in each group the entries whose period holds the
    // server time take consecutive turns, the others turn alone. The
    // collected entries are then forgotten.
    void setUp();

private:
    std::map<int, std::vector<CsltBattleEventBorad::EVENT_DATA>> mGroups;
};
