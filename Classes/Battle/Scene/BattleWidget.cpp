/*
 * Runs the battle's on-screen display: castle gauges, money, clock, name plates and the short
 * effects laid over them. init finds the widgets by name and gives them first values; later calls
 * set targets and texts, and update moves the counters and gauge shakes on by a frame.
 * updatePlayerNames hands out the plates and fills nameLabels and leaderMarks, through which the
 * ink, leader and clock ghost methods find a user's place. The ink and a ghost sent on its way
 * remove themselves at the end of their own actions, while inkNode and ruinGhost point to those
 * that can still be replaced.
 */
#include "Battle/Scene/BattleWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/BattleFieldPlane.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/ui/CsltTimerIcon.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr int kClockFontType = 1;
constexpr float kScoreSeconds = 0.5f;
constexpr float kKeenSeconds = 0.3f;
constexpr float kShakeStep = 1.6f;
constexpr float kShakeMax = 4.f;
// Turns frame counts into seconds for the actions, at 30 frames a second.
constexpr float kFrameSeconds = 1.f / 30.f;
constexpr int kTrophyLeaderUnit = 2;
constexpr int kStadiumLeaderUnit = 1;

// Indexed by plate - 1. Plates 1 to 3 belong to the local team, 4 to 6 to the other side.
const char* const kPanels[] = {"battle_player1", "battle_player2", "battle_player3",
                               "battle_player4", "battle_player5", "battle_player6"};
// getPlateOfUser compares widget names with this table, so its order defines the plate numbers.
const char* const kNameLabels[] = {"player01_name", "player02_name", "player03_name",
                                   "player04_name", "player05_name", "player06_name"};
// Three entries against six plates, so fillPlate must not index it for plates 4 to 6.
const char* const kComMarks[] = {"player01_icon_com", "player02_icon_com", "player03_icon_com"};
const char* const kLeaderHolders[] = {"player01_mark", "player02_mark", "player03_mark",
                                      "player04_mark", "player05_mark", "player06_mark"};
const char* const kStates[] = {"player01_state", "player02_state", "player03_state",
                               "player04_state", "player05_state", "player06_state"};

// Does nothing while no sound manager exists.
void playSE(const char* cue) {
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE(cue, 1.f, 0.f);
}

float randomAngle() { return Util::PresentationRandf(kTwoPi); }

}  // namespace

// --- the ruin clock ghost

GUIRuinClockGhostNode* GUIRuinClockGhostNode::create(AEAnm::AnmNode* model) {
    return wrapNode(new GUIRuinClockGhostNode(), model);
}

// Both axes start at the same angle and turn at the same speed, which makes the path a circle; the
// random sign picks the turning sense. A node that is not an AnmNode leaves model null, and update
// then moves nothing.
bool GUIRuinClockGhostNode::init(engine::Node* node) {
    if (!GUINode::init(node)) return false;
    model = dynamic_cast<AEAnm::AnmNode*>(node);
    angle[0] = angle[1] = randomAngle();
    const float sign = Util::PresentationRand(2) == 0 ? 1.f : -1.f;
    angularSpeed[0] = angularSpeed[1] = kAngularSpeed * sign;
    scheduleUpdate();
    return true;
}

void GUIRuinClockGhostNode::update(float dt) {
    GUINode::update(dt);
    // The steps are per call and not scaled by dt, so the speeds are per frame.
    angle[0] += angularSpeed[0];
    angle[1] += angularSpeed[1];
    // The floor of exactly 0 lets the test below recognise a closed orbit. The model moves inside
    // this node, so the circling adds to whatever action moves the node itself.
    radius = std::max(radius + radiusSpeed, 0.f);
    if (model == nullptr) return;
    if (radius == 0.f) model->setPosition(engine::Point(0.f, 0.f));
    else model->setPosition(engine::Point(std::cos(angle[0]) * radius, std::sin(angle[1]) * radius));
}

// --- the display

BattleWidget* BattleWidget::create(bool menuEnabled, bool audience) {
    auto* hud = new BattleWidget();
    if (!hud->init(menuEnabled, audience)) {
        delete hud;
        return nullptr;
    }
    hud->autorelease();
    return hud;
}

engine::ui::Widget* BattleWidget::find(const char* name) const { return getChildByNameRec(mpRootWidget, name); }

void BattleWidget::initGauge(Widgets& gauge, const char* frameName) {
    gauge.frame = find(frameName);
    if (gauge.frame == nullptr) return;
    // Searched for inside its own frame, because both gauges use the name ProgressBar.
    gauge.bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(gauge.frame, "ProgressBar"));
    if (gauge.bar) gauge.bar->setPercent(100);
    // The rest place that shakeStep offsets from and returns to, so it has to be taken before the
    // first shake.
    gauge.basePosition = gauge.frame->getPosition();
}

bool BattleWidget::init(bool, bool audienceUser) {
    if (!GUIBase::init()) return false;
    // The counters' letters; a battle entered straight from the host's
    // development start never saw the start-up scene load them.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
    audience = audienceUser;
    mode = kModeBeforeStart;
    bpA.setValue(0);
    bpB.setValue(0);
    keenValue.setValue(0);
    keenLabel = createGUIFontWithParent(mpRootWidget, "NL_money", nullptr, "0", kClockFontType, 0,
                                        engine::Color3B(255, 255, 0));
    initGauge(hpGaugeA, "battle_red_hp_frame");
    initGauge(hpGaugeB, "battle_blue_hp_frame");
    updatePlayerNames(false);
    clockLabel = createGUIFontWithParent(mpRootWidget, "NC_battle_time", nullptr, "-:--", kClockFontType, 0,
                                         engine::Color3B(255, 255, 255));
    // The counters take their letters' size (a placeholder-made font would
    // stretch them over its own empty size).
    for (GUIFont* font : {keenLabel, clockLabel}) {
        if (font != nullptr) font->ignoreContentAdaptWithSize(true);
    }
    // Besides setting the mode this drops touches left over from before the battle.
    changeMode(kModeBeforeStart);
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    for (const char* name : {"BTL.battle_com", "BTL.battle_com_close", "battle_com_stay_start", "battle_com_stay_end",
                             "battle_com_play", "BTL.battle_menu"}) {
        setVisibility(name, false);
    }
    setTimerIconMoveEnabled(false);
    if (audience) {
        setVisibility("null_watch", true);
        // icon_money is looked up below battle_Red here, whereas setVisibleMoney searches without
        // a parent.
        if (engine::ui::Widget* red = find("battle_Red")) setVisibility(red, "icon_money", false);
    }
    setVisibility("null_defense", false);
    return true;
}

engine::ui::Widget* BattleWidget::createCsltTimerIcon(engine::ui::Widget* imageView) {
    engine::ui::Widget* icon = GUIBase::createCsltTimerIcon(imageView);
    // Keeps hold of the timer as the base class makes it, so that setTimerIconMoveEnabled can
    // reach it; the widget is returned unchanged.
    if (auto* timer = dynamic_cast<CsltTimerIcon*>(icon)) timerIcon = timer;
    return icon;
}

void BattleWidget::update(float dt) {
    GUIBase::update(dt);
    bpA.update(dt);
    bpB.update(dt);
    // The fraction is cut off, so the figure stays whole while the tween runs. The two scores are
    // advanced without writing to a label here.
    if (keenValue.update(dt) && keenLabel != nullptr) keenLabel->setNumber(static_cast<int>(keenValue.getValue()));
    shakeStep(hpGaugeA);
    shakeStep(hpGaugeB);
}

// Acts on the widget Panel_20; the layer's own visible flag is not set here.
void BattleWidget::setVisible(bool visible) { setEnabledAndVisibility("Panel_20", visible, visible); }

bool BattleWidget::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return GuiLayer::ccTouchBegan(touch, event);
}

void BattleWidget::changeMode(EBattleMenuMode next) {
    // A touch made in the old mode must not be read as input in the new one.
    if (InputManager* input = Singleton<InputManager>::mpInstance) {
        input->clearLastTouched();
        input->clearLastReleased();
    }
    mode = next;
}

void BattleWidget::setVisibleMoney(bool on) { setVisibility("icon_money", on); }

void BattleWidget::setVisibleBonusBattle(bool on) { setEnabledAndVisibility("typo_trophy_bonus", on, on); }

void BattleWidget::setTimerIconMoveEnabled(bool on) {
    if (timerIcon != nullptr) timerIcon->setAnmEnabled(on);
}

// --- castle gauges

void BattleWidget::updateHp(Widgets& gauge, int hp, int maxHp, float direction, const char* effectName) {
    // A maximum of 0 would divide by zero below. The percentage is cut to a whole number: 999 of
    // 1000 gives 99 and 4 of 1000 gives 0, while anything above the maximum is held at 100.
    if (maxHp <= 0 || gauge.bar == nullptr) return;
    const float ratio = static_cast<float>(hp) / static_cast<float>(maxHp);
    const int percent = std::min(static_cast<int>(ratio * 100.f), 100);
    // Compared before the bar is set, since the old value is gone afterwards. A change within the
    // same whole percent starts neither effect nor shake; a rise starts them just as a loss does.
    const bool changed = percent != gauge.bar->getPercent();
    gauge.bar->setPercent(percent);
    if (!changed || !gauge.bar->isVisible() || !gauge.frame->isVisible()) return;
    const float s = getWidgetScaleOnScreen();
    engine::Point at = gauge.bar->getWorldPosition();
    // Puts the effect at the moving end of the bar. For a bar 200 wide at scale 1 and a ratio of
    // 0.75 the offset is 50, and a direction of -1 mirrors it to -50.
    at.x += (std::min(ratio, 1.f) - 0.5f) * gauge.bar->getSize().width * direction * s;
    if (EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(effectName)) {
        effect->setPosition(at);
        effect->setScaleX(direction * s);
        effect->setScaleY(s);
        // Added to the parent one step above this layer, so that it is drawn over the display.
        if (engine::Node* parent = getParent()) parent->addChild(effect, getLocalZOrder() + 1);
    }
    gauge.shake = kShakeFrames;
}

void BattleWidget::shakeStep(Widgets& gauge) {
    // Positive counts shake, 0 puts the frame back, and below 0 is idle. Without the pass at 0 the
    // frame would stay at its last offset.
    if (gauge.shake < 0 || gauge.frame == nullptr) return;
    if (gauge.shake > 0) {
        const float theta = randomAngle();
        const float length = std::min(gauge.shake * kShakeStep, kShakeMax);
        // Offset from basePosition and not from the present place, so the jolts do not add up to a
        // drift.
        gauge.frame->setPosition(gauge.basePosition +
                                 engine::Point(std::cos(theta) * length, std::sin(theta) * length));
    } else {
        gauge.frame->setPosition(gauge.basePosition);
    }
    --gauge.shake;
}

// --- scores, keen, clock

void BattleWidget::updateTeamABP(int score) {
    // Compared with the target, not with the value reached so far: a caller repeating the same
    // score every frame would otherwise keep restarting the tween. updateTeamBBP and updateKeen
    // follow the same rule.
    if (static_cast<float>(score) != bpA.getTarget()) bpA.lerp(static_cast<float>(score), kScoreSeconds, TweakValue::TWEAK_LINEAR);
}

void BattleWidget::updateTeamBBP(int score) {
    if (static_cast<float>(score) != bpB.getTarget()) bpB.lerp(static_cast<float>(score), kScoreSeconds, TweakValue::TWEAK_LINEAR);
}

void BattleWidget::updateKeen(int keen) {
    if (static_cast<float>(keen) != keenValue.getTarget())
        keenValue.lerp(static_cast<float>(keen), kKeenSeconds, TweakValue::TWEAK_LINEAR);
}

void BattleWidget::updateClock(const std::string& text, float scale, const engine::Color3B& colour, bool withEffect) {
    if (clockLabel == nullptr) return;
    // Has to be read before setString below makes the two texts equal.
    const bool changed = text != clockLabel->getStringValue();
    // Asked every frame: the same text already in its colour is left as it is.
    const Util::LabelASFont* shown = clockLabel->getLabelASFont();
    if (!changed && (shown == nullptr || shown->getColor() == colour)) return;
    clockLabel->setString(text.c_str());
    clockLabel->setColor(colour);
    // A change of colour alone ends here; the scaling and the echo belong to a new text.
    if (!changed) return;
    if (clockLabel->getScale() != scale) clockLabel->runAction(engine::ScaleTo::create(0.05f, scale));
    if (!withEffect) return;
    Util::LabelASFont* letters = clockLabel->getLabelASFont();
    engine::Node* parent = clockLabel->getParent();
    if (letters == nullptr || parent == nullptr) return;
    // The echo is a second label on the same spot that grows to 1.6 times its scale and fades
    // within 0.3 s. Its removal at 0.4 s comes after both.
    GUIFont* copy = GUIFont::create(text.c_str(), letters->getFontType(), letters->getFontSize(), 0, colour);
    if (copy == nullptr) return;
    copy->ignoreContentAdaptWithSize(true);
    copy->setAnchorPoint(clockLabel->getAnchorPoint());
    copy->setPosition(clockLabel->getPosition());
    copy->setScale(scale);
    copy->setOpacity(180);
    copy->runAction(engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleBy::create(0.3f, 1.6f),
                                          engine::Sequence::create(engine::DelayTime::create(0.4f),
                                                                   engine::RemoveSelf::create(), nullptr),
                                          nullptr));
    parent->addChild(copy, clockLabel->getLocalZOrder() + 1);
}

// --- name plates

int BattleWidget::getPlateOfUser(unsigned userID) const {
    // Works back from the user's label to a plate number, 1 to 6, by the label's name; 0 means no
    // plate.
    auto it = nameLabels.find(userID);
    if (it == nameLabels.end()) return 0;
    for (int i = 0; i < kPlates; ++i) {
        if (it->second->getName() == kNameLabels[i]) return i + 1;
    }
    return 0;
}

// True for the first plate of either side; a user without a plate gives 0 and so false.
bool BattleWidget::isFirstPlate(unsigned userID) const {
    const int plate = getPlateOfUser(userID);
    return plate == 1 || plate == 4;
}

void BattleWidget::putLeaderIcon(engine::ui::Widget* holder, int unitID, bool local) {
    // The old icon goes first, so a failure to make the new one leaves the holder without an icon.
    holder->removeChildByTag(kTagLeaderIcon);
    GUIUnitIcon* icon = GUIUnitIcon::createForBattle(unitID, "", 0, 0, local, 0);
    if (icon == nullptr) return;
    icon->setPosition(engine::Point(5.f, 2.f));
    icon->setScale(kLeaderIconScale);
    if (UnitIcon* inner = icon->getIconPtr()) {
        if (engine::Sprite* face = static_cast<engine::Sprite*>(inner->getFace())) {
            // Low-definition faces are drawn at the resource scale: the cut, in texture rows, grows by its
            // inverse so that the same height comes off on the screen.
            const bool low = BattleFieldLayerComponent::IsLowDefinition() && g_fSDResourceScale > 0.f;
            const float cut = low ? kLeaderIconCut / g_fSDResourceScale : kLeaderIconCut;
            engine::Rect rect = face->getTextureRect();
            // For example, a cut of 10 at a resource scale of 0.5 takes 20 texture rows. The
            // height stops at 0 for a face shorter than the cut.
            rect.size.height = std::max(rect.size.height - cut, 0.f);
            face->setTextureRect(rect);
        }
    }
    // Makes the holder's own picture transparent, so that the icon stands in its place.
    holder->setOpacity(0);
    holder->addChild(icon, 0, kTagLeaderIcon);
}

// plate has to be 1 to 6, as plate - 1 indexes the name tables directly; updatePlayerNames keeps
// to that range.
void BattleWidget::fillPlate(int plate, const DataBase::UserInfo& user, bool local) {
    const int i = plate - 1;
    setEnabledAndVisibility(kPanels[i], true, true, true);
    if (plate <= 3) setVisibility(kComMarks[i], user.isDisconnectedUser());
    engine::ui::Widget* label = find(kNameLabels[i]);
    if (label != nullptr) {
        // The shift is relative, so it is tied to the pass that brings nameUpdateCount to 1;
        // repeated on each pass it would push the label further right.
        if (nameUpdateCount == 1) label->setPosition(label->getPosition() + engine::Point(15.f, 0.f));
        if (!user.name.empty()) {
            const bool me = user.userID == CLDB::GetCurrentUserID();
            label->setVisible(true);
            label->setColor(me ? engine::Color3B(255, 255, 0) : engine::Color3B(255, 255, 255));
            label->setOpacity(255);
            // Both tests are needed: the plate may have passed to another user, or the text may
            // match while the child that draws it is gone. An unchanged name keeps its child
            // instead of having it built again.
            const bool sameText = plateTexts[i] == user.name && label->getChildByName(kStFont2Name) != nullptr;
            if (!sameText) {
                if (engine::Node* old = label->getChildByName(kStFont2Name)) old->removeFromParent();
                createGUIStFont2Cache(label, user.name.c_str());
                plateTexts[i] = user.name;
            }
        } else {
            label->setVisible(false);
        }
        // Recorded even when the name is empty and the label hidden, so that effects still find
        // the user's plate.
        nameLabels[user.userID] = label;
    }
    engine::ui::Widget* holder = find(kLeaderHolders[i]);
    if (holder == nullptr) return;
    int unit = user.leaderUnitID > 0 ? user.leaderUnitID : kNoLeaderUnit;
    const Battle::BattleMode battleMode = gBattleClientInfo.battleMode;
    // Later lines win: a stadium mode overrides the trophy icon, which overrides the user's own
    // leader. The trophy rule spares the local user, who keeps the real leader.
    if (Battle::IsModeTrophyBattle(battleMode) && user.userID != CLDB::GetCurrentUserID()) unit = kTrophyLeaderUnit;
    if (Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode)) unit = kStadiumLeaderUnit;
    putLeaderIcon(holder, unit, local);
    leaderMarks[user.userID] = holder;
    // putLeaderIcon has just made a fresh icon, so a leader skill already noted is applied again.
    // leaderMarks has to be set before this, as the callee looks the holder up there.
    if (leaderSkillUsers.count(user.userID) != 0) setLeaderSkillEffectOnUnitIcon(user.userID);
}

void BattleWidget::updatePlayerNames(bool hideCpu) {
    ++nameUpdateCount;
    // The sorted IDs come first, and users missing from that list are added behind them, so a user
    // known to CLDB is not lost.
    std::vector<unsigned> order = getBattleUserSortedIDs();
    std::vector<DataBase::UserInfo*> users;
    CLDB::GetUserInfoPtrArray(users);
    for (const DataBase::UserInfo* user : users) {
        if (user != nullptr && std::find(order.begin(), order.end(), user->userID) == order.end())
            order.push_back(user->userID);
    }
    const int localTeam = CLDB::GetTeamIndexForCuurentUser();
    const bool subdue = Battle::IsModeSubdue(gBattleClientInfo.battleMode);
    bool filled[kPlates] = {};
    int own = 0;
    int other = 0;
    for (unsigned id : order) {
        const DataBase::UserInfo* user = CLDB::GetUserInfo(id);
        // Skipped users do not use up a plate, so each side fills without gaps.
        if (user == nullptr || user->audience || (hideCpu && user->isCpu())) continue;
        if (id >= kNoPlateFirst && id <= kNoPlateLast) continue;
        const bool local = user->teamIndex == localTeam;
        // Each side counts its own plates: users in the order own, other, own get 1, 4 and 2. A
        // fourth user of one side gets none, and in a subdue battle the other side gets none at
        // all.
        int plate = 0;
        if (local) {
            if (own >= 3) continue;
            plate = ++own;
        } else {
            if (subdue || other >= 3) continue;
            plate = 4 + other++;
        }
        filled[plate - 1] = true;
        fillPlate(plate, *user, local);
    }
    setUserNameOnOffForTrophyBattle(false);
    for (int i = 0; i < kPlates; ++i) {
        if (!filled[i]) setEnabled(kPanels[i], false);
        setEnabled(kStates[i], false);
    }
}

// Takes effect in trophy battles when the battle value under this key is 1; otherwise the names
// stay as they are. The loop starts at index 3, plate 4, so the other side's names are the ones
// shown or hidden.
void BattleWidget::setUserNameOnOffForTrophyBattle(bool show) {
    if (!Battle::IsModeTrophyBattle(gBattleClientInfo.battleMode)) return;
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const char* key = "BTL_TROPHY_MATCHIN_USER_NAME_HIDE";
    if (master == nullptr || !master->mMasterBattleValueArray.isExist(key) ||
        master->mMasterBattleValueArray.getRecordValue(key) != 1)
        return;
    for (int i = 3; i < kPlates; ++i) setVisibility(kNameLabels[i], show);
}

// --- ink, leader icons

int BattleWidget::getRuinGhostFlightFrames(int frames, int runFrames) {
    // 60 frames with a run of 30 give 30 + 8 = 38, and 31 frames or fewer give 9. The result is
    // never below 9, so the caller can divide by it.
    const int t = frames - runFrames;
    return t < 1 ? 9 : t + 8;
}

float BattleWidget::inkDelaySeconds(int frames) {
    // Whole frames first, so that 45 frames is exactly no wait.
    const float delay = static_cast<float>(frames - 45) / 30.f;
    // 75 frames give a wait of 1 s; 45 or fewer give 0.1 s.
    return delay > 0.f ? delay : 0.1f;
}

void BattleWidget::setIkasumiEffectOnUserName(unsigned userID, int frames) {
    auto it = nameLabels.find(userID);
    if (it == nameLabels.end() || it->second->getParent() == nullptr) return;
    const int plate = getPlateOfUser(userID);
    // The animation depends on the row and not on the side: plates 2 and 5 both use
    // KRK_EFF_name02.
    const int row = (plate - 1) % 3 + 1;
    char anm[32];
    std::snprintf(anm, sizeof anm, "KRK_EFF_name%02d", row);
    AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit("KRK_EFF", anm);
    if (model == nullptr) return;
    model->setAnmLoopEnabled(false);
    model->setPosition(engine::Point(10.f, 14.f));
    // One ink is shown at a time. The old one goes after the new model exists, so a failure to
    // make the model leaves it in place.
    deleteIkasumiEffectOnUserName();
    GUINode* wrapper = GUINode::create(model);
    if (wrapper == nullptr) return;
    const float delay = inkDelaySeconds(frames);
    model->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(1.5f), nullptr));
    // The fade ends at delay + 1.5 s and the wrapper goes 0.1 s later. inkNode is cleared before
    // RemoveSelf lets the node go, and just when it still points to this wrapper, since a later
    // ink may have taken its place.
    wrapper->runAction(engine::Sequence::create(engine::DelayTime::create(delay + 1.6f),
                                                engine::CallFunc::create([this, wrapper]() {
                                                    if (inkNode == wrapper) inkNode = nullptr;
                                                }),
                                                engine::RemoveSelf::create(), nullptr));
    it->second->getParent()->addChild(wrapper);
    inkNode = wrapper;
}

void BattleWidget::deleteIkasumiEffectOnUserName() {
    if (inkNode == nullptr) return;
    GUINode* node = inkNode;
    // Cleared ahead of the removal, so that inkNode does not point to a node that is gone.
    inkNode = nullptr;
    node->removeFromParent();
}

void BattleWidget::setLeaderSkillEffectOnUnitIcon(unsigned userID) {
    // Noted even when the user has no plate yet; fillPlate reads the set and applies the effect
    // once the icon exists.
    leaderSkillUsers.insert(userID);
    auto it = leaderMarks.find(userID);
    if (it == leaderMarks.end()) return;
    auto* icon = dynamic_cast<GUIUnitIcon*>(it->second->getChildByTag(kTagLeaderIcon));
    if (icon != nullptr && icon->getIconPtr() != nullptr) icon->getIconPtr()->setLeaderSkillEff(true);
}

void BattleWidget::changeLeaderMarkForStadium(unsigned userID, int unitID) {
    auto it = leaderMarks.find(userID);
    // Replaces an icon that is already there; the first one comes from fillPlate.
    if (it == leaderMarks.end() || it->second->getChildByTag(kTagLeaderIcon) == nullptr) return;
    putLeaderIcon(it->second, unitID, CLDB::IsSameTeamForCurrentUser(userID));
    // The user's record takes the new leader too, so that it agrees with the picture. A unit ID of
    // 0 or below changes the picture alone.
    if (userID != 0 && unitID > 0) {
        if (DataBase::UserInfo* user = CLDB::GetUserInfo(userID)) user->leaderUnitID = unitID;
    }
}

// --- the ruin clock ghost

void BattleWidget::dispRuinClockGhost(int kind) {
    // Other kinds are ignored and leave a ghost already on show untouched.
    if (kind != 1 && kind != 2) return;
    if (ruinGhost != nullptr) {
        ruinGhost->removeFromParent();
        ruinGhost = nullptr;
    }
    AEAnm::UseAnmMap map;
    // The kind is settled by this mapping: moveRuinClockGhostWithUserID plays "run" without
    // knowing whether the ghost is the good or the bad one.
    map["std"] = kind == 1 ? "gst_goodA" : "gst_badA";
    map["run"] = kind == 1 ? "gst_goodB" : "gst_badB";
    AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit("MAP_RUIN", map);
    if (model == nullptr) return;
    model->tryAnm("std");
    GUIRuinClockGhostNode* ghost = GUIRuinClockGhostNode::create(model);
    if (ghost == nullptr) return;
    const float s = getWidgetScaleOnScreen();
    const engine::Size& size = getFittedSize();
    // Starts 10 units above the top edge at scale 0. After 1 s it comes down to 170 below the edge
    // while growing to 0.6, and the sound plays as it sets off. The three actions share the same 1
    // s wait to stay together.
    ghost->setPosition(engine::Point(size.width / 2.f, size.height + 10.f) * s);
    ghost->setScale(0.f);
    ghost->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::MoveTo::create(1.f, engine::Point(size.width / 2.f, size.height - 170.f) * s),
        nullptr));
    ghost->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::ScaleTo::create(1.f, 0.6f * s),
                                              nullptr));
    ghost->runAction(engine::Sequence::create(engine::DelayTime::create(1.f),
                                              engine::CallFunc::create([kind]() {
                                                  playSE(kind == 1 ? "SE_CLOCK_GOOD" : "SE_CLOCK_BAD");
                                              }),
                                              nullptr));
    addChild(ghost, 100);
    ruinGhost = ghost;
}

void BattleWidget::moveRuinClockGhostWithUserID(unsigned userID, int frames) {
    GUIRuinClockGhostNode* ghost = ruinGhost;
    if (ghost == nullptr) return;
    // From here the ghost is left to its own actions, which end by removing it. Clearing the
    // pointer also lets dispRuinClockGhost make a new one without cutting this flight short.
    ruinGhost = nullptr;
    auto it = nameLabels.find(userID);
    // With no plate to fly to, the ghost shrinks to nothing while rising 300 units in 1 s.
    if (it == nameLabels.end()) {
        ghost->runAction(engine::Spawn::create(engine::ScaleTo::create(1.f, 0.f),
                                               engine::MoveBy::create(1.f, engine::Point(0.f, 300.f)), nullptr));
        ghost->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create(), nullptr));
        return;
    }
    const engine::Point label = it->second->getWorldPosition();
    // MoveTo works in the parent's coordinates, so the label's world position is converted first.
    const engine::Point p = ghost->getParent() ? ghost->getParent()->convertToNodeSpace(label) : label;
    std::printf("Ghost posGUI(%f %f)\n", label.x, label.y);
    const bool left = p.x < ghost->getPosition().x;
    // The flight stops short of the label by d. Going left at scale 0.6, d is (-120, 60), so the
    // ghost halts 120 right of the label and 60 below it; arrive then adds d, which puts it on the
    // label as the run animation starts.
    const engine::Point d = engine::Point(left ? -200.f : 200.f, 100.f) * ghost->getScale();
    ghost->runOffset = d;
    ghost->direction = left ? 1.f : -1.f;
    AEAnm::AnmNode* model = ghost->getModel();
    const int runFrames = model ? model->getAnmFrameCount("run") : 0;
    const int t = getRuinGhostFlightFrames(frames, runFrames);
    // Applied once per update, so an orbit of radius 100 closes after t of them, in step with the
    // flight of t frames.
    ghost->radiusSpeed = -100.f / static_cast<float>(t);
    auto* arrive = engine::CallFunc::create([ghost, model]() {
        if (model != nullptr) {
            model->tryAnm("run");
            model->setAnmLoopEnabled(false);
        }
        ghost->setPosition(ghost->getPosition() + ghost->runOffset);
        // Mirrors the ghost when it flew to the right; fabs makes the result negative whatever the
        // sign was before.
        if (ghost->direction < 0.f) ghost->setScaleX(-std::fabs(ghost->getScaleX()));
    });
    // EaseIn with rate 2 starts slowly and arrives fast. The ghost then stays one frame longer
    // than the run animation; without a model runFrames is 0 and it goes after that one frame.
    ghost->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(t * kFrameSeconds, p - d), 2.f), arrive,
        engine::DelayTime::create((runFrames + 1) * kFrameSeconds), engine::RemoveSelf::create(), nullptr));
    playSE("SE_CLOCK_GO");
}
