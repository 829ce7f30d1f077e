#pragma once
// The league's class-up presentation: a full-screen layer over the town that
// shows a strip of league class panels on a small preview field, lets the
// player's unit walk from the old class to the new one while the view pans,
// plays the new class's emblem, brings in the final rank, counts the rewards
// and the uma points up and, on a promotion, launches fireworks. Its close
// and shop buttons tell the server that the change was seen
// ("castle/checkLeagueClassChange"); the answer (or its error) removes it,
// and its destructor gives back the screens beneath and writes the new
// class. It swallows every touch while shown. One live instance.

#include <map>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

class GUIFadeNode;

namespace DeployUnit {
class FieldLayer;
}

namespace CslTown {

// Tells the server that the player has seen the league class change.
class ActCmdCheckLeagueClassChange : public ActCmdBase {
public:
    static constexpr int kCmdID = 39;  // "castle/checkLeagueClassChange"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown

class CsltClassUp2 : public GUIBase, public Singleton<CsltClassUp2> {
public:
    static constexpr const char* kScreenName = "CsltClassUp";
    static constexpr const char* kLayoutFile = "dialog_class2.ExportJson";
    static constexpr const char* kEmblemModel = "ui_class_icon";
    static constexpr int kZOrder = 11000;
    static constexpr int kTouchPriority = 5;
    static constexpr int kPanFrames = 60;
    static constexpr int kWaitFrames = 5;
    static constexpr int kRewardStep = 9;
    static constexpr int kUmaFrames = 30;
    static constexpr int kFireworkCount = 20;
    static constexpr float kClipWidth = 716.f;
    static constexpr float kClipHeight = 350.f;
    static constexpr float kViewScale = 0.6f;
    static constexpr float kRankScaleStart = 4.f;
    static constexpr float kRankScaleEnd = 2.f;
    // Emblem kinds of createEmblem.
    enum EEmblem { EMBLEM_LOOP = 0, EMBLEM_START = 1, EMBLEM_STAND = 2 };

    // Auto-released; null when the layout cannot be read. A live one goes first.
    static CsltClassUp2* create();
    // Closes a live one.
    static void forceClose();
    ~CsltClassUp2() override;

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;
    void open() {}
    void close();

    // Sends the close request once; later presses wait for its answer.
    void sendCmd_checkClassChange();
    void recCmd_checkClassChangeCallBack(const Json::Value& response);

    // The classes shown for the record's old and new class: each clamped to
    // [1, N - 1] of the league table's N records; a new class not in use
    // becomes the highest one in use, an old class not in use the lowest.
    static void chooseClasses(int before, int after, int& oldClass, int& newClass);
    // The strip's class IDs in ascending order.
    static std::vector<int> stripClasses(int oldClass, int newClass);

    int getStep() const { return mStep; }
    int getOldClass() const { return mOldClass; }
    int getNewClass() const { return mNewClass; }
    // The panel of a class on the strip, null when it has none.
    engine::ui::Widget* getPanel(int classID) const;
    const std::map<int, engine::ui::Widget*>& getPanels() const { return mPanels; }
    DeployUnit::FieldLayer* getPreviewField() const { return mpPreviewField; }
    engine::Node* getUnit() const { return mpUnit; }
    engine::Node* getEmblem() const { return mpEmblem; }
    int getFireworksLaunched() const { return mFireworks; }
    const std::vector<int>& getShownRewards() const { return mShownRewards; }
    int getShownUmaPoints() const { return mShownUma; }
    int getUmaStep() const { return mUmaStep; }
    int getRankLabel() const { return mRankLabel; }
    bool isRankSettled() const { return mbRankSettled; }
    bool isSent() const { return mbSent; }

private:
    CsltClassUp2();
    void setting();
    void placePanel(int classID, float x, int nextValue);
    void settingChar(const char* anm);
    void startWark();
    void endWark();
    void endEmblem();
    void startLose02Loop();
    void textIn();
    void updateNumberAnime();
    void setRewardAnime();
    void setUmapAnime();
    void popIn(engine::ui::Widget* frame, bool wide, bool first);
    void updateReward();
    void updateUma();
    void updateFireworks(float dt);
    engine::ui::Widget* createEmblem(int classID, int kind, int* frames);
    void placeEmblem(int kind);
    void hideScreensBeneath();
    void restoreScreensBeneath();
    bool isPromotion() const { return mNewClass > mOldClass; }

    int mStep = 0;
    GUIFadeNode* mpFade = nullptr;
    DeployUnit::FieldLayer* mpPreviewField = nullptr;  // a child of the clipping node
    engine::Point mFieldOffset;
    engine::Node* mpUnit = nullptr;    // on the preview field
    engine::Node* mpEmblem = nullptr;  // on the new class's panel
    engine::ui::Widget* mpTemplate = nullptr;
    std::map<int, engine::ui::Widget*> mPanels;  // on the preview field
    int mOldClass = 1, mNewClass = 1;
    float mLargeScale = 1.f, mSmallScale = 0.7f;
    float mPanStep = 0.f, mScaleStep = 0.f;
    int mCounter = 0;
    int mEmblemFrames = 0;
    int mUnitFrames = 1;
    int mFireworks = 0;
    float mFireworkTimer = 0.f;
    int mRankLabel = -1;
    std::vector<int> mRewardLabels;
    int mRewardIndex = 0;
    int mUmaLabel = -1;
    float mRankScale = kRankScaleStart;
    int mRankOpacity = 0;
    bool mbRankSettled = false;
    std::vector<int> mShownRewards;
    std::vector<engine::ui::Widget*> mRewardFrames;
    int mShownUma = 0;
    int mUmaStep = 1;
    std::vector<int> mRewardTargets;
    int mUmaTarget = 0;
    bool mbPopInEnded = false;
    int mRewardCount = 0;
    bool mbSent = false;
};
