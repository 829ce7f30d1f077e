/*
 * Puts clouds and seasonal falling sprites on the town's field at set-up and then leaves them to
 * run by themselves. A set-up function checks the graphics option and the season value, loads its
 * sprite sheet and creates the sprites. A sprite's resetMove draws new random values and starts an
 * action sequence whose last step calls resetMove again. Clouds are moved by those actions alone,
 * while falling sprites use them for fading and restarting and take their movement from update.
 */
#include "CastleTown/TownWeather.h"

#include <cmath>
#include <cstdio>

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/Rand.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"

namespace CslTown {

namespace {

constexpr int kSeasonValueID = 543;
constexpr int kFallingCountValueID = 544;
constexpr int kSeasonSnow = 1;
constexpr int kSeasonSakura = 2;
constexpr int kSeasonMomiji = 3;
constexpr int kCloudZ = 1;
constexpr int kWeatherZ = 6000;
constexpr unsigned int kBatchCapacity = 29;
constexpr float kHomeY = 900.f;
constexpr float kTwoPi = 6.2831855f;  // two pi in single precision
constexpr const char* kBackSheet = "CST_back.plist";
constexpr const char* kBackTexture = "CST_back.png";
constexpr const char* kCloudSheet = "MAP_grass.plist";

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

// Without a player this is false, so the weather is shown.
bool isLightMode() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mOptionInfo.graphicRender != 0;
}

// Takes over a sprite fresh from new. A failed one is deleted and gives null; a good one is
// auto-released, so the caller must add it to a parent to keep it.
template <class T>
T* made(T* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// The falling sprites of a season: `count` of them spread evenly along the
// top of the field, in one batch in front of everything on the field.
template <class T, class FrameOf>
void setupFalling(MainController& controller, int season, FrameOf frameOf) {
    if (isLightMode() || masterValue(kSeasonValueID) != season) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBackSheet);
    const int count = masterValue(kFallingCountValueID);
    // A count of zero or less has to stop here, because the count divides the field width below.
    if (count <= 0) return;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(kBackTexture, kBatchCapacity);
    if (!batch) return;
    // The added half step centres every sprite in its share of the width: a field 1000 wide with 4
    // sprites has steps of 250 and homes at 125, 375, 625 and 875.
    const float step = controller.getFieldSize().width / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const engine::Point home(step * (static_cast<float>(i) + 0.5f), kHomeY);
        if (T* sprite = T::createWithSpriteFrameName(frameOf(i), home)) batch->addChild(sprite);
    }
    controller.addNodeToFieldLayer(batch, kWeatherZ);
}

}  // namespace

// --- clouds ---------------------------------------------------------------------------------------

CloudSprite* CloudSprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* cloud = new CloudSprite();
    return made(cloud, cloud->engine::Sprite::initWithSpriteFrameName(frameName));
}

// Position and scale must be set beforehand: the position is stored as home, and resetMove divides
// by the scale.
void CloudSprite::startMove() {
    mHome = getPosition();
    resetMove();
}

void CloudSprite::resetMove() {
    // The distance, 500 to 2000, is half the path, since the cloud goes from home plus distance to
    // home minus distance. With distance 900, scale 1 and a middle factor of 1 the time is 900 /
    // 15 = 60 seconds for 1800 units, about 30 a second. Larger clouds drift faster.
    const float distance = 500.f + Util::PresentationRandf(1500.f);
    const float seconds = distance / (getScale() * (0.8f + Util::PresentationRandf(0.4f)) * 15.f);
    setPosition(engine::Point(mHome.x + distance, mHome.y));
    // The fades and the wait add up to exactly `seconds`, and the move lasts 0.1 longer. The cloud
    // has therefore faded out before the sequence ends and resetMove makes it jump back to the
    // right.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(seconds + 0.1f, engine::Point(mHome.x - distance, mHome.y)),
                              engine::Sequence::create(engine::FadeIn::create(0.15f * seconds),
                                                       engine::DelayTime::create(0.7f * seconds),
                                                       engine::FadeOut::create(0.15f * seconds))),
        engine::CallFunc::create([this] { resetMove(); })));
}

void setupCloud(MainController& controller) {
    // Snow is the one season value that leaves out the clouds.
    if (isLightMode() || masterValue(kSeasonValueID) == kSeasonSnow) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCloudSheet);
    const engine::Size& field = controller.getFieldSize();
    for (int i = 0; i < CloudSprite::kCount; ++i) {
        char frame[32];
        // The index runs through frames 1, 2, 3 and round again, so twelve clouds use each frame
        // four times.
        std::snprintf(frame, sizeof frame, "MAP_grass_cld0%d", i % 3 + 1);
        CloudSprite* cloud = CloudSprite::createWithSpriteFrameName(frame);
        if (!cloud) continue;
        const float x = Util::PresentationRandf(field.width);
        // Heights run from kLowestY to the top of the field, which takes a field higher than
        // kLowestY: at 1200 high the clouds lie between 800 and 1200.
        const float y = CloudSprite::kLowestY + Util::PresentationRandf(field.height - CloudSprite::kLowestY);
        cloud->setPosition(engine::Point(x, y));
        cloud->setScale(0.5f + Util::PresentationRandf(0.6f));
        cloud->setAnchorPoint(engine::Point(0.5f, 0.5f));
        controller.addNodeToFieldLayer(cloud, kCloudZ);
        // Comes last because it reads the position and scale set above.
        cloud->startMove();
    }
}

// --- falling sprites ------------------------------------------------------------------------------

bool FallingSprite::initWithSpriteFrameName(const std::string& frameName, const engine::Point& home) {
    if (!engine::Sprite::initWithSpriteFrameName(frameName)) return false;
    mHome = home;
    // Stays hidden through a random first wait, which keeps the sprites from all starting
    // together; startFall makes it visible.
    setVisible(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(1.f + Util::PresentationRandf(4.f)),
                                       engine::CallFunc::create([this] { resetMove(); })));
    // Updates already run during the wait, but whatever they do to the position is overwritten by
    // startFall.
    scheduleUpdate();
    return true;
}

// Called at the end of resetMove, when velocity and sway are already drawn. Opacity goes to 0
// before the sprite is shown, so it does not flash at its new place. The two fades and the wait
// between them fill `seconds`, and the extra 0.05 passes unseen before the next resetMove.
void FallingSprite::startFall(const engine::Point& start, float scale, float seconds) {
    mFallSeconds = seconds;
    setPosition(start);
    setScale(scale);
    setOpacity(0);
    setVisible(true);
    runAction(engine::Sequence::create(engine::FadeIn::create(0.1f * seconds), engine::DelayTime::create(0.8f * seconds),
                                       engine::FadeOut::create(0.1f * seconds), engine::DelayTime::create(0.05f),
                                       engine::CallFunc::create([this] { resetMove(); })));
}

SnowSprite* SnowSprite::createWithSpriteFrameName(const std::string& frameName, const engine::Point& home) {
    auto* snow = new SnowSprite();
    return made(snow, snow->FallingSprite::initWithSpriteFrameName(frameName, home));
}

void SnowSprite::resetMove() {
    const float dx = Util::PresentationRandf(200.f) - 100.f;
    const float dy = Util::PresentationRandf(100.f) - 50.f;
    const float scale = 0.5f + Util::PresentationRandf(0.35f);
    // Gives about 2.1 to 3 seconds. The velocity is a drop of 200 to 600 divided by that time, so
    // the drop does not depend on how long the fall lasts: 400 over 2.5 seconds is 160 a second
    // downwards.
    const float seconds = (7.f + Util::PresentationRandf(3.f)) / 3.33f;
    mVelocity = engine::Point(0.f, -(200.f + Util::PresentationRandf(400.f)) / seconds);
    mSwayAngle = Util::PresentationRandf(kTwoPi);
    mSwayAmplitude = 1.f + Util::PresentationRandf(1.f);
    startFall(mHome + engine::Point(dx, dy), scale, seconds);
}

void SnowSprite::update(float seconds) {
    engine::Point p = getPosition();
    p.y += mVelocity.y * seconds;
    p.x += mVelocity.x * seconds + std::cos(mSwayAngle) * mSwayAmplitude;
    setPosition(p);
    // A full swing takes about 63 frames (two pi / 0.1).
    mSwayAngle += 0.1f;
}

void PetalSprite::resetMove() {
    const float dx = Util::PresentationRandf(100.f) - 50.f;
    const float dy = Util::PresentationRandf(100.f) - 50.f;
    // The range starts at the subclass's smallest scale: 0.4 to 0.8 for SakuraSprite, 0.8 to 1.2
    // for MomijiSprite.
    const float scale = mSmallestScale + Util::PresentationRandf(0.4f);
    // About 10.5 to 11.4 seconds, far longer than a snowflake's fall.
    const float seconds = (35.f + Util::PresentationRandf(3.f)) / 3.33f;
    mVelocity = engine::Point(0.f, -(400.f + Util::PresentationRandf(500.f)) / seconds);
    mSwayAngle = Util::PresentationRandf(kTwoPi);
    mSwayAmplitude = 3.f + Util::PresentationRandf(2.f);
    // An angle in radians read as degrees: only its spread matters.
    mRotation = Util::PresentationRandf(kTwoPi);
    mRotationSpeed = 8.f + Util::PresentationRandf(5.f);
    // The sign decides which way the petal turns.
    if (Util::PresentationRand(2) == 1) mRotationSpeed = -mRotationSpeed;
    startFall(mHome + engine::Point(dx, dy), scale, seconds);
}

void PetalSprite::update(float seconds) {
    engine::Point p = getPosition();
    p.y += mVelocity.y * seconds;
    // The cosine roughly cancels out over a full swing, so the constant 0.5 is what remains: about
    // 30 units to the right in 60 frames.
    p.x += mVelocity.x * seconds + std::cos(mSwayAngle) * mSwayAmplitude + 0.5f;
    setPosition(p);
    mSwayAngle += 0.03f + Util::PresentationRandf(0.02f);
    // Not wrapped at 360 degrees; resetMove gives it a new small value for the next fall.
    mRotation += mRotationSpeed;
    setRotation(mRotation);
}

SakuraSprite* SakuraSprite::createWithSpriteFrameName(const std::string& frameName, const engine::Point& home) {
    auto* petal = new SakuraSprite();
    return made(petal, petal->FallingSprite::initWithSpriteFrameName(frameName, home));
}

MomijiSprite* MomijiSprite::createWithSpriteFrameName(const std::string& frameName, const engine::Point& home) {
    auto* leaf = new MomijiSprite();
    return made(leaf, leaf->FallingSprite::initWithSpriteFrameName(frameName, home));
}

void setupSnow(MainController& controller) {
    setupFalling<SnowSprite>(controller, kSeasonSnow, [](int) { return std::string("CST_snow01"); });
}

void setupSakura(MainController& controller) {
    setupFalling<SakuraSprite>(controller, kSeasonSakura, [](int) { return std::string("CST_sakura01"); });
}

void setupMomiji(MainController& controller) {
    setupFalling<MomijiSprite>(controller, kSeasonMomiji,
                               [](int i) { return "CST_momiji0" + std::to_string(i % 3 + 1); });
}

}  // namespace CslTown
