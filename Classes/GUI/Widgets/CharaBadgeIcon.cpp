/*
 * Assembles a badge picture from two sprites and wraps it in a widget that can make it sparkle.
 * The factories look up the display record and init turns it into a face and a basis, falling back
 * to blank parts when there is none. The widget forwards colour, darkness and edge calls to its
 * icon. Its setAnim hangs a shine node on the icon and starts a timer, which update then counts
 * down to replay the sparkle.
 */
#include "GUI/Widgets/CharaBadgeIcon.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/IconParts.h"

namespace {

// Master value of the low-definition badge scale, in percent.
constexpr int kBadgeSDScaleValueID = 621;

// The neutral tint: it leaves a sprite's own colours as they are.
const engine::Color3B kWhite(255, 255, 255);

// The icon owns the sprite as its child. A sprite that cannot be made gives null and is not an
// error, which is why the setters below test both parts before use.
MonochromaticSprite* placePart(engine::Node* icon, const std::string& frame, float x, float y, float scale) {
    MonochromaticSprite* sprite = GUIIcon::createSprite(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(engine::Point(x, y));
    sprite->setScale(scale);
    icon->addChild(sprite);
    return sprite;
}

}  // namespace

// --- CharaBadgeIcon ------------------------------------------------------------------------------

CharaBadgeIcon* CharaBadgeIcon::create(int dispID, int rank) {
    // A null record is no failure here, since init answers it with the blank badge. Null comes
    // back only when the node itself cannot be initialised.
    const DataBase::MasterBadgeDispData* record =
        dispID != 0 ? DataBase::MasterData::sharedMasterData()->mMasterBadgeDispDataArray.getRecord(dispID, true)
                    : nullptr;
    auto* icon = new CharaBadgeIcon();
    if (!icon->init(dispID, rank, record, true)) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

CharaBadgeIcon* CharaBadgeIcon::createMuji(int dispID, int rank) {
    const DataBase::MasterBadgeDispData* record =
        dispID != 0 ? DataBase::MasterData::sharedMasterData()->mMasterBadgeDispDataArray.getRecord(dispID, true)
                    : nullptr;
    auto* icon = new CharaBadgeIcon();
    // The false is the only difference from create: the face still comes from the record, but the
    // basis does not.
    if (!icon->init(dispID, rank, record, false)) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

CharaBadgeIcon::~CharaBadgeIcon() = default;

bool CharaBadgeIcon::init(int dispID, int rank, const DataBase::MasterBadgeDispData* record, bool withBasis) {
    if (!engine::Node::init()) return false;
    mDispID = dispID;
    mRank = rank;
    // A plain pointer that the icon does not own, so the record has to outlive any use of it.
    mpRecord = record;
    mbWithBasis = withBasis;
    // A record whose own ID is 0 counts as blank too, not just a missing one.
    mbBlank = !record || record->id == 0;
    setPosition(engine::Point(0.f, 0.f));
    const float f = GUIIcon::sdFactor(kBadgeSDScaleValueID);
    if (mbBlank) {
        GUIIcon::addSheet("BADGE.plist");
        mpFace = placePart(this, "BADGE_char_none", 0.f, 0.f, f);
        mpBasis = placePart(this, "BADGE_hra_none", 0.f, 0.f, f);
        return true;
    }
    // The sheets go in before placePart asks for their frames by name. An empty file name is
    // skipped, as it would otherwise become just ".plist".
    if (!record->baseTexFile.empty()) GUIIcon::addSheet(record->baseTexFile + ".plist");
    if (!record->faceTexFile.empty()) GUIIcon::addSheet(record->faceTexFile + ".plist");
    // The record's scale is in percent: with f at 0.5 and faceSC at 80 the face is drawn at 0.4.
    // The offsets are not multiplied by f.
    mpFace = placePart(this, record->faceName, static_cast<float>(record->faceOfsX),
                       static_cast<float>(record->faceOfsY), f * static_cast<float>(record->faceSC) / 100.f);
    if (withBasis) {
        mpBasis = placePart(this, record->basisName, static_cast<float>(record->basisOfsX),
                            static_cast<float>(record->basisOfsY), f * static_cast<float>(record->basisSC) / 100.f);
    } else {
        GUIIcon::addSheet("BADGE.plist");
        mpBasis = placePart(this, "BADGE_hra_none", 0.f, 0.f, f);
    }
    return true;
}

void CharaBadgeIcon::setColor(const engine::Color3B& colour) {
    if (mpFace) mpFace->setColor(colour);
    if (mpBasis) mpBasis->setColor(colour);
}

uint8_t CharaBadgeIcon::greyOf(float level) {
    // A negative level is as dark as it gets.
    const float grey = std::min(255.f, std::max(0.f, level * 255.f));
    // The clamp has to come before this cast, because converting a float outside the target's
    // range is undefined. The fraction is dropped: level 0.5 gives 127.5 and so 127, and level 2
    // gives 255.
    return static_cast<uint8_t>(grey);
}

// Overwrites whatever setColor gave before; switching the darkness off goes back to white, not to
// that earlier colour.
void CharaBadgeIcon::setDark(bool dark, float level) {
    const uint8_t g = greyOf(level);
    const engine::Color3B grey = dark ? engine::Color3B(g, g, g) : kWhite;
    if (mpFace) mpFace->setColor(grey);
    // The test is on how the icon was made, not on mbBlank: a blank badge from create has both
    // parts greyed, while one from createMuji keeps its basis white.
    if (mpBasis) mpBasis->setColor(mbWithBasis ? grey : kWhite);
}

void CharaBadgeIcon::setEdgeEnabled(bool on) {
    if (mpBasis) mpBasis->setVisible(on);
}

// --- GUICharaBadgeIcon ---------------------------------------------------------------------------

GUICharaBadgeIcon* GUICharaBadgeIcon::create(int dispID, int rank) {
    auto* widget = new GUICharaBadgeIcon();
    if (!widget->initWithIcon(CharaBadgeIcon::create(dispID, rank), rank)) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

GUICharaBadgeIcon* GUICharaBadgeIcon::createMuji(int dispID, int rank) {
    auto* widget = new GUICharaBadgeIcon();
    if (!widget->initWithIcon(CharaBadgeIcon::createMuji(dispID, rank), rank)) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

GUICharaBadgeIcon::~GUICharaBadgeIcon() = default;

// The icon's factory may have returned null, which is caught here so both creates can pass its
// result straight on. Updates are scheduled at once, but update does nothing more than the base
// step until setAnim sets mbShining.
bool GUICharaBadgeIcon::initWithIcon(CharaBadgeIcon* icon, int rank) {
    mRank = rank;
    if (!icon || !GUINode::init(icon)) return false;
    mpIcon = icon;
    scheduleUpdate();
    return true;
}

void GUICharaBadgeIcon::setColor(const engine::Color3B& colour) {
    if (mpIcon) mpIcon->setColor(colour);
}

// The shine node goes whether `dark` is true or false. The timer may run on, but update plays
// nothing without the node.
void GUICharaBadgeIcon::setDark(bool dark, float level) {
    if (mpShine) {
        mpShine->removeFromParent();
        mpShine = nullptr;
    }
    if (mpIcon) mpIcon->setDark(dark, level);
}

void GUICharaBadgeIcon::setEdgeEnabled(bool on) {
    if (mpIcon) mpIcon->setEdgeEnabled(on);
}

void GUICharaBadgeIcon::setAnim(float delay, float interval) {
    if (!mpIcon) return;
    // The old node is taken away first, so a repeated call restarts the shine and does not stack a
    // second one on the icon.
    if (mpShine) {
        mpShine->removeFromParent();
        mpShine = nullptr;
    }
    AEAnm::AnmNode* shine = AEAnm::AnmNode::createUnit("BADGE");
    if (!shine) return;
    mpIcon->addChild(shine);
    mpShine = shine;
    const bool gold = mRank == CharaBadgeIcon::kGoldRank;
    shine->tryAnm(gold ? "badge_shine_gold" : "badge_shine");
    mInterval = interval;
    mTimer = delay;
    mbShining = true;
}

void GUICharaBadgeIcon::update(float dt) {
    GUINode::update(dt);
    if (!mbShining) return;
    if (mTimer <= 0.f) {
        // Adding the interval, not assigning it, keeps the overshoot: a timer at -0.02 with an
        // interval of 3 goes to 2.98, so late frames do not add up to a drift.
        mTimer += mInterval;
        if (mpShine) {
            const bool gold = mRank == CharaBadgeIcon::kGoldRank;
            mpShine->tryAnm2(gold ? "badge_kira_gold" : "badge_kira", gold ? "badge_shine_gold" : "badge_shine");
        }
    }
    // The countdown follows the check, so a sparkle plays on the update after the timer runs out.
    // With delay 1, interval 3 and steps of 0.25, four updates reach 0, the fifth plays and leaves
    // 2.75, and the next sparkle comes twelve updates later.
    if (mInterval > 0.f && mTimer >= 0.f) mTimer -= dt;
}
