/*
 * Plays a duel between this unit and one enemy, driven by the step numbers that OnNeoSkillEffect
 * receives. Steps 1, 2, 8 and 9 store HP and return cells; step 3 starts a timed chain of
 * centreMove, duelMove, drawVS and drawField; steps 5, 6 and 7 go to endDuel, which has
 * prevPosMove run a second later. The stages share duelStep, duelEnemy and inDuel, so values must
 * be stored before the stage that reads them. The VS display and its gauges are found by tag and
 * kept hidden between duels for reuse.
 */
#include "Battle/Client/DrawNodeSamuraiBeetle.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr const char* kModel = "BET";
constexpr float kGaugeEaseSec = 1.f / 6.f;
// This and kJumpSec serve both as the length of a move and as the wait before the next stage,
// which keeps the two in step: the VS display comes up about 0.53 s after step 3.
constexpr float kCentreMoveSec = 0.2f;
constexpr float kJumpSec = 1.f / 3.f;
constexpr float kReturnSec = 1.f / 3.f;
constexpr float kResultVoiceDelaySec = 0.5f;
constexpr float kReturnDelaySec = 1.f;
constexpr int kCancelForDuel = 15;
constexpr int kDisplayZOrder = 50;
constexpr int kFieldEffectZOrder = 8;

engine::FiniteTimeAction* eased(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }
}  // namespace

// --- the duel gauge ----------------------------------------------------------------------------

DuelHpGauge* DuelHpGauge::create() {
    auto* gauge = new DuelHpGauge();
    if (!gauge->init()) {
        gauge->release();
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

// Succeeds even when the frame or the bar could not be built, which is why the other methods test
// both pointers.
bool DuelHpGauge::init() {
    if (!BattleFieldPosNode::init()) return false;
    frame = AEAnm::AnmNode::createUnit(kModel, "BET_sk_hpbar01");
    bar = AEAnm::AnmNode::createUnit(kModel);
    if (bar && !bar->tryAnm("BET_sk_hpbar02")) bar = nullptr;
    if (frame) addChild(frame, 10);
    if (bar) addChild(bar, 10);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    return true;
}

// The extra point keeps a sliver for a unit that is still alive, and the cap stops a full bar from
// outgrowing its frame. With maxHp 2000, 1000 HP gives 1001 * 0.000005 = 0.005005, 2000 HP gives
// 0.01, and 0 HP gives 0.
float DuelHpGauge::getBarScale(int hp, int maxHp) {
    const int length = hp >= 1 ? std::min(hp + 1, maxHp) : 0;
    return static_cast<float>(length) * kScalePerHp;
}

// Squeezes both parts to zero width, so that nothing of the last duel's lengths shows before
// setHpGaugeFirst.
void DuelHpGauge::setFirstPosition(const engine::Point& point) {
    if (frame) frame->setScaleX(0.f);
    if (bar) bar->setScaleX(0.f);
    setPosition(point);
}

// Undoes FadeOut, which leaves both parts at opacity 0 on a gauge that the next duel uses again.
void DuelHpGauge::setHpGaugeOpacity() {
    if (frame) frame->setOpacity(255);
    if (bar) bar->setOpacity(255);
}

// Sizes the frame at once and eases the bar to its new length. Callers must have checked that both
// exist. The running scale is stopped first, because hits less than a sixth of a second apart
// would otherwise leave two actions pulling the bar to different lengths.
void DuelHpGauge::scaleBar(int hp, int maxHp) {
    frame->setScale(static_cast<float>(maxHp) * kScalePerHp, kHeightScale);
    bar->stopAllActions();
    bar->runAction(eased(engine::ScaleTo::create(kGaugeEaseSec, getBarScale(hp, maxHp), kHeightScale)));
}

void DuelHpGauge::setHpGaugeFirst(int hp, int maxHp, int colourType, int unitID) {
    if (!frame || !bar || maxHp <= 0) return;
    bar->tryAnm(colourType == 1 ? "BET_sk_hpbar02" : "BET_sk_hpbar03");
    bar->setScaleX(0.f);
    // A negative scale mirrors the whole gauge, icon included, so one layout serves both sides of
    // the display.
    setScaleX(colourType == 1 ? 1.f : -1.f);
    scaleBar(hp, maxHp);
    // The icon belongs to the unit of the last duel, so it is replaced rather than added to.
    removeChildByTag(kIconTag);
    UnitIcon* icon = UnitIcon::create(unitID, "", 0, 0, false, 0);
    if (!icon) return;
    icon->setScale(0.5f);
    const float frameWidth = frame->getMaxRectOfCurrentAnm().size.width;
    // Puts the icon just past the frame's far end, which moves out with maxHp. At 200000 HP the
    // scale is 1, so a frame 114 wide gives x = -(26 + 100) = -126.
    icon->setPosition(
        engine::Point(-(26.f + (frameWidth - 14.f) * static_cast<float>(maxHp) * kScalePerHp), 15.f));
    if (MonochromaticSprite* face = icon->getFace()) {
        // Slides the texture window 49 down at the same size, so a lower part of the face picture
        // shows.
        engine::Rect rect = face->getTextureRect();
        rect.origin.y += 49.f;
        face->setTextureRect(rect);
    }
    addChild(icon, 50, kIconTag);
}

void DuelHpGauge::setDuelHp(int hp, int maxHp) {
    if (maxHp < 1 || !frame || !bar) return;
    scaleBar(hp, maxHp);
    // A short jolt on each HP change: the second move is the exact opposite of the first, so the
    // pair adds up to no shift.
    const engine::Point d(Util::PresentationRandf(25.f) - 10.f, Util::PresentationRandf(25.f) - 10.f);
    runAction(engine::Sequence::create(engine::MoveBy::create(0.01f, d), engine::MoveBy::create(0.08f, -d), nullptr));
}

void DuelHpGauge::FadeOut() {
    if (frame) frame->runAction(eased(engine::FadeTo::create(kGaugeEaseSec, 0)));
    if (bar) bar->runAction(eased(engine::FadeTo::create(kGaugeEaseSec, 0)));
    if (auto* icon = dynamic_cast<UnitIcon*>(getChildByTag(kIconTag))) {
        if (MonochromaticSprite* face = icon->getFace()) face->runAction(eased(engine::FadeTo::create(kGaugeEaseSec, 0)));
    }
}

// --- the beetle --------------------------------------------------------------------------------

bool DrawNodeSamuraiBeetle::isOwn() const { return facilitator && facilitator->isSameTeamForCurrentUser(objectID); }

DrawNodeChr* DrawNodeSamuraiBeetle::getEnemy() const { return DrawNodeManager::sharedManager()->getChr(duelEnemy); }

// Null before the first duel has built the display, or when that gauge could not be created.
DuelHpGauge* DrawNodeSamuraiBeetle::gauge(int tag) const {
    engine::Node* display = getChildByTag(kDisplayTag);
    return display ? dynamic_cast<DuelHpGauge*>(display->getChildByTag(tag)) : nullptr;
}

// Leaves room for the stand points 3 columns to each side. On 18 columns the range is 6 to 11, so
// the fighters stand between columns 3 and 14. On a field under 13 columns the upper bound is the
// smaller one and wins.
float DrawNodeSamuraiBeetle::clampMeetingColumn(float column, int fieldColumns) {
    const float high = static_cast<float>(fieldColumns - 4 - 3);
    return std::min(std::max(column, static_cast<float>(kMinMeetingColumn)), high);
}

// The column is counted from the beetle's own side, so it is mirrored when the beetle is not on
// the current user's team: on 18 columns, 4 becomes 13. The row stays as it is.
FXYH DrawNodeSamuraiBeetle::returnCell(int a, int b) const {
    const int column = isOwn() ? a : kindkit::fieldColumns() - 1 - a;
    return FXYH(static_cast<float>(column), static_cast<float>(b), 0.f);
}

// During the duel, and after step 6, "std" turns into "sk_std" and so on. The result may point
// into the caller's buffer, so it is valid only while that buffer lives unchanged.
const char* DrawNodeSamuraiBeetle::convertAnmName(const char* name, std::string& buffer) const {
    if (duelStep != 3 && duelStep != 4 && duelStep != 6) return name;
    buffer = std::string("sk_") + name;
    return buffer.c_str();
}

// Goes by the animation that is really playing, not by duelStep, so "sk_OFF" still counts after
// the duel has ended.
bool DrawNodeSamuraiBeetle::requestAnm_NormalSpecial() {
    if (!chrNode) return false;
    const std::string playing = chrNode->getCurrentAnmName();
    for (const char* name : {"sk_std", "sk_atk", "sk_dead", "sk_ON", "sk_OFF"}) {
        if (playing == name) return true;
    }
    return false;
}

void DrawNodeSamuraiBeetle::setSlowModel(bool on, int percent) {
    DrawNodeChr::setSlowModel(on, percent);
    if (on && chrNode) chrNode->setSpeedChangeAnm("sk_std", getSlowSpeedFactor(percent));
}

// In a duel the HP goes to the large gauge of the VS display in place of the base class's
// handling.
void DrawNodeSamuraiBeetle::setDuelHpGauge(int hp, int maxHp) {
    if (!inDuel) {
        DrawNodeChr::setDuelHpGauge(hp, maxHp);
        return;
    }
    if (DuelHpGauge* own = gauge(kOwnGaugeTag)) own->setDuelHp(hp, maxHp);
}

void DrawNodeSamuraiBeetle::setDuelEnemyHpGauge(int hp, int maxHp) {
    // Zero is not passed on, so the enemy's gauge keeps its last positive value.
    if (hp < 1) return;
    // Stored even when no gauge exists yet, because drawVS fills the gauge from these fields.
    enemyHp = hp;
    enemyMaxHp = maxHp;
    if (DuelHpGauge* other = gauge(kEnemyGaugeTag)) other->setDuelHp(hp, maxHp);
}

void DrawNodeSamuraiBeetle::OnNeoSkillEffect(int step, int a, int b, const DataBase::UnitInfo* unit, ObjectData*,
                                             const BattleServerCmd::CmdNeoSkillEffect*) {
    // Every step overwrites this, the ones that only carry data too. prevPosMove reads it a second
    // after the end, so the return cells of steps 8 and 9 have to come before step 5, 6 or 7.
    duelStep = step;
    switch (step) {
        case 1:
            ownHp = a;
            ownMaxHp = b;
            break;
        case 2:
            enemyHp = a;
            enemyMaxHp = b;
            break;
        case 8:
            ownReturn = returnCell(a, b);
            break;
        case 9:
            enemyReturn = returnCell(a, b);
            break;
        case 3:
            duelInit();
            setHidden();
            // Has to be set before centreMove, which looks the enemy up by this ID.
            duelEnemy = static_cast<unsigned>(a);
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            tryAnmSafe("sk_ON", "sk_std");
            setAnmLoopEnabled(true);
            // The timed stages below test this flag, so a duel that ends within the first half
            // second does not go on to jump or show the display.
            inDuel = true;
            centreMove();
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kCentreMoveSec), engine::CallFunc::create([this] { duelMove(); }),
                engine::DelayTime::create(kJumpSec), engine::CallFunc::create([this] { drawVS(); }),
                engine::CallFunc::create([this] { drawField(); }), nullptr));
            break;
        case 5:
        case 6:
        case 7:
            endDuel();
            break;
        default:
            break;
    }
}

// Stops what both units are doing and leads them to one point: halfway between their columns, on
// the enemy's row. From columns 4 and 10 they meet at 7.
void DrawNodeSamuraiBeetle::centreMove() {
    DrawNodeChr* enemy = getEnemy();
    if (!enemy) return;
    for (DrawNodeChr* chr : {static_cast<DrawNodeChr*>(this), enemy}) {
        chr->ClientCancelAllAction(kCancelForDuel);
        chr->stopMoveAction();
        chr->stopSlideAction(kFlashSlideActionTag);
    }
    const FXYH& own = battleFieldPos;
    const FXYH& other = enemy->getBattleFieldPos();
    meetingPoint = FXYH(own.x + (other.x - own.x) * 0.5f, other.y, 0.f);
    for (DrawNodeChr* chr : {static_cast<DrawNodeChr*>(this), enemy}) {
        // Each unit gets its own action, as one action can drive only one node. The tag lets
        // duelMove stop it.
        engine::Action* move = MoveTo::create(kCentreMoveSec, meetingPoint);
        move->setTag(kDuelMoveTag);
        chr->runAction(move);
    }
    if (enemy->changeAnmSafe("std")) enemy->setAnmLoopEnabled(true);
}

void DrawNodeSamuraiBeetle::duelMove() {
    DrawNodeChr* enemy = getEnemy();
    if (!inDuel || !enemy) return;
    // Frame timing may leave the walk slightly short or still running, so both are stopped and set
    // down on the exact point.
    for (DrawNodeChr* chr : {static_cast<DrawNodeChr*>(this), enemy}) {
        chr->stopActionByTag(kDuelMoveTag);
        chr->setBattleFieldPos(meetingPoint);
    }
    // Clamped only now, after the walk, so near an edge both units shift to the allowed column
    // before they jump.
    meetingPoint.x = clampMeetingColumn(meetingPoint.x, kindkit::fieldColumns());
    setBattleFieldPos(meetingPoint);
    enemy->setBattleFieldPos(meetingPoint);
    DrawNodeManager::sharedManager()->createEffectOnField("BET_sk_figth",
                                                          FXYH(meetingPoint.x, meetingPoint.y - 1.f, 3.f));
    // The current user's beetle lands on the lower column and an opposing one on the higher.
    // Meeting at 7, the own beetle stands at 4 and its enemy at 10; for an opposing beetle the two
    // are swapped.
    const float side = isOwn() ? 1.f : -1.f;
    const FXYH& other = enemy->getBattleFieldPos();
    // The small row offset keeps the two from standing on exactly the same row.
    ownStand = FXYH(meetingPoint.x - 3.f * side, other.y - 0.2f, battleFieldPos.h);
    enemyStand = FXYH(other.x + 3.f * side, other.y, other.h);
    engine::Action* jump = JumpTo::create(kJumpSec, ownStand, 1.f, 1);
    jump->setTag(kDuelMoveTag);
    runAction(jump);
    engine::Action* enemyJump = JumpTo::create(kJumpSec, enemyStand, 1.f, 1);
    enemyJump->setTag(kDuelMoveTag);
    enemy->runAction(enemyJump);
}

// Sets both units on their stand points, then fills and shows the display. The HP of steps 1 and 2
// must have arrived by now.
void DrawNodeSamuraiBeetle::drawVS() {
    engine::Node* display = getChildByTag(kDisplayTag);
    DrawNodeChr* enemy = getEnemy();
    if (!inDuel || !display || !enemy) return;
    stopActionByTag(kDuelMoveTag);
    enemy->stopActionByTag(kDuelMoveTag);
    setBattleFieldPos(ownStand);
    enemy->setBattleFieldPos(enemyStand);
    // The display is a child of the beetle, so half the distance to the enemy is the middle
    // between them: with the beetle at 100 and the enemy at 400, x is 150.
    display->setPosition(engine::Point((enemy->getPositionX() - getPositionX()) * 0.5f, 300.f));
    if (auto* icon = dynamic_cast<AEAnm::AnmNode*>(display->getChildByTag(kIconTag))) {
        icon->setVisible(true);
        icon->tryAnm2("BET_sk_icon_ON", "BET_sk_icon_atk");
    }
    const bool own = isOwn();
    // Colours follow the viewer's team, not the role: type 1 goes to whichever fighter is on the
    // current user's side.
    if (DuelHpGauge* mine = gauge(kOwnGaugeTag)) {
        mine->setVisible(true);
        mine->setHpGaugeOpacity();
        mine->setHpGaugeFirst(ownHp, ownMaxHp, own ? 1 : 2, unitID);
    }
    if (DuelHpGauge* theirs = gauge(kEnemyGaugeTag)) {
        theirs->setVisible(true);
        theirs->setHpGaugeOpacity();
        theirs->setHpGaugeFirst(enemyHp, enemyMaxHp, own ? 2 : 1, enemy->getUnitID());
    }
    // Each fighter is given the other's ID; endDuel clears both.
    setDuelIDVissibleHP(duelEnemy);
    enemy->setDuelIDVissibleHP(objectID);
    display->setVisible(true);
}

void DrawNodeSamuraiBeetle::drawField() {
    if (!inDuel) return;
    // Set here by the client itself; convertAnmName treats 4 like 3, so the duel animations carry
    // on.
    duelStep = 4;
    forEachFieldEffect([](DrawNodeChr* chr, int tag, AEAnm::AnmNode* effect) {
        // An effect still hanging on the unit is played again instead of being stacked.
        if (!effect) {
            effect = AEAnm::AnmNode::createUnit(kModel);
            if (!effect) return;
            chr->addChild(effect, kFieldEffectZOrder, tag);
        }
        effect->tryAnm2("BET_sk_effA_ON", "BET_sk_effA_atk");
    });
}

// Hands the visitor each fighter that exists with its tag and its current effect. The effect may
// be null, so visitors must test it; a missing enemy is skipped.
void DrawNodeSamuraiBeetle::forEachFieldEffect(
    const std::function<void(DrawNodeChr*, int, AEAnm::AnmNode*)>& visit) {
    DrawNodeChr* enemy = getEnemy();
    const std::pair<DrawNodeChr*, int> targets[] = {{this, kOwnFieldEffectTag}, {enemy, kEnemyFieldEffectTag}};
    for (const auto& target : targets) {
        if (target.first) {
            visit(target.first, target.second, dynamic_cast<AEAnm::AnmNode*>(target.first->getChildByTag(target.second)));
        }
    }
}

// Step 5 means the beetle won, 6 that the enemy won, 7 a draw. Clears the duel state at once,
// shows the result, and leaves duelEnemy set because the delayed prevPosMove still needs it.
void DrawNodeSamuraiBeetle::endDuel() {
    inDuel = false;
    clearDuelID();
    DrawNodeChr* enemy = getEnemy();
    if (enemy) enemy->clearDuelID();
    forEachFieldEffect([](DrawNodeChr*, int, AEAnm::AnmNode* effect) {
        if (!effect || !effect->tryAnm("BET_sk_effA_OFF")) return;
        effect->setAnmLoopEnabled(false);
        // Giving up the tag lets a new duel create a fresh effect while this one is still playing
        // its end.
        effect->setTag(-1);
        kindkit::removeAfter(effect, kindkit::framesToSec(effect->getAnmFrameCount("BET_sk_effA_OFF")));
    });
    tryAnmSafe("sk_OFF", "std");
    engine::Node* display = getChildByTag(kDisplayTag);
    if (display && enemy) {
        if (auto* icon = dynamic_cast<AEAnm::AnmNode*>(display->getChildByTag(kIconTag))) {
            icon->tryAnm("BET_sk_icon_OFF");
            icon->setAnmLoopEnabled(false);
        }
        if (DuelHpGauge* mine = gauge(kOwnGaugeTag)) mine->FadeOut();
        if (DuelHpGauge* theirs = gauge(kEnemyGaugeTag)) theirs->FadeOut();
        const FXYH& other = enemy->getBattleFieldPos();
        const FXYH at(battleFieldPos.x + (other.x - battleFieldPos.x) * 0.5f, battleFieldPos.y - 1.f,
                      battleFieldPos.h + 3.f);
        DrawNodeManager* registry = DrawNodeManager::sharedManager();
        if (duelStep == 7) {
            registry->createEffectOnField("BET_sk_icon_DRAW", at);
            kindkit::playSE(this, "SE_BET_DRAW");
        } else {
            kindkit::playSE(this, "SE_BET_END");
            // The message is from the current user's view. After step 5 it is WIN if the beetle is
            // theirs; after step 6 it is WIN if the enemy is theirs, so the owner of a beaten
            // beetle sees LOSE. A voice follows only when the beetle won.
            if (duelStep == 5) {
                registry->createEffectOnField(isOwn() ? "BET_sk_icon_WIN" : "BET_sk_icon_LOSE", at);
                runAction(engine::Sequence::create(engine::DelayTime::create(kResultVoiceDelaySec),
                                                   engine::CallFunc::create([this] {
                                                       static const char* const kVoices[] = {
                                                           "SE_BET2_VOICE1", "SE_BET2_VOICE2", "SE_BET2_VOICE3",
                                                           "SE_BET2_VOICE4"};
                                                       kindkit::playSE(this, kVoices[Util::PresentationRand(4)]);
                                                   }),
                                                   nullptr));
            } else {
                const bool enemyOwn = facilitator && facilitator->isSameTeamForCurrentUser(duelEnemy);
                registry->createEffectOnField(enemyOwn ? "BET_sk_icon_WIN" : "BET_sk_icon_LOSE", at);
            }
        }
    }
    // Outside the display test, so the units are sent back even if the display could not be built.
    runAction(engine::Sequence::create(engine::DelayTime::create(kReturnDelaySec),
                                       engine::CallFunc::create([this] { prevPosMove(); }), nullptr));
}

// Sends back only survivors: the beetle after 5, the enemy after 6, both after 7. OnEraseChrFunc
// calls it too; if the beetle is erased in mid-duel, at step 3 or 4, nobody moves and only the
// enemy ID and the display are reset.
void DrawNodeSamuraiBeetle::prevPosMove() {
    if (duelStep == 5 || duelStep == 7) runAction(MoveTo::create(kReturnSec, ownReturn));
    if (duelStep == 6 || duelStep == 7) {
        if (DrawNodeChr* enemy = getEnemy()) enemy->runAction(MoveTo::create(kReturnSec, enemyReturn));
    }
    // Cleared after the enemy's move has started, since getEnemy looks it up by this ID.
    duelEnemy = 0;
    if (engine::Node* display = getChildByTag(kDisplayTag)) display->setVisible(false);
}

// Puts the parts in their starting state for a new duel. The gauges sit 50 to either side of the
// middle, the beetle's on the side where it will stand.
void DrawNodeSamuraiBeetle::setHidden() {
    engine::Node* display = getChildByTag(kDisplayTag);
    if (!display) return;
    const float side = isOwn() ? 1.f : -1.f;
    if (auto* icon = dynamic_cast<AEAnm::AnmNode*>(display->getChildByTag(kIconTag))) {
        icon->setAnmLoopEnabled(true);
        icon->setVisible(false);
    }
    if (DuelHpGauge* mine = gauge(kOwnGaugeTag)) {
        mine->setFirstPosition(engine::Point(-50.f * side, -5.f));
        mine->setVisible(false);
    }
    if (DuelHpGauge* theirs = gauge(kEnemyGaugeTag)) {
        theirs->setFirstPosition(engine::Point(50.f * side, -5.f));
        theirs->setVisible(false);
    }
}

// Builds the display once and returns early in later duels. A new node starts out visible, so
// setHidden has to follow to hide its parts until drawVS.
void DrawNodeSamuraiBeetle::duelInit() {
    if (getChildByTag(kDisplayTag)) return;
    engine::Node* display = engine::Node::create();
    if (!display) return;
    if (AEAnm::AnmNode* icon = AEAnm::AnmNode::createUnit(kModel)) {
        icon->setScale(0.7f);
        display->addChild(icon, 49, kIconTag);
    }
    if (DuelHpGauge* mine = DuelHpGauge::create()) display->addChild(mine, 50, kOwnGaugeTag);
    if (DuelHpGauge* theirs = DuelHpGauge::create()) display->addChild(theirs, 50, kEnemyGaugeTag);
    addChild(display, kDisplayZOrder, kDisplayTag);
}

}  // namespace BtlClient
