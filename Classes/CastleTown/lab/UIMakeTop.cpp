/*
 * Shows what the laboratory can make for one unit, on tabs of equipment and one of abilities, and
 * records which offer was pressed for its owner to poll. setup() turns the unit's master data into
 * a tab mask, takes the offer templates out of the layout and builds one scroll page per tab.
 * selectTab() then fills the chosen page with clones of those templates, and the clones of the
 * page before are thrown away. update() reads the name of the last released widget and turns it
 * into an equipment ID, a result code or a change of tab. Call setup() before open(), because the
 * pages and templates exist only after it.
 */
#include "CastleTown/lab/UIMakeTop.h"

#include "CastleTown/lab/LabScreenUtil.h"

#include <cstring>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitDiagram.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// Holding at least one of this item is what makes rare equipment appear in the offers and the
// badges; kKibidangoItem does the same for kibidango equipment.
constexpr int kRareItem = 20;
constexpr int kKibidangoItem = 40;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }
const PlayerInfo* player() { return GetCurrentPlayerInfo(); }
// Null without a player, for an ID of 0 or below, or for a unit the player does not own; callers
// rely on that to tell owned units apart.
const UnitInfo* ownUnit(int unitID) {
    const PlayerInfo* p = player();
    return p && unitID > 0 ? p->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}
// A unit not owned counts as level 0, so it fails every requirement of level 1 or more.
int unitLevel(int unitID) {
    const UnitInfo* unit = ownUnit(unitID);
    return unit ? unit->mLv : 0;
}
int itemCount(int item) { return player() ? player()->getItemCount(item) : 0; }
const DataBase::MasterUnitParameter* unitRecord(int unitID) {
    return unitID > 0 ? master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}
const DataBase::MasterUnitBugu* buguRecord(int id) {
    return master()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false);
}
const DataBase::MasterBuguKibidango* kibiRecord(int id) {
    return master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(id, false);
}
// Null also when the unit is not owned, has no leader skill or is already at its last level, so a
// result other than null means there is a level to raise to.
const DataBase::MasterLeaderSkill* nextLeaderSkill(int unitID) {
    const UnitInfo* unit = ownUnit(unitID);
    if (!unit || !isExistLeaderSkill(unitID)) return nullptr;
    const DataBase::MasterLeaderSkill* next = GetLeaderSkillMasterData(unitID, unit->mLeaderSkillLevel + 1);
    return next && next->isValid() ? next : nullptr;
}
// Skill records are looked up clamped to the last level: a next level is one above the current.
bool hasNextSkill(int unitID, int level) {
    const DataBase::MasterSkill* next = GetUnitSkillParameter(unitID, level + 1);
    // With a last level of 10, asking for 11 gives record 10 again, and 10 > 10 is false; the
    // comparison is what detects the end, as the lookup still returns a record.
    return next && next->isValid() && next->nskillLevel > level;
}
// Shows and enables the one panel named by `kept` and turns off the others; a null `kept` turns
// off all of them. Names a button lacks are skipped, which lets different templates share one
// list.
void keepOnly(Widget* button, std::initializer_list<const char*> all, const char* kept) {
    for (const char* name : all)
        if (Widget* panel = child(button, name)) {
            const bool on = kept && std::strcmp(name, kept) == 0;
            panel->setVisible(on);
            panel->setEnabled(on);
        }
}
void removeChildren(Widget* button, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Widget* w = child(button, name)) w->removeFromParent();
}
void setLockLabel(Widget* panel, const std::string& text) {
    GUIBase::setLabelText(panel, "unit_key_text", text, false, kBlack, 0.f);
}

}  // namespace

// The row number is the tab type and also the bit in the mask of getTabType(), so a row cannot
// move without changing those bits. The first two numbers are the equipment position and the
// kibidango position the tab lists.
const UIMakeTop::TabInfo UIMakeTop::kTabs[kTabCount] = {
    {"UI_TAB_WEAPON", 1, 1, 36, 1}, {"UI_TAB_BODY", 2, 2, 37, 2}, {"UI_TAB_HEAD", 3, 3, 38, 2},
    {"UI_TAB_SHIELD", 4, 4, 39, 1}, {"UI_TAB_FACE", 5, 5, 40, 0}, {"UI_TAB_ABILITY", 0, 6, 41, 3}};

UIMakeTop::UIMakeTop()
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority), Singleton<UIMakeTop>(this) {}

UIMakeTop* UIMakeTop::create(MainController&) {
    return createTakingOver<UIMakeTop>([] { return new UIMakeTop(); });
}

// Pairs with the retain() in setupTabs(); the templates have no parent by then, so nothing else
// here lets go of them.
UIMakeTop::~UIMakeTop() {
    for (Widget* templ : mTemplates) templ->release();
}

bool UIMakeTop::init() {
    if (!GUIBase::init()) return false;
    InputManager::getInstance();
    // Stays hidden until open(), and update() ignores releases while the screen is invisible.
    setVisible(false);
    return true;
}

// --- what a unit offers -------------------------------------------------------------

int UIMakeTop::getTabType(int unitID) {
    // Builds a mask with one bit per tab the unit can have. It looks at master data alone, so a
    // tab appears even if the player already owns everything on it. A unit without a record or an
    // equipment list gets 0, whatever kibidango equipment it has.
    const DataBase::MasterUnitParameter* record = unitRecord(unitID);
    const std::vector<int>* bugus = master()->mMasterUnitBuguArray.getBuguIDArrByUnitID(unitID, false);
    if (!record || !bugus) return 0;
    int mask = record->nskillAction != 0 ? 1 << kAbilityTab : 0;
    auto mark = [&mask](int eqPos) {
        // Positions 1 to 3 become bits 0 to 2, so position 3 sets 1 << 2 = 4. Other positions set
        // no bit, and a unit with kibidango equipment at position 6 alone gets no ability tab from
        // it.
        if (eqPos >= 1 && eqPos <= 3) mask |= 1 << (eqPos - 1);
    };
    for (int id : *bugus)
        if (const DataBase::MasterUnitBugu* bugu = buguRecord(id); bugu && bugu->isEnableDisplay() && bugu->bguLv > 0)
            mark(bugu->bguEqPos);
    if (const std::vector<int>* kibis = master()->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(unitID, false))
        for (int id : *kibis)
            if (const auto* kibi = kibiRecord(id); kibi && kibi->isEnableDisplay() && kibi->bguLv > 0) mark(kibi->bguEqPos);
    return mask;
}

// True only for a piece that could be started now: displayed, both levels reached, not yet owned
// and its earlier step owned. The item stock is not checked here; callers do that first.
bool UIMakeTop::isKibidangoAvailable(int unitID, int kibiID, int labLevel) {
    const DataBase::MasterBuguKibidango* kibi = kibiRecord(kibiID);
    const PlayerInfo* p = player();
    if (!kibi || !p || !kibi->isEnableDisplay()) return false;
    if (unitLevel(unitID) < kibi->bguLv || labLevel < kibi->labLv) return false;
    if (p->mBuguKibidangos.findByID(kibiID)) return false;
    // A stepID of 0 means no earlier piece is needed. If piece 12 has stepID 11, it becomes
    // available once 11 is owned.
    return kibi->stepID == 0 || p->mBuguKibidangos.findByID(kibi->stepID) != nullptr;
}

// Lists the offers of one page. Equipment the unit or laboratory is too low for stays in the list
// marked as locked, while kibidango equipment that cannot be started is left out altogether. The
// ability page passes -1 as the equipment position to get kibidango equipment alone.
std::vector<UIMakeTop::BuguParam> UIMakeTop::filterBuguList(int unitID, int labLevel, int buguEqPos, int kibiEqPos) {
    std::vector<BuguParam> rare, kibidango, plain;
    std::vector<int> notHave;
    // Asks for the missing equipment with position 0 and sorts out the position in the loop below,
    // where getBadgeCount() passes its position to the call.
    getNotHaveBuguIDList(unitID, 0, notHave);
    const bool rareAllowed = itemCount(kRareItem) > 0;
    const int level = unitLevel(unitID);
    for (int id : notHave) {
        const DataBase::MasterUnitBugu* bugu = buguRecord(id);
        if (!bugu || bugu->bguEqPos != buguEqPos || !bugu->isEnableDisplay() || bugu->bguLv <= 0) continue;
        if (bugu->isRare() && !rareAllowed) continue;
        BuguParam offer;
        offer.kind = 1;
        offer.ID = id;
        offer.unitLvNeeded = bugu->bguLv;
        offer.labLvNeeded = bugu->labLv;
        // One low level is enough: at laboratory 3 and unit level 20, a piece needing laboratory 4
        // and level 10 is locked. Both needs are kept in the offer so the button can say which one
        // is missing.
        offer.locked = labLevel < bugu->labLv || level < bugu->bguLv;
        (bugu->isRare() ? rare : plain).push_back(offer);
    }
    if (itemCount(kKibidangoItem) > 0)
        if (const std::vector<int>* kibis = master()->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(unitID, false))
            for (int id : *kibis) {
                const DataBase::MasterBuguKibidango* kibi = kibiRecord(id);
                if (!kibi || kibi->bguEqPos != kibiEqPos || !isKibidangoAvailable(unitID, id, labLevel)) continue;
                // Never locked, since isKibidangoAvailable() has already checked both levels.
                kibidango.push_back({2, id, kibi->bguLv, kibi->labLv, false});
            }
    // The order on the page is rare, kibidango, plain; within a group the order of the source list
    // is kept.
    rare.insert(rare.end(), kibidango.begin(), kibidango.end());
    rare.insert(rare.end(), plain.begin(), plain.end());
    return rare;
}

// Tells whether the skill can be raised or what blocks it. The laboratory is tested first, so it
// is the reason given when the unit's level is too low as well. Whether a higher skill level
// exists is not tested here.
int UIMakeTop::skillState(int unitID, int labLevel) {
    const UnitInfo* unit = ownUnit(unitID);
    const DataBase::MasterLab* lab = master()->mMasterLabArray.getRecord(labLevel, false);
    const int skillLevel = unit ? unit->mSkillLevel : 1;
    // The laboratory's skillLv is the highest level it can raise to: with skillLv 5, a skill at 4
    // may go on and one at 5 is blocked. A missing laboratory record blocks too.
    if (!lab || skillLevel >= lab->skillLv) return SKILL_LAB_LOW;
    const DataBase::MasterSkill* current = GetUnitSkillParameter(unitID, skillLevel);
    // The unit level needed to leave a skill level is in the record of that level, not of the next
    // one.
    if (current && unitLevel(unitID) < current->nskillUnitLv) return SKILL_UNIT_LOW;
    return SKILL_OPEN;
}

// Returns -1 when there is nothing to offer, which setupCloneLeaderSkillButton() takes as no
// button at all. Unlike the skill, the requirements are read from the next level's record, and the
// first one not met decides the state.
int UIMakeTop::leaderSkillState(int unitID, int labLevel) {
    const DataBase::MasterLeaderSkill* next = nextLeaderSkill(unitID);
    if (!next || next->leaderSkillLvUpKeen <= 0) return -1;
    if (labLevel < next->leaderSkillLabLv) return SKILL_LAB_LOW;
    if (unitLevel(unitID) < next->leaderSkillUnitLv) return SKILL_UNIT_LOW;
    // The player can be used without a null test because nextLeaderSkill() returns a record only
    // for a unit found in the player's deck.
    if (player()->mUmapCount < next->leaderSkillUmap) return SKILL_UMAP_LOW;
    return SKILL_OPEN;
}

// Counts what could be started now on one tab, so locked offers that the page still shows are left
// out. A unit not owned or a tab type out of range gives 0.
int UIMakeTop::getBadgeCount(int unitID, int tabType, int labLevel) {
    const UnitInfo* unit = ownUnit(unitID);
    if (!unit || tabType < 0 || tabType >= kTabCount) return 0;
    const bool kibidango = itemCount(kKibidangoItem) > 0;
    int count = 0;
    if (kibidango)
        if (const std::vector<int>* kibis = master()->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(unitID, false))
            for (int id : *kibis)
                if (const auto* kibi = kibiRecord(id);
                    kibi && kibi->bguEqPos == kTabs[tabType].kibiEqPos && isKibidangoAvailable(unitID, id, labLevel))
                    ++count;
    if (tabType != kAbilityTab) {
        std::vector<int> notHave;
        getNotHaveBuguIDList(unitID, kTabs[tabType].buguEqPos, notHave);
        const bool rareAllowed = itemCount(kRareItem) > 0;
        for (int id : notHave) {
            const DataBase::MasterUnitBugu* bugu = buguRecord(id);
            // With three missing pieces, one needing a higher laboratory and one rare while no
            // rare item is held, the badge shows 1.
            if (!bugu || !bugu->isEnableDisplay() || bugu->labLv > labLevel || bugu->bguLv > unit->mLv) continue;
            if (!bugu->isRare() || rareAllowed) ++count;
        }
        return count;
    }
    const DataBase::MasterSkill* current = GetUnitSkillParameter(unitID, unit->mSkillLevel);
    const DataBase::MasterLab* lab = master()->mMasterLabArray.getRecord(labLevel, false);
    // The skill adds one at most, and only if a higher level exists and both the unit's level and
    // the laboratory's limit allow it.
    if (hasNextSkill(unitID, unit->mSkillLevel) && current && unit->mLv >= current->nskillUnitLv && lab &&
        unit->mSkillLevel < lab->skillLv)
        ++count;
    // The leader skill adds one more under the next record's own three requirements, so the
    // ability badge is the available kibidango pieces plus up to 2.
    if (const DataBase::MasterLeaderSkill* next = nextLeaderSkill(unitID);
        next && next->leaderSkillID != 0 && next->isEnableDisplay() && unit->mLv >= next->leaderSkillUnitLv &&
        labLevel >= next->leaderSkillLabLv && player()->mUmapCount >= next->leaderSkillUmap)
        ++count;
    return count;
}

std::string UIMakeTop::lockText(const char* textID, int n) {
    std::string out;
    UIUtil::replaceString(UIUtil::textOf(textID), "%d", std::to_string(n), out);
    return out;
}

int UIMakeTop::parseID(const char* text) { return LabScreenUtil::parseID(text); }

// --- set-up -------------------------------------------------------------------------

void UIMakeTop::setup(int unitID, int labLevel) {
    // These three come first because the tabs, badges and offers built below read them.
    mUnitID = unitID;
    mLabLevel = labLevel;
    mTabMask = getTabType(unitID);
    mpTabRoot = child(mpRootWidget, "tab4");
    // Laid out for 960 units and centred on wider screens, as the unit selection is.
    if (mpRootWidget) mpRootWidget->setPositionX(UIUtil::getCorrectWidthByScreen() / 2.f);
    setupCouponFrame();
    setupTabs();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        frame->setTitle(kTitleIcon, "UI_TTL_WEAP_DEV", nullptr);
        // Lifts the screen just above the frame's background, so the frame cannot cover the
        // offers.
        setLocalZOrder(frame->getBGZ() + 1);
    }
    setupTouchEvent();
    // The offer templates answer under the screen's name from here on.
    for (const char* name : {"arms_area", "spd_area", "skill_area", "ldskill_area"})
        if (Widget* templ = templateOf(name)) templ->setName(std::string(kName) + "." + name);
    scheduleUpdate();
    // Needs the pages and templates from setupTabs(); with an empty mask it returns at once and no
    // page is shown.
    selectTab(0);
    setVisible(false);
}

void UIMakeTop::setupCouponFrame() {
    // Uses one of two layouts: the single frame when at most one of the two items is held, the
    // double one when both are. With neither, both frames are hidden.
    const int rare = itemCount(kRareItem), dango = itemCount(kKibidangoItem);
    const float shift = UIUtil::getCorrectWidthByScreen() / 2.f;
    Widget* single = child(mpRootWidget, "frame_rare");
    Widget* both = child(mpRootWidget, "frame_rere_dango");
    const std::string have = UIUtil::textOf("LAB_TXT_RARE_COUPON_HAVE");
    if (rare == 0 || dango == 0) {
        if (both) both->setVisible(false);
        if (!single) return;
        single->setVisible(rare > 0 || dango > 0);
        setLabelText(single, "text_rare", have, false, kBlack, 0.f);
        if (rare > 0) UIUtil::setupLabelASAndIcon(this, child(single, "NC_rare"), kRareItem, rare, kWhite);
        else UIUtil::setupLabelASAndIcon(this, child(single, "NC_rare"), kKibidangoItem, dango, kWhite);
        // Added to the present position, so running the set-up twice on one screen would shift the
        // frame twice.
        single->setPositionX(single->getPositionX() + shift);
        return;
    }
    if (single) single->setVisible(false);
    if (!both) return;
    both->setVisible(true);
    setLabelText(both, "text_item", have, false, kBlack, 0.f);
    UIUtil::setupLabelASAndIcon(this, child(both, "NC_rare"), kRareItem, rare, kWhite);
    UIUtil::setupLabelASAndIcon(this, child(both, "NC_dango"), kKibidangoItem, dango, kWhite);
    both->setPositionX(both->getPositionX() + shift);
}

void UIMakeTop::setupTabs() {
    mTabTypes.clear();
    mViews.clear();
    // Packs the mask into a list of tab types. A mask of 1 | 4 gives types 0 and 2 as tabs 0 and
    // 1, so a tab's index on the screen is not its type; kTabs has to be read through mTabTypes.
    for (int t = 0; t < kTabCount; ++t)
        if (mTabMask & (1 << t)) mTabTypes.push_back(t);
    Widget* templView = child(mpRootWidget, "ScrollView");
    if (!mpTabRoot || !templView) return;
    // The offer templates stay with the screen once their scroll view goes.
    for (const char* name : {"arms_area", "spd_area", "skill_area", "ldskill_area"})
        if (Widget* templ = child(templView, name)) {
            // Retained before it leaves its parent, whose reference may be the only one; without
            // this the template could be destroyed on the next line.
            templ->retain();
            templ->removeFromParent();
            // Clones are taken from a hidden, disabled template, which is why the button functions
            // below switch each clone on again.
            templ->setVisible(false);
            templ->setEnabled(false);
            mTemplates.push_back(templ);
        }
    const float extra = UIUtil::getCorrectWidthByScreen();
    std::vector<UIUtil::TabParam> tabs;
    for (size_t i = 0; i < mTabTypes.size(); ++i) {
        const TabInfo& info = kTabs[mTabTypes[i]];
        Widget* view = LabScreenUtil::addTabPage(templView, mpTabRoot);
        if (!view) continue;
        mViews.push_back(view);
        UIUtil::TabParam tab;
        tab.iconOn = info.icon;
        tab.iconOff = 0;
        tab.titleTextID = info.titleTextID;
        tab.templateIndex = 0;
        tab.badgeCount = getBadgeCount(mUnitID, mTabTypes[i], mLabLevel);
        tabs.push_back(tab);
    }
    // Removed only after the loop, because addTabPage() is given this view for each page.
    templView->removeFromParent();
    // The backdrop behind the pages widens with them.
    if (Widget* body = child(mpTabRoot, "tab_body")) {
        // With 176 units of extra width the backdrop grows by 176 and moves left by 88, so the
        // added width is shared between both sides.
        body->setPositionX(body->getPositionX() - extra / 2.f);
        body->setSize(engine::Size(body->getSize().width + extra, body->getSize().height));
    }
    UIUtil::setupVariableTab(this, mpTabRoot, tabs);
}

// Accepts the plain and the prefixed name, because setup() renames the templates after they have
// been collected.
Widget* UIMakeTop::templateOf(const char* name) const {
    const std::string prefixed = std::string(kName) + "." + name;
    for (Widget* templ : mTemplates)
        if (templ->getName() == name || templ->getName() == prefixed) return templ;
    return nullptr;
}

// The list holds bare pointers without a reference of its own, so it must be emptied as soon as
// the clones leave their page.
void UIMakeTop::clearClones() {
    for (Widget* clone : mClones) clone->removeFromParent();
    mClones.clear();
}

// --- pages --------------------------------------------------------------------------

void UIMakeTop::selectTab(int index) {
    // An index outside the tabs is ignored. Only the selected page holds clones: filling it first
    // clears those of the page shown before, so offers are worked out afresh on each change of
    // tab.
    if (index < 0 || index >= static_cast<int>(mTabTypes.size()) || !mpTabRoot) return;
    mSelected = index;
    for (int j = 0; j < static_cast<int>(mTabTypes.size()); ++j) {
        // Tab widgets are numbered from 1 while the index starts at 0; update() makes the same
        // conversion when it looks for a pressed tab.
        const std::string number = std::to_string(j + 1);
        if (Widget* on = child(mpTabRoot, (std::string(kName) + ".tab" + number + "_on").c_str())) {
            on->setVisible(j == index);
            on->setTouchEnabled(false);
        }
        if (Widget* off = child(mpTabRoot, (std::string(kName) + ".tab" + number + "_off").c_str())) {
            off->setVisible(j != index);
            // Only the unselected tabs take touches, so pressing the open one does not rebuild its
            // page.
            off->setTouchEnabled(j != index);
        }
    }
    const int type = mTabTypes[static_cast<size_t>(index)];
    Widget* view = mViews[static_cast<size_t>(index)];
    if (type == kAbilityTab) {
        const bool none = !abilityHasOffer();
        setLabelText(mpTabRoot, "text_max", UIUtil::textOf("LAB_NO_ABILITY"), false, kBlack, 0.f);
        if (Widget* max = child(mpTabRoot, "text_max")) max->setVisible(none);
        setupSkillTab(view);
    } else {
        const std::vector<BuguParam> offers =
            filterBuguList(mUnitID, mLabLevel, kTabs[type].buguEqPos, kTabs[type].kibiEqPos);
        setLabelText(mpTabRoot, "text_max", UIUtil::textOf("LAB_NO_BUGU"), false, kBlack, 0.f);
        if (Widget* max = child(mpTabRoot, "text_max")) max->setVisible(offers.empty());
        setupEquipTab(view, offers);
    }
    for (size_t j = 0; j < mViews.size(); ++j) {
        mViews[j]->setVisible(static_cast<int>(j) == index);
        // Hidden pages give up touches as well, so they cannot catch a drag meant for the visible
        // one.
        mViews[j]->setTouchEnabled(static_cast<int>(j) == index);
    }
}

// Decides whether the "no ability" text is shown. A skill or leader skill blocked by a level still
// counts, since the page shows it with its lock text.
bool UIMakeTop::abilityHasOffer() const {
    const UnitInfo* unit = ownUnit(mUnitID);
    const DataBase::MasterSkill* current = unit ? GetUnitSkillParameter(mUnitID, unit->mSkillLevel) : nullptr;
    if (unit && hasNextSkill(mUnitID, unit->mSkillLevel) && current && current->nskillLvUpKeen > 0) return true;
    if (!filterBuguList(mUnitID, mLabLevel, -1, 6).empty()) return true;
    return nextLeaderSkill(mUnitID) != nullptr;
}

void UIMakeTop::setupEquipTab(Widget* view, const std::vector<BuguParam>& offers) {
    clearClones();
    Widget* templ = templateOf("arms_area");
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(view);
    if (!templ || !scroll) return;
    // Buttons stand side by side from the template's position: with x at 100 and a width of 200
    // they are placed at 100, 300 and 500, and the width adds up to 600.
    float x = templ->getPosition().x, width = 0.f;
    for (const BuguParam& offer : offers) {
        Widget* button = setupCloneButton(templ, offer);
        if (!button) continue;
        button->setPosition(engine::Point(x, templ->getPosition().y));
        scroll->addChild(button);
        mClones.push_back(button);
        // The lock text under the offer.
        if (offer.locked) {
            // If both levels are too low the laboratory's is named, in line with
            // setupCloneButton(), which then shows the question panel.
            const bool labLow = mLabLevel < offer.labLvNeeded;
            setLockLabel(button, labLow ? lockText("UI_TXT_BGU_LAB_LVLOCK", offer.labLvNeeded)
                                        : lockText("UI_TXT_BGU_LVLOCK", offer.unitLvNeeded));
        } else {
            setLockLabel(button, "");
        }
        x += button->getSize().width;
        width += button->getSize().width;
    }
    scroll->setInnerContainerSize(engine::Size(width + kInnerPadding, scroll->getInnerContainerSize().height));
    // The page keeps its scroll position between visits, so it is put back to the first offer.
    scroll->jumpToLeft();
}

// Makes one offer button from a template with one of three looks: the kibidango panel, a question
// panel that hides the piece while the laboratory is too low, or the equipment panel, with a lock
// if only the unit's level is short. The caller positions it and adds it to the page.
Widget* UIMakeTop::setupCloneButton(Widget* templ, const BuguParam& offer) {
    Widget* button = templ->clone();
    if (!button) return nullptr;
    button->setVisible(true);
    button->setEnabled(true);
    // The name carries the ID: update() finds ".bgu" or ".dng" in the released name and reads the
    // number after it, so bgu12 comes back as 12.
    button->setName((offer.kind == 2 ? "dng" : "bgu") + std::to_string(offer.ID));
    InputManager::getInstance()->setupTouchEvent(button, kName);
    // A locked offer takes no touch, so update() needs no lock test of its own.
    button->setTouchEnabled(!offer.locked);
    const bool labLow = offer.locked && mLabLevel < offer.labLvNeeded;
    // The equipment and ability templates name their kibidango panel differently; whichever the
    // clone has is used.
    const char* kibiPanel = child(button, "armrs_dango") ? "armrs_dango" : "spd_dango";
    const std::initializer_list<const char*> panels = {"armrs_open", "armrs_rare", "armrs_dango", "spd_dango",
                                                        "armrs_lock", "armrs_question"};
    if (offer.kind == 2) {
        keepOnly(button, panels, kibiPanel);
        UIUtil::setupKibidangoPanel(this, child(button, kibiPanel), offer.ID);
        addModel(button, 0, 0, false);
    } else if (labLow) {
        keepOnly(button, panels, "armrs_question");
        removeChildren(button, {"unit", "image_barrel"});
    } else {
        const DataBase::MasterUnitBugu* bugu = buguRecord(offer.ID);
        const char* kept = offer.locked ? "armrs_lock" : bugu && bugu->isRare() ? "armrs_rare" : "armrs_open";
        keepOnly(button, panels, kept);
        UIUtil::setupBuguPanel(this, child(button, kept), offer.ID);
        addModel(button, offer.ID, bugu ? bugu->bguEqPos : 0, offer.locked);
    }
    if (Widget* castle = child(button, "armrs_castle_lock")) castle->setVisible(false);
    removeChildren(button, {"unit_bln"});
    // The callers lay out the row by getSize(), so each button keeps the template's size whatever
    // its panels did.
    button->setSize(templ->getSize());
    return button;
}

// Puts a picture of the unit, with the given piece if there is one, on the button's "unit" widget.
// Without that widget, a unit record or a model, the button is left as it is.
void UIMakeTop::addModel(Widget* button, int buguID, int eqPos, bool dark) {
    Widget* pivot = child(button, "unit");
    const DataBase::MasterUnitParameter* record = unitRecord(mUnitID);
    if (!pivot || !record) return;
    GUIAEAnmForLab* model = LabScreenUtil::createPieceModel(mUnitID, buguID, eqPos, true);
    if (!model) return;
    // A locked piece appears as a black, slightly see-through shape: opacity 208 of 255.
    if (dark) model->setColor(kBlack);
    if (dark) model->setOpacity(208);
    // Cascading is switched off so that opacity 0 hides the pivot's own picture but not the model
    // added under it.
    pivot->setCascadeOpacityEnabled(false);
    pivot->setOpacity(0);
    pivot->addChild(model);
    // The unit's menu offset moves the pivot and the barrel by the same amount, so the two stay
    // lined up.
    const engine::Point offset(static_cast<float>(record->menuOfsX), static_cast<float>(record->menuOfsY));
    pivot->setPosition(pivot->getPosition() + offset);
    if (Widget* barrel = child(button, "image_barrel")) barrel->setPosition(barrel->getPosition() + offset);
}

// Fills the ability page in the order kibidango pieces, skill, leader skill. The buttons are
// gathered first and placed afterwards, because centring needs their total width.
void UIMakeTop::setupSkillTab(Widget* view) {
    clearClones();
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(view);
    if (!scroll) return;
    std::vector<Widget*> buttons;
    bool skillLike = false;
    if (Widget* templ = templateOf("spd_area"))
        for (const BuguParam& offer : filterBuguList(mUnitID, mLabLevel, -1, 6))
            if (Widget* button = setupCloneButton(templ, offer)) buttons.push_back(button);
    const UnitInfo* unit = ownUnit(mUnitID);
    const DataBase::MasterSkill* current = GetUnitSkillParameter(mUnitID, unit ? unit->mSkillLevel : 1);
    // A record with no upgrade cost gets no skill button.
    if (Widget* templ = templateOf("skill_area"); templ && current && current->nskillLvUpKeen > 0)
        if (Widget* button = setupCloneSkillButton(templ)) {
            buttons.push_back(button);
            skillLike = true;
        }
    if (Widget* templ = templateOf("ldskill_area"))
        if (const DataBase::MasterLeaderSkill* next = nextLeaderSkill(mUnitID); next && next->isEnableDisplay())
            if (Widget* button = setupCloneLeaderSkillButton(templ)) {
                buttons.push_back(button);
                skillLike = true;
            }
    float width = 0.f;
    for (Widget* button : buttons) width += button->getSize().width;
    Widget* first = templateOf("spd_area");
    // Starts at the kibidango template's position unless the row is centred. In a view 800 wide,
    // two buttons of 200 start at (800 - 400) / 2 + 100 = 300, with the second at 500; half a
    // button is added because x is a button's middle. The `skillLike` flag also ensures that there
    // is a first button to measure.
    float x = first ? first->getPosition().x : 0.f;
    const float y = first ? first->getPosition().y : scroll->getSize().height / 2.f;
    // One or two skill-like buttons alone sit in the middle.
    if (skillLike && buttons.size() <= 2) x = (scroll->getSize().width - width) / 2.f + buttons.front()->getSize().width / 2.f;
    for (Widget* button : buttons) {
        button->setPosition(engine::Point(x, y));
        scroll->addChild(button);
        mClones.push_back(button);
        x += button->getSize().width;
    }
    scroll->setInnerContainerSize(engine::Size(width + kInnerPadding, scroll->getInnerContainerSize().height));
    scroll->jumpToLeft();
}

Widget* UIMakeTop::setupCloneSkillButton(Widget* templ) {
    Widget* button = templ->clone();
    if (!button) return nullptr;
    button->setVisible(true);
    button->setEnabled(true);
    // The template's name already starts with the screen's, so none is passed here; update()
    // matches that full name.
    InputManager::getInstance()->setupTouchEvent(button, nullptr);
    const int state = skillState(mUnitID, mLabLevel);
    const UnitInfo* unit = ownUnit(mUnitID);
    const int skillLevel = unit ? unit->mSkillLevel : 1;
    keepOnly(button, {"skill_open", "skill_lock", "skill_question"},
             state == SKILL_OPEN ? "skill_open" : state == SKILL_UNIT_LOW ? "skill_lock" : "skill_question");
    if (state == SKILL_OPEN) {
        UIUtil::setupSkillPanel(this, child(button, "skill_open"), mUnitID);
    } else if (state == SKILL_UNIT_LOW) {
        const DataBase::MasterSkill* current = GetUnitSkillParameter(mUnitID, skillLevel);
        setLockLabel(child(button, "skill_lock"), lockText("UI_TXT_BGU_LVLOCK", current ? current->nskillUnitLv : 0));
        UIUtil::setupSkillPanel(this, child(button, "skill_lock"), mUnitID);
    } else {
        // Looks up the laboratory that allows the next skill level, to name it in the lock text;
        // when no record is found the maximum text is shown instead.
        const DataBase::MasterLab* lab = master()->mMasterLabArray.getRecordBySkillLevel(skillLevel + 1, false);
        setLockLabel(child(button, "skill_question"),
                     lab ? lockText("UI_TXT_BGU_LAB_LVLOCK", lab->lv) : UIUtil::textOf("UI_TXT_BGU_LAB_LVMAX"));
        removeChildren(button, {"unit", "image_barrel"});
    }
    // Only an open skill can be pressed, so RESULT_SKILL is not raised for a blocked one.
    button->setTouchEnabled(state == SKILL_OPEN);
    // Skipped when the laboratory is too low, as the model's place was removed above; a unit below
    // the level gets the dark shape.
    if (state != SKILL_LAB_LOW) addModel(button, 0, 0, state == SKILL_UNIT_LOW);
    return button;
}

Widget* UIMakeTop::setupCloneLeaderSkillButton(Widget* templ) {
    const int state = leaderSkillState(mUnitID, mLabLevel);
    const DataBase::MasterLeaderSkill* next = nextLeaderSkill(mUnitID);
    // Checked before cloning, so a leader skill with nothing to offer leaves no stray button
    // behind.
    if (state < 0 || !next) return nullptr;
    Widget* button = templ->clone();
    if (!button) return nullptr;
    button->setVisible(true);
    button->setEnabled(true);
    InputManager::getInstance()->setupTouchEvent(button, nullptr);
    // All three kinds of lock share the question panel; only its text tells them apart.
    keepOnly(button, {"ldskill_open", "ldskill_question"}, state == SKILL_OPEN ? "ldskill_open" : "ldskill_question");
    if (state == SKILL_OPEN) {
        UIUtil::setupLeaderSkillPanel(this, child(button, "ldskill_open"), mUnitID);
    } else {
        Widget* question = child(button, "ldskill_question");
        if (state == SKILL_UNIT_LOW) setLockLabel(question, lockText("UI_TXT_BGU_LVLOCK", next->leaderSkillUnitLv));
        else if (state == SKILL_LAB_LOW) setLockLabel(question, lockText("UI_TXT_BGU_LAB_LVLOCK", next->leaderSkillLabLv));
        else setLockLabel(question, lockText("UI_TXT_BGU_UMAP_LOCK", next->leaderSkillUmap));
    }
    button->setTouchEnabled(state == SKILL_OPEN);
    if (Widget* pivot = child(button, "unit")) {
        // The same arrangement as in addModel(): the pivot's own picture vanishes while the icon
        // under it stays visible.
        pivot->setCascadeOpacityEnabled(false);
        pivot->setOpacity(0);
        const UnitInfo* unit = ownUnit(mUnitID);
        if (GUIUnitIcon* icon = GUIUnitIcon::create(mUnitID, GetUnitName(mUnitID), unit ? unit->mLv : 1, 0, true, 0)) {
            icon->setPosition(engine::Point(0.f, 50.f));
            // A blocked leader skill has its icon tinted to about half brightness.
            if (state != SKILL_OPEN) icon->setColor(engine::Color3B(128, 128, 128));
            pivot->addChild(icon);
        }
    }
    return button;
}

// --- running ------------------------------------------------------------------------

void UIMakeTop::open() {
    // The frame is opened along with the screen, as its back and close buttons are the ones the
    // owner polls through isBackPushed() and isClosePushed().
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    setVisible(true);
    setTouchEnabled(true);
    guiOpen();
}

void UIMakeTop::close() {
    // Closes only the frame; this node is neither hidden nor removed here.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
}

bool UIMakeTop::isBackPushed() { return LabScreenUtil::isFrameBackPushed(); }
bool UIMakeTop::isClosePushed() { return LabScreenUtil::isFrameClosePushed(); }

void UIMakeTop::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    // Reads the name without consuming it. It is consumed only once a branch has matched, so a
    // release this screen does not know stays available to other readers.
    const char* released = input && isVisible() ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    // Comparing from the start of the name keeps the two skills apart: a name with "ldskill_area"
    // after the screen's prefix does not begin with the prefix and "skill_area".
    auto startsWith = [&name](const std::string& prefix) { return name.compare(0, prefix.size(), prefix) == 0; };
    const std::string screen = std::string(kName) + ".";
    // A negative number means the marker is not in the name, and the next kind is tried.
    if (const int bgu = LabScreenUtil::numberAfter(released, ".bgu"); bgu >= 0) {
        Sound::SoundManager::playSE4UI_Ok();
        mPushedBuguID = bgu;
    } else if (const int dng = LabScreenUtil::numberAfter(released, ".dng"); dng >= 0) {
        Sound::SoundManager::playSE4UI_Ok();
        mPushedKibiID = dng;
    } else if (startsWith(screen + "unit_list_button")) {
        Sound::SoundManager::playSE4UI_Ok();
        mResult = RESULT_UNIT_LIST;
    } else if (startsWith(screen + "skill_area")) {
        Sound::SoundManager::playSE4UI_Ok();
        mResult = RESULT_SKILL;
    } else if (startsWith(screen + "ldskill_area")) {
        Sound::SoundManager::playSE4UI_Ok();
        mResult = RESULT_LEADER_SKILL;
    } else {
        for (int j = 0; j < static_cast<int>(mTabTypes.size()); ++j)
            if (startsWith(screen + "tab" + std::to_string(j + 1) + "_off")) {
                selectTab(j);
                // Consumed here because this branch returns early; left in place, the release
                // would select the tab again on the next frame.
                input->getLastReleasedName(true);
                Sound::SoundManager::playSE4UI_Ok();
                return;
            }
        return;
    }
    input->getLastReleasedName(true);
}

}  // namespace CslTown
