// The battle scene's presentation: the HUD's clock, scores, keen and castle
// gauges, the count-down and start logos, the trophy bonus, shouts, the ink
// splash, the connecting label, the camera move to a destroyed wall, the
// field grid and the dark field's filter.

#include <algorithm>
#include <cstdio>

#include "Animation/AnmNode.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleLabels.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleWidget.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/GUIBase.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/ScrollController.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"

namespace {

// The animation and ink timings below count frames at 30 a second; this turns a frame count into
// the seconds that the engine's actions take.
constexpr float kFrameSeconds = 1.f / 30.f;
// 60 seconds of 30 frames.
constexpr int kFramesPerMinute = 1800;
constexpr float kLargeClockScale = 1.3f;
constexpr float kRaisedPitch = 200.f;
constexpr int kFieldTypeDracula = 7;
constexpr float kShoutSeconds = 5.f;
constexpr float kInkRiseSeconds = 1.5f;
constexpr float kInkRise = 256.f;
// The splash number doubles as its life in frames: getInkRiseDelay subtracts this count, so 75
// waits 30 frames, or 1 s, before the ink rises, while 45 and anything lower rises at once.
constexpr int kInkStartFrames = 45;

// Can be null while no sound manager exists, so each caller tests the pointer before using it.
Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

// A label that grows in, stays and removes itself.
engine::LabelTTF* makeLogoLabel(const char* text, const engine::Point& at, float hold) {
    // The label starts at scale 0 and its whole life is one action sequence, so the caller only
    // has to add it to the scene and keeps no pointer. It is on screen for 0.15 s plus `hold`.
    engine::LabelTTF* label = engine::LabelTTF::create(text, GUIBase::kDefaultFontName, 80.f);
    if (label == nullptr) return nullptr;
    label->enableShadow(engine::Size(3.f, -3.f), 1.f, 0.f);
    label->setPosition(at);
    label->setScale(0.f);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.f), engine::DelayTime::create(hold),
                                              engine::RemoveSelf::create(), nullptr));
    return label;
}

// The "RLT" animation, unlooped, at the widget scale; null when the model or the animation is missing.
AEAnm::AnmNode* makeLogoModel(const char* anm, const engine::Point& at) {
    // The two null returns are the signal for callers to fall back to a text label. The caller
    // also has to time the removal itself, because an unlooped animation does not take its node
    // away.
    AEAnm::AnmNode* logo = AEAnm::AnmNode::createUnit("RLT", anm);
    if (logo == nullptr) return nullptr;
    // A model without this logo shows the label instead.
    if (!logo->isExistAnm(anm)) return nullptr;
    logo->setAnmLoopEnabled(false);
    logo->setPosition(at);
    logo->setScale(getWidgetScaleOnScreen());
    return logo;
}

}  // namespace

// --- the HUD

void BattleSceneBase::initBattleWidget(BtlClient::Facilitator*, bool menuEnabled, int z, bool audience) {
    // A second call changes nothing, so the menu, audience and order values of the first call stay
    // in force until quitBattleWidget clears the pointer.
    if (battleWidget != nullptr) return;
    BattleWidget* hud = BattleWidget::create(menuEnabled, audience);
    if (hud == nullptr) return;
    addChild(hud, z);
    battleWidget = hud;
    hud->changeMode(BattleWidget::kModeBeforeStart);
    if (isReplay() || Battle::IsModeStruggle(battleMode)) hud->setVisibleMoney(false);
}

// Clearing the pointer matters as much as removing the node: the display methods here test it and
// turn into no-ops, and initBattleWidget can build a new HUD afterwards.
void BattleSceneBase::quitBattleWidget() {
    if (battleWidget == nullptr) return;
    battleWidget->removeFromParent();
    battleWidget = nullptr;
}

void BattleSceneBase::changeBattleWidgetMode(int mode) {
    if (battleWidget != nullptr) battleWidget->changeMode(static_cast<BattleWidget::EBattleMenuMode>(mode));
}

// Turns remaining frames into the clock's text and look, without touching the scene. A negative
// count means that no end is known. From 1:00 down the clock is large and blinks: yellow to 0:31,
// orange from 0:30 to 0:11, red from 0:10. For example, 1830 frames are 1:01 and still plain, 1829
// are 1:00 and yellow, 900 are 0:30 and orange, 329 are 0:10 and red.
BattleSceneBase::ClockLook BattleSceneBase::getClockLook(int remainFrames) {
    ClockLook look;
    look.colour = engine::Color3B(255, 255, 255);
    if (remainFrames < 0) {
        look.text = "-:--";
        return look;
    }
    const int minutes = remainFrames / kFramesPerMinute;
    // Both divisions round down, so a second is shown until its last frame has passed: 1799 frames
    // read 0:59 and 29 frames read 0:00.
    const int seconds = remainFrames % kFramesPerMinute / 30;
    char text[16];
    std::snprintf(text, sizeof text, "%1d:%02d", minutes, seconds);
    look.text = text;
    // The test uses the shown seconds, not the frames, so the large look begins exactly when the
    // text changes to 1:00.
    if (minutes >= 2 || (minutes == 1 && seconds > 0)) return look;
    look.scale = kLargeClockScale;
    look.blink = true;
    if (minutes == 1 || seconds >= 31) look.colour = engine::Color3B(255, 255, 0);
    else if (seconds >= 11) {
        look.colour = engine::Color3B(255, 127, 0);
        // Only the orange band asks for the higher pitch; the caller remembers that it was raised,
        // so the red band need not ask again.
        look.raisePitch = true;
    } else {
        look.colour = engine::Color3B(255, 0, 0);
    }
    return look;
}

// Derives the time from the executor's frame and the clock's two end points on each call, so
// nothing has to be counted down here and a jump in execFrame shows the right time at once.
void BattleSceneBase::updateDispRemainTime() {
    if (battleWidget == nullptr || !executor) return;
    const int now = executor->execFrame;
    const int start = executor->clockStartFrame;
    const int end = executor->clockEndFrame;
    // Stays -1 while clockEndFrame is negative, which getClockLook shows as "-:--". Before the
    // start the clock stands at the full length: with start 300, end 5700 and frame 100, the later
    // of frame and start is 300, which leaves 5400 frames, or 3:00. At or past the end it is 0.
    int remain = -1;
    // A start beyond the end shows 0:00 rather than a negative time.
    if (end >= 0) remain = now < end ? std::max(end - std::max(now, start), 0) : 0;
    const ClockLook look = getClockLook(remain);
    // The flag keeps the pitch from being set again on each update of the orange band.
    if (look.raisePitch && !pitchRaised) {
        pitchRaised = true;
        if (Sound::SoundManager* s = sound()) s->setBGMPitch(kRaisedPitch);
    }
    battleWidget->updateClock(look.text, look.scale, look.colour, look.blink);
}

// Refreshes clock, both scores and keen in one go. Side A of the HUD is the current user's team
// whatever its index, side B the enemy's.
void BattleSceneBase::updateScore() {
    if (battleWidget == nullptr || !executor) return;
    updateDispRemainTime();
    const int mine = CLDB::GetTeamIndexForCuurentUser();
    // Scores are kept in thousandths and the division drops the rest, so 1999 shows as 1.
    battleWidget->updateTeamABP(executor->getTeamInfo(mine).milliScore / 1000);
    battleWidget->updateTeamBBP(executor->getTeamInfo(CLDB::GetEnemyTeamIndexForCuurentUser()).milliScore / 1000);
    // This takes the executor's separate display value, whereas updateDispGetKeen writes the
    // team's own keen.
    battleWidget->updateKeen(executor->dispTeamKeen);
}

void BattleSceneBase::updateDispScore(int team) {
    if (battleWidget == nullptr || !executor) return;
    const int score = executor->getTeamInfo(team).milliScore / 1000;
    // Any team other than the current user's lands on side B, so the caller has to pass a real
    // team index.
    if (team == CLDB::GetTeamIndexForCuurentUser()) battleWidget->updateTeamABP(score);
    else battleWidget->updateTeamBBP(score);
}

// The HUD has a keen gauge for the viewer's side only, so a gain of another team is ignored.
void BattleSceneBase::updateDispGetKeen(int team) {
    if (battleWidget == nullptr || !executor || team != CLDB::GetTeamIndexForCuurentUser()) return;
    battleWidget->updateKeen(executor->getTeamInfo(team).keen);
}

void BattleSceneBase::updateDispCastleHp(int team) {
    if (battleWidget == nullptr || !executor) return;
    const Battle::TeamInfo& info = executor->getTeamInfo(team);
    // Uses the same sides as the scores: A for the current user's team, B for any other.
    if (team == CLDB::GetTeamIndexForCuurentUser()) battleWidget->updateTeamAHp(info.castleCurHp, info.castleMaxHp);
    else battleWidget->updateTeamBHp(info.castleCurHp, info.castleMaxHp);
}

void BattleSceneBase::updateDispPlayerName() {
    if (battleWidget != nullptr) battleWidget->updatePlayerNames(static_cast<int>(battleMode) == 3);
}

void BattleSceneBase::setUserNameDispOnForTrophyBattle() {
    if (battleWidget != nullptr) battleWidget->setUserNameOnOffForTrophyBattle(false);
}

void BattleSceneBase::dispLeaderSkillEffectOnUnitIcon(unsigned userID) {
    if (battleWidget != nullptr) battleWidget->setLeaderSkillEffectOnUnitIcon(userID);
}

void BattleSceneBase::changeLeaderMarkForStadium(unsigned userID, int unitID) {
    if (battleWidget != nullptr) battleWidget->changeLeaderMarkForStadium(userID, unitID);
}

void BattleSceneBase::procStruggleUI() {
    if (battleWidget != nullptr && !isReplay()) battleWidget->setVisibility("null_defense", true);
}

// --- count-down, start logo, trophy bonus

void BattleSceneBase::dispCountDown(int n) {
    // The animation names carry two digits, so 3 looks for "count_03". The model is tried first;
    // the plain number below appears only when it is missing.
    char anm[32];
    std::snprintf(anm, sizeof anm, "count_%02d", n);
    const engine::Point centre(windowSize.width * 0.5f, windowSize.height * 0.5f);
    if (AEAnm::AnmNode* logo = makeLogoModel(anm, centre)) {
        // The node is removed by time, so the wait is the animation's own length: 45 frames would
        // give 1.5 s.
        logo->runAction(engine::Sequence::create(engine::DelayTime::create(logo->getAnmFrameCount(anm) * kFrameSeconds),
                                                 engine::RemoveSelf::create(), nullptr));
        addChild(logo, kZOrderCountDown);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    Util::LabelASFont* label = Util::LabelASFont::create(text, 1, 65.f);
    if (label == nullptr) return;
    label->setPosition(engine::Point(windowSize.width * 0.5f, windowSize.height * 0.55f));
    label->setScale(0.f);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.f), engine::DelayTime::create(0.8f),
                                              engine::RemoveSelf::create(), nullptr));
    addChild(label, kZOrderCountDown);
}

void BattleSceneBase::dispStartBattleLogo() {
    const engine::Point centre(windowSize.width * 0.5f, windowSize.height * 0.5f);
    // Works as in dispCountDown: the model removes itself after its own length, and without it a
    // "Start!" label stands in with a 2 s hold.
    if (AEAnm::AnmNode* logo = makeLogoModel("count_FIGHT", centre)) {
        logo->runAction(engine::Sequence::create(
            engine::DelayTime::create(logo->getAnmFrameCount("count_FIGHT") * kFrameSeconds),
            engine::RemoveSelf::create(), nullptr));
        addChild(logo, kZOrderStartLogo);
        return;
    }
    if (engine::LabelTTF* label =
            makeLogoLabel("Start!", engine::Point(windowSize.width * 0.5f, windowSize.height * 0.55f), 2.f))
        addChild(label, kZOrderStartLogo);
}

// Maps the bonus to the multiplier that names the animation, the sound and the label. A value
// outside the list gives 0, which dispTrophyBonusBattle takes as no bonus to show.
int BattleSceneBase::getTrophyBonusFactor(int bonus) {
    switch (bonus) {
    case 2000: return 2;
    case 3000: return 3;
    case 5000: return 5;
    case 10000: return 10;
    default: return 0;
    }
}

void BattleSceneBase::dispTrophyBonusBattle(float) {
    // Without an executor there is no bonus to read, and 0 ends the method just as an unlisted
    // bonus does.
    const int factor = executor ? getTrophyBonusFactor(executor->trophyBonus) : 0;
    if (factor == 0) return;
    char anm[16];
    std::snprintf(anm, sizeof anm, "troPx%d", factor);
    if (AEAnm::AnmNode* logo = makeLogoModel(anm, engine::Point(windowSize.width * 0.5f, windowSize.height * 0.7f))) {
        // The cue is played only along with the model; the fallback label appears without a sound.
        char cue[16];
        std::snprintf(cue, sizeof cue, "SE_BONUS%d", factor);
        if (Sound::SoundManager* s = sound()) s->playSE(cue, 1.f, 0.f);
        const engine::Point up(windowSize.width * 0.5f, windowSize.height * 0.8f);
        // The logo stands for 3.667 s, then fades while it climbs from 70 to 80 percent of the
        // height in 0.333 s, so it is gone after 4 s. The Spawn runs fade and move together; in
        // sequence the move would not be seen.
        logo->runAction(engine::Sequence::create(
            engine::DelayTime::create(3.667f),
            engine::Spawn::create(engine::FadeOut::create(0.333f), engine::MoveTo::create(0.333f, up), nullptr),
            engine::RemoveSelf::create(), nullptr));
        addChild(logo, kZOrderStartLogo);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Bonus Battle x%d", factor);
    if (engine::LabelTTF* label =
            makeLogoLabel(text, engine::Point(windowSize.width * 0.5f, windowSize.height * 0.75f), 3.5f))
        addChild(label, kZOrderStartLogo);
}

// --- shouts

engine::Color3B BattleSceneBase::getShoutColour(unsigned userID) {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    // This test comes before the one for the current user, so a viewer without a team gets white
    // for the user's own shouts too.
    if (user == nullptr || user->teamIndex == DataBase::TEAM_INDEX_NONE) return engine::Color3B(255, 255, 255);
    if (userID == CLDB::GetSourceCurrentUserID()) return engine::Color3B(235, 235, 50);
    if (user->teamIndex == CLDB::GetTeamIndexForCuurentUser()) return engine::Color3B(255, 160, 160);
    return engine::Color3B(160, 160, 255);
}

// The order differs from getShoutColour: the current user comes first, then the audience, then the
// user's team. Whoever is left, including an unknown user, gets the blue of the other side.
engine::Color3B BattleSceneBase::getDecoratedShoutNameColour(unsigned userID) {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    if (userID == CLDB::GetSourceCurrentUserID()) return engine::Color3B(255, 255, 0);
    if (user != nullptr && user->audience) return engine::Color3B(64, 255, 64);
    if (user != nullptr && user->teamIndex == CLDB::GetTeamIndexForCuurentUser()) return engine::Color3B(255, 64, 64);
    return engine::Color3B(64, 160, 255);
}

// The seconds one crossing of the screen takes. Speed 1 and below keep the full 5 s, speed 2
// divides by 1.5 to about 3.33 s, and speed 3 divides by 2 to 2.5 s.
float BattleSceneBase::getDecoratedShoutSeconds(int speed) {
    return speed > 1 ? kShoutSeconds / ((speed + 1) / 2.f) : kShoutSeconds;
}

void BattleSceneBase::appendShout(unsigned userID, const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, GUIBase::kDefaultFontName, 40.f);
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Point(0.f, 0.f));
    label->setFontFillColor(getShoutColour(userID));
    label->enableShadow(engine::Size(4.f, -4.f), 1.f, 0.f);
    // The random part spreads the shouts over the height, starting a quarter up, so that those on
    // screen together are less likely to overlap.
    const float y = windowSize.height * (0.25f + Util::PresentationRandf(0.5f));
    label->setPosition(engine::Point(windowSize.width, y));
    const float width = label->getContentSize().width * label->getScaleX();
    // With its anchor at the lower left, the label starts just beyond the right edge and has left
    // completely at -width. The time is fixed, so a longer text moves faster.
    label->runAction(engine::Sequence::create(engine::MoveTo::create(kShoutSeconds, engine::Point(-width, y)),
                                              engine::RemoveSelf::create(), nullptr));
    addChild(label, kZOrderShout);
}

void BattleSceneBase::appendDecoratedShout(unsigned userID, const std::string& text) {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    // Unlike appendShout, this one needs a known user, because the name is drawn under the text.
    if (text.empty() || user == nullptr) return;
    liblabelttfdecoration::LabelTTFDecoration* body =
        BtlClient::CreateDecorationLabel(text, 40.f, engine::Color3B(255, 255, 255), 1.f, 1.5f);
    if (body == nullptr) return;
    liblabelttfdecoration::LabelTTFDecoration* name =
        BtlClient::CreateDecorationLabel(user->name, 15.f, getDecoratedShoutNameColour(userID), 1.f, 1.5f);
    engine::Node* shout = engine::Node::create();
    if (shout == nullptr) return;
    // The name label may fail to be made; the height is then 0 and the body is shown alone at the
    // bottom of the node.
    const float nameHeight = name ? name->getContentSize().height : 0.f;
    body->setAnchorPoint(engine::Point(0.f, 0.f));
    // Body and name share this height, the body with its lower edge and the name with its upper
    // edge, so the name hangs directly below the text. A name 20 high puts the line at 6.8.
    body->setPosition(engine::Point(0.f, 0.34f * nameHeight));
    shout->addChild(body);
    if (name != nullptr) {
        name->setAnchorPoint(engine::Point(0.f, 1.f));
        name->setPosition(engine::Point(0.f, 0.34f * nameHeight));
        shout->addChild(name);
    }
    // Half way between the widget scale and 1, so shouts grow less than the HUD: a widget scale of
    // 2 gives 1.5.
    const float scale = (getWidgetScaleOnScreen() + 1.f) / 2.f;
    shout->setScale(scale);
    const float bodyWidth = body->getContentSize().width * scale;
    // Shrinks only the body, not the name, to the window's width. In a window 1000 wide, a body of
    // 1000 at scale 1.5 would take 1500, so it gets scale 0.667 and shownWidth comes out at 1000
    // again.
    if (bodyWidth > windowSize.width && bodyWidth > 0.f) body->setScale(windowSize.width / bodyWidth);
    const float shownWidth = body->getContentSize().width * body->getScaleX() * scale;
    const float y = windowSize.height * (0.25f + Util::PresentationRandf(0.5f));
    shout->setPosition(engine::Point(windowSize.width, y));
    // A shout that arrives while shouts are off is still added and moves unseen, so switching them
    // on shows it wherever it has got to.
    shout->setVisible(shoutsVisible);
    shout->runAction(engine::Sequence::create(
        engine::MoveTo::create(getDecoratedShoutSeconds(getShoutSpeed()), engine::Point(-shownWidth, y)),
        engine::RemoveSelf::create(), nullptr));
    // The tag is how setDecoratedShoutVisible finds these nodes among the scene's children; labels
    // from appendShout carry none and are not switched.
    addChild(shout, kZOrderShout, kTagDecoratedShout);
}

void BattleSceneBase::setDecoratedShoutVisible(bool on) {
    if (on == shoutsVisible) return;
    shoutsVisible = on;
    for (engine::Node* child : getChildren()) {
        if (child->getTag() == kTagDecoratedShout) child->setVisible(on);
    }
}

// --- ink

float BattleSceneBase::getInkRiseDelay(int n) {
    // Values below the start count would ask for a negative wait: rise at once.
    return std::max(n - kInkStartFrames, 0) * kFrameSeconds;
}

// Chooses the splash's place as a fraction of the window. The last digit of n sets the distance
// from the middle, and odd or even sets the side: 53 has offset 0.4 to the left, so x is 0.1, and
// 52 has offset 0.3 to the right, so x is 0.8. The height is random.
engine::Point BattleSceneBase::getInkPositionFraction(int n) {
    const int b = n % 10;
    const float offset = 0.1f + 0.1f * b;
    float fx = n % 2 != 0 ? 0.5f - offset : 0.5f + offset;
    // Larger digits leave the window, as 5 does with an offset of 0.6 and x at -0.1; a random
    // column replaces them.
    if (fx < 0.f || fx > 1.f) fx = (1 + Util::PresentationRand(10)) * 0.1f;
    float fy = (3 + Util::PresentationRand(6)) * 0.1f;
    // A last digit of 0 is the central splash: both values are replaced by ones close to the
    // middle.
    if (b == 0) {
        fx = 0.48f + Util::PresentationRand(5) * 0.01f;
        fy = 0.48f + Util::PresentationRand(5) * 0.01f;
    }
    return engine::Point(fx, fy);
}

// One number drives the whole splash: its last digit selects picture, place and size, and its full
// value the time before it rises.
void BattleSceneBase::dispSkillIkasumi(int n) {
    const int b = n % 10;
    const char* anm = nullptr;
    if (b != 0) {
        anm = Util::PresentationRand(2) == 0 ? "KRK_EFF_sumi03" : "KRK_EFF_sumi02";
    } else {
        static const char* const kCentred[] = {"KRK_EFF_sumi01", "KRK_EFF_sumi01b", "KRK_EFF_sumi01c"};
        anm = kCentred[Util::PresentationRand(3)];
    }
    const engine::Point f = getInkPositionFraction(n);
    AEAnm::AnmNode* ink = AEAnm::AnmNode::createUnit("KRK_EFF", anm);
    if (ink == nullptr) return;
    ink->setAnmLoopEnabled(false);
    ink->setPosition(engine::Point(windowSize.width * f.x, windowSize.height * f.y));
    // Splashes further out are smaller: digit 1 gives 2.1 and digit 9 gives 1.3, while the central
    // one has a fixed 1.6.
    const float base = b != 0 ? std::max(2.2f - 0.1f * b, 1.f) : 1.6f;
    // The widget scale counts only between 1 and 3, so ink is never drawn below its base size on a
    // small screen nor without limit on a large one.
    const float scale = base * std::min(std::max(getWidgetScaleOnScreen(), 1.f), 3.f);
    // A negative x scale mirrors the picture for variety. The rise below therefore passes the
    // node's own x scale on, which keeps the mirroring while only the height doubles.
    ink->setScaleX(Util::PresentationRand(2) == 0 ? scale : -scale);
    ink->setScaleY(scale);
    if (isReplay()) ink->setOpacity(128);
    ink->runAction(engine::Sequence::create(
        engine::DelayTime::create(getInkRiseDelay(n)),
        engine::Spawn::create(engine::ScaleTo::create(kInkRiseSeconds, ink->getScaleX(), scale * 2.f),
                              engine::MoveBy::create(kInkRiseSeconds, engine::Point(0.f, kInkRise)),
                              engine::FadeOut::create(kInkRiseSeconds), nullptr),
        engine::CallFunc::create([this]() { dispIkasumiNull(); }), engine::RemoveSelf::create(), nullptr));
    addChild(ink, kZOrderInk);
    // The list holds plain pointers for dispIkasumiDelete. The callback in the sequence stands
    // before RemoveSelf, so the list is emptied before this node leaves the scene.
    inkNodes.push_back(ink);
}

// Forgets the listed splashes without removing them; each takes itself away at the end of its own
// action.
void BattleSceneBase::dispIkasumiNull() {
    inkNodes.clear();
    inkOnNames = false;
}

// Starts a new round of ink: earlier splashes leave the list, though they stay on screen until
// their action ends, and the flag lets dispIkasumiDelete work. Splashes that it should remove have
// to be added after this call.
void BattleSceneBase::dispIkasumiEffectOnName(unsigned userID, int value) {
    if (battleWidget != nullptr) battleWidget->setIkasumiEffectOnUserName(userID, value);
    inkNodes.clear();
    inkOnNames = true;
}

void BattleSceneBase::dispIkasumiDelete() {
    // Without a preceding dispIkasumiEffectOnName there is nothing to take back, and splashes run
    // to their own end.
    if (!inkOnNames) return;
    for (engine::Node*& node : inkNodes) {
        if (node != nullptr) node->removeFromParent();
        node = nullptr;
    }
    inkNodes.clear();
    if (battleWidget != nullptr) battleWidget->deleteIkasumiEffectOnUserName();
}

// --- connecting label

void BattleSceneBase::appendConnectingLabel(const std::string& text, int dots) {
    // At most one label is tracked, so a new text replaces the old label at once, without the
    // closing animation.
    if (connectingLabel != nullptr) {
        connectingLabel->removeFromParent();
        connectingLabel = nullptr;
    }
    BtlClient::ConnectingLabel* label = BtlClient::ConnectingLabel::create(
        text, engine::Point(windowSize.width * 0.5f, windowSize.height * 0.6f));
    if (label == nullptr) return;
    label->setScale(getWidgetScaleOnScreen());
    label->setDot(dots);
    addChild(label, kZOrderConnectingLabel);
    connectingLabel = label;
}

void BattleSceneBase::removeConnectingLabel() {
    if (connectingLabel == nullptr) return;
    // The label folds flat in 0.12 s and then removes itself. The pointer is dropped right away,
    // so later dot changes skip the closing label and a new one can be made while it still folds.
    connectingLabel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.12f, connectingLabel->getScaleX(), 0.f), engine::RemoveSelf::create(), nullptr));
    connectingLabel = nullptr;
}

void BattleSceneBase::setDotOfConnectingLabel(int n) {
    if (connectingLabel != nullptr) connectingLabel->setDot(n);
}

// --- camera and grid

void BattleSceneBase::scrollFieldToDestructionCastleWall(int team) {
    // Team 0 has no wall to show. The current user's team leads to the RB position and any other
    // team to the LB one.
    if (fieldLayer == nullptr || !executor || team == 0) return;
    Util::ScrollController* controller = fieldLayer->getScrollControllerNode();
    if (controller == nullptr) return;
    engine::Point pos;
    float scale = 1.f;
    if (team == CLDB::GetTeamIndexForCuurentUser())
        fieldLayer->calcScrollPosAndScaleOfFieldRBToFinishBattle(pos, scale, fieldCoordInfo);
    else
        fieldLayer->calcScrollPosAndScaleOfFieldLBToFinishBattle(pos, scale, fieldCoordInfo);
    controller->runAction_ScaleAndMoveTo(0.7f, scale, pos);
}

void BattleSceneBase::setVisibleFieldGrid(bool on) {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    // Returns when the state already matches, so repeated calls do not build the grid again.
    if (grid == nullptr || grid->isGridOn() == on) return;
    if (on) grid->setGridOn(fieldCoordInfo);
    else grid->setGridOff();
}

bool BattleSceneBase::isVisibleFieldGrid() const {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    return grid != nullptr && grid->isGridOn();
}

// --- the dark field

void BattleSceneBase::initDarknessFilterInDraculaField(const Battle::FieldInfo& fieldInfo) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterBtlField* field =
        master ? master->mMasterBtlFieldArray.getMasterBtlField(fieldInfo.btlFldID) : nullptr;
    // Ends here without master data, for an unknown field and for every field of another type, so
    // callers may call it for any field.
    if (field == nullptr || field->type != kFieldTypeDracula) return;
    // Stands in when the field has no record of its own. It is a named local because the reference
    // below may refer to it until the method ends.
    const DataBase::MasterDraculaData defaults;
    const DataBase::MasterDraculaData& dracula = field->getDraculaData() ? *field->getDraculaData() : defaults;
    const int width = fieldCoordInfo.getTotalWidth();
    // The second bound is counted from the right edge: with width 40, X0 3 and X1 5 the range is 3
    // to 35. It is set before the darkness test, so a field without darkness gets its lantern
    // range too.
    setLanternRange(IRange(dracula.LanternX0, width - dracula.LanternX1));
    // The record's first parameter is the field's darkness in percent.
    const float brightness = (100 - field->param1) / 100.f;
    // A field that is not darkened needs no filter, so neither it nor the castle spots are set up.
    if (field->param1 <= 0 || brightness >= 1.f) return;
    // Percentages become opacities from 0 to 255. The cap at 100 keeps a larger value from
    // wrapping round in the byte: 50 gives 127, and 120 gives 255 like 100.
    initDarknessFilter(brightness, 0.f, dracula.DFDcyRatio / 100.f,
                       static_cast<unsigned char>(std::min(dracula.LMCRatio, 100) * 255 / 100),
                       static_cast<unsigned char>(std::min(dracula.LECRatio, 100) * 255 / 100));
    // Comes after initDarknessFilter because the spots belong to the filter made there.
    setToDarknessFilterCastleFrontSpotPlusCellX(width, dracula.CFrSpotMy, dracula.CFrSpotEn);
}
