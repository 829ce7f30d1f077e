#pragma once
// The castle level-up presentation: a full-screen layer over the town that
// announces the new castle level, counts the keen maximum, the castle points
// and (when it rose) the friend maximum from their old to their new values,
// shows the castle (morphing into its new shape when the shape changed),
// cheering units and twenty fireworks, and offers a close and a shop button.
// It swallows every touch while shown. One live instance (Singleton).

#include "GUI/GUIBase.h"
#include "GUI/TweakValue.h"
#include "Util/Singleton.h"

class GUIFadeNode;

class CsltLevelUp : public GUIBase, public Singleton<CsltLevelUp> {
public:
    static constexpr const char* kScreenName = "CsltLevelUp";
    static constexpr const char* kLayoutFile = "dialog_castle.ExportJson";
    static constexpr int kZOrder = 11000;
    static constexpr int kTouchPriority = 5;
    static constexpr int kFireworkCount = 20;
    static constexpr float kCountSeconds = 2.f;
    static constexpr int kCheeringUnits = 8;
    static constexpr float kCastleScale = 0.35f;

    // Auto-released; null when the layout cannot be read.
    static CsltLevelUp* create(int keenMaxBefore, int keenMaxAfter, int castlePtBefore, int castlePtAfter,
                               int friendMaxBefore, int friendMaxAfter);
    // Closes a live one (the tutorial).
    static void forceClose();
    ~CsltLevelUp() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;
    void open() {}
    void close();

    int getFireworksLaunched() const { return mFireworks; }
    float getFireworkTimer() const { return mFireworkTimer; }
    const TweakValue& getCastlePtCounter() const { return mCPCounter; }
    const TweakValue& getKeenCounter() const { return mKeenCounter; }
    const TweakValue& getFriendCounter() const { return mFriendCounter; }
    int getFriendLabel() const { return mFriendLabel; }
    engine::Node* getOldCastle() const { return mpOldCastle; }
    engine::Node* getNewCastle() const { return mpNewCastle; }
    bool isShapeChanged() const { return mbShapeChanged; }

private:
    CsltLevelUp();
    bool init(int keenMaxBefore, int keenMaxAfter, int castlePtBefore, int castlePtAfter, int friendMaxBefore,
              int friendMaxAfter);
    using GUIBase::init;
    void setupCastle(int level);
    void startSparkles();
    void launchFirework();

    int mCastlePtBefore = 0, mCastlePtAfter = 0;
    int mKeenMaxBefore = 0, mKeenMaxAfter = 0;
    int mFriendMaxBefore = 0, mFriendMaxAfter = 0;
    int mCPLabel = -1, mKeenLabel = -1, mFriendLabel = -1;
    int mFireworks = 0;
    float mFireworkTimer = 0.f;
    TweakValue mCPCounter, mKeenCounter, mFriendCounter;
    GUIFadeNode* mpFade = nullptr;
    engine::Node* mpOldCastle = nullptr;
    engine::Node* mpNewCastle = nullptr;
    bool mbShapeChanged = false;
};
