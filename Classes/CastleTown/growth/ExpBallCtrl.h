#pragma once
// The experience ball a friend's training leaves on the field ("FriendExpBall"):
// hidden and untouchable until the bout skit shows it. A tap gives the
// experience the server awarded to the player's unit at once (each result
// scaled by the members, event, low-level and collection ratios and cut by
// the unit's ceilings), shows the numbers and the result caption, walks the
// unit back into the castle and confirms with "castle/getFriendTrainingExp".
// A tap before the dispatch results arrived waits with the busy mark.

#include <json/json.h>

#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class AssistFriendInfo;
class FriendTrainingCtrl;

class ActCmdAssistGetFriendTrnExp : public ActCmdBase {
public:
    ActCmdAssistGetFriendTrnExp(int assistUserID, int assistUnitID, int unitID)
        : mAssistUserID(assistUserID), mAssistUnitID(assistUnitID), mUnitID(unitID) {}
    int getCmdID() const override { return 38; }
    void toJson(Json::Value& out) const override;

    int mAssistUserID;
    int mAssistUnitID;
    int mUnitID;
};

class ActCmdAssistGetFriendTrnExp2 : public ActCmdAssistGetFriendTrnExp {
public:
    using ActCmdAssistGetFriendTrnExp::ActCmdAssistGetFriendTrnExp;
    int getCmdID() const override { return 242; }
};

class ExpBallCtrl : public GrowCtrlBase {
public:
    static constexpr const char* kNodeName = "FriendExpBall";
    enum ECalcResultReason { REASON_NONE = 0, REASON_EVENT = 1, REASON_LOW_LEVEL = 2, REASON_COLLECTION = 3,
                             REASON_MEMBERS = 4 };
    struct Result {
        int resultFlg = 0;
        int resultExp = 0;
        int rawResultExp = -1;
    };
    // Results beyond these are dropped: an answer cannot fill the field.
    static constexpr size_t kMaxResults = 16;
    // The error of an empty collection answer that the re-entry dialog reports.
    static constexpr int kResultErr = 10703;

    // The "winLoseData" of a collection answer: an object is one result, an
    // array one per element (raw experience -1); anything else none.
    static void readWinLoseData(const Json::Value& winLoseData, std::vector<Result>& out);

    static ExpBallCtrl* create(MainController& controller, AssistFriendInfo* info, int unitID, int friendCharTag,
                               const engine::Point& home);
    ~ExpBallCtrl() override;
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    bool isTouchable() const override { return mbTouchable && !mbWaiting; }
    bool touched() override;
    void refresh(int64_t) override {}

    void setFriendTrnCtrl(FriendTrainingCtrl* ctrl) { mpFriendTrn = ctrl; }
    void setCtrlIndex(int index) { mCtrlIndex = index; }
    int getCtrlIndex() const { return mCtrlIndex; }
    void setFullAssistFlag(bool on) { mbFullAssist = on; }
    void setTouchable(bool on) { mbTouchable = on; }
    void setTouchRect(const engine::Rect& rect) { mTouchRect = rect; }
    // The ball's child animation node; above 0 the stored touch rectangle becomes the ball's.
    void setAnmNodeTag(int tag);
    void setMyCharaTag(int tag) { mMyCharaTag = tag; }
    int getMyCharaTag() const { return mMyCharaTag; }
    void setResultFlag(int flag) { mResultFlg = flag; }
    void setResultExp(int exp) { mResultExp = exp; }
    void setRawResultExp(int exp) { mRawResultExp = exp; }
    void setFriendCastleLv(int lv) { mFriendCastleLv = lv; }
    void setMemberFlag(bool on) { mbMember = on; }
    void setExpRatioForMember(int ratio) { mMemberRatio = ratio; }
    void setResultList(const std::vector<Result>& list);
    void setReceiveResultFlag(bool on) { mbReceived = on; }
    int getMySelectedCharaID() const { return mUnitID; }
    void setAnmNodeAnm(const char* anm);

    // The gain of result i (per-mille ratio on its raw experience) and why;
    // true when the harvest event applied.
    bool calcAddExp(int& gain, ECalcResultReason& reason, int i) const;
    bool actCalcExpAndDispatch(int& gain, int i);
    void actionAfterExpBallTouch();
    void sendAssistDispatch();
    void resetFriendTrainingCountIfPast();
    void setupReturnHQ();
    // The rise and delay of the number of result i.
    static float numberRise(bool fullAssist, int i);
    static float numberDelay(bool fullAssist, int i);
    // Seconds of a walk between the points.
    static float getDuration(const engine::Point& from, const engine::Point& to);
    void actCmdCallback(const Json::Value& answer);

    const std::vector<Result>& getResultList() const { return mResults; }
    bool isWaiting() const { return mbWaiting; }
    bool isReceived() const { return mbReceived; }

private:
    friend class TouchNode;
    ExpBallCtrl(MainController& controller, AssistFriendInfo* info, int unitID, int friendCharTag,
                const engine::Point& home);
    void collect();
    engine::Node* ballNode() const;

    AssistFriendInfo* mpInfo;
    FriendTrainingCtrl* mpFriendTrn = nullptr;  // not owned: the friend outlives its ball on the field
    engine::Point mHome;
    engine::Rect mTouchRect;
    bool mbTouchable = false;
    bool mbReceived = false;
    int mBallTag = 0;
    int mUnitID;
    int mFriendCharTag;
    int mMyCharaTag = -1;
    int mResultFlg = 0;
    int mResultExp = 0;
    std::vector<Result> mResults;
    int mUnitLvAtStart = 0;
    int mCtrlIndex = -1;
    int mRawResultExp = -1;
    int mFriendCastleLv = 0;
    int mMemberRatio = 0;
    bool mbMember = false;
    bool mbWaiting = false;
    bool mbFullAssist = false;
};

}  // namespace CslTown
