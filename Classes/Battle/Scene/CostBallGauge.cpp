/*
 * Draws a cost as two runs of balls along y, group balls worth ten each and then smaller single
 * balls, with an optional number label beside them. createWithCost builds the node once through
 * initWithCost, which lays a filled and an empty ball on the same spot for each slot and gives
 * them tags. updateCurrentCost finds the balls again by those tags and switches which of the pair
 * is visible, so the tag layout is the contract between the two. It can also play a gain or loss
 * effect with its sound at the slot that changed.
 */
#include "Battle/Scene/CostBallGauge.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "CastleTown/HTTPDataMediator.h"
#include "GUI/GUIBase.h"
#include "Util/LabelASFont.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace BtlClient {

namespace {

constexpr int kFilledPictures = 8;
// Eight pictures at this pace make a loop of 0.8 s.
constexpr float kFilledPictureSeconds = 0.1f;
constexpr float kFrameSeconds = 1.f / 30.f;

// The gauge's damped widget scale: the plain scale up to 1, half the growth beyond.
float dampedScale(float s) { return s <= 1.f ? s : 1.f + (s - 1.f) * 0.5f; }

// Null for a name the cache does not hold; makeBall relies on this to skip absent pictures.
engine::SpriteFrame* frameNamed(const std::string& name) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    return cache->hasSpriteFrame(name) ? cache->spriteFrameByName(name) : nullptr;
}

// Silent while no SoundManager instance exists.
void playSE(const char* cue) {
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE(cue, 1.f, 0.f);
}

}  // namespace

// Null when the setup fails. The result is autoreleased, so the caller has to add it to a parent
// or retain it.
CostBallGauge* CostBallGauge::createWithCost(int currentCost, int maxCost, bool withSecLabel, bool wide) {
    auto* gauge = new CostBallGauge();
    if (!gauge->initWithCost(currentCost, maxCost, withSecLabel, wide)) {
        delete gauge;
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

// A missing picture gives a blank sprite, not a failure, so the slot and its tags still exist.
// lastGroup matters only for empty balls.
engine::Sprite* CostBallGauge::makeBall(bool filled, bool lastGroup, float scale) {
    engine::Sprite* ball = nullptr;
    if (filled) {
        std::vector<engine::SpriteFrame*> pictures;
        for (int n = 1; n <= kFilledPictures; ++n) {
            const std::string name = n == 1 ? "UI_BTL_ball01" : "UI_BTL_ball01_0" + std::to_string(n);
            if (engine::SpriteFrame* frame = frameNamed(name)) pictures.push_back(frame);
        }
        ball = pictures.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(pictures.front());
        // A single picture stays still; the endless animation needs at least two.
        if (ball != nullptr && pictures.size() > 1) {
            engine::Animation* animation = engine::Animation::createWithSpriteFrames(pictures, kFilledPictureSeconds);
            ball->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    } else {
        // An empty group ball below the top group shows as a group slot.
        engine::SpriteFrame* frame = frameNamed(lastGroup ? "UI_BTL_ball02" : "UI_BTL_ball03");
        ball = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    }
    if (ball == nullptr) return nullptr;
    ball->setScale(scale);
    // Overwritten by each call, so after initWithCost it is the empty ball of the last single
    // slot.
    lastBall = ball;
    return ball;
}

bool CostBallGauge::initWithCost(int currentCost, int maximum, bool withSecLabel, bool wide) {
    if (!engine::Node::init()) return false;
    if (maximum < 1) maximum = 1;
    maxCost = maximum;
    // Must come before the first makeBall, which looks its pictures up in the cache.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    const float s = getWidgetScaleOnScreen();
    const float k = dampedScale(s);
    const float half = k * 0.5f;
    // Low-definition pictures are larger; only the ball scales follow, not the spacing.
    const float resource = g_isUseSDResource ? g_fSDResourceScale : 1.f;
    engine::Point point(25.f * k, 55.f * s * s);
    const int groups = getGroupCount();
    for (int i = 0; i < groups; ++i) {
        // Tags run against the build order: with 3 groups, i = 0 gets kTagGroupFilled + 2 and i =
        // 2 gets kTagGroupFilled. The group next to the singles therefore has the lowest tag and
        // fills first in updateCurrentCost.
        const int tag = kTagGroupFilled - 1 + groups - i;
        engine::Sprite* filled = makeBall(true, false, k * resource);
        engine::Sprite* empty = makeBall(false, i == groups - 1, k * resource);
        if (filled == nullptr || empty == nullptr) return false;
        filled->setPosition(point);
        empty->setPosition(point);
        addChild(filled, 1, tag);
        addChild(empty, 0, tag + (kTagGroupEmpty - kTagGroupFilled));
        point.y += 30.f * k;
    }
    // The loop has already stepped past the last group, so this only widens the gap before the
    // singles.
    point.y += (wide ? 15.f : 5.f) * half;
    for (int j = 0; j < kSingleBalls; ++j) {
        engine::Sprite* filled = makeBall(true, true, half * resource);
        engine::Sprite* empty = makeBall(false, true, half * resource);
        if (filled == nullptr || empty == nullptr) return false;
        filled->setPosition(point);
        empty->setPosition(point);
        addChild(filled, 1, kTagSingleFilled + j);
        addChild(empty, 0, kTagSingleEmpty + j);
        point.y += (wide ? 50.f : 45.f) * half;
    }
    // Needs all balls in place, as it finds them by tag. The label does not exist yet, so this
    // call leaves it alone.
    updateCurrentCost(currentCost, -1, 0);
    if (withSecLabel) {
        secLabel = Util::LabelASFont::create("", 1, 30.f);
        if (secLabel != nullptr) {
            secLabel->setAnchorPoint(engine::Point(0.3f, 1.f));
            secLabel->setPosition(engine::Point(25.f * k, 55.f * s * s - 25.f * k));
            secLabel->setScale(0.8f * k);
            addChild(secLabel, 2);
        }
    }
    return true;
}

void CostBallGauge::updateCurrentCost(int cost, int seconds, int effect) {
    const int groups = getGroupCount();
    // The minus one keeps a round ten in the singles: cost 30 gives 2 groups and 10 singles, cost
    // 31 gives 3 groups and 1 single. Cost 0 gives 0, since integer division truncates toward
    // zero.
    const int full = (cost - 1) / 10;
    int rest = cost;
    bool allFull = true;
    engine::Node* lastFilled = nullptr;
    engine::Node* firstEmptyGroup = nullptr;
    for (int i = 0; i < groups; ++i) {
        engine::Node* filled = getChildByTag(kTagGroupFilled + i);
        engine::Node* empty = getChildByTag(kTagGroupEmpty + i);
        if (filled == nullptr || empty == nullptr) break;
        const bool on = i < full;
        filled->setVisible(on);
        empty->setVisible(!on);
        if (on) {
            rest -= 10;
            lastFilled = filled;
        } else {
            allFull = false;
            if (firstEmptyGroup == nullptr) firstEmptyGroup = empty;
        }
    }
    // Singles that can still be used once all groups are full. With maxCost 25 and 2 groups this
    // is 5, so from cost 21 on the slots from the sixth up are hidden, both filled and empty.
    const int top = maxCost - 10 * groups;
    engine::Node* firstEmptySingle = nullptr;
    for (int j = 0; j < kSingleBalls; ++j) {
        engine::Node* filled = getChildByTag(kTagSingleFilled + j);
        engine::Node* empty = getChildByTag(kTagSingleEmpty + j);
        if (filled == nullptr || empty == nullptr) continue;
        if (allFull && j >= top) {
            filled->setVisible(false);
            empty->setVisible(false);
            continue;
        }
        const bool on = j < rest;
        filled->setVisible(on);
        empty->setVisible(!on);
        // Runs after the group loop, so a lit single takes precedence over a group as the place of
        // the gain effect.
        if (on) lastFilled = filled;
        else if (firstEmptySingle == nullptr) firstEmptySingle = empty;
    }
    if (secLabel != nullptr) secLabel->setString(seconds < 0 ? "" : std::to_string(seconds).c_str());

    const float s = getWidgetScaleOnScreen();
    // At cost 0 no ball is lit, so neither the flash nor the sound plays.
    if (effect == 1 && lastFilled != nullptr) {
        if (EffectWithParticle* flash = EffectWithParticleCache::sharedCache()->createEffect("EFF_BTL_replenish01")) {
            flash->setPosition(lastFilled->getPosition());
            flash->setScale(s);
            addChild(flash, 3);
        }
        playSE("SE_COST");
    } else if (effect == 2) {
        // With all ten singles lit, the loss was a group: going from 31 to 30 empties the third
        // group, and the effect plays there. When nothing is empty, the sound is skipped too.
        engine::Node* lost = firstEmptySingle != nullptr ? firstEmptySingle : firstEmptyGroup;
        if (lost == nullptr) return;
        if (AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit("UIBT", "sumball_lost")) {
            node->setAnmLoopEnabled(false);
            node->setPosition(lost->getPosition());
            node->setScale(s);
            addChild(node, 0);
            // One frame more than the animation has, at 30 frames a second, so it ends before the
            // node removes itself; 14 frames give 0.5 s.
            const float life = static_cast<float>(node->getAnmFrameCount() + 1) * kFrameSeconds;
            node->runAction(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create(), nullptr));
        }
        playSE("SE_WEP_DEBUFF");
    }
}

// False without a label, so it does not tell whether the gauge has one.
bool CostBallGauge::isEmptySecLabel() const { return secLabel != nullptr && secLabel->getString().empty(); }

// 0 also stands for a missing label or text that does not start with a number, so it does not
// prove that a zero is shown.
int CostBallGauge::getSecLabelNumber() const {
    if (secLabel == nullptr) return 0;
    return std::atoi(secLabel->getString().c_str());
}

}  // namespace BtlClient
