/*
 * Builds a unit's portrait from its master record, with name, level, cost or count and grade mark,
 * and later adds or removes leader texts, badges and effects. Creation runs init and then
 * applySDScale, which relies on the facing that init settled. setColor remembers the tint it
 * applied and setDark skips work when that tint still holds, so methods that replace or reshade a
 * tinted part clear mbTintHeld. In battle one unit ID gets a FoxUnitIcon, which fades a second
 * face in over its own. GUIUnitIcon wraps either kind and forwards name and colour to it.
 */
#include "GUI/Widgets/UnitIcon.h"

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/GUIBase.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/IconParts.h"
#include "Util/LabelASFont.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/LabelTTF.h"

#include <cstdlib>

namespace {

// Tuning value: the grade mark shows even on the question-mark face.
constexpr int kGradeMarkAlwaysValueID = 485;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreyTint(200, 200, 200);
const engine::Color3B kDarkTint(80, 80, 80);

const DataBase::MasterUnitParameter* unitRecord(int unitID, bool dummy) {
    return DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID,
                                                                                                          dummy);
}

Util::LabelASFont* letters(const std::string& text, float size, const engine::Point& anchor,
                           const engine::Point& position) {
    // The label is returned without a parent. The caller has to test it for null and add it.
    Util::LabelASFont* label = Util::LabelASFont::create(text.c_str(), 1, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(kWhite);
    return label;
}

// Quietly: a missing child is no fault here.
void removeTagged(engine::Node* parent, int tag) {
    if (engine::Node* child = parent->getChildByTag(tag)) child->removeFromParent();
}

// Shader and colour change together, which wipes any tint on the face. That is why the callers
// clear mbTintHeld afterwards.
void greyFace(MonochromaticSprite* face, bool grey) {
    if (!face) return;
    if (grey) {
        GrayScaleShader::SetGrayScaleShaderToCCSprite(face);
        face->setColor(kGreyTint);
    } else {
        face->setMonochromaticShader();
        face->setColor(kWhite);
    }
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

UnitIcon* UnitIcon::create(int unitID, const char* name, int level, int count, bool right, int grade) {
    auto* icon = new UnitIcon();
    if (!icon->init(unitID, name, level, count, right, false, grade)) {
        icon->release();
        return nullptr;
    }
    // Has to follow init, which sets the plain mirror scale that this call overwrites.
    icon->applySDScale();
    icon->autorelease();
    return icon;
}

UnitIcon* UnitIcon::createForBattle(int unitID, const char* name, int level, int cost, bool right, int grade) {
    // Only this path makes a FoxUnitIcon; create gives a plain UnitIcon for the same ID.
    UnitIcon* icon = unitID == kFoxUnitID ? new FoxUnitIcon() : new UnitIcon();
    if (!icon->init(unitID, name, level, cost, right, true, grade)) {
        icon->release();
        return nullptr;
    }
    icon->applySDScale();
    icon->autorelease();
    return icon;
}

UnitIcon::~UnitIcon() = default;

bool UnitIcon::init(int unitID, const char* name, int level, int count, bool right, bool forBattle, int grade) {
    if (!engine::Node::init()) return false;
    mbTintHeld = false;
    mGrade = grade;
    mbRight = right;
    mUnitID = unitID;
    // ID 0 is just the unknown face: name, level, count and grade are ignored, and the facing is
    // forced to the right so that the picture is not mirrored. Here a missing face makes creation
    // fail.
    if (unitID == 0) {
        mbRight = true;
        mpFace = GUIIcon::createSprite(kUnknownFace);
        if (!mpFace) return false;
        addChild(mpFace, 0);
        return true;
    }
    // ID 1 shows an animated node and leaves mpFace null. Code that tests mpFace therefore treats
    // this icon differently: its content size is zero and its name is not squeezed.
    if (unitID == 1) {
        mpSecretNode = AEAnm::AnmNode::createUnit("UIBT", "ICON_UNK");
        if (!mpSecretNode) return false;
        mpSecretNode->setRandomFrame();
        setUnitName(1, name);
        addChild(mpSecretNode, 0);
        return true;
    }
    std::string faceRight, faceLeft;
    // IDs 2 and 3 have one fixed frame for both sides; other IDs take a frame per side from the
    // unit record.
    if (unitID == 2) {
        faceRight = faceLeft = "UI_BTL_UNK";
    } else if (unitID == 3) {
        faceRight = faceLeft = "UI_BTL_btl01";
    } else {
        const DataBase::MasterUnitParameter* unit = unitRecord(unitID, true);
        faceRight = unit->iconTex;
        faceLeft = unit->iconTexRev;
    }
    bool showGrade = true;
    mpFace = GUIIcon::createSprite(mbRight ? faceRight : faceLeft);
    if (!mpFace) {
        // The fallback face is not mirrored, so the facing is reset before the scale is chosen.
        // The grade mark is then shown only if the tuning value is not 0.
        mpFace = GUIIcon::createSprite(kUnknownFace);
        mbRight = true;
        showGrade = GUIIcon::masterValue(kGradeMarkAlwaysValueID) != 0;
    }
    if (mpFace) {
        // A left-facing icon uses the iconTexRev frame and is flipped as well.
        if (!mbRight) mpFace->setScaleX(-1.f);
        addChild(mpFace, 0);
    }
    // The same number is a cost on a ball in battle and a red badge elsewhere. Zero or less shows
    // neither.
    if (count > 0) {
        if (forBattle) {
            mpCostBall = GUIIcon::createSprite("UI_BTL_ball01");
            if (mpCostBall) {
                mpCostBall->setPosition(engine::Point(-35.f, -6.f));
                mpCostBall->setScale(g_isUseSDResource ? 0.6f * g_fSDResourceScale : 0.6f);
                addChild(mpCostBall, 100);
            }
            // The number is a sibling of the ball with the same z-order, so it is added second to
            // be drawn on top.
            mpCostLabel = letters(GUIIcon::decimal(count), 20.f, engine::Point(0.5f, 0.5f), engine::Point(-17.f, -11.f));
            if (mpCostLabel) addChild(mpCostLabel, 100);
        } else {
            mpCountBadge = Badge::create(BADGE_TYPE_RED, count, 1.f);
            if (mpCountBadge) {
                mpCountBadge->setScale(1.f);
                mpCountBadge->setPosition(engine::Point(50.f, 49.f));
                addChild(mpCountBadge, 100);
            }
        }
    }
    if (level > 0) {
        mpLevelLabel = letters(GUIIcon::decimal(level), 20.f, engine::Point(1.f, 0.f), engine::Point(46.f, -25.f));
        if (mpLevelLabel) {
            addChild(mpLevelLabel, 50);
            // The caption ends where the number begins: both are anchored at their right edge, so
            // a number 22 wide puts the caption's edge at 46 - 22 = 24.
            const float numberWidth = mpLevelLabel->getContentSize().width;
            mpLevelCaption = letters(GUIIcon::displayText("UI_TXT_LV"), 14.f, engine::Point(1.f, 0.f),
                                     engine::Point(46.f - numberWidth, -23.f));
            if (mpLevelCaption) addChild(mpLevelCaption, 50);
        }
    }
    setUnitName(unitID, name);
    // The frame names run backwards: grade 1 takes D3 and grade 3 takes D1. Other grades get no
    // mark.
    static const char* const kGradeFrames[] = {"UI_BTL_D3", "UI_BTL_D2", "UI_BTL_D1"};
    if (grade >= 1 && grade <= 3 && showGrade) {
        mpGradeMark = GUIIcon::createSprite(kGradeFrames[grade - 1]);
        if (mpGradeMark) {
            mpGradeMark->setPosition(engine::Point(42.f, 42.f));
            addChild(mpGradeMark, 100);
        }
    }
    return true;
}

void UnitIcon::applySDScale() {
    if (!g_isUseSDResource) return;
    // The scale is set outright and not multiplied, so a second call changes nothing. The sign
    // keeps the mirroring.
    const float s = g_fSDResourceScale;
    if (mpFace) {
        mpFace->setScaleX(mbRight ? s : -s);
        mpFace->setScaleY(s);
    } else if (mpSecretNode && s != 0.f) {
        // The animated node takes the inverse scale: at a factor of 2 a face gets 2 and this node
        // 0.5. The test for 0 above prevents a division by zero.
        mpSecretNode->setScaleX(mbRight ? 1.f / s : -1.f / s);
        mpSecretNode->setScaleY(1.f / s);
    }
}

const engine::Size& UnitIcon::getContentSize() const {
    static const engine::Size kNone;
    return mpFace ? mpFace->getContentSize() : kNone;
}

// The parameter is a reference to a base pointer, to which members of derived types cannot bind.
// Callers pass a local copy, so they must clear or overwrite the member themselves or it would
// keep pointing at the removed node.
void UnitIcon::removeNode(engine::Node*& node) {
    if (!node) return;
    node->removeFromParent();
    node = nullptr;
}

// --- texts ---------------------------------------------------------------------------------------

void UnitIcon::setUnitName(int unitID, const char* name) {
    std::string text;
    // For IDs 1 and 2 the name comes only from the caller, and null leaves the present label
    // alone. Other IDs fall back to the master name when the given one is null or empty.
    if (unitID == 1 || unitID == 2) {
        if (!name) return;
        text = name;
    } else if (name && *name) {
        text = name;
    } else {
        text = GUIIcon::displayText(unitRecord(unitID, true)->nameE);
    }
    // Returns before the old label is removed, so an empty text keeps the name already shown.
    if (text.empty()) return;
    // The new label starts without the current tint, so the next setDark must not be skipped.
    mbTintHeld = false;
    engine::Node* old = mpNameLabel;
    removeNode(old);
    mpNameLabel = engine::LabelTTF::create(text, GUIBase::kDefaultFontName, 20.f);
    if (!mpNameLabel) return;
    const float width = mpNameLabel->getContentSize().width;
    // Squeezes the width only: a name twice as wide as kNameWidth gets an x scale of 0.5.
    if (mpFace && width > kNameWidth) mpNameLabel->setScaleX(kNameWidth / width);
    mpNameLabel->setPosition(engine::Point(0.f, -33.f));
    addChild(mpNameLabel, 30);
}

void UnitIcon::setLeaderText(Util::LabelASFont*& label, bool on, bool animate, const char* textId) {
    if (!on) {
        engine::Node* old = label;
        removeNode(old);
        label = nullptr;
        return;
    }
    // A text already shown is left as it is, so repeated calls neither stack labels nor replay the
    // animation. label refers to the caller's member, which lets one method serve both leader
    // texts.
    if (label) return;
    label = letters(GUIIcon::displayText(textId), 28.f, engine::Point(0.5f, 0.5f), engine::Point(5.f, 70.f));
    if (!label) return;
    addChild(label, 25);
    if (animate) {
        // The text pops in: from nothing to 1.3 in 0.15 seconds, then back to 1 in 0.1.
        label->setScale(0.f);
        label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.3f),
                                                  engine::ScaleTo::create(0.1f, 1.f)));
    }
}

void UnitIcon::setLeaderLabel(bool on, bool animate) { setLeaderText(mpLeaderLabel, on, animate, "UI_TXT_LEADER"); }

void UnitIcon::setSubLeaderLabel(bool on, bool animate) {
    setLeaderText(mpSubLeaderLabel, on, animate, "UI_TXT_SUBLEADER");
}

void UnitIcon::setRemainCount(int n) {
    // The x is made once and kept; later calls change only the number beside it.
    if (!mpRemainMark) {
        mpRemainMark = letters("x", 28.f, engine::Point(0.f, 0.f), engine::Point(-50.f, 34.f));
        if (mpRemainMark) {
            mpRemainMark->setScale(0.7f);
            addChild(mpRemainMark, 30);
        }
    }
    // Negative counts are shown as 0, which keeps -1 free as the answer of getRemainCount for no
    // visible count.
    if (n < 0) n = 0;
    if (mpRemainLabel) {
        mpRemainLabel->setNumber(n);
        return;
    }
    mpRemainLabel = letters(GUIIcon::decimal(n), 28.f, engine::Point(0.f, 0.f), engine::Point(-38.f, 32.f));
    if (mpRemainLabel) addChild(mpRemainLabel, 30);
}

void UnitIcon::noRemainCount() {
    if (mpRemainLabel) mpRemainLabel->setVisible(false);
}

int UnitIcon::getRemainCount() const {
    if (!mpRemainLabel || !mpRemainLabel->isVisible()) return -1;
    const int number = mpRemainLabel->getNumber();
    // A label that has not been given a number through setNumber reports kNoNumber, so its text is
    // parsed: one created as 7 gives 7.
    return number == Util::LabelASFont::kNoNumber ? std::atoi(mpRemainLabel->getString().c_str()) : number;
}

void UnitIcon::changeCostNum(int cost) {
    // Zero or less leaves the present cost in place.
    if (cost <= 0) return;
    engine::Node* old = mpCostLabel;
    removeNode(old);
    mpCostLabel = nullptr;
    // The number is made anew only on an icon that has a cost ball. mbTintHeld can stay as it is,
    // since setColor does not touch the cost label.
    if (!mpCostBall) return;
    mpCostLabel = letters(GUIIcon::decimal(cost), 20.f, engine::Point(0.5f, 0.5f), engine::Point(-17.f, -11.f));
    if (mpCostLabel) addChild(mpCostLabel, 100);
}

// --- decorations ---------------------------------------------------------------------------------

void UnitIcon::setUnitConditionIcon(int kind, int direction) {
    engine::Node* old = mpConditionArrow;
    removeNode(old);
    // Overwrites the member even with null, so no pointer to the removed arrow is left behind.
    mpConditionArrow = GUIUnitConditionIcon::createAnmNode(kind, direction);
    if (!mpConditionArrow) return;
    mpConditionArrow->setPosition(engine::Point(45.f, 45.f));
    mpConditionArrow->setScale(1.3f);
    addChild(mpConditionArrow, 0);
}

void UnitIcon::setLeaderSkillEff(bool on) {
    engine::Node* old = mpLeaderSkillEffect;
    removeNode(old);
    mbTintHeld = false;
    mpLeaderSkillEffect = nullptr;
    // An icon without a face sprite, such as ID 1, gets no effect, but an existing one has been
    // removed by now.
    if (!on || !mpFace) return;
    mpLeaderSkillEffect = AEAnm::AnmNode::createUnit("UI_CST02", "UP_leader_skill");
    if (mpLeaderSkillEffect) addChild(mpLeaderSkillEffect, 75);
}

void UnitIcon::setStadiumBadge(bool on, int badge) {
    // Values above 3 have no entry in the metal table, so the call changes nothing and the present
    // badge stays.
    if (badge > 3) return;
    engine::Node* old = mpStadiumBadge;
    removeNode(old);
    mbTintHeld = false;
    mpStadiumBadge = nullptr;
    if (!on) return;
    static const char* const kMetals[] = {"copper", "copper", "silver", "gold"};
    // Negative values count as 0, and 0 and 1 both give copper. Badge 2 yields UI_badge_silver01
    // and UI_badge_silver02.
    const std::string metal = kMetals[badge < 0 ? 0 : badge];
    // The map ties the two generic animation names to those of the chosen metal, so one
    // stadium_badge unit serves them all.
    AEAnm::UseAnmMap map;
    map.add("std01", "UI_badge_" + metal + "01");
    map.add("std02", "UI_badge_" + metal + "02");
    mpStadiumBadge = AEAnm::AnmNode::createUnit("stadium_badge", map);
    if (!mpStadiumBadge) return;
    mpStadiumBadge->tryAnm2("std01", "std02");
    mpStadiumBadge->setAnchorPoint(engine::Point(0.f, 0.f));
    mpStadiumBadge->setPosition(engine::Point(40.f, 42.f));
    addChild(mpStadiumBadge, 30);
}

void UnitIcon::setSecretAnmNodeFrame(int frame) {
    // Frames outside the animation are ignored, and so is the call on an icon without the animated
    // node.
    if (mpSecretNode && frame >= 0 && frame < mpSecretNode->getAnmFrameCount()) mpSecretNode->setCurrentFrame(frame);
}

int UnitIcon::getSecretAnmNodeFrame() const { return mpSecretNode ? mpSecretNode->getCurrentFrame() : -1; }

int UnitIcon::getSecretAnmNodeFrameMax() const { return mpSecretNode ? mpSecretNode->getAnmFrameCount() : 0; }

// --- colour --------------------------------------------------------------------------------------

void UnitIcon::setGrayScaleToUnitIcon(bool grey, bool dark) {
    // Grey has to come first: it resets the face colour and clears the held tint, so the setDark
    // after it really repaints. In the other order the face would lose its dark tint.
    setGrayScale(grey);
    setDark(dark);
}

void UnitIcon::setGrayScale(bool grey) {
    // An unchanged state returns early, because going on would wipe the tint from the face.
    if (grey == mbGray) return;
    mbGray = grey;
    greyFace(mpFace, grey);
    mbTintHeld = false;
}

// The summon bar asks every cost change: the parts are recoloured only when the tint changes.
void UnitIcon::setDark(bool dark) {
    const engine::Color3B& colour = dark ? kDarkTint : kWhite;
    // mTint counts only while mbTintHeld is true. Once a part has been replaced, the same colour
    // has to be applied again.
    if (mbTintHeld && colour == mTint) return;
    setColor(colour);
}

void UnitIcon::setColor(const engine::Color3B& colour) {
    // Cost, count badge, leader texts, remaining count, grade mark and condition arrow are not
    // tinted and stay readable on a dark icon.
    if (mpFace) mpFace->setColor(colour);
    if (mpNameLabel) mpNameLabel->setColor(colour);
    if (mpLevelCaption) mpLevelCaption->setColor(colour);
    if (mpLevelLabel) mpLevelLabel->setColor(colour);
    if (mpLeaderSkillEffect) mpLeaderSkillEffect->setColor(colour);
    if (mpStadiumBadge) mpStadiumBadge->setColor(colour);
    mTint = colour;
    mbTintHeld = true;
}

// --- FoxUnitIcon ---------------------------------------------------------------------------------

FoxUnitIcon::~FoxUnitIcon() = default;

MonochromaticSprite* FoxUnitIcon::getImitatedFace() const {
    // The second face is looked up by tag each time and not stored, so replacing it leaves no
    // stale pointer.
    return dynamic_cast<MonochromaticSprite*>(getChildByTag(TAG_IMITATED_FACE));
}

void FoxUnitIcon::setGrayScale(bool grey) {
    // Compared before the base call, which overwrites mbGray.
    const bool changed = grey != mbGray;
    UnitIcon::setGrayScale(grey);
    if (changed) setFoxGrayScale(grey);
}

void FoxUnitIcon::setFoxGrayScale(bool grey) {
    // The second face has its own grey flag because it comes and goes while mbGray describes the
    // whole icon. Without such a face the flag stays unchanged.
    if (grey == mbFoxGray) return;
    MonochromaticSprite* face = getImitatedFace();
    if (!face) return;
    greyFace(face, grey);
    mbTintHeld = false;
    mbFoxGray = grey;
}

void FoxUnitIcon::setDark(bool dark) {
    UnitIcon::setDark(dark);
    // While this is set, updateFoxIcon ignores requests for a new face.
    mbDark = dark;
}

void FoxUnitIcon::setColor(const engine::Color3B& colour) {
    UnitIcon::setColor(colour);
    // The base setDark calls setColor virtually, so a dark tint reaches the second face here too.
    if (MonochromaticSprite* face = getImitatedFace()) face->setColor(colour);
}

void FoxUnitIcon::updateFoxIcon(const DataBase::UnitInfo* info, int unitID) {
    // Returns early for IDs below 1 and for a dark icon. The steps up to the sprite's creation can
    // also fail, and the face shown before then stays, because nothing has been removed yet.
    if (unitID < 1 || mbDark) return;
    const DataBase::MasterUnitParameter* unit = unitRecord(unitID, false);
    if (!unit) return;
    MonochromaticSprite* face = GUIIcon::createSprite(mbRight ? unit->iconTex : unit->iconTexRev);
    if (!face) face = GUIIcon::createSprite(kUnknownFace);
    if (!face) return;
    face->setOpacity(0);
    if (mpFace) {
        // applySDScale handles only mpFace, so the new face copies its scale, including the
        // mirroring sign.
        face->setScaleX(mpFace->getScaleX());
        face->setScaleY(mpFace->getScaleY());
    }
    removeTagged(this, TAG_IMITATED_FACE);
    // Z-order 10 lies above the icon's own face at 0 and below the name at 30.
    addChild(face, 10, TAG_IMITATED_FACE);
    mbTintHeld = false;
    engine::Action* fadeIn = engine::FadeTo::create(1.f / 3.f, 255);
    fadeIn->setTag(TAG_ACTION_FADE_IN);
    face->runAction(fadeIn);

    removeTagged(this, TAG_CHANGE_EFFECT);
    // Skill parameters 5 and 6 give the effect's position. Without info or a master skill the last
    // position is kept.
    if (info && info->getMasterSkill()) {
        mEffectPos = engine::Point(static_cast<float>(info->getMasterSkill()->nskillParam5),
                                   static_cast<float>(info->getMasterSkill()->nskillParam6));
    }
    // The effect starts after 1/6 second, halfway through the fade-in. The action runs on the new
    // face, so removing that face also cancels an effect still waiting.
    engine::Action* later = engine::Sequence::create(
        engine::DelayTime::create(1.f / 6.f), engine::CallFunc::create(this, callfunc_selector(FoxUnitIcon::addChangeEffect)));
    later->setTag(TAG_ACTION_EFFECT);
    face->runAction(later);

    if (mpFace) {
        // A fade-out from an earlier update may still be running. It is stopped and the opacity
        // restored, so that each change starts from a fully visible face.
        mpFace->stopActionByTag(TAG_ACTION_FADE_OUT);
        mpFace->setOpacity(255);
        // The old face fades from 1/6 to 1/2 second while the new one is complete at 1/3, so the
        // two overlap and the icon does not blink out.
        engine::Action* fadeOut =
            engine::Sequence::create(engine::DelayTime::create(1.f / 6.f), engine::FadeTo::create(1.f / 3.f, 0));
        fadeOut->setTag(TAG_ACTION_FADE_OUT);
        mpFace->runAction(fadeOut);
    }
    // The new face starts ungreyed, so the flag is cleared first; otherwise setFoxGrayScale would
    // see no change and return early on a grey icon.
    mbFoxGray = false;
    if (mbGray) setFoxGrayScale(true);
}

void FoxUnitIcon::addChangeEffect() {
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect("FOX_sk_icon02");
    if (!effect) return;
    effect->setPosition(mEffectPos);
    // The tag lets the next update or reset remove the effect, and z-order 20 puts it above both
    // faces.
    addChild(effect, 20, TAG_CHANGE_EFFECT);
}

void FoxUnitIcon::resetFoxIcon() {
    removeTagged(this, TAG_IMITATED_FACE);
    removeTagged(this, TAG_CHANGE_EFFECT);
    if (mpFace) {
        // The fade-out has to be stopped before the opacity is restored, or it would go on hiding
        // the icon's own face.
        mpFace->stopActionByTag(TAG_ACTION_FADE_OUT);
        mpFace->setOpacity(255);
    }
}

// --- GUIUnitIcon ---------------------------------------------------------------------------------

GUIUnitIcon* GUIUnitIcon::create(int unitID, const char* name, int level, int count, bool right, int grade) {
    UnitIcon* icon = UnitIcon::create(unitID, name, level, count, right, grade);
    GUIUnitIcon* widget = wrapNode(new GUIUnitIcon(), icon);
    if (widget) widget->mpIcon = icon;
    return widget;
}

GUIUnitIcon* GUIUnitIcon::createForBattle(int unitID, const char* name, int level, int cost, bool right, int grade) {
    // The icon behind mpIcon may be a FoxUnitIcon; setColor still reaches its second face through
    // the override.
    UnitIcon* icon = UnitIcon::createForBattle(unitID, name, level, cost, right, grade);
    GUIUnitIcon* widget = wrapNode(new GUIUnitIcon(), icon);
    if (widget) widget->mpIcon = icon;
    return widget;
}

GUIUnitIcon::~GUIUnitIcon() = default;

void GUIUnitIcon::setUnitName(int unitID, const char* name) {
    if (mpIcon) mpIcon->setUnitName(unitID, name);
}

void GUIUnitIcon::setColor(const engine::Color3B& colour) {
    if (mpIcon) mpIcon->setColor(colour);
}
