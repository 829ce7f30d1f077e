#pragma once
// The event boards of the battle-entry screens: small announcement signs on
// a signboard spot of the screen's layout. A board shows its record of the
// event board table (a sprite frame, an animated model or a caption) while
// its event runs; the running boards of one spot take turns of 120 frames.
// A screen builds them once through the controller; each board then runs by
// itself every frame, so a period that starts or ends while the screen is
// open shows or hides its board.

#include <map>
#include <vector>

#include "Util/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

class CsltBattleEventBorad : public engine::ui::Widget {
public:
    static constexpr float kTurnFrames = 120.f;

    // One scheduled event of a screen, copied by value.
    struct EVENT_DATA {
        int firstWord = 0;  // from the schedule entry; not read here
        int boardID = 0;
        Util::DateTime start;
        Util::DateTime end;
        int groupKey = 0;
        float showTimer = 0.f;   // frames left in the board's turn
        float waitTimer = 0.f;   // frames before its turn; below 0 while shown
        float waitReset = 0.f;   // the wait after a turn
        engine::ui::Widget* parent = nullptr;
    };

    // Whether the period holds the time: start < now < end, by seconds.
    static bool isRunning(const EVENT_DATA& data, const Util::DateTime& now);

    // The board of turn `index` of `count`, added to the entry's parent;
    // null when it cannot be made.
    static CsltBattleEventBorad* create(const EVENT_DATA& data, int index, int count);
    bool init(const EVENT_DATA& data, int index, int count);
    // One frame of the turns.
    void update(float dt) override;
    std::string getDescription() const override { return "CsltBattleEventBorad"; }

    const EVENT_DATA& getData() const { return mData; }
    // The picture and caption, hidden while the board waits.
    engine::Node* getContent() const { return mpContent; }
    bool isShown() const;

protected:
    CsltBattleEventBorad() = default;

private:
    void buildContent();
    void showContent(bool shown);

    EVENT_DATA mData;
    engine::Node* mpContent = nullptr;  // a grandchild through its wrapper
    int mCount = 1;
};

// Collects a screen's board entries by group key and makes their boards.
class CsltBattleEventBoradCtrl : public engine::Ref {
public:
    static CsltBattleEventBoradCtrl* create();
    bool init() { return true; }
    void addEventData(const CsltBattleEventBorad::EVENT_DATA& data);
    // One board per entry, groups in ascending key order: the entries whose
    // period holds the server time take turns 0, 1, 2 ... of their number,
    // the others count apart with a turn of their own. The controller keeps
    // no reference to the boards.
    void setUp();

private:
    std::map<int, std::vector<CsltBattleEventBorad::EVENT_DATA>> mGroups;
};
