/*
 * Plays a league class change as a full-screen scene: a unit walks along a strip of class panels
 * from the old class to the new one, then rank, rewards and umap count appear. init() hides the
 * screens beneath and setting() builds the scene; update() then moves mStep through 0, 1, 2, 3, 5,
 * 6 and 7, or from 3 on when the class stays the same. A closing button sends one request, whose
 * answer closes the layer. The destructor stores the new class and restores the screens, but only
 * if setting() got as far as filling mpTemplate.
 */
#include "CastleTown/ui/CsltClassUp2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "AppDelegate.h"
#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIChallengeTicketDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/Firework.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace CslTown {

// The request carries nothing beyond the common part that writeAct() puts in.
void ActCmdCheckLeagueClassChange::toJson(Json::Value& out) const { writeAct(out); }

}  // namespace CslTown

namespace {

using engine::ui::Widget;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
// The field offset of the unit beside its class panel.
constexpr float kUnitDrop = -30.f;
constexpr float kPanelGap = 64.f;
constexpr int kPanelZ = 15;
constexpr int kUnitZ = 5;
constexpr int kFireworkZ = 20000;
// Row of the value table that placePanel() reads for the upper limit of a class with no class
// above it.
constexpr int kLeaguePointMaxValueID = 27;
constexpr int kMyUnitID = 10000;

DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Without a text manager the id itself is shown.
const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(id) : id;
}

// A missing record reads as all zero.
const DataBase::MasterLeague& league(int id) {
    const DataBase::MasterData* m = master();
    const DataBase::MasterLeague* record = m ? m->mMasterLeagueArray.getRecord(id, false) : nullptr;
    // Callers may therefore ask for ids past either end of the table: such a class is not in use,
    // and its value of 0 tells placePanel() that there is no class above.
    return record ? *record : DataBase::MasterLeague::empty();
}

bool inUse(int id) { return league(id).use == 1; }

int leagueCount() {
    const DataBase::MasterData* m = master();
    return m ? static_cast<int>(m->mMasterLeagueArray.size()) : 0;
}

void playSE(const char* cue) {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE(cue, 1.f, 0.f);
}

// The label's decorated text, made on first use.
void decorate(Widget* label, const char* value) {
    // Setting the text succeeds once the cached font exists; the first failure is what creates it.
    if (label && !GUIBase::setStFont2TextCache(label, value)) GUIBase::createGUIStFont2Cache(label, value);
}

engine::Point widgetPosition(Widget* root, const char* name) {
    Widget* w = GUIBase::getChildByNameRec(root, name);
    return w ? w->getPosition() : engine::Point(0.f, 0.f);
}

}  // namespace

CsltClassUp2::CsltClassUp2()
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), kZOrder, kTouchPriority),
      Singleton<CsltClassUp2>(this) {}

CsltClassUp2* CsltClassUp2::create() {
    if (CsltClassUp2* live = Singleton<CsltClassUp2>::mpInstance) {
        // The new one takes over; the old one goes with its parent's reference.
        Singleton<CsltClassUp2>::mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    auto* layer = new CsltClassUp2();
    // setting() runs only after GUIBase::init() has succeeded, so a layer that fails here still
    // has no mpTemplate, and its destructor leaves the player's record and the screens alone.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void CsltClassUp2::forceClose() {
    if (CsltClassUp2* live = Singleton<CsltClassUp2>::mpInstance) live->close();
}

void CsltClassUp2::close() {
    // No longer the live one at once, so the town's arrival goes on.
    if (Singleton<CsltClassUp2>::mpInstance == this) Singleton<CsltClassUp2>::mpInstance = nullptr;
    // Comes last, because the parent may hold the last reference and the object can be gone
    // afterwards.
    if (getParent()) removeFromParent();
}

CsltClassUp2::~CsltClassUp2() {
    if (!mpTemplate) return;  // never shown: the record stays pending
    // The unit, the panels and the emblem hang below the preview field, so removing it takes them
    // along, and the pointers to them are only cleared.
    if (mpPreviewField && mpPreviewField->getParent()) mpPreviewField->removeFromParent();
    mpPreviewField = nullptr;
    mpUnit = mpEmblem = nullptr;
    mPanels.clear();
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // mPresentationState is still needed by restoreScreensBeneath(), which resets it itself, so
    // only the change mark is cleared before that call.
    if (player) player->mClassUpInfo.mIsClassChanged = false;
    restoreScreensBeneath();
    if (player) {
        player->mClassUpInfo.mPresentationFlag = false;
        player->mLeagueClass = mNewClass;
    }
    // Made after mLeagueClass has been stored, so that an icon built from the player's class shows
    // the new one.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->CreateLeagueIcon();
}

// mPresentationState tells where the scene was started: at 0 the window frame is left alone, at 1
// it is hidden with its background, and at other values it only stops taking touches.
// restoreScreensBeneath() reads the same value, so it has to stay unchanged while the layer is up.
void CsltClassUp2::hideScreensBeneath() {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int origin = player ? player->mClassUpInfo.mPresentationState : 0;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance; frame && origin != 0) {
        // Over the battle-entry top the frame stays in sight but untouched.
        frame->setFrameTouchEnabled(false);
        if (origin == 1) {
            frame->setVisible(false);
            if (engine::Node* back = frame->getBackgroundNode()) back->setVisible(false);
        }
    }
    if (UIChallengeTicketDialog* letters = UIChallengeTicketDialog::mpInstance) letters->setVisible(false);
}

void CsltClassUp2::restoreScreensBeneath() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (UIChallengeTicketDialog* letters = UIChallengeTicketDialog::mpInstance) {
        // The letters give back what lies beneath them when they close.
        letters->setVisible(true);
        if (player) player->mClassUpInfo.mPresentationState = 0;
        return;
    }
    if (!player || player->mClassUpInfo.mPresentationState == 0) return;
    const int origin = player->mClassUpInfo.mPresentationState;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        // Everything hideScreensBeneath() may have changed is set back, whichever origin it was;
        // for a frame that was never hidden the visibility calls change nothing.
        frame->setVisible(true);
        frame->setFrameTouchEnabled(true);
        if (engine::Node* back = frame->getBackgroundNode()) back->setVisible(true);
    }
    // The HUD follows the origin: closed again under the window of origin 1, opened for origin 2,
    // untouched for others.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        if (origin == 1) hud->close();
        else if (origin == 2) hud->open();
    }
    // With the state back at 0 a further call returns early and cannot open or close the HUD a
    // second time.
    player->mClassUpInfo.mPresentationState = 0;
}

bool CsltClassUp2::init() {
    if ((mpFade = GUIFadeNode::create(0.f))) {
        addChild(mpFade, 0);
        mpFade->beBlack(0.5f, 0.67f);
    }
    if (!GUIBase::init()) return false;
    // The screens are hidden only once the layout has loaded, so a failed init() leaves them as
    // they were. setting() comes last since it looks up its widgets in that layout.
    hideScreensBeneath();
    setupTouchEvent();
    setTouchEnabled(true);
    scheduleUpdate();
    setting();
    return true;
}

// Brings both ids into the range the strip can show. With 8 records the range is 1 to 7, so 0
// becomes 1 and 9 becomes 7. If the result is not in use, the new class falls back to the highest
// class in use and the old class to the lowest; with no class in use the clamped ids stay.
void CsltClassUp2::chooseClasses(int before, int after, int& oldClass, int& newClass) {
    const int n = leagueCount();
    // std::clamp needs its lower bound not to exceed the upper one, which n - 1 alone would break
    // for a table of 0 or 1 records.
    const int top = std::max(1, n - 1);
    oldClass = std::clamp(before, 1, top);
    newClass = std::clamp(after, 1, top);
    if (!inUse(newClass)) {
        for (int id = n; id >= 0; --id) {
            if (inUse(id)) {
                newClass = id;
                break;
            }
        }
    }
    if (!inUse(oldClass)) {
        for (int id = 0; id <= n; ++id) {
            if (inUse(id)) {
                oldClass = id;
                break;
            }
        }
    }
}

// Lists the classes of the strip from left to right in ascending order, at most five. From 3 to 4
// it is 2, 3, 4, 5. Longer jumps leave out the middle: from 2 to 6 it is 1, 2, 5, 6, 7, and from 6
// to 2 it is 1, 2, 3, 6, 7. The outer ids may lie outside the table; setting() skips those.
std::vector<int> CsltClassUp2::stripClasses(int oldClass, int newClass) {
    if (newClass - oldClass > 2) return {oldClass - 1, oldClass, newClass - 1, newClass, newClass + 1};
    if (oldClass - newClass > 2) return {newClass - 1, newClass, newClass + 1, oldClass, oldClass + 1};
    std::vector<int> ids;
    for (int id = std::min(oldClass, newClass) - 1; id <= std::max(oldClass, newClass) + 1; ++id) ids.push_back(id);
    return ids;
}

// Null for a class that is not on the strip or was skipped as not in use, so callers test the
// result.
Widget* CsltClassUp2::getPanel(int classID) const {
    auto it = mPanels.find(classID);
    return it == mPanels.end() ? nullptr : it->second;
}

// Builds the whole scene once. The order matters: the classes are chosen first, since direction
// and strip depend on them, and the preview field is made before the unit and the panels, which
// are added to it. The frames of the later steps are prepared hidden and shown by those steps.
void CsltClassUp2::setting() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const CslTown::ClassUpInfo* info = player ? &player->mClassUpInfo : nullptr;
    const std::vector<std::pair<int, int>> noRewards;
    const std::vector<int> noItems;
    const std::vector<std::pair<int, int>>& rewards = info ? info->mRewards : noRewards;
    chooseClasses(info ? info->mBeforeClass : 1, info ? info->mAfterClass : 1, mOldClass, mNewClass);
    if (g_isUseSDResource) {
        mLargeScale = 0.5f;
        mSmallScale = 0.35f;
    }
    // Taken after the scales are final: over kPanFrames frames this step brings one panel from
    // large to small and the other from small to large.
    mScaleStep = (mLargeScale - mSmallScale) / static_cast<float>(kPanFrames);

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_rank_info.plist");
    // Place marks in the layout: settingChar() reads their positions as the starting points of the
    // unit, so they are made transparent and kept.
    for (const char* name : {"unit_right", "unit_left"}) {
        if (Widget* w = getChildByNameRec(mpRootWidget, name)) w->setOpacity(0);
    }
    mpTemplate = getChildByNameRec(mpRootWidget, "class_template");
    if (mpTemplate) {
        mpTemplate->setVisible(false);
        if (Widget* emblem = getChildByNameRec(mpTemplate, "class_emblem")) emblem->setOpacity(0);
    } else {
        mpTemplate = mpRootWidget;  // marks the presentation as shown
    }

    const float w = getWidgetScaleOnScreen();
    const bool largeScreen = !g_isUseSDResource && w >= 1.5f;
    mpPreviewField = DeployUnit::createMyCastleWallAndBattleFieldClassUp(0, 0, 0, false);
    BattleFieldLayer* view = mpPreviewField ? mpPreviewField->getBattleFieldLayer() : nullptr;
    if (mpPreviewField) {
        mpPreviewField->setScrollPosAndScale(engine::Point(0.f, 0.f), kViewScale);
        mpPreviewField->removeCloud();
    }
    if (view) {
        if (largeScreen) view->setScale(0.5f);
        // The scroll offsets are layout units times the widget scale: at a scale of 1 the view
        // sits at -310, at 2 on a large screen at -340.
        view->setPositionY(w * (largeScreen ? -170.f : -310.f));
    }
    settingChar("std");
    if (view) {
        float x = w * -500.f;
        if (largeScreen) x = w * (isPromotion() ? -240.f : -350.f);
        view->setPositionX(x);
    }

    // The strip: the old class at x = 0, the others a panel width apart.
    const std::vector<int> ids = stripClasses(mOldClass, mNewClass);
    const float width = mpTemplate != mpRootWidget ? mpTemplate->getContentSize().width : 0.f;
    const float d = width + kPanelGap;
    // Picks the slot of the leftmost panel so that the old class lands on 0. Upward it is the
    // second in the list, hence -d. Downward from 4 to 3 the list is 2, 3, 4, 5 and the old class
    // the third, hence -2d; from two classes down onward it is the fourth, hence the limit of 3.
    const float x0 = mNewClass >= mOldClass ? -d : -d * static_cast<float>(std::min(mOldClass - mNewClass + 1, 3));
    for (size_t k = 0; k < ids.size(); ++k) {
        // k still counts on, so a skipped class leaves a gap and the others keep their places. The
        // value handed on is that of the next id in the table, not of the next panel, which
        // differs where the strip jumps.
        if (!inUse(ids[k])) continue;
        placePanel(ids[k], x0 + static_cast<float>(k) * d, league(ids[k] + 1).value);
    }
    if (Widget* old = getPanel(mOldClass)) {
        old->setScale(g_isUseSDResource ? mLargeScale * 2.f : mLargeScale);
    }
    Widget* from = getPanel(mOldClass);
    Widget* to = getPanel(mNewClass);
    // Distance per frame of the walk, negative when the class falls. It needs both panels; without
    // one the step is not set.
    if (from && to) mPanStep = (to->getPositionX() - from->getPositionX()) / static_cast<float>(kPanFrames);

    if (Widget* bg = getChildByNameRec(mpRootWidget, "class_bg"); bg && mpPreviewField) {
        engine::LayerColor* stencil =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), kClipWidth, kClipHeight);
        engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : nullptr;
        if (clip) {
            // The stencil is shifted by half its size so that the window is centred on class_bg,
            // and the preview field shows only inside it.
            stencil->setPosition(engine::Point(-kClipWidth / 2.f, -kClipHeight / 2.f));
            clip->setAlphaThreshold(0.f);
            clip->setPositionX(-2.f);
            clip->addChild(mpPreviewField);
            bg->addChild(clip);
        }
    }

    mUmaTarget = player ? player->mUmapCount : 0;
    // Rounded up, so that a large count needs no more than kUmaFrames additions to be reached. For
    // a count of 0 the step is 1 and not 0: updateUma() ends by going past the target, which a
    // step of 0 would never do.
    mUmaStep = mUmaTarget > 0 ? static_cast<int>(std::ceil(static_cast<double>(mUmaTarget) / kUmaFrames)) : 1;

    if (Widget* ranking = getChildByNameRec(mpRootWidget, "frame_ranking")) {
        decorate(getChildByNameRec(ranking, "text_ranking"), text("RANKING_NOW_RANK"));
        ranking->setVisible(false);
    }
    if (Widget* pivot = getChildByNameRec(mpRootWidget, "pivot_ranking")) pivot->setOpacity(0);

    const struct {
        const char* frame;
        const char* label;
    } rewardFrames[] = {{"frame_reward", "NR_dragon"}, {"frame_dango", "NR_dango"}};
    for (const auto& f : rewardFrames) {
        Widget* frame = getChildByNameRec(mpRootWidget, f.frame);
        // Frames and labels are pushed together, so one index fits both lists. A frame the layout
        // lacks is left out, and the rewards fill the ones that remain in order.
        if (!frame) continue;
        mRewardFrames.push_back(frame);
        frame->setVisible(false);
        mRewardLabels.push_back(addLabelASWithWidget(frame, f.label, "0", 2, 0, kWhite));
    }
    // Rewards beyond the available frames are not shown. The shown amounts and targets get exactly
    // this many entries, which updateReward() relies on when it indexes them.
    mRewardCount = std::min(static_cast<int>(rewards.size()), static_cast<int>(mRewardFrames.size()));
    for (int i = 0; i < mRewardCount; ++i) {
        mShownRewards.push_back(0);
        mRewardTargets.push_back(rewards[static_cast<size_t>(i)].second);
    }
    if (Widget* uma = getChildByNameRec(mpRootWidget, "frame_umap")) {
        uma->setVisible(false);
        mUmaLabel = addLabelASWithWidget(uma, "NR_umap", "0", 2, 0, kWhite);
        // With fewer than two rewards frame_dango stays empty, so the umap frame moves up into its
        // place.
        if (Widget* dango = getChildByNameRec(mpRootWidget, "frame_dango"); dango && mRewardCount < 2) {
            uma->setPosition(dango->getPosition());
        }
    }

    if (Widget* challenge = getChildByNameRec(mpRootWidget, "null_challenge")) {
        const DataBase::MasterData* m = master();
        for (int itemID : info ? info->mUseLeagueItems : noItems) {
            const DataBase::MasterChallengeTicket* ticket =
                m ? m->mMasterChallengeTicketArray.getRecordItemID(itemID, false) : nullptr;
            // Items without a ticket record are passed over; the loop stops at the first real
            // record, so one ticket at most is shown.
            if (!ticket || ticket->id == 0) continue;
            if (ticket->itemID != 0) {
                setVisibility(challenge, "image_get", true);
                if (!ticket->singleRankIcon.empty()) setVisibility(challenge, ticket->singleRankIcon.c_str(), true);
                setVisibility(challenge, "NR_number", true);
                const std::string value = std::to_string(ticket->valueFactor) + text("TEXT_PERCENT");
                createGUIFontWithParent(challenge, "NR_number", "NR_number_font", value.c_str(), 3, 0, kWhite);
            }
            break;
        }
    }

    if (Widget* ranking = getChildByNameRec(mpRootWidget, "CsltClassUp.button_ranking")) {
        decorate(getChildByNameRec(ranking, "text_ranking"), text("BTN_RANKING"));
        ranking->setTouchEnabled(false);
        ranking->setVisible(false);
    }

    // No walk for an unchanged class: endWark() sets up the reaction and the emblem directly,
    // together with the frame counts that step 3 compares with, and the scene enters there from
    // frame 0.
    if (mOldClass == mNewClass) {
        playSE("SE_LVUP_CASTLE");
        endWark();
        mCounter = 0;
        mStep = 3;
    }
}

// Clones the template for one class and adds it to the preview field. nextValue is the points at
// which the class above begins. Without a template or field no panel is made, and getPanel() then
// gives null for the class.
void CsltClassUp2::placePanel(int classID, float x, int nextValue) {
    if (!mpPreviewField || mpTemplate == mpRootWidget) return;
    Widget* panel = mpTemplate->clone();
    if (!panel) return;
    const DataBase::MasterLeague& record = league(classID);
    panel->setVisible(true);
    if (Widget* frame = getChildByNameRec(panel, "frame_class"); frame && !record.groundTex.empty()) {
        if (engine::Sprite* ground = engine::Sprite::createWithSpriteFrameName(record.groundTex.c_str())) {
            frame->addChild(ground);
        }
    }
    // This kind of class shows its single value in a text instead of a range, so the umap icon
    // goes.
    if (record.requirement == 1) {
        setVisibility(panel, "icon_umap", false);
        setLabelText(panel, "text_class", CslTown::UIUtil::formatText(text("RANKING_CLASS_PROVISION_ROOKIE"), {record.value}),
                     true, kBlack, 0.f);
        if (Widget* label = getChildByNameRec(panel, "text_class")) label->setScale(1.f);
    } else {
        // The range ends one below the next class: with values 1000 and 1500 it reads 1000 to
        // 1499. A next value of 0 means no class above, and the limit comes from the value table.
        int upper = nextValue - 1;
        if (record.value != 0 && nextValue == 0) {
            const DataBase::MasterData* m = master();
            upper = m ? m->mMasterValueArray.getRecordValueByID(kLeaguePointMaxValueID, false) : 0;
        }
        createGUIFontWithParent(panel, "NC_umap", "NC_umap_font",
                                CslTown::UIUtil::formatText(text("DATA_PROVISION"), {record.value, upper}).c_str(), 1, 0,
                                kWhite);
    }
    if (Widget* emblem = createEmblem(classID, EMBLEM_STAND, nullptr)) {
        if (g_isUseSDResource) emblem->setScale(0.5f);
        if (Widget* place = getChildByNameRec(panel, "class_emblem")) place->addChild(emblem);
    }
    panel->setPositionX(x);
    panel->setScale(mSmallScale);
    if (g_isUseSDResource) panel->setScale(0.8f);
    mpPreviewField->addChild(panel, kPanelZ);
    mPanels[classID] = panel;
}

// kind is an index into kAnms and also ends up in the widget's name, by which endWark() finds the
// standing emblem again; changing the name format here means changing it there.
Widget* CsltClassUp2::createEmblem(int classID, int kind, int* frames) {
    static const char* const kAnms[] = {"act_loop", "act_start", "std"};
    const char* anm = kAnms[std::clamp(kind, 0, 2)];
    // Set to 0 first, so a failed emblem counts as one of no length and step 3 does not wait for
    // it.
    if (frames) *frames = 0;
    CslTown::ObjNode* node = CslTown::ObjNode::createWithEquipIdx(kEmblemModel, anm, classID);
    if (!node) return nullptr;
    if (AEAnm::ChrNode* model = node->getAnmNode()) {
        // The start animation plays once, as placeEmblem() swaps in the looping emblem after it;
        // the other kinds repeat.
        model->setAnmLoopEnabled(kind != EMBLEM_START);
        if (frames) *frames = model->getAnmFrameCount(anm);
    }
    GUINode* wrapped = GUINode::create(node);
    if (!wrapped) return nullptr;
    char name[48];
    std::snprintf(name, sizeof name, "league_name_id%d_%d", classID, kind);
    wrapped->setName(name);
    return wrapped;
}

void CsltClassUp2::placeEmblem(int kind) {
    Widget* panel = getPanel(mNewClass);
    Widget* place = panel ? getChildByNameRec(panel, "class_emblem") : nullptr;
    if (mpEmblem) {
        mpEmblem->removeFromParent();
        mpEmblem = nullptr;
    }
    // Only the start emblem writes mEmblemFrames. The loop emblem is placed at the very moment
    // step 3 reaches that count, and a new value could make the comparison match a second time.
    Widget* emblem = createEmblem(mNewClass, kind, kind == EMBLEM_START ? &mEmblemFrames : nullptr);
    if (!emblem || !place) return;
    if (g_isUseSDResource) emblem->setScale(0.5f);
    place->addChild(emblem, kPanelZ);
    mpEmblem = emblem;
}

// Changes the unit's animation by building the unit anew. A unit already there hands its position
// on, so the walk, the reaction and the loop follow each other on one spot; the first unit starts
// from its place mark in the layout.
void CsltClassUp2::settingChar(const char* anm) {
    const bool keep = mpUnit != nullptr;
    const engine::Point kept = keep ? mpUnit->getPosition() : engine::Point(0.f, 0.f);
    if (mpUnit) {
        mpUnit->removeFromParent();
        mpUnit = nullptr;
    }
    engine::Node* unit = nullptr;
    mUnitFrames = 1;
    if (CslTown::MainController* town = CslTown::MainController::mpInstance) {
        AEAnm::CreateInfo request;
        CslTown::ObjLocator::initMyUnitCreateInfo(request, kMyUnitID);
        if (CslTown::ChrNode* chr = town->createChrNode(engine::Point(0.f, 0.f), request, false, 0)) {
            if (AEAnm::ChrNode* model = chr->getAnmNode()) {
                model->tryAnm(anm);
                // lose01 is a fall that plays once and is followed by the lose02 loop; the other
                // animations repeat.
                model->setAnmLoopEnabled(std::string(anm).find("lose01") == std::string::npos);
                // At least 1 frame, also when no model can be made, so step 3 has a length to
                // count against.
                mUnitFrames = std::max(1, model->getAnmFrameCount(anm));
            }
            unit = chr;
        }
    }
    // An empty node takes the unit's place, so the later steps still have something to move and a
    // position to hand on.
    if (!unit) unit = engine::Node::create();
    if (!unit || !mpPreviewField) return;
    unit->setScale(1.5f);
    // On a fall the unit starts from the right mark and is mirrored, since the lower classes lie
    // to the left.
    const bool drop = mOldClass > mNewClass;
    if (drop) unit->setScaleX(-1.5f);
    if (keep) {
        unit->setPosition(kept);
    } else {
        const engine::Point at = widgetPosition(mpRootWidget, drop ? "unit_right" : "unit_left");
        unit->setPosition(engine::Point(at.x, at.y + kUnitDrop));
    }
    mpPreviewField->addChild(unit, kUnitZ);
    mpUnit = unit;
}

void CsltClassUp2::startWark() { settingChar("walk"); }

// The arrival: the unit gets its reaction, and the panel's standing emblem is hidden so that it
// does not show through the start emblem laid over it. Afterwards mUnitFrames and mEmblemFrames
// hold the lengths of the two animations, which step 3 needs.
void CsltClassUp2::endWark() {
    settingChar(mNewClass < mOldClass ? "lose01" : "win");
    if (Widget* panel = getPanel(mNewClass)) {
        char name[48];
        std::snprintf(name, sizeof name, "league_name_id%d_%d", mNewClass, static_cast<int>(EMBLEM_STAND));
        if (Widget* standing = getChildByNameRec(panel, name)) standing->setVisible(false);
    }
    placeEmblem(EMBLEM_START);
}

void CsltClassUp2::endEmblem() { placeEmblem(EMBLEM_LOOP); }

void CsltClassUp2::startLose02Loop() {
    // Replaces mUnitFrames too, so after a fall step 3 compares its counter with the length of
    // lose02.
    if (mNewClass < mOldClass) settingChar("lose02");
}

// Prepares the rank number transparent and at its starting scale; updateNumberAnime() does nothing
// until this has set mRankLabel.
void CsltClassUp2::textIn() {
    Widget* ranking = getChildByNameRec(mpRootWidget, "frame_ranking");
    if (!ranking) return;
    ranking->setVisible(true);
    Widget* pivot = getChildByNameRec(mpRootWidget, "pivot_ranking");
    if (pivot) {
        if (CslTown::ObjNode* light = CslTown::ObjNode::create(kEmblemModel, "ranking_light")) {
            if (GUINode* wrapped = GUINode::create(light)) pivot->addChild(wrapped);
        }
    }
    const int rank = CslTown::GetCurrentPlayerInfo() ? CslTown::GetCurrentPlayerInfo()->mClassUpInfo.mLeagueResultRank : 0;
    mRankLabel = addLabelASForNumberWithWidget(mpRootWidget, "pivot_ranking", rank, 0, 0, kWhite);
    if (Widget* label = getNumberFont(mRankLabel)) {
        label->setOpacity(0);
        label->setScale(kRankScaleStart);
    }
    // For rank 0 the number is hidden, not left out: the label still exists, so
    // updateNumberAnime() runs to its end and step 3 can go on.
    if (rank == 0) {
        if (pivot) pivot->setVisible(false);
        ranking->setVisible(false);
    }
}

void CsltClassUp2::updateNumberAnime() {
    if (mRankLabel < 0 || mbRankSettled) return;
    Widget* label = getNumberFont(mRankLabel);
    mRankScale = std::max(kRankScaleEnd, mRankScale - 0.25f);
    // At 25 a call, going from 0 to 255 takes 11 calls. The number settles when both scale and
    // opacity have arrived, even if its label could not be found.
    mRankOpacity = std::min(255, mRankOpacity + 25);
    if (label) {
        label->setScale(mRankScale);
        label->setOpacity(static_cast<uint8_t>(mRankOpacity));
    }
    if (mRankScale > kRankScaleEnd || mRankOpacity < 255) return;
    mbRankSettled = true;
    if (label) {
        // From then on the number pulses in height between 1.8 and 2.2 while its width stays at 2.
        label->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 2.f, 1.8f), engine::ScaleTo::create(0.1f, 2.f, 2.f),
            engine::ScaleTo::create(0.1f, 2.f, 2.2f), engine::ScaleTo::create(0.1f, 2.f, 2.f), nullptr)));
    }
}

// Lets a frame spring open and raises mbPopInEnded when it is done; the counting in updateReward()
// and updateUma() waits for that flag. Without a frame the flag is raised at once, so the steps do
// not hang. first also brings in null_challenge after the opening.
void CsltClassUp2::popIn(Widget* frame, bool wide, bool first) {
    mbPopInEnded = false;
    if (!frame) {
        mbPopInEnded = true;
        return;
    }
    frame->setVisible(true);
    if (wide) decorate(getChildByNameRec(frame, "text_reward"), text("CLASS_UP_REWARD"));
    else decorate(getChildByNameRec(frame, "text_umap"), text("CLASS_UP_ALL_UMAP"));
    frame->setScale(0.f);
    engine::FiniteTimeAction* steps =
        wide ? engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 0.8f, 1.f),
                                        engine::ScaleTo::create(0.1f, 1.f, 1.f), engine::ScaleTo::create(0.1f, 1.2f, 1.f),
                                        engine::ScaleTo::create(0.1f, 1.f, 1.f), nullptr)
             : engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 1.f, 1.f),
                                        engine::ScaleTo::create(0.1f, 1.2f, 1.f), engine::ScaleTo::create(0.1f, 1.f, 1.f),
                                        nullptr);
    frame->runAction(engine::Sequence::create(steps, engine::CallFunc::create([this, first] {
                                                  mbPopInEnded = true;
                                                  if (first) setVisibility("null_challenge", true);
                                              }),
                                              nullptr));
}

// Also called when there are no rewards: the first frame then opens and updateReward() writes the
// text for none into it.
void CsltClassUp2::setRewardAnime() {
    const size_t i = static_cast<size_t>(mRewardIndex);
    popIn(i < mRewardFrames.size() ? mRewardFrames[i] : nullptr, true, mRewardIndex == 0);
}

void CsltClassUp2::setUmapAnime() { popIn(getChildByNameRec(mpRootWidget, "frame_umap"), false, false); }

// Counts the current reward up, then opens the next one or passes on to the umap count.
// mRewardIndex stays below mRewardCount while there are rewards, because reaching it leaves this
// step.
void CsltClassUp2::updateReward() {
    const size_t i = static_cast<size_t>(mRewardIndex);
    const bool withRewards = mRewardCount > 0;
    bool done = !withRewards;
    if (withRewards && mbPopInEnded) {
        mShownRewards[i] += kRewardStep;
        if (mRewardTargets[i] > 0) playSE("SE_COIN");
        // A reward ends by passing its target, not by meeting it, and is then set back to the
        // exact amount. A target of 0 is thus over with the first step.
        if (mShownRewards[i] > mRewardTargets[i]) {
            mShownRewards[i] = mRewardTargets[i];
            done = true;
        }
    }
    if (i < mRewardLabels.size()) {
        if (withRewards && mRewardTargets[i] != 0) setLabelString(mRewardLabels[i], std::to_string(mShownRewards[i]).c_str());
        else setLabelString(mRewardLabels[i], text("DATA_NONE"));
    }
    if (!done) return;
    ++mRewardIndex;
    if (mRewardIndex < mRewardCount) {
        setRewardAnime();
        return;
    }
    setUmapAnime();
    mStep = 6;
}

void CsltClassUp2::updateUma() {
    if (!mbPopInEnded) return;
    // With a target of 10 and a step of 4 the label shows 4, 8 and then 10, as 12 is past the
    // target and is cut back; that same call moves on to step 7.
    mShownUma += mUmaStep;
    if (mUmaTarget > 0) playSE("SE_COIN");
    if (mShownUma > mUmaTarget) {
        mShownUma = mUmaTarget;
        mStep = 7;
    }
    setLabelValue(mUmaLabel, mShownUma);
}

void CsltClassUp2::updateFireworks(float dt) {
    if (!isPromotion()) return;
    if (mFireworkTimer <= 0.f && mFireworks < kFireworkCount) {
        ++mFireworks;
        // Launches are spaced by a random time and the timer runs down by dt, so their pace does
        // not depend on the frame rate. A launch counts toward kFireworkCount even if no firework
        // could be made.
        mFireworkTimer = Util::PresentationRandf(0.5f) + 0.1f;
        if (Widget* bg = getChildByNameRec(mpRootWidget, "dialog_bg")) {
            const float x = Util::PresentationRandf(kClipWidth) - kClipWidth / 2.f;
            const float y = Util::PresentationRandf(175.f) - 87.5f + 100.f;
            if (Firework* firework = Firework::create(engine::Point(x, y), Util::PresentationRandf(0.2f) + 1.f, kFireworkZ))
                bg->addChild(firework, kFireworkZ);
        }
    }
    mFireworkTimer -= dt;
}

bool CsltClassUp2::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    GUIBase::ccTouchBegan(touch, event);
    // True whatever the base class answers, so the layer claims the touches offered to it.
    return true;
}

void CsltClassUp2::sendCmd_checkClassChange() {
    // One request: its answer removes the layer, a second one would reach a removed layer.
    if (mbSent) return;
    mbSent = true;
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!town) {
        // Without a town there is nobody to send the request, so the layer closes directly.
        close();
        return;
    }
    // Switched on before sending, so that the waitOff() in the callback follows it even if the
    // answer should come at once.
    WaitingMark::waitOn();
    CslTown::ActCmdCheckLeagueClassChange cmd;
    cmd.setCallback(this, actcmd_selector(CsltClassUp2::recCmd_checkClassChangeCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// The layer closes after an error as well. The error dialog goes onto the town's GUI layer because
// this one is about to be removed, and close() stays last since it may destroy the object.
void CsltClassUp2::recCmd_checkClassChangeCallBack(const Json::Value&) {
    WaitingMark::waitOff();
    if (const int err = CslTown::ActCmdMgr::msLastErr) {
        CslTown::MainController* town = CslTown::MainController::mpInstance;
        engine::Node* layer = town ? town->getGUILayer() : nullptr;
        ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", err, layer, nullptr, nullptr);
    }
    close();
}

void CsltClassUp2::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released && *released) {
        // Copied before clearing, since the pointer may lead into what clearLastReleased()
        // empties. The release is used up even if its name matches neither button below.
        const std::string name = released;
        input->clearLastReleased();
        if (name.find("CsltClassUp.dialog_close") != std::string::npos) {
            Sound::SoundManager::playSE4UI_Close();
            sendCmd_checkClassChange();
        } else if (name.find("CsltClassUp.button_shop") != std::string::npos) {
            Sound::SoundManager::playSE4UI_Ok();
            sendCmd_checkClassChange();
        }
    }
    // Each step hands over by setting mStep and, where the next one counts frames, resetting
    // mCounter. Steps 0 and 1 hold the scene still for kWaitFrames each before the walk; there is
    // no step 4.
    switch (mStep) {
    case 0:
        if (++mCounter == kWaitFrames) {
            mCounter = 0;
            mStep = 1;
        }
        break;
    case 1:
        if (++mCounter == kWaitFrames) {
            startWark();
            mCounter = 0;
            mStep = 2;
        }
        break;
    case 2: {
        // The field moves against the walk while the unit moves with it inside the field, so the
        // unit stays in place on the screen and the strip slides past. If the new panel lies 264
        // to the right, the field ends at -264 and the new class stands where the old one was.
        mFieldOffset.x -= mPanStep;
        if (mpPreviewField) mpPreviewField->setPositionX(mFieldOffset.x);
        if (mpUnit) mpUnit->setPositionX(mpUnit->getPositionX() + mPanStep);
        if (Widget* old = getPanel(mOldClass)) old->setScale(old->getScaleX() - mScaleStep);
        if (Widget* fresh = getPanel(mNewClass)) fresh->setScale(fresh->getScaleX() + mScaleStep);
        if (++mCounter == kPanFrames) {
            endWark();
            mCounter = 0;
            mStep = 3;
            const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
            // endWark() has just set mEmblemFrames, so this must follow it. Without a rank to
            // show, step 3 starts at that count and switches to the looping emblem on its first
            // frame.
            if (player && player->mClassUpInfo.mLeagueResultRank == 0) mCounter = mEmblemFrames;
            playSE(isPromotion() ? "SE_LVUP_CASTLE" : "SE_FAULT");
        }
        break;
    }
    case 3:
        // The counter rises by one a frame, so the comparison for equality hits a given length
        // once. With an emblem of 30 frames and a win of 50, the rank appears at 30.
        if (mCounter == mEmblemFrames) {
            textIn();
            endEmblem();
        }
        if (mCounter == mUnitFrames) startLose02Loop();
        updateNumberAnime();
        ++mCounter;
        // The slowest of the three decides: the unit's animation, the emblem's and the rank
        // number. In that example the rewards start when the counter gets to 51, provided the
        // number has settled.
        if (mCounter > mUnitFrames && mCounter > mEmblemFrames && mbRankSettled) {
            mCounter = 0;
            mRewardIndex = 0;
            setRewardAnime();
            mStep = 5;
        }
        break;
    case 5:
        updateReward();
        break;
    case 6:
        updateUma();
        break;
    case 7:
        updateFireworks(dt);
        break;
    default:
        break;
    }
}
