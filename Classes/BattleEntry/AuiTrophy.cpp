/*
 * Shows the trophies of one tab as three scrolling strips, one per grade, and opens the detail of
 * a tapped trophy. update asks for the release version, fetches the list only when needed, builds
 * the strips from cloned templates and then handles taps. Tab, scroll positions and list version
 * are static, so they outlive the screen and let it return to where the player left it. Clones,
 * icons and timing entries belong together and are dropped together by clearClones before a
 * reload. AnmPanel supplies the pulsing mark on trophies whose period is near or running, and the
 * detail screen's paging through a grade is handled here too.
 */
#include "BattleEntry/AuiTrophy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiTrophyDetail.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/HTTPDataMediator.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/ItemIcon.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace kit = AuiEntryKit;

int AuiTrophy::sTrophyID = -1;
int AuiTrophy::sTabNo = 1;
bool AuiTrophy::sScrollPositionReset = true;
// One flag per tab. The sizes and points below hold three strips per tab at (tab - 1) * 3 + strip,
// so tab 2 with strip index 1 uses slot 4.
bool AuiTrophy::sScrollViewSizeEnabled[2] = {false, false};
engine::Size AuiTrophy::sScrollViewSizes[6];
engine::Point AuiTrophy::sScrollPoint[6];
int AuiTrophy::sReleaseVersion = -1;
int AuiTrophyDetail::sDisplayTrophyID = -1;

namespace {
// Registered once during static initialisation; the comma expression makes the constant true
// whatever the call returns. The stored sizes and points are not reset, because the cleared flags
// already keep setupTrophy from using them.
const bool kResetRegistered = (engine::registerStateReset("CslTown::AuiTrophy",
                                                          [] {
                                                              AuiTrophy::sTrophyID = -1;
                                                              AuiTrophy::sTabNo = 1;
                                                              AuiTrophy::sScrollPositionReset = true;
                                                              AuiTrophy::sScrollViewSizeEnabled[0] = false;
                                                              AuiTrophy::sScrollViewSizeEnabled[1] = false;
                                                              AuiTrophy::sReleaseVersion = -1;
                                                              AuiTrophyDetail::sDisplayTrophyID = -1;
                                                          }),
                               true);

constexpr float kPi = 3.14159265358979f;
constexpr int kTitleIcon = 101;
// Phase step per trophy index, so neighbouring marks pulse one after another instead of together.
constexpr float kNextPhase = 0.12f;
constexpr float kNowPhase = 0.11f;
constexpr float kStartX = 100.f;
constexpr float kEndRoom = 10.f;
constexpr float kIconY = 38.f;
constexpr float kGaugeY = 123.f;
constexpr float kGaugeScale = 0.7f;
constexpr float kComingSoonRise = 75.f;
constexpr float kSpacingHalf = 70.f;
const engine::Point kTabBadge(80.f, -2.f);
// Index k serves grade k + 1, so grade 1 fills the d3 strip and grade 3 the d1 strip.
const char* const kStripNames[AuiTrophy::kStrips] = {"ScrollView_d3", "ScrollView_d2", "ScrollView_d1"};
constexpr const char* kButtonTemplate = "AuiTrophy.button_active";
constexpr const char* kGaugeTemplate = "gauge_torop";

AuiActCmdCtrl* requests() { return AuiActCmdCtrl::mpInstance; }

// A template stays in the tree as the source for clones, so it must be neither seen nor touched.
// Its clones have to be made visible again one by one.
void hideTemplate(engine::ui::Widget* w) {
    if (!w) return;
    w->setVisible(false);
    w->setTouchEnabled(false);
}

// The ID after "TRP_" in a released name; -1 when none.
int trophyIDOf(const std::string& name) {
    // "AuiTrophy.TRP_120" gives 120. A digit has to follow the prefix directly, which rejects
    // signs, blanks and an empty rest; characters after the number are ignored.
    const size_t at = name.find("TRP_");
    if (at == std::string::npos) return -1;
    const char* digits = name.c_str() + at + 4;
    if (*digits < '0' || *digits > '9') return -1;
    char* end = nullptr;
    const long id = std::strtol(digits, &end, 10);
    return (id < 0 || id > 0x7FFFFFFF) ? -1 : static_cast<int>(id);
}

// Measured against the server's time rather than the device clock. A date 90500 ms ahead gives
// 90.5, and a date already past gives a negative value.
float secondsUntil(const Util::DateTime& when) {
    const int64_t ms = when.getPastMsec() - HTTPDataMediator::getVirtualServerTime().getPastMsec();
    return static_cast<float>(ms) / 1000.f;
}
}  // namespace

// --- the pulsing mark

AnmPanel* AnmPanel::create(const char* spriteName, float phase) {
    // Returns null when the sprite cannot be made, so callers must check. The panel is
    // autoreleased and has to be added to a parent to stay alive.
    auto* panel = new AnmPanel();
    if (!panel->init(spriteName, phase)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool AnmPanel::init(const char* spriteName, float phase) {
    if (!engine::Node::init() || !spriteName) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("TRPY.plist");
    // Checked before the sprite is made, so an unknown name ends in a failed init.
    if (!frames->hasSpriteFrame(spriteName)) return false;
    mpSprite = engine::Sprite::createWithSpriteFrameName(spriteName);
    if (!mpSprite) return false;
    mpSprite->setPosition(engine::Point(0.f, 0.f));
    addChild(mpSprite);
    // Turns the phase into a start angle from 0 up to pi, where the sine is not negative. For a
    // phase of 0.24 the angle is about 2.90, its sine about 0.24 and the first opacity 60. A phase
    // above pi gives a negative remainder, which the next line lifts back into range.
    mAngle = std::fmod(kPi - phase, kPi);
    if (mAngle < 0.f) mAngle += kPi;
    mpSprite->setOpacity(static_cast<uint8_t>(std::sin(mAngle) * 255.f));
    scheduleUpdate();
    return true;
}

void AnmPanel::update(float dt) {
    // The angle grows by 2 per second and wraps at pi, so one fade in and out takes about 1.57
    // seconds. The clamp keeps the opacity within a byte.
    mAngle = std::fmod(mAngle + 2.f * dt, kPi);
    if (mAngle < 0.f) mAngle += kPi;
    if (mpSprite) mpSprite->setOpacity(static_cast<uint8_t>(std::clamp(std::sin(mAngle), 0.f, 1.f) * 255.f));
}

// --- the list

AuiTrophy::AuiTrophy() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiTrophy>(this) {
    (void)kResetRegistered;
    // setupTrophy stops adding at this same count, so the vector does not have to grow.
    mUpdateInfos.reserve(kUpdateRoom);
}

AuiTrophy::~AuiTrophy() = default;

// Unused sprite frames and textures are dropped before this screen loads its own pictures.
AuiTrophy* AuiTrophy::create() {
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    return kit::makeScreen<AuiTrophy>([] { return new AuiTrophy(); });
}

// Prepares the widgets that do not depend on the list; the strips themselves are filled in step 2
// of update.
bool AuiTrophy::init() {
    if (!BuiBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    for (int k = 0; k < kStrips; ++k) {
        auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, kStripNames[k]));
        // A strip missing from the layout stays null, and the later loops skip it.
        mpScrollViews[k] = view;
        if (!view) continue;
        view->setClippingEnabled(true);
        hideTemplate(getChildByNameRec(view, kGaugeTemplate));
    }
    if (mpScrollViews[0]) mFirstInnerSize = mpScrollViews[0]->getInnerContainerSize();
    // Serves as a template too: setupTrophy clones it for each strip without trophies.
    mpComingSoon = getChildByNameRec(root, "image_comingsoon");
    hideTemplate(mpComingSoon);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "TRP_TITLE", "");
    const struct {
        const char* holder;
        const char* label;
        const char* textID;
    } captions[] = {{"tab1_on", "text_tab1_on", "TRP_SINGLE"},
                    {"tab1_off", "text_tab1_off", "TRP_SINGLE"},
                    {"tab2_on", "text_tab2_on", "TRP_MULTI"},
                    {"tab2_off", "text_tab2_off", "TRP_MULTI"}};
    for (const auto& c : captions) {
        engine::ui::Widget* holder = getChildByNameRec(root, c.holder);
        kit::setText(holder, c.label, kit::text(c.textID));
        if (std::string(c.holder).find("off") != std::string::npos)
            if (engine::ui::Widget* label = getChildByNameRec(holder, c.label)) label->setColor(kit::kLocked);
    }
    if (engine::ui::Widget* pivot = getChildByNameRec(root, "pivot_center")) pivot->setOpacity(0);
    // Touch stays off until the strips are built in step 2.
    setTouchEnabled(false);
    // Passing the remembered tab does not count as a change, so the known release version is kept
    // and the list may be reused.
    setTab(sTabNo);
    const int single = kit::itemCount(kSingleTicketItem);
    const int multi = kit::itemCount(kMultiTicketItem);
    // Both the lit and the unlit form of a tab carry the badge, so the ticket count shows
    // whichever is in view.
    for (const char* tab : {"tab1_off", "tab1_on"}) tryBadge(tab, "ticketBadge", single, 0, 1, kTabBadge, 1.f);
    for (const char* tab : {"tab2_off", "tab2_on"}) tryBadge(tab, "ticketBadge", multi, 0, 1, kTabBadge, 1.f);
    mStep = 0;
    scheduleUpdate();
    return true;
}

// Accepts 1 and 2 only, and leaves everything unchanged for other values.
bool AuiTrophy::setTab(int tab) {
    if (tab < 1 || tab >= 3) return false;
    // Forgetting the version on a real change of tab makes step 1 ask for the list again.
    if (tab != sTabNo) sReleaseVersion = -1;
    sTabNo = tab;
    engine::ui::Widget* root = getRootWidget();
    for (int k = 1; k <= 2; ++k) {
        const std::string on = "tab" + std::to_string(k) + "_on";
        const std::string off = "tab" + std::to_string(k) + "_off";
        kit::show(getChildByNameRec(root, on), k == tab);
        for (const std::string& name : {on, off})
            if (engine::ui::Widget* w = getChildByNameRec(root, name))
                w->setColor(k == tab ? kit::kOpen : kit::kLocked);
    }
    return true;
}

// Saves the size and position of each strip under the current tab. It must run before setTab
// changes sTabNo, or the values would land in the other tab's slots, and before the strips are
// rebuilt.
void AuiTrophy::stockScrollPosition() {
    const int tab = sTabNo - 1;
    if (tab < 0 || tab > 1) return;
    sScrollViewSizeEnabled[tab] = true;
    for (int k = 0; k < kStrips; ++k) {
        if (!mpScrollViews[k]) continue;
        // The size is stored along with the position because setupTrophy restores the position
        // only if the content has the same size again.
        sScrollViewSizes[tab * 3 + k] = mpScrollViews[k]->getInnerContainerSize();
        sScrollPoint[tab * 3 + k] = mpScrollViews[k]->getInnerContainer()->getPosition();
    }
}

void AuiTrophy::setUpHaveTrophy() {
    engine::ui::Widget* root = getRootWidget();
    kit::show(getChildByNameRec(root, "null_get"), true);
    const int* counts = AuiActCmdCtrl::sAuiTrophyParam.mTrophyCount;
    // Each placeholder shows the count of its own name ("NR_d3": "trophyCountD3").
    const struct {
        const char* at;
        int count;
    } shown[] = {{"NR_d3", counts[2]}, {"NR_d2", counts[1]}, {"NR_d1", counts[0]}};
    for (const auto& s : shown) {
        engine::ui::Widget* at = getChildByNameRec(root, s.at);
        if (!at) continue;
        const std::string name = std::string("count_") + s.at;
        // Takes away the number from an earlier load, since this runs again after each reload.
        if (engine::ui::Widget* old = at->getChildByName(name)) old->removeFromParent();
        createGUIFontForNumberWithParent(root, s.at, name.c_str(), s.count, 1, 1, kit::kOpen);
    }
}

// The touch registration goes first, while the widget still exists; leaving the tree may destroy
// it.
void AuiTrophy::removeMade(engine::ui::Widget* widget) {
    if (!widget) return;
    if (InputManager* input = InputManager::getInstance()) input->removeTouchEvent(widget);
    widget->removeFromParent();
}

// Needed before each rebuild, as setupTrophy only adds and would otherwise lay new trophies over
// the old ones.
void AuiTrophy::clearClones() {
    setTouchEnabled(false);
    for (engine::ui::Widget* w : mMade) removeMade(w);
    mMade.clear();
    for (engine::ui::Widget* w : mComingSoons) removeMade(w);
    mComingSoons.clear();
    // The entries point at the icons just removed, so they must go as well before updateTrophyInfo
    // runs next.
    mUpdateInfos.clear();
}

void AuiTrophy::setupStrips() {
    for (int k = 0; k < kStrips; ++k)
        if (mpScrollViews[k]) setupTrophy(mpScrollViews[k], mpScrollViews[k]->getSize(), k + 1, sTabNo);
    // Cleared only after all three strips, because each setupTrophy call reads it to decide on
    // centring.
    sScrollPositionReset = false;
}

// Lays out one strip from left to right: per trophy a touch button, possibly a gauge, and the icon
// with its mark. Afterwards it sets the content width and picks the scroll position: a stored one,
// else the start, with centring on the displayed trophy winning over both.
void AuiTrophy::setupTrophy(engine::ui::ScrollView* view, const engine::Size& size, int grade, int tab) {
    if (!view) return;
    engine::ui::Widget* button = getChildByNameRec(view, kButtonTemplate);
    engine::ui::Widget* gauge = getChildByNameRec(view, kGaugeTemplate);
    hideTemplate(button);
    hideTemplate(gauge);
    AuiActCmdCtrl* req = requests();
    const std::vector<AuiTrophyInfo> list =
        req ? req->getTrophySortedList(tab, grade) : std::vector<AuiTrophyInfo>{};
    const int column = grade - 1;
    const int saved = (tab - 1) * 3 + column;
    // An empty grade gets a copy of the coming-soon picture at the height of its strip, and no
    // timing entries.
    if (list.empty()) {
        if (mpComingSoon && mpComingSoon->getParent()) {
            if (engine::ui::Widget* soon = mpComingSoon->clone()) {
                soon->setPosition(engine::Point(mpComingSoon->getPosition().x, view->getPosition().y + kComingSoonRise));
                soon->setVisible(true);
                engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "null");
                (holder ? holder : mpComingSoon->getParent())->addChild(soon);
                mComingSoons.push_back(soon);
            }
        }
        view->jumpToPercentHorizontal(0.f);
        return;
    }
    // The trophy to centre on.
    const int display = AuiTrophyDetail::sDisplayTrophyID;
    // Centres on the trophy last displayed on the first layout, or when it is not the one last
    // tapped here, as after paging in the detail. Otherwise the stored scroll position is the
    // better match.
    const bool centre = display >= 0 && (sScrollPositionReset || display != sTrophyID);
    float target = -1.f;
    float x = kStartX;
    float innerWidth = kStartX;
    const bool lowDefinition = g_isUseSDResource;
    const int markPercent = kit::masterValue(kMarkScaleValueID);
    engine::Node* content = button && button->getParent() ? button->getParent() : view->getInnerContainer();
    for (size_t i = 0; i < list.size(); ++i) {
        const AuiTrophyInfo& trophy = list[i];
        GUITrophyIcon* icon = GUITrophyIcon::create(trophy.mIcon, false);
        engine::Size iconSize;
        if (icon && icon->getIconPtr()) icon->getIconPtr()->getIconSize(iconSize);
        const float w = iconSize.width;
        // The gap shrinks as the icon widens: an icon 100 wide gets 20 and a cell of 120, while
        // one 160 wide would get -10 and is held at 0.
        const float m = std::max(0.f, std::floor(kSpacingHalf - w / 2.f));
        const std::string id = std::to_string(trophy.mID);
        // The middle of this cell. For a first icon 100 wide that is 100 + 60 = 160.
        if (centre && trophy.mID == display) target = innerWidth + (w + m) / 2.f;
        if (button) {
            if (engine::ui::Widget* copy = button->clone()) {
                copy->setPosition(engine::Point(x, button->getPosition().y));
                // The touch area covers the icon and its gap, so a tap between two trophies still
                // counts.
                copy->setSize(engine::Size(w + m, button->getSize().height));
                // updateMain reads the trophy ID back out of this name through trophyIDOf, so the
                // prefix must match there.
                copy->setName("TRP_" + id);
                copy->setVisible(true);
                copy->setTouchEnabled(true);
                content->addChild(copy);
                if (InputManager* input = InputManager::getInstance()) input->setupTouchEvent(copy, kScreenName);
                mMade.push_back(copy);
            }
        }
        const bool pending = trophy.mScheduleState == AuiTrophyInfo::kScheduleSoon ||
                             trophy.mScheduleState == AuiTrophyInfo::kScheduleOpen;
        // The gauge appears only while progress can still matter: the period is near or running,
        // both conditions are met and the reward has not been received.
        if (pending && gauge && trophy.mEntryCondOK && trophy.mPointGainCondOK && !trophy.mbGetReward) {
            if (engine::ui::Widget* bar = gauge->clone()) {
                bar->setVisible(true);
                bar->setScale(kGaugeScale);
                bar->setPosition(engine::Point(x + w / 2.f, kGaugeY));
                bar->setName("GAUGE_" + id);
                const int percent = gaugePercent(trophy);
                if (auto* progress = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(bar, "ProgressBar")))
                    progress->setPercent(percent);
                content->addChild(bar);
                mMade.push_back(bar);
            }
        }
        if (icon) {
            // Trophies not yet obtained are shown darkened.
            icon->setDark(!trophy.mbGetReward);
            icon->setPosition(engine::Point(x + w / 2.f, kIconY));
            content->addChild(icon);
            mMade.push_back(icon);
            AnmPanel* mark = nullptr;
            if (trophy.mScheduleState == AuiTrophyInfo::kScheduleSoon)
                mark = AnmPanel::create("TRPY_typo_next", static_cast<float>(i) * kNextPhase);
            else if (trophy.mScheduleState == AuiTrophyInfo::kScheduleOpen)
                mark = AnmPanel::create("TRPY_typo_now", static_cast<float>(i) * kNowPhase);
            if (mark) {
                // A master value of 0 means no scaling, and 80 gives a scale of 0.8. It applies to
                // low-resolution pictures only.
                if (lowDefinition) mark->setScale(markPercent == 0 ? 1.f : markPercent / 100.f);
                mark->setName("PANEL_" + id);
                // As a child of the icon the mark is removed along with it, so it is not listed in
                // mMade. Its name lets updateTrophyInfo find it later.
                icon->addChild(mark);
            }
        }
        x += w + m;
        innerWidth += w + m;
        TrophyUpdateInfo update;
        update.mTrophyID = trophy.mID;
        update.mRemainSec = trophy.mRemainSec;
        update.mpIcon = icon;
        update.mState = trophy.mScheduleState;
        update.mEndDate = trophy.mEndDate;
        update.mIndex = static_cast<int>(i);
        // Trophies beyond the cap are still drawn, but their marks and gauges do not change as
        // time passes.
        if (mUpdateInfos.size() < kUpdateRoom) mUpdateInfos.push_back(update);
    }
    // Start margin, all cells and end margin: two icons 100 wide give 100 + 240 + 10 = 350.
    innerWidth += kEndRoom;
    view->setInnerContainerSize(engine::Size(innerWidth, view->getInnerContainerSize().height));
    const engine::Size inner = view->getInnerContainerSize();
    const int tabIndex = tab - 1;
    // A stored position is used only if the content is exactly as large as when it was stored;
    // with trophies added or removed it could point somewhere else.
    if (tabIndex >= 0 && tabIndex < 2 && sScrollViewSizeEnabled[tabIndex] && saved >= 0 && saved < 6 &&
        sScrollViewSizes[saved] == inner) {
        view->getInnerContainer()->setPosition(sScrollPoint[saved]);
    } else {
        view->jumpToPercentHorizontal(0.f);
    }
    // Content that fits the view needs no scrolling, and this test also keeps the divisor above 0.
    // With a target of 700, a view of 600 and content of 1400, the result is 400 / 800, or 50
    // percent. A target near the left edge would go negative and is held at 0.
    if (target >= 0.f && inner.width > size.width) {
        const float percent = (target - size.width / 2.f) / (inner.width - size.width) * 100.f;
        view->jumpToPercentHorizontal(std::max(0.f, percent));
    }
}

// Looks at the made widgets and their direct children only, and returns the first match or null.
engine::ui::Widget* AuiTrophy::stripWidget(const std::string& name) const {
    for (engine::ui::Widget* w : mMade) {
        if (w->getName() == name) return w;
        if (engine::ui::Widget* inside = dynamic_cast<engine::ui::Widget*>(w->getChildByName(name))) return inside;
    }
    return nullptr;
}

// Runs each trophy through its states between two loads: 1 turns into 2 when the start is reached,
// and 2 ends by hiding the mark and gauge. State 0 has nothing to count.
void AuiTrophy::updateTrophyInfo(float dt) {
    for (TrophyUpdateInfo& info : mUpdateInfos) {
        if (info.mState == 0) continue;
        info.mRemainSec -= dt;
        if (info.mRemainSec > 0.f) continue;
        const std::string id = std::to_string(info.mTrophyID);
        if (info.mState == 1) {
            if (info.mpIcon) {
                // The mark is an AnmPanel, a plain Node and not a Widget, hence the lookup of the
                // Node base class.
                if (engine::Node* old = info.mpIcon->engine::Node::getChildByName("PANEL_" + id)) old->removeFromParent();
                if (AnmPanel* now = AnmPanel::create("TRPY_typo_now", info.mIndex * kNowPhase)) {
                    now->setName("PANEL_" + id);
                    if (g_isUseSDResource) {
                        const int percent = kit::masterValue(kMarkScaleValueID);
                        now->setScale(percent == 0 ? 1.f : percent / 100.f);
                    }
                    info.mpIcon->addChild(now);
                }
            }
            info.mState = 2;
            // Taken afresh from the server's time, so errors summed up from the frame times do not
            // carry over into the second countdown.
            info.mRemainSec = secondsUntil(info.mEndDate);
        } else {
            if (info.mpIcon)
                if (engine::Node* mark = info.mpIcon->engine::Node::getChildByName("PANEL_" + id)) mark->setVisible(false);
            if (engine::ui::Widget* gauge = stripWidget("GAUGE_" + id)) gauge->setVisible(false);
            info = TrophyUpdateInfo();
        }
    }
}

// Steps: 0 asks for the release version, 1 decides whether the list is needed, 2 builds the strips
// and 4 is normal running. Setting mStep back to 0 reloads everything.
void AuiTrophy::update(float dt) {
    BuiBase::update(dt);
    updateTrophyInfo(dt);
    AuiActCmdCtrl* req = requests();
    switch (mStep) {
    case 0:
        setTouchEnabled(false);
        // The starting point for the periodic reload in updateMain.
        mLoadTime = HTTPDataMediator::getVirtualServerTime();
        if (req) req->sendCmd_trophyReleaseVersion();
        mStep = 1;
        break;
    case 1: {
        if (req && !req->isAccEnd()) break;
        // A list of another kind (or none, after an account change) is
        // asked for again whatever the version.
        bool kept = false;
        if (req) {
            // One entry of the current tab's kind is enough to show that the list in memory can be
            // used.
            for (const AuiTrophyInfo& t : req->getTrophyAllList()) kept = kept || t.mListKind == sTabNo;
        }
        const int version = req ? req->mTrophyReleaseVersion : -1;
        // With the same version and a list of the right kind no request is sent, and step 2 can
        // build from what is there.
        if (version != sReleaseVersion || !kept) {
            sReleaseVersion = version;
            if (req) req->sendCmd_trophyList(sTabNo);
        }
        mStep = 2;
        break;
    }
    case 2:
        if (req && !req->isAccEnd()) break;
        // Touch comes back on only after the strips and the counts are in place.
        setupStrips();
        setUpHaveTrophy();
        setTouchEnabled(true);
        mStep = 4;
        break;
    case 4: updateMain(); break;
    default: break;
    }
}

void AuiTrophy::updateMain() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released) {
        const std::string name = released;
        // Tapping the tab already shown goes the same way and reloads its list.
        for (int tab = 1; tab <= 2; ++tab) {
            if (name.find("null_tab" + std::to_string(tab)) == std::string::npos) continue;
            // Has to come before setTab and clearClones, since it files the positions under the
            // tab being left.
            stockScrollPosition();
            setTab(tab);
            mStep = 0;
            clearClones();
            accept(false);
            return;
        }
        const int id = trophyIDOf(name);
        // A trophy button whose name yields no valid ID is refused rather than ignored.
        if (id < 0 && name.find("AuiTrophy.TRP_") != std::string::npos) {
            refuse();
            return;
        }
        if (id >= 0) {
            AuiActCmdCtrl* req = requests();
            // Looked up again at the tap; the ID in the button's name alone does not prove that
            // the list still has this trophy.
            AuiTrophyInfo* trophy = req ? req->getTrophyInfoByID(id) : nullptr;
            if (!trophy) {
                refuse();
                return;
            }
            // Both IDs get the same value, so a return without paging does not centre and keeps
            // the position stored below.
            sTrophyID = id;
            AuiTrophyDetail::sDisplayTrophyID = id;
            // A full copy, so the selection does not depend on the list staying in memory. page
            // also takes the grade from it.
            AuiActCmdCtrl::sSelectedTrophyInfo = *trophy;
            stockScrollPosition();
            kit::leaveFor(this, 77);
            return;
        }
    }
    // The limit is in seconds, and 0 or less switches the reload off. With 300, the reload starts
    // once more than 300000 ms have passed since step 0.
    const int reload = kit::masterValue(kReloadValueID);
    if (reload > 0) {
        const int64_t past = HTTPDataMediator::getVirtualServerTime().getPastMsec() - mLoadTime.getPastMsec();
        if (past > static_cast<int64_t>(reload) * 1000) {
            mStep = 0;
            clearClones();
        }
    }
}

// Rounds down: 3 of 8 points give 37. A maximum below 1 gives 0, which also avoids dividing by
// zero, and 150 of 100 is held at 100.
int AuiTrophy::gaugePercent(const AuiTrophyInfo& trophy) {
    if (trophy.mPointMax < 1) return 0;
    // Wide: the server's numbers are not trusted to stay small.
    const int64_t percent = static_cast<int64_t>(trophy.mPoint) * 100 / trophy.mPointMax;
    return static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
}

bool AuiTrophy::nextTrophy() { return page(1); }
bool AuiTrophy::preTrophy() { return page(-1); }

// Steps through the trophies of the selected one's grade in the current tab and stores the
// neighbour as the selection. It returns false and changes nothing when no trophy is displayed,
// the grade is outside 1 to 3 or the list is empty. The position comes from sDisplayTrophyID,
// which is not updated here, so repeated calls move on only after it has changed.
bool AuiTrophy::page(int delta) {
    if (AuiTrophyDetail::sDisplayTrophyID == -1) return false;
    const int grade = AuiActCmdCtrl::sSelectedTrophyInfo.mGradeID;
    if (grade < 1 || grade > 3) return false;
    AuiActCmdCtrl* req = requests();
    if (!req) return false;
    const std::vector<AuiTrophyInfo> list = req->getTrophySortedList(sTabNo, grade);
    if (list.empty()) return false;
    const int n = static_cast<int>(list.size());
    int at = -1;
    for (int k = 0; k < n; ++k)
        if (list[k].mID == AuiTrophyDetail::sDisplayTrophyID) at = k;
    // Wraps at both ends: with 5 trophies, stepping back from 0 gives 4 and stepping on from 4
    // gives 0. Adding n is needed because the remainder of a negative number is negative or zero
    // in C++. A trophy not found in the list leads to the first one.
    const int next = at < 0 ? 0 : ((at + delta) % n + n) % n;
    AuiActCmdCtrl::sSelectedTrophyInfo = list[next];
    return true;
}

}  // namespace CslTown
