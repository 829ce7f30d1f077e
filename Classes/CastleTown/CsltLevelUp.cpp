/*
 * Builds the level-up layer in one pass and then runs it from update. init fills the labels,
 * starts the counters and settles whether the castle's shape changed, which setupCastle needs to
 * choose between a still model and a morph. The morph runs on timed actions that call
 * startSparkles midway, while update launches fireworks, writes moving counters to their labels
 * and polls the last released button. Both buttons leave through close, which gives up the
 * singleton slot at once; the HUD hears of the end later, from the destructor.
 */
#include "CastleTown/CsltLevelUp.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Animation/AnmNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/InputManager.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "GUI/Widgets/Firework.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace {

using engine::ui::Widget;
const engine::Color3B kWhite(255, 255, 255);

// Can be null, so callers test it before reading a table.
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Without a text manager the id itself is shown in place of the text.
const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(id) : id;
}

}  // namespace

CsltLevelUp::CsltLevelUp()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrder, kTouchPriority), Singleton<CsltLevelUp>(this) {}

// The HUD is told on destruction, not in close, so it also hears of layers that were replaced by
// create or whose init failed.
CsltLevelUp::~CsltLevelUp() {
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->onLevelUpPresentationGone();
}

CsltLevelUp* CsltLevelUp::create(int keenMaxBefore, int keenMaxAfter, int castlePtBefore, int castlePtAfter,
                                 int friendMaxBefore, int friendMaxAfter) {
    if (CsltLevelUp* live = Singleton<CsltLevelUp>::mpInstance) {
        // The slot is emptied before the old layer is removed, so the new one is constructed with
        // no live instance registered. A live layer that has no parent yet is merely dropped from
        // the slot.
        Singleton<CsltLevelUp>::mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    auto* layer = new CsltLevelUp();
    if (!layer->init(keenMaxBefore, keenMaxAfter, castlePtBefore, castlePtAfter, friendMaxBefore, friendMaxAfter)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void CsltLevelUp::forceClose() {
    if (CsltLevelUp* live = Singleton<CsltLevelUp>::mpInstance) live->close();
}

// Does nothing harmful when repeated: the slot is cleared only if it still points here, so closing
// a replaced layer leaves its successor registered. Removal from the parent may destroy this
// object, so a caller that goes on using it must hold a reference.
void CsltLevelUp::close() {
    // It stops being the live one at once: the HUD's lock ends with it.
    if (Singleton<CsltLevelUp>::mpInstance == this) Singleton<CsltLevelUp>::mpInstance = nullptr;
    if (getParent()) removeFromParent();
}

bool CsltLevelUp::init(int keenMaxBefore, int keenMaxAfter, int castlePtBefore, int castlePtAfter,
                       int friendMaxBefore, int friendMaxAfter) {
    mKeenMaxBefore = keenMaxBefore;
    mKeenMaxAfter = keenMaxAfter;
    mCastlePtBefore = castlePtBefore;
    mCastlePtAfter = castlePtAfter;
    mFriendMaxBefore = friendMaxBefore;
    mFriendMaxAfter = friendMaxAfter;
    if ((mpFade = GUIFadeNode::create(0.f))) {
        addChild(mpFade, -1);
        mpFade->beBlack(0.5f, 0.67f);
    }
    if (!GUIBase::init()) return false;
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();

    // The layout's castle only marks a place: it is hidden here, and setupCastle reads its
    // position for the models.
    if (Widget* castle = getChildByNameRec(mpRootWidget, "castle")) castle->setVisible(false);
    if (Widget* firework = getChildByNameRec(mpRootWidget, "firework")) firework->setOpacity(0);
    if (Widget* title = getChildByNameRec(mpRootWidget, "image_castle_lvup")) {
        if (GUIAEAnm* anm = GUIAEAnm::createWithoutInfo("MENU_CSLvup", "MENU_eff_CSLvup01", 0)) {
            if (anm->getAnmNode()) anm->getAnmNode()->tryAnm2("MENU_eff_CSLvup01", "MENU_eff_CSLvup02");
            title->addChild(anm);
        }
        title->setOpacity(0);
    }
    // The shop button's caption in the decorated font: made here, as the layout holds a plain label.
    if (!setStFont2TextCache("text_shop", text("WARN_TO_SHOP")))
        createGUIStFont2Cache(getChildByNameRec(mpRootWidget, "text_shop"), text("WARN_TO_SHOP"));
    addLabelAS("SL_lv", text("UI_TXT_LV"), 1, 0, kWhite);

    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int level = player ? player->getCastleLevel() : 1;
    // Level 1 has no predecessor to compare with. If either record is missing the shape counts as
    // unchanged, and no morph is played. This must be settled before setupCastle runs.
    if (DataBase::MasterData* m = master(); m && level >= 2) {
        const DataBase::MasterCastle* now = m->mMasterCastleArray.getRecord(level, false);
        const DataBase::MasterCastle* before = m->mMasterCastleArray.getRecord(level - 1, false);
        mbShapeChanged = now && before && now->cstShape != before->cstShape;
    }

    if (Widget* mark = getChildByNameRec(mpRootWidget, "icon_mark01")) {
        Widget* placeholder = getChildByNameRec(mark, "NL_cp");
        const float placeholderWidth = placeholder ? placeholder->getContentSize().width : 0.f;
        char gain[16];
        std::snprintf(gain, sizeof gain, "%d", castlePtAfter - castlePtBefore);
        const int index = addLabelASWithWidget(mark, "NL_cp", gain, 1, 0, kWhite);
        Widget* label = getNumberFont(index);
        if (Widget* title = getChildByNameRec(mpRootWidget, "image_title01"); title && label) {
            // Moves the title by the difference between the real number's width and the
            // placeholder's: a 64 wide label over a 40 wide placeholder shifts it 24 to the right,
            // and a narrower label shifts it left.
            title->setPositionX(title->getPositionX() + label->getContentSize().width - placeholderWidth);
        }
    }
    if (Widget* lv = getChildByNameRec(mpRootWidget, "castleLv")) {
        char value[16];
        std::snprintf(value, sizeof value, "%d", level);
        addLabelASWithWidget(lv, "NL_number", value, 1, 0, kWhite);
    }
    // The labels start at "0"; update writes the running values once the counters move.
    mCPLabel = addLabelAS("NR_cp", "0", 1, 0, kWhite);
    mKeenLabel = addLabelAS("NR_money", "0", 1, 0, kWhite);
    mCPCounter.setValue(castlePtBefore);
    mCPCounter.lerp(static_cast<float>(castlePtAfter), kCountSeconds, TweakValue::TWEAK_LINEAR);
    mKeenCounter.setValue(keenMaxBefore);
    mKeenCounter.lerp(static_cast<float>(keenMaxAfter), kCountSeconds, TweakValue::TWEAK_LINEAR);

    // Without a rise the friend widgets are hidden and mFriendLabel stays -1, which keeps update
    // from touching that label.
    const bool friendRose = friendMaxBefore < friendMaxAfter;
    for (const char* name : {"NR_friend", "icon_mark03", "icon_friend"}) setVisibility(name, friendRose);
    if (friendRose) {
        mFriendLabel = addLabelAS("NR_friend", "0", 1, 0, kWhite);
        // A small gain is not counted up: from 30 to 33 the counter holds 33 at once, while from
        // 30 to 34 it runs for kCountSeconds.
        if (friendMaxAfter - friendMaxBefore > 3) {
            mFriendCounter.setValue(friendMaxBefore);
            mFriendCounter.lerp(static_cast<float>(friendMaxAfter), kCountSeconds, TweakValue::TWEAK_LINEAR);
        } else {
            mFriendCounter.setValue(friendMaxAfter);
        }
    }

    DataBase::MasterData* m = master();
    // The league animation belongs to the one level that equals the table value; higher levels do
    // not show it again.
    if (m && level == m->mMasterValueArray.getRecordValue("LG_UNLOCK_CSL_LEVEL", true)) {
        if (Widget* league = getChildByNameRec(mpRootWidget, "league")) {
            if (GUIAEAnm* anm = GUIAEAnm::createWithoutInfo("MENU_CSLvup", "MENU_eff_LGopen01", 0)) {
                if (anm->getAnmNode()) anm->getAnmNode()->tryAnm2("MENU_eff_LGopen01", "MENU_eff_LGopen02");
                league->addChild(anm);
            }
            league->setVisible(true);
            league->setOpacity(0);
        }
    }
    setupCastle(level);

    if (Widget* units = getChildByNameRec(mpRootWidget, "unit")) {
        units->setOpacity(0);
        // The units stand 56 apart, from x 56 to x 448, each with a small random height. One that
        // cannot be made leaves a gap, since the position follows the index.
        for (int i = 0; i < kCheeringUnits; ++i) {
            GUIAEAnm* unit = GUIAEAnm::create("", "std", 10000, 0, false);
            if (!unit) continue;
            if (unit->getAnmNode()) unit->getAnmNode()->tryAnm("win_pfe");
            unit->setScale(0.7f);
            unit->setPosition(engine::Point(56.f * static_cast<float>(i + 1), Util::PresentationRandf(10.f) - 0.5f));
            units->addChild(unit);
        }
    }
    if (Widget* panel = getChildByNameRec(mpRootWidget, "dialog_panel")) {
        // The panel starts 60 away from its resting place and slides to it in half a second,
        // overshooting slightly through the ease.
        panel->setPosition(engine::Point(0.f, 60.f));
        panel->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, engine::Point(0.f, 0.f))));
    }
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE("SE_LVUP_CASTLE", 1.f, 0.f);
    return true;
}

// Puts the previous level's castle on the panel and, if the shape changed, schedules its
// replacement by the new one. When a widget, the player or the master data is missing it returns
// without a castle, and the rest of the presentation still runs.
void CsltLevelUp::setupCastle(int level) {
    Widget* place = getChildByNameRec(mpRootWidget, "castle");
    Widget* panel = getChildByNameRec(mpRootWidget, "dialog_panel");
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    DataBase::MasterData* m = master();
    if (!place || !panel || !player || !m) return;
    int centre = player->mBuguCastles.getEquipBuguCastleID(1);
    int side = player->mBuguCastles.getEquipBuguCastleID(2);
    // An id of 0 means nothing is equipped in that slot, so the look comes from the record of the
    // wall's current level. If that is missing too, 0 is passed on.
    if (centre == 0) {
        if (const DataBase::MasterWall* wall = m->mMasterWallArray.getRecord(player->mCastleInfo.mCenterWallLv, false))
            centre = wall->centerBguCslID;
    }
    if (side == 0) {
        if (const DataBase::MasterWall* wall = m->mMasterWallArray.getRecord(player->mCastleInfo.mSideWallLv, false))
            side = wall->sideBguCslID;
    }
    const engine::Point at = place->getPosition();
    BtlClient::CastleModel* old = BtlClient::DrawNodeBuilding::createCastleWallNodeByBuguCastleID(
        std::max(level - 1, 1), centre, side, false, nullptr, nullptr, nullptr);
    if (old) {
        old->setScale(kCastleScale);
        old->setPosition(at);
        panel->addChild(old, 100000);
        mpOldCastle = old;
    }
    // With an unchanged shape the model built for the previous level simply stays on show.
    if (!mbShapeChanged) return;
    if (old) {
        // The old model turns white over 2 seconds and is then hidden, by which time the new one
        // already covers it.
        old->runAction(engine::Sequence::create(MonochromaticColorTo::create(2.f, 255, 255, 255, 255),
                                                engine::Hide::create(), nullptr));
    }
    BtlClient::CastleModel* fresh =
        BtlClient::DrawNodeBuilding::createCastleWallNodeByBuguCastleID(level, centre, side, false, nullptr, nullptr, nullptr);
    if (!fresh) return;
    fresh->setScale(kCastleScale);
    fresh->setPosition(at);
    fresh->setVisible(false);
    panel->addChild(fresh, 100001);
    mpNewCastle = fresh;
    // The new model appears at 1.99 seconds, just before the old one hides at 2, so there is no
    // empty frame between them. It turns white almost at once to match the old one, then the white
    // fades over 2 seconds, ending the morph at about 4. These times depend on the old model's 2
    // seconds and must change together with them.
    fresh->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.99f), engine::Show::create(), engine::CallFunc::create([this] { startSparkles(); }),
        MonochromaticColorTo::create(0.001f, 255, 255, 255, 255), MonochromaticColorTo::create(2.f, 255, 255, 255, 0),
        nullptr));
}

void CsltLevelUp::startSparkles() {
    if (!mpNewCastle) return;
    const float h = mpNewCastle->getContentSize().height;
    // The division is cut to whole rows: a height of 500 gives 2 rows and 6 emitters, and one
    // below 180 gives none.
    const int rows = static_cast<int>(h / 180.f);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < 3; ++j) {
            AEAnm::ParticleBatchNode* kira =
                AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PCSTKira", engine::Size(220.f, 220.f), 1.5f);
            if (!kira) return;
            kira->lockOfCache(true);
            // Within a row the three emitters climb diagonally: row 0 has (-30, 100), (170, 220)
            // and (370, 340), and each further row lies 180 higher.
            kira->setPosition(engine::Point(200.f * j - 30.f, 100.f + 120.f * j + 180.f * i));
            mpNewCastle->addChild(kira);
        }
    }
}

// The base class still handles the touch, but its result is ignored: returning true claims touches
// that hit no widget as well.
bool CsltLevelUp::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    GUIBase::ccTouchBegan(touch, event);
    return true;
}

void CsltLevelUp::launchFirework() {
    Widget* place = getChildByNameRec(mpRootWidget, "firework");
    // Count and timer advance before the widget is checked, so a layout without the place still
    // uses up its launches instead of trying again every frame.
    ++mFireworks;
    mFireworkTimer = Util::PresentationRandf(0.5f) + 0.1f;
    if (!place) return;
    // Subtracting half the range centres the spread: a draw of 100 out of 560 lands at x -180.
    // Heights are centred on 130 in the same way.
    const engine::Point at(Util::PresentationRandf(560.f) - 280.f, Util::PresentationRandf(100.f) - 50.f + 130.f);
    if (Firework* firework = Firework::create(at, Util::PresentationRandf(0.2f) + 1.f, 20000)) place->addChild(firework, 20000);
}

// The firework timer starts at 0, so the first call already launches one. At most one is launched
// per call, however long dt is.
void CsltLevelUp::update(float dt) {
    GUIBase::update(dt);
    mFireworkTimer -= dt;
    if (mFireworkTimer <= 0.f && mFireworks < kFireworkCount) launchFirework();
    // The cast drops the fraction, so a counter at 12.9 shows 12 and the final number appears only
    // when the target is reached.
    if (mCPCounter.update(dt)) setLabelValue(mCPLabel, static_cast<int>(mCPCounter.getValue()));
    if (mKeenCounter.update(dt)) setLabelValue(mKeenLabel, static_cast<int>(mKeenCounter.getValue()));
    if (mFriendLabel >= 0 && mFriendCounter.update(dt))
        setLabelValue(mFriendLabel, static_cast<int>(mFriendCounter.getValue()));

    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    // The name is copied before the input manager is told to forget it. Clearing it keeps the same
    // release from being handled twice.
    const std::string name = released;
    if (name.find("CsltLevelUp.dialog_close") != std::string::npos) {
        Sound::SoundManager::playSE4UI_Close();
        input->clearLastReleased();
        CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
        const int level = player ? player->getCastleLevel() : 0;
        const int step = player ? player->mTutorial : 0;
        // close may drop the last reference, so one is held until the callback is done, and
        // autorelease then gives it back. Level and step were read beforehand, and the callback
        // finds the singleton slot already empty.
        retain();
        close();
        if (tutorial && player && step != 0 && step < 10000) tutorial->castleLevelupCallback(level, step);
        autorelease();
    } else if (name.find("CsltLevelUp.button_shop") != std::string::npos) {
        Sound::SoundManager::playSE4UI_Ok();
        input->clearLastReleased();
        retain();
        close();
        // The shop opens after close, so this layer is no longer the live one by then.
        if (CslTown::MainController* town = CslTown::MainController::mpInstance) town->openShop(2, true, false);
        autorelease();
    }
}
