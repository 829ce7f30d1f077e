#pragma once
// The full-window layer between joining and the start of a battle. While the
// players gather it shows a background, a tip and small figures walking
// across. When the scene asks for the deck decision it lays out one card per
// deck place, flips them in, spins random faces on them like a slot reel and
// stops each on the unit of the deck set the battle uses, lets the player
// re-draw through the shuffle panel when the deck has several sets, and flies
// the cards into their summon-bar buttons. It swallows every touch while shown.
//
// The card records are filled by the scene from the user's deck
// (makeDecisionUnitCards). The random faces are drawn from the presentation's
// own random source (a battle run offline never sees them), or from one the
// creator passes in.

#include <functional>
#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace DataBase {
class UserInfo;
}
namespace engine {
class FiniteTimeAction;
class LabelTTF;
class Sprite;
}  // namespace engine
namespace AEAnm {
class AnmNode;
}

class BattleSceneBase;
class BattleUnitSelectLayer;

namespace BtlClient {

class UIReadyToReplay;
class UIShuffle;

class ReadyLayer : public engine::Layer {
public:
    static constexpr int kMaxIconUnitIDs = 11;
    static constexpr int kDeckPlaces = 8;
    static constexpr int kZOrderBackground = 1;
    static constexpr int kZOrderShufflePanel = 2;
    static constexpr int kZOrderUnitCards = 3;
    static constexpr int kZOrderWalker = 4;
    static constexpr int kZOrderTournamentWaiting = 5;
    static constexpr int kZOrderRecordPanel = 10;
    static constexpr int kZOrderTips = 1000;
    static constexpr int kMissedFaces = 5;
    static constexpr int kBadgeFaceCount = 5;
    // Asked before the summon bar's menu (and everything under the layer);
    // its shuffle panel is asked just before it.
    static constexpr int kTouchPriority = -129;
    // Where a card waits before it is laid out (the cannon's stays there).
    static constexpr float kCardStartX = 100.f;
    static constexpr float kCardStartY = -300.f;

    // A draw 0..n-1 (0 for n 0).
    using RandomSource = std::function<int(int)>;

    struct IconInfo {
        enum Kind { kUnit = 0, kBasic = 1, kLeader = 2, kCannon = 3, kSubLeader = 4, kStadiumSecond = 5 };
        int count = 0;
        int unitIDs[kMaxIconUnitIDs] = {};
        int kind = kUnit;

        IconInfo() = default;
        IconInfo(int unitID, int k) : kind(k) { appendUnitID(unitID); }
        // Ignored once 11 IDs are held.
        void appendUnitID(int id) {
            if (count < kMaxIconUnitIDs) unitIDs[count++] = id;
        }
        // The i-th ID; the first when i is out of range; 0 for a card without IDs.
        int getUnitID(int i) const {
            if (count <= 0) return 0;
            return i >= 0 && i < count && i < kMaxIconUnitIDs ? unitIDs[i] : unitIDs[0];
        }
        bool isNullUnitID() const { return count == 0 || (count == 1 && unitIDs[0] == 0); }
        bool isExistHatena() const;
        bool isAllHatena() const;
        // The player's nickname of the unit; empty without such a unit.
        std::string getCustomName(int i) const;
    };

    struct RndUnitInfo {
        int unitID = 0;
        std::string getCustomName() const;
    };

    // One card: a face per deck set, the "?" face and the random faces, one
    // shown at a time; the card's x scale is its flip.
    class ActionIcon : public engine::Node {
    public:
        static constexpr float kWidth = 110.f;
        static constexpr int kTagHatena = 0;
        // Set i's face is 101 - i; the j-th random face 102 + j.
        static constexpr int kTagSetFace = 101;
        static constexpr int kTagRandomFace = 102;
        static constexpr int kBadgeSpinGate = 4;

        // `faceCount` random faces at most; a badge card shows the stadium
        // badge of its set on a unit face.
        static ActionIcon* createWithIconInfo(const IconInfo& info, int faceCount,
                                              const std::vector<RndUnitInfo>& randomUnits,
                                              const std::vector<IconInfo>& badgeInfos, const RandomSource& random);
        static ActionIcon* createWithBadgeInfo(const IconInfo& info, int faceCount,
                                               const std::vector<RndUnitInfo>& randomBadges,
                                               const RandomSource& random);

        // Shows the face of that tag and hides the others; false without it.
        bool dispOn(int tag);
        // The "?" face when there is one, else set 0's.
        void dispEnter();
        // The next face of the spin, never the one shown (with one face, it).
        void dispRandom();
        // Cards of kind 0 or 5, and sub-leader cards with a badge.
        bool isSpinning() const;
        int getShownTag() const { return shownTag; }
        engine::Node* getFace(int tag) const { return getChildByTag(tag); }
        const IconInfo& getIconInfo() const { return info; }
        int getKind() const { return info.kind; }
        int getFaceCount() const { return faceCount; }
        int getFaceIndex() const { return faceIndex; }
        int getSpinGate() const { return spinGate; }
        int getAnswerIndex() const { return answerIndex; }
        void setAnswerIndex(int index) { answerIndex = index; }
        // The card's scale before flips (its y scale).
        float getBaseScale() const { return getScaleY(); }

        // Motions (see the layer's timelines).
        void actionRotEntry(float delay);
        // False, running nothing, for a card that does not spin.
        bool actionRotRandSelelct(float delay);
        void actionMoveTo(float delay, float duration, const engine::Point& target);
        void actionFadeOut(float delay, float duration);

    private:
        // A face for a tag and an ID (0 for the "?" face); null when it cannot be made.
        using FaceMaker = std::function<engine::Node*(int tag, int id)>;
        ActionIcon() = default;
        static ActionIcon* build(const IconInfo& info, const RandomSource& random, bool badge,
                                 const FaceMaker& makeFace, const std::vector<int>& randomIDs, int faceCount);
        // The card's kind once an all-empty card has turned basic.
        static IconInfo cardAfterHatena(const IconInfo& info);
        bool initCard(const IconInfo& card, const RandomSource& random, bool badge);
        int draw(int n) const;
        void addFace(engine::Node* face, int tag);
        void setDarkFace(engine::Node* face);
        void setLeaderLabels();
        void showAnswer();
        void flashFaces();
        engine::FiniteTimeAction* flipIn() const;
        engine::FiniteTimeAction* flipOut() const;
        engine::FiniteTimeAction* bounce() const;

        IconInfo info;
        RandomSource random;
        bool badgeCard = false;
        int faceCount = 0;
        int faceIndex = 0;
        int answerIndex = 0;
        int spinGate = 0;
        int shownTag = -1;
    };

    // `waitingMode`: tips and walkers while the players gather.
    static ReadyLayer* create(BattleSceneBase* scene, bool waitingMode, RandomSource random = RandomSource());
    // Group-chat tournaments: the stage (-2 final, -1 semi-final, n the n-th) and the match.
    static ReadyLayer* createForTournament(BattleSceneBase* scene, int stage, int match,
                                           RandomSource random = RandomSource());
    ~ReadyLayer() override;

    // Every touch is claimed and nothing is done with it.
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    void addBadgeEffect(const std::vector<IconInfo>& badgeInfos, int faceCount,
                        const std::vector<RndUnitInfo>& randomBadges);
    void addUnitIcons(const std::vector<IconInfo>& unitInfos, int faceCount, const std::vector<RndUnitInfo>& randomUnits,
                      float scale, const std::vector<IconInfo>& badgeInfos);
    void startDecisionUnitEffectWithBattleUnitSelectLayer(BattleUnitSelectLayer* bar, int index);
    bool isFinishDecisionUnitEffect() const { return !decisionRunning; }
    void startFadeOut(bool removeSelf);
    void hideTipsLabel();
    // The replay's record button off and hidden (play has started).
    void disableVideoShareRecordButton();
    void update(float dt) override;
    void setOpacity(uint8_t opacity) override;

    // One card per deck place of set 0 (eight, the cannon last when the set
    // holds it); the later sets' units are appended to the cards in order.
    static void makeDecisionUnitCards(const DataBase::UserInfo& user, bool stadium, std::vector<IconInfo>& cards);
    // The shuffle panel's lead text: the battle's deck rules, or the mode's own text.
    static std::string makeShuffleLeadMessage();
    // `text` with each "%d" filled with `n` and "%%" as one "%"; any other
    // "%" stays as it is (the texts are data, not formats).
    static std::string fillDecimal(const std::string& text, int n);

    // --- what the scene and the panel read
    int getSetIndex() const { return setIndex; }
    int getSetCount() const { return setCount; }
    bool isWaitingMode() const { return waitingMode; }
    bool isFadingOut() const { return fadingOut; }
    bool isWaitingForShuffle() const { return waitingForShuffle; }
    engine::Node* getUnitCards() const { return unitCards; }
    engine::Node* getBadgeCards() const { return badgeCards; }
    ActionIcon* getUnitCard(int index) const;
    ActionIcon* getBadgeCard(int index) const;
    int getUnitCardCount() const { return unitCardCount; }
    int getSpinningUnitCount() const { return spinningUnitCount; }
    int getBadgeCardCount() const { return badgeCardCount; }
    int getSpinningBadgeCount() const { return spinningBadgeCount; }
    UIShuffle* getShufflePanel() const { return shufflePanel; }
    // The offer to record a shared replay as a video; null unless the replay may be shared.
    UIReadyToReplay* getRecordPanel() const { return recordPanel; }
    BattleUnitSelectLayer* getSummonBar() const { return summonBar; }
    engine::LabelTTF* getTipsLabel() const { return tipsLabel; }
    engine::Sprite* getBackgroundPanel() const { return backgroundPanel; }
    const std::vector<AEAnm::AnmNode*>& getWalkers() const { return walkers; }
    const std::vector<AEAnm::CreateInfo>& getWalkerModels() const { return walkerModels; }
    const std::vector<engine::Point>& getTargets() const { return targets; }
    int getTournamentStage() const { return tournamentStage; }
    int getTournamentMatch() const { return tournamentMatch; }

private:
    ReadyLayer() = default;
    bool initLayer(BattleSceneBase* owner, bool waiting, RandomSource source);
    void setupTipsLabel();
    void setupWalkerModels();
    void updateWalkModel();
    void removeWalkers();
    // A pressed record button marks the replay for video recording.
    void updateVideoShareUI();
    int draw(int n) const { return random ? random(n) : 0; }
    void runTimeline(const std::vector<std::pair<float, void (ReadyLayer::*)()>>& steps);
    void createShufflePanel();

    // The timeline steps.
    void stepEntry();
    void stepSelect();
    void stepBadgeSelect();
    void stepMove();
    void stepFinish();
    void stepShuffleWait();

    engine::Size winSize;
    engine::LabelTTF* tipsLabel = nullptr;
    engine::Sprite* backgroundPanel = nullptr;
    engine::Node* unitCards = nullptr;   // retained; a child once cards exist
    engine::Node* badgeCards = nullptr;  // retained; inside the shuffle panel once it exists
    int unitCardCount = 0;
    int spinningUnitCount = 0;
    int badgeCardCount = 0;
    int spinningBadgeCount = 0;
    bool decisionRunning = false;
    bool fadingOut = false;
    std::vector<AEAnm::AnmNode*> walkers;
    int walkerCountdown = 0;
    std::vector<AEAnm::CreateInfo> walkerModels;
    bool waitingMode = false;
    int setCount = 1;
    int setIndex = 0;
    BattleUnitSelectLayer* summonBar = nullptr;
    UIShuffle* shufflePanel = nullptr;
    UIReadyToReplay* recordPanel = nullptr;  // a child while it exists
    bool waitingForShuffle = false;
    BattleSceneBase* scene = nullptr;
    bool tournament = false;
    int tournamentStage = 0;
    int tournamentMatch = 0;
    std::vector<engine::Point> targets;
    RandomSource random;
};

}  // namespace BtlClient
