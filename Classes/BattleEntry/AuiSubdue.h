#pragma once
// The raid stage select: the stages of the scheduled raid as a path of stage
// panels over the raid map, the chosen stage's detail, and the attack with
// the ticket check. One base for the solo and the multi raid; each of the two
// screens registers as the one live screen of its kind.

#include <map>
#include <string>
#include <vector>

#include "BattleEntry/BuiBase.h"
#include "CastleTown/BattleEventSchedule.h"
#include "Util/Singleton.h"

namespace DataBase {
class MasterSubdue;
class MasterSubdueStage;
}  // namespace DataBase

namespace engine {
class Node;
class Sprite;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace AEAnm {
class AepDataPreLoader;
}

namespace CslTown {

struct AuiSubdueInfo;

class AuiSubdueBase : public BuiBase {
public:
    static constexpr const char* kScreenName = "AuiSubdue";
    static constexpr const char* kLayoutFile = "cbz_subdue.ExportJson";
    static constexpr const char* kMapPicture = "ui_subdue_map.png";
    // Battle kinds.
    static constexpr int kSolo = 61;
    static constexpr int kMulti = 62;
    static constexpr int kSpecialSolo = 63;
    static constexpr int kSpecialMulti = 64;
    static constexpr int kFixedLayoutMax = 6;
    static constexpr int kStageRoom = 32;

    ~AuiSubdueBase() override;
    bool init() override;
    void update(float dt) override;

    engine::ui::Widget* widget(const char* name) const { return getChildByNameRec(getRootWidget(), name); }
    // Finds the raid of the screen's kind (the base's does nothing).
    virtual void getSubdueRecord() {}

    // The raid of the event mode open now, else the one opening later, and
    // its stages of the screen's mode in stage order.
    void setupSubdueRecord(int eventMode);
    void setupInitialLayout();
    void setupFixedLayout();
    void setupScrollLayout();
    // True when the stage's detail was shown.
    bool setupStageDetail(int stageID);
    void setupCursor(const char* buttonName, int stageID);
    void animateStageButton(const char* buttonName);
    void inactiveStageButton();
    void gotoNextMode(bool accept);

    int getStep() const { return mStep; }
    int getBattleKind() const { return mBattleKind; }
    int getSubdueID() const { return mSubdueID; }
    int getSelectedStageID() const { return mSelectedStageID; }
    const DataBase::MasterSubdue* getSubdue() const { return mpSubdue; }
    const std::vector<const DataBase::MasterSubdueStage*>& getStages() const { return mStages; }
    // False for a stage not drawn.
    bool isStageOpen(int stageID) const;
    engine::Sprite* getMapPicture() const { return mpMap; }
    // The ticket item of a battle kind, 0 for another kind.
    static int ticketItemOf(int kind);
    static bool isSoloKind(int kind) { return kind == kSolo || kind == kSpecialSolo; }

protected:
    AuiSubdueBase();
    void setBattleKind(int kind) { mBattleKind = kind; }

private:
    // How many stages are drawn: the pairs both the stage list and the
    // stage statuses hold.
    int drawnCount() const;
    // The marks, panel and button of stage i in `layer` at `pos`.
    void placeStage(engine::Node* layer, int index, int count, const engine::Point& pos, bool& newGiven,
                    bool& locked);
    // The previous stage's path segment pointed at the panel just placed.
    void linkSegment(const engine::Point& pos);
    void clearStages();
    bool sendStatusRequest();
    void pollStageButtons(const std::string& name);
    void checkTickets();
    void leaveToTown();

    int mStep = 0;
    int mBattleKind = kSolo;
    std::vector<const DataBase::MasterSubdueStage*> mStages;
    std::map<int, bool> mStageOpen;
    const DataBase::MasterSubdue* mpSubdue = nullptr;
    engine::Sprite* mpMap = nullptr;  // on the frame's background
    int mSubdueID = 0;
    engine::ui::Widget* mpRewardIcon = nullptr;
    engine::ui::Widget* mpBoss = nullptr;
    engine::ui::Widget* mpCursor = nullptr;
    engine::ui::Widget* mpTemplateButton = nullptr;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::Size mInnerSize;
    int mSelectedStageID = -1;
    int mSelectedEnemyID = 0;
    std::string mAnimatedButton;
    int mAnimatedDepth = -1;
    int mRaisedDepth = 1;
    std::vector<BattleEventSchedule::EventBoardParam> mEvents;
    AEAnm::AepDataPreLoader* mpPreloader = nullptr;  // a child while it runs
    // What the layouts made, removed with the next layout.
    std::vector<engine::Node*> mPlaced;
    // The last placed panel's segment and position.
    engine::Node* mpPendingSegment = nullptr;
    engine::Point mPendingFrom;
};

class AuiAloneSubdue : public AuiSubdueBase, public Singleton<AuiSubdueBase> {
public:
    static AuiAloneSubdue* create();
    bool init() override;
    void getSubdueRecord() override;

protected:
    AuiAloneSubdue() : Singleton<AuiSubdueBase>(this) {}
};

class AuiMultiSubdue : public AuiSubdueBase, public Singleton<AuiMultiSubdue> {
public:
    static AuiMultiSubdue* create();
    bool init() override;
    void getSubdueRecord() override;

protected:
    AuiMultiSubdue() : Singleton<AuiMultiSubdue>(this) {}
};

}  // namespace CslTown
