/*
 * Drives the units that walk into town and the summon ring that plays and then removes itself.
 * setupUnit puts a unit on the field waiting; frameIn brings it in from the right and chains into
 * actWalk, which patrols until frameOut sends it back to waiting. These phases share mpCharacter,
 * mWalkFrom and mWalkTo, and frameIn and frameOut stop the running actions first so that two
 * sequences never pull at one position. update copies the character's place to the node and its
 * touch rectangle. The ring runs on its own step counter and timer.
 */
#include "CastleTown/TouchUnits.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/UIBtlReport.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

constexpr int kHelpScreenMode = 114;
constexpr int kSpecialWhiteFlag = 2;
constexpr int kWalkSpeedUnitID = 10000;
constexpr float kDefaultSpeed = 20.48f;        // units a second without a frmMoveN
constexpr float kMissingUnitSpeed = 72.f;      // 1800 / 25
constexpr int kMissingUnitFrmMoveN = 25;
constexpr float kRunFactor = 0.3f;
constexpr int kRingTag = 1;
constexpr int kGlowTag = 2;

const DataBase::MasterUnitParameter* unitRecord(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

float unitScale(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterUnitParameterArray.getCslUnitScale(unitID) : 1.f;
}

float secondsAt(float frmMoveN, float distance) {
    // A larger frmMoveN means a slower unit: 25 gives 1800 / 25 = 72 units a second, so 720 units
    // take 10 seconds. Zero or less falls back to the default speed, which also avoids dividing by
    // zero.
    if (frmMoveN <= 0.f) return distance / kDefaultSpeed;
    return distance / (1800.f / frmMoveN);
}

engine::CallFunc* playAnm(ChrNode* chr, const char* anm) {
    // The model is looked up when the action runs, not when it is built. `anm` is kept as a bare
    // pointer, so it must outlive the action; the callers here pass string literals.
    return engine::CallFunc::create([chr, anm] {
        if (AEAnm::ChrNode* model = chr->getAnmNode()) model->tryAnm(anm);
    });
}

engine::CallFunc* face(ChrNode* chr, int direction) {
    return engine::CallFunc::create([chr, direction] { chr->setDir(direction); });
}

constexpr int kLeft = -1;
constexpr int kRight = 1;

// The two-phase factory of the three units (their constructors are protected).
template <class T>
T* createUnit(MainController& controller) {
    // A local class derived from T can reach T's protected constructor, which this function itself
    // cannot call.
    struct Made : T {
        explicit Made(MainController& c) : T(c) {}
    };
    auto* node = new Made(controller);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace

// --- timing ---------------------------------------------------------------------------------------

float WalkUnit::getPatrolDuration(int unitID, float distance) {
    const DataBase::MasterUnitParameter* unit = unitRecord(unitID);
    // An unknown unit, or missing master data, walks at 72 units a second.
    if (!unit) return distance / kMissingUnitSpeed;
    return secondsAt(static_cast<float>(unit->frmMoveN), distance);
}

// The time for a run, always taken from the record of unit 10000 whichever unit runs. A frmMoveN
// of 25 becomes 7.5, which is 240 units a second, so 720 units take 3 seconds.
float WalkUnit::getDuration(const engine::Point& from, const engine::Point& to) {
    const float distance = from.distance(to);
    // A run to the same spot still lasts a second, so the move never has a zero duration.
    if (distance == 0.f) return 1.f;
    const DataBase::MasterUnitParameter* unit = unitRecord(kWalkSpeedUnitID);
    const float frmMoveN = static_cast<float>(unit ? unit->frmMoveN : kMissingUnitFrmMoveN) * kRunFactor;
    return secondsAt(frmMoveN, distance);
}

// --- the shared walk ------------------------------------------------------------------------------

WalkUnit::~WalkUnit() {
    // The character's actions call back into this node: stop them first.
    if (mpCharacter) {
        mpCharacter->stopAllActions();
        // Gives back the retain made in setupUnit.
        mpCharacter->release();
    }
}

bool WalkUnit::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

// Leaves `x` untouched and returns false when the building is not there, so callers must test the
// result before using the value.
bool WalkUnit::buildingCentreX(int kind, float& x) const {
    const BuildingNode* node = mController.getBldgNode(kind, 0);
    if (!node) return false;
    x = node->getTouchRect().getMidX();
    return true;
}

void WalkUnit::setBalloonVisible(bool visible) {
    if (mpBalloon) mpBalloon->setVisible(visible);
    // The count label is a child of the character, not of the balloon, and has to be hidden
    // separately.
    if (mpCountLabel) mpCountLabel->setVisible(visible);
}

// The shared second half of each unit's setup. The caller must have set mVariant, and mUnitKind
// must be right, because both steer the tags, the touch size and the balloon's place. The node
// goes on the field before its character is made, so it is there even when that fails.
void WalkUnit::setupUnit(const AEAnm::CreateInfo& request, float scale, const char* name, const char* balloonAnm) {
    mWalkFrom = engine::Point(128.f, kBaseY);
    mWalkTo = engine::Point(512.f, kBaseY);
    setName(name);
    engine::Point start(0.f, 0.f);
    float castleX = 0.f;
    if (buildingCentreX(BUILDING_TYPE_CASTLE, castleX)) start = engine::Point(castleX + kStartRightOfCastle, kBaseY);

    const int tag = mController.getChrNodeTag();
    setTag(tag);
    setPosition(start);
    // The kind decides which of the controller's tag lists the unit joins.
    switch (mUnitKind) {
        case KIND_HELP: mController.addHelpUnitTag(tag); break;
        case KIND_LEAGUE: mController.addLeagueOpenUnitTag(tag); break;
        case KIND_WHITE_FLAG: mController.addWhiteFlagUnitTag(tag); break;
    }
    mController.addNodeToFieldLayer(this, ObjNode::calcZOrder(start.y));
    setState(STATE_WAIT);

    ChrNode* chr = mController.createChrNode(start, request, true, ChrNode::BUBBLE_EXP);
    if (!chr) return;  // stays invisible, waiting, with an empty rectangle
    chr->retain();
    mpCharacter = chr;
    chr->setScale(scale);
    mController.addNodeToFieldLayer(chr, ObjNode::calcZOrder(start.y));
    const bool special = mUnitKind == KIND_WHITE_FLAG && mVariant == kSpecialWhiteFlag;
    engine::Rect anmRect;
    if (AEAnm::ChrNode* model = chr->getAnmNode(); model && mUnitKind != KIND_HELP) {
        // Models with a separate left-facing walk use it; the others fall back to "walk". The help
        // unit skips this block, so its anmRect stays empty.
        if (!model->tryAnm("walkL")) model->tryAnm("walk");
        anmRect = model->getMaxRectOfCurrentAnm();
    }
    const engine::Size body = chr->getModelSize();
    // The usual size is the scaled body: 40 by 60 at scale 1.5 gives 60 by 90. The special white
    // flag and the league unit take theirs from the animation's rectangle instead.
    mTouchSize = engine::Size(body.width * scale, body.height * scale);
    if (special) mTouchSize = engine::Size(anmRect.size.width, anmRect.size.height * 0.9f);
    if (mUnitKind == KIND_LEAGUE) mTouchSize = anmRect.size;

    if (balloonAnm) {
        mpBalloon = AEAnm::AnmNode::createUnit("UI_CST", balloonAnm);
        if (mpBalloon) {
            // The special white flag carries its balloon at the top of its animation; the other
            // units use the model's "hpbar" point.
            engine::Point head(0.f, anmRect.getMaxY());
            if (!special) chr->getNodePoint(head, "hpbar", false);
            mpBalloon->setPosition(head);
            chr->addChild(mpBalloon, 1);
            mpBalloon->setVisible(true);
            const engine::Rect balloonRect = mpBalloon->getMaxRectOfCurrentAnm();
            // The balloon stands on top, so heights add up while the wider of the two widths
            // counts: a body of 60 by 90 with a balloon of 80 by 40 gives 80 by 130.
            mTouchSize.height += balloonRect.size.height;
            mTouchSize.width = std::max(mTouchSize.width, balloonRect.size.width);
        }
    }
    // Fills in the rectangle at once, so that a tap before the first frame is tested against the
    // right place.
    update(0.f);
}

void WalkUnit::update(float) {
    if (!mpCharacter) return;
    const engine::Point at = mpCharacter->getPosition();
    setPosition(at);
    // Centred on the character's feet and reaching upwards, as wide as mTouchSize.
    mTouchRect = engine::Rect(at.x - mTouchSize.width / 2.f, at.y, mTouchSize.width, mTouchSize.height);
}

void WalkUnit::actWaitTouch() {
    if (mpCharacter) mpCharacter->pauseSchedulerAndActions();
}

void WalkUnit::actRestartWalk() {
    if (mpCharacter) mpCharacter->resumeSchedulerAndActions();
}

void WalkUnit::frameIn() {
    if (!mpCharacter) {
        // Without a character there is no sequence to run, so just the state moves on.
        setState(STATE_ENTER);
        return;
    }
    ChrNode* chr = mpCharacter;
    chr->stopAllActions();
    float castleX = 0.f, barX = 0.f;
    // Both buildings are needed to place the path. With the castle's centre at 600 and the bar's
    // at 200, the unit enters at 900 and stops at 435, a distance of 465. If one is missing, it
    // starts where it stands and uses the stored end points.
    if (buildingCentreX(BUILDING_TYPE_CASTLE, castleX) && buildingCentreX(BUILDING_TYPE_BAR_LOWER, barX)) {
        chr->setPosition(engine::Point(castleX + 300.f, kBaseY));
        mWalkFrom.x = castleX + 300.f;
        mWalkTo.x = barX + 235.f;
    }
    const float distance = mWalkFrom.distance(mWalkTo);
    const engine::Point left(-distance, 0.f);
    // The last step of each entry below, so the patrol starts by itself once the unit has arrived.
    auto walkOn = engine::CallFunc::create([this] { actWalk(nullptr, nullptr); });
    std::vector<engine::FiniteTimeAction*> steps;
    switch (mUnitKind) {
        case KIND_HELP:
            // The help unit takes 12 seconds whatever the distance; the other two get their time
            // from getDuration.
            steps = {playAnm(chr, "walk"), face(chr, kLeft), engine::MoveBy::create(12.f, left), playAnm(chr, "std"),
                     engine::DelayTime::create(1.f), walkOn};
            break;
        case KIND_LEAGUE:
            steps = {playAnm(chr, "runL"), face(chr, kLeft),
                     engine::MoveBy::create(getDuration(mWalkFrom, mWalkTo) + 1.5f, left), walkOn};
            break;
        case KIND_WHITE_FLAG:
            steps = {playAnm(chr, "run"), face(chr, kLeft), engine::MoveBy::create(getDuration(mWalkFrom, mWalkTo), left),
                     playAnm(chr, "std"), engine::DelayTime::create(0.1f), walkOn};
            break;
    }
    chr->runAction(engine::Sequence::create(steps));
    setBalloonVisible(true);
    setState(STATE_ENTER);
}

void WalkUnit::actWalk(engine::Node*, void*) {
    if (!mpCharacter) {
        setState(STATE_PATROL);
        return;
    }
    ChrNode* chr = mpCharacter;
    float distance = mWalkFrom.distance(mWalkTo);
    float seconds = distance / kDefaultSpeed;
    float castleX = 0.f, barX = 0.f;
    if (buildingCentreX(BUILDING_TYPE_BAR_LOWER, barX) && buildingCentreX(BUILDING_TYPE_CASTLE, castleX)) {
        // The same spot where frameIn's move ends, so the change to the patrol shows no jump.
        chr->setPosition(engine::Point(barX + 235.f, kBaseY));
        mWalkFrom.x = barX + 235.f;
        // The patrol runs right from the bar to the castle's centre: with centres at 200 and 600,
        // from 435 to 600, a distance of 165.
        mWalkTo.x = castleX;
        distance = mWalkFrom.distance(mWalkTo);
        // The random extra slows the walk by 0.1 to 0.4 seconds for the help unit and 2 to 2.5 for
        // the others. It is drawn once and holds for both directions of each lap.
        const float extra = mUnitKind == KIND_HELP ? Util::PresentationRandf(0.3f) + 0.1f : Util::PresentationRandf(0.5f) + 2.f;
        seconds = getPatrolDuration(mUnitID, distance) + extra;
    }
    const engine::Point start = chr->getPosition();
    const bool league = mUnitKind == KIND_LEAGUE;
    // Both moves aim at fixed points, so the endless repeat returns to the same start without
    // drifting.
    std::vector<engine::FiniteTimeAction*> steps{playAnm(chr, league ? "walkR" : "walk"), face(chr, kRight),
                                                 engine::MoveTo::create(seconds, start + engine::Point(distance, 0.f))};
    // The league unit has separate animations for left and right and must switch them at each
    // turn; the others just change their facing.
    if (league) steps.push_back(playAnm(chr, "walkL"));
    steps.push_back(face(chr, kLeft));
    steps.push_back(engine::MoveTo::create(seconds, start));
    steps.push_back(engine::DelayTime::create(Util::PresentationRandf(0.2f) + 0.1f));
    if (league) steps.push_back(playAnm(chr, "walkR"));
    steps.push_back(face(chr, kRight));
    chr->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    setState(STATE_PATROL);
}

void WalkUnit::frameOut() {
    setBalloonVisible(false);
    if (!mpCharacter) {
        // With no character to walk off, the unit goes straight back to waiting.
        setStateWait();
        return;
    }
    ChrNode* chr = mpCharacter;
    chr->stopAllActions();
    engine::Point target(0.f, 0.f);
    float castleX = 0.f;
    // The target is the place setupUnit started from, right of the castle, or the origin when
    // there is no castle.
    if (buildingCentreX(BUILDING_TYPE_CASTLE, castleX)) target = engine::Point(castleX + kStartRightOfCastle, kBaseY);
    std::vector<engine::FiniteTimeAction*> steps;
    if (mUnitKind == KIND_LEAGUE) {
        steps = {playAnm(chr, "runR"), face(chr, kRight),
                 engine::MoveTo::create(getDuration(chr->getPosition(), target), target)};
    } else {
        steps = {engine::DelayTime::create(0.5f), playAnm(chr, "std")};
        // Looks left and right twice before leaving: 0.5 seconds of standing plus four looks of
        // 0.3 make 1.7 seconds.
        for (int direction : {kLeft, kRight, kLeft, kRight}) {
            steps.push_back(face(chr, direction));
            steps.push_back(engine::DelayTime::create(0.3f));
        }
        if (mUnitKind == KIND_HELP) {
            steps.push_back(playAnm(chr, "walk"));
            steps.push_back(engine::MoveTo::create(5.f, target));
        } else {
            steps.push_back(playAnm(chr, "run"));
            // The time can be worked out now although the run comes later, because the steps
            // before it do not move the character.
            steps.push_back(engine::MoveTo::create(getDuration(chr->getPosition(), target), target));
        }
    }
    // Must stay the last step: the unit counts as leaving until it has reached the target.
    steps.push_back(engine::CallFunc::create([this] { setStateWait(); }));
    chr->runAction(engine::Sequence::create(steps));
    setState(STATE_LEAVE);
}

// --- the help unit --------------------------------------------------------------------------------

HelpUnit* HelpUnit::create(MainController& controller) { return createUnit<HelpUnit>(controller); }

void HelpUnit::setup(int unitID) {
    mUnitID = unitID;
    AEAnm::CreateInfo request;
    ObjLocator::initMyUnitCreateInfo(request, unitID);
    setupUnit(request, unitScale(unitID), "HELP_UNIT", "BT_help");
    // Has to follow setupUnit, which makes the character and the balloon that the label depends
    // on.
    createBadgeCount();
}

void HelpUnit::setBadgeCountBuff(char* out) const {
    // 99 is written in full, 100 and above as "99+". `out` must have room for kCountTextSize
    // characters.
    if (mHelpCount >= 100) std::snprintf(out, kCountTextSize, "99+");
    else std::snprintf(out, kCountTextSize, "%d", mHelpCount);
}

void HelpUnit::createBadgeCount() {
    // The test for an existing label makes a second call harmless instead of adding another label.
    if (!mpCharacter || !mpBalloon || mpCountLabel) return;
    char text[kCountTextSize];
    setBadgeCountBuff(text);
    mpCountLabel = Util::LabelASFont::create(text, 1, 18.f);
    if (!mpCountLabel) return;
    mpCountLabel->setColor(engine::Color3B(255, 255, 255));
    mpCountLabel->setAnchorPoint(engine::Point(0.5f, 0.4f));
    mpCharacter->addChild(mpCountLabel, 2);
    // Places the new label at once instead of leaving it at the character's origin until the next
    // frame.
    update(0.f);
}

void HelpUnit::setBadgeCount(int count) {
    // The count is stored before the label is tested, so a count set early appears when
    // createBadgeCount makes the label.
    mHelpCount = count;
    if (!mpCountLabel) return;
    char text[kCountTextSize];
    setBadgeCountBuff(text);
    mpCountLabel->setString(text);
}

void HelpUnit::update(float dt) {
    WalkUnit::update(dt);
    if (!mpCharacter || !mpCountLabel || !mpBalloon) return;
    engine::Point head, text;
    mpCharacter->getNodePoint(head, "hpbar", false);
    mpBalloon->getNodePoint(text, "text", false);
    // The label belongs to the character, so the balloon's place at the head and the text point
    // inside the balloon are added: (0, 90) and (4, 30) give (4, 120).
    mpCountLabel->setPosition(head + text);
}

void HelpUnit::doAction() {
    Sound::SoundManager::playSE4UI_Ok();
    if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    // An open lobby is switched to the help screen; a new one is made just when there is none,
    // with InRoom cleared before it is created.
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
        lobby->setMode(kHelpScreenMode, 0);
    } else {
        AuiCtrl::InRoom = false;
        AuiCtrl::create(kHelpScreenMode, 0, 0);
    }
}

// --- the league-open unit -------------------------------------------------------------------------

LeagueOpenUnit* LeagueOpenUnit::create(MainController& controller) { return createUnit<LeagueOpenUnit>(controller); }

void LeagueOpenUnit::setup(int variant) {
    // Values outside 1 to 3 fall back to 1, so a variant of 7 is equipped as item 1.
    mVariant = variant >= 1 && variant <= 3 ? variant : 1;
    setKind(variant);
    AEAnm::CreateInfo request;
    request.setModelName("CST_CLW");
    request.addEquipItem("Main", mVariant);
    // The null balloon name makes setupUnit skip the balloon, so the touch area stays the size of
    // the animation.
    setupUnit(request, unitScale(kWalkSpeedUnitID), "LEAGUEOPEN_UNIT", nullptr);
}

// --- the white-flag unit --------------------------------------------------------------------------

WhiteFlagUnit* WhiteFlagUnit::create(MainController& controller) { return createUnit<WhiteFlagUnit>(controller); }

void WhiteFlagUnit::setup(int kind) {
    // Set before setupUnit, which reads it to choose the touch size and the balloon's place for
    // the special unit.
    mVariant = kind;
    setKind(kind);
    AEAnm::CreateInfo request;
    float scale = unitScale(kWalkSpeedUnitID);
    if (kind == kSpecialWhiteFlag) {
        request.setModelName("CST_LOSFIT");
        request.addEquipItem("Main", 1);
        scale *= 1.5f;
    } else {
        ObjLocator::initMyUnitCreateInfo(request, kWalkSpeedUnitID);
    }
    setupUnit(request, scale, "WHITEFLAG_UNIT", "BT_bbs");
}

void WhiteFlagUnit::doAction() {
    Sound::SoundManager::playSE4UI_Ok();
    if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    UIBtlReport::create();
    // A tap also sends the unit away: its balloon disappears at once and it returns to waiting
    // after its run.
    frameOut();
}

// --- the town's set-up ----------------------------------------------------------------------------

HelpUnit* setupHelpUnit(MainController& controller) {
    // Without a tutorial manager the unit is allowed; an existing one can forbid it. The unit is
    // left waiting, and the caller has to call frameIn.
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
        tutorial && !tutorial->isAbleToCreateTipsCharacter())
        return nullptr;
    HelpUnit* unit = HelpUnit::create(controller);
    if (unit) unit->setup(kWalkSpeedUnitID);
    return unit;
}

WhiteFlagUnit* setupWhiteFlagUnit(MainController& controller, int kind) {
    WhiteFlagUnit* unit = WhiteFlagUnit::create(controller);
    if (!unit) return nullptr;
    unit->setup(kind);
    // Unlike the other two set-ups, this one sends the unit in straight away.
    unit->frameIn();
    return unit;
}

LeagueOpenUnit* setupLeagueOpenUnit(MainController& controller, int variant) {
    LeagueOpenUnit* unit = LeagueOpenUnit::create(controller);
    if (unit) unit->setup(variant);
    return unit;
}

// --- the summon ring ------------------------------------------------------------------------------

std::string RecallRingNode::anmName(int kind, char part, bool glow) {
    // Kinds up to 1 are small, 2 is medium and 3 or more large: kind 2, part 'B' with glow gives
    // "recallM01B_kasan".
    const char size = kind <= 1 ? 'S' : kind == 2 ? 'M' : 'L';
    std::string name = std::string("recall") + size + "01" + part;
    if (glow) name += "_kasan";
    return name;
}

RecallRingNode* RecallRingNode::create(int kind, float seconds) {
    auto* node = new RecallRingNode();
    if (!node->init(kind, seconds)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool RecallRingNode::init(int kind, float seconds) {
    if (!engine::Node::init()) return false;
    mKind = kind;
    mTimer = seconds;
    AEAnm::CreateInfo request;
    request.setModelName("ETC");
    // Kind 0 or below uses item 1, in line with anmName, which gives those kinds the small size.
    request.addEquipItem("Main", std::max(kind, 1));
    AEAnm::AnmNode* ring = AEAnm::AnmNode::createUnit(request);
    AEAnm::AnmNode* glow = ring ? AEAnm::AnmNode::createUnit(request) : nullptr;
    if (!ring || !glow) return false;  // the made one goes with its autorelease
    ring->lockOfCache(true);
    glow->lockOfCache(true);
    glow->setAdditionalBlend();
    ring->setTag(kRingTag);
    glow->setTag(kGlowTag);
    addChild(ring, 0);
    addChild(glow, 1);
    mpRingNode = ring;
    mpGlowNode = glow;
    // The ring and its glow must be given matching parts so that they stay together; update later
    // waits for part 'B' before it closes them.
    ring->tryAnm2(anmName(kind, 'A', false), anmName(kind, 'B', false));
    glow->tryAnm2(anmName(kind, 'A', true), anmName(kind, 'B', true));
    // Half as high as it is wide, which makes a circle look as if it lay on the ground.
    setScaleX(0.4f);
    setScaleY(0.2f);
    scheduleUpdate();
    mStep = STEP_WAIT;
    return true;
}

void RecallRingNode::update(float dt) {
    // Found again by tag: a removed animation node ends the ring.
    mpRingNode = static_cast<AEAnm::AnmNode*>(getChildByTag(kRingTag));
    mpGlowNode = static_cast<AEAnm::AnmNode*>(getChildByTag(kGlowTag));
    // Checked before the switch, so the waiting and ending steps can use both nodes without
    // testing them.
    if (!mpRingNode || !mpGlowNode) mStep = STEP_REMOVE;
    if (mTimer > 0.f) mTimer -= dt;
    switch (mStep) {
        case STEP_NEW: break;
        case STEP_WAIT:
            // The ring closes when the time is up and part 'B' is playing, so a short time does
            // not cut off part 'A'. If part 'C' cannot be started, the step stays the same and the
            // next frame tries again.
            if (mTimer <= 0.f && mpRingNode->isCurrentAnm(anmName(mKind, 'B', false)) &&
                mpRingNode->tryAnm(anmName(mKind, 'C', false)) && mpGlowNode->tryAnm(anmName(mKind, 'C', true))) {
                // A looping animation would not come to a stop, and STEP_END waits for exactly
                // that.
                mpRingNode->setAnmLoopEnabled(false);
                mpGlowNode->setAnmLoopEnabled(false);
                mStep = STEP_END;
            }
            break;
        case STEP_END:
            if (mpRingNode->isAnmEndStop()) mStep = STEP_REMOVE;
            break;
        // STEP_REMOVE ends up here. Leaving the parent can destroy this node, so no member may be
        // used after it.
        default: removeFromParent(); break;
    }
}

}  // namespace CslTown
