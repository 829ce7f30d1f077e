#pragma once
// The treasure hunt's result in the town's window frame: it completes the
// vault's hunt ("treasureHunt/complete") and plays the hunt's return over a
// preview of the player's castle. The hunter walks in, a tap on him opens
// his box and its rewards fly into the reward window; a hunt that brought
// dragon medals leaves an egg that the player taps until it breaks, each
// tap throwing medals while the medal counter rises. The castle button
// closes it. Only an accepted complete ends the hunt in the player state
// (and schedules the cool-down's notification); a refused one shows the
// hunt's error and closes the window with the hunt left as it was.

#include <json/json.h>

#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

// "treasureHunt/complete": the vault's hunt is collected.
class ActCmdTreasureHuntComplete : public ActCmdBase {
public:
    static constexpr int kCmdID = 205;
    explicit ActCmdTreasureHuntComplete(int vaultID) : mVaultID(vaultID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mVaultID;
};

class UITreasureResult : public GUIBase, public Singleton<UITreasureResult> {
public:
    static constexpr const char* kScreenName = "TreasureResult";
    static constexpr const char* kLayoutFile = "ctk_resault.ExportJson";
    static constexpr const char* kCastleButtonName = "TreasureResult.Button_Castle";
    static constexpr const char* kCharaButtonName = "TreasureResult.Button_Chara";
    static constexpr const char* kModel = "CST_EXP";
    static constexpr int kTitleIcon = 52;
    static constexpr int kEggStages = 5;
    // More medals than this are taken as this many.
    static constexpr int kDefaultMedalLimit = 9999;

    enum EReqState { REQ_NOT_SENT = 0, REQ_SENT = 1, REQ_SET_UP = 2 };
    enum EState {
        STATE_START = 0,
        STATE_IN1 = 1,
        STATE_WAIT_TAP = 2,
        STATE_OPEN = 3,
        STATE_OUT1 = 4,
        STATE_PUT_EGG = 5,
        STATE_TAP_EGG = 6,
        STATE_ONE_TAP = 7,
        STATE_EGG_BREAK = 8,
        STATE_END = 9,
    };

    // One flying medal.
    struct DischargeCoinParam {
        engine::Point origin;
        engine::Node* node = nullptr;  // a child of the figures' layer
        engine::Point velocity;         // points per frame
        int unused = 0;
        int hiddenFrames = 0;
    };
    // The rewards in the answer's order.
    struct getTreasureItem {
        std::vector<int> itemIDs;
        std::vector<int> counts;
        std::vector<int> kinds;
        std::size_t size() const { return itemIDs.size(); }
    };

    static UITreasureResult* create();
    ~UITreasureResult() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override { return GUIBase::ccTouchBegan(touch, event); }

    void sendCmd_TreasureResult();
    void recCmd_TreasureResultCallBack(const Json::Value& response);

    // --- the answer's figures, read leniently
    static getTreasureItem readRewards(const Json::Value& response);
    // The first "rewardSpData" element's "itemCount"; below 1 none, above
    // `limit` the limit.
    static int readMedalCount(const Json::Value& response, int limit);
    // (m - floor(0.3 m)) / 10 for a positive difference, else 0.
    static int calcCountUpStep(int medals);
    // Medals per tap until they sum to `medals`, drawn from the presentation source.
    static std::vector<int> drawTapSchedule(int medals);
    // Whether a tap other than the last advances the egg (n taps, tap t).
    static bool tapAdvancesEgg(int taps, int tap);

    // Leaves the frame, dropping a complete still queued.
    void close();
    int getReqState() const { return mReqState; }
    int getState() const { return mState; }
    int getMedalCount() const { return mMedalCount; }
    int getShownMedals() const { return mShownMedals; }
    int getCountUpStep() const { return mCountUpStep; }
    const std::vector<int>& getTapSchedule() const { return mTapSchedule; }
    int getTapIndex() const { return mTapIndex; }
    int getEggIndex() const { return mEggIndex; }
    const getTreasureItem& getRewards() const { return mRewards; }
    engine::ui::Widget* getItemWindow() const { return mpItemWindow; }
    const std::vector<DischargeCoinParam>& getCoins() const { return mCoins; }
    engine::ui::Widget* getHunter() const { return mpHunter; }
    engine::ui::Widget* getEggStage(int index) const;
    engine::Node* getCastlePreview() const { return mpCastle; }

protected:
    UITreasureResult();

private:
    using GUIBase::init;
    void setUp();
    void updateChara();
    void stateStart();
    void stateIn1End();
    void stateOpenTreasure1();
    void stateOut1();
    void stateIn2End();
    void stateOut2();
    void stateEggBreakEnd();
    void stateEnd();
    void startOpenWindow();
    void startItemIcon();
    void tapEgg();
    void stepEggAnime();
    int createCoin(int count);
    void updateCoin();
    void updateOverCoinCount();
    void updateHop();
    void playItemIconSe();
    void updateMedalLabel();
    // A figure of the model "CST_EXP" playing `anm`, mirrored at 1.5.
    engine::ui::Widget* loadChar(const char* anm, bool loop);
    // The figure replaced by one playing `anm` in its place.
    engine::ui::Widget* replaceChar(engine::ui::Widget* old, const char* anm, bool loop);
    bool isFigureEnded(engine::ui::Widget* figure) const;
    // A layout widget's place in the figures' layer.
    engine::Point placeOf(const char* name) const;
    const char* goldOr(const char* plain, const char* gold) const { return mGoldFlag ? gold : plain; }
    static void playSE(const char* cue);

    int mReqState = REQ_NOT_SENT;
    engine::ui::Widget* mpCastleButton = nullptr;
    engine::ui::Widget* mpCharaButton = nullptr;
    engine::ui::Widget* mpMaster = nullptr;
    engine::ui::Widget* mpMedalSlot = nullptr;
    engine::ui::Widget* mpItemWindow = nullptr;
    engine::Node* mpCastle = nullptr;
    engine::ui::Widget* mpFigures = nullptr;  // the layout's "null"
    engine::ui::Widget* mpHunter = nullptr;
    engine::ui::Widget* mpCarrier = nullptr;
    std::vector<engine::ui::Widget*> mEggs;
    int mEggIndex = 0;
    std::vector<DischargeCoinParam> mCoins;
    engine::Point mEggBase;
    engine::Point mHopOffset;
    int mHopFrames = 0;
    int mState = STATE_START;
    getTreasureItem mRewards;
    int mMedalCount = 0;
    int mGoldFlag = 0;
    engine::Point mItemWindowPos;
    std::vector<engine::Node*> mItemIcons;
    engine::ui::Widget* mpTouchEffect = nullptr;
    std::vector<int> mTapSchedule;
    int mTapIndex = 0;
    int mShownMedals = 0;
    int mCountUpFrames = 0;
    int mCountUpStep = 0;
    engine::ui::Widget* mpMedalLabel = nullptr;
    unsigned int mStartSE = 0;
    bool mbLeft = false;
    bool mbMoveEnded = false;  // a figure's walk has ended
};

}  // namespace CslTown
