/*
 * Drives three tournament panels that share a small base for finding users and hanging figures on
 * layout pivots: the bracket table, the card shown before a match and the winner's ceremony. The
 * table is fed by setByJson(), which switches the mode, fills or empties the places and starts the
 * matching animation. Its update() turns button releases into a result for the owner. Lines and
 * rows are tied together by place numbers that start at 1, with placeRecords holding the rows and
 * results and pivots giving the line ends. The waiting card is filled once in init(), while the
 * ceremony also polls its chat button and launches fireworks.
 */
#include "Battle/Scene/UITournament.h"

#include <strings.h>

#include <cstdio>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/BasisIcon.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBoldLine.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/Firework.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/BoldLine.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

constexpr int kTitleIcon = 102;
const engine::Color3B kLineColour(220, 220, 220);
const engine::Color3B kWinLineColour(255, 0, 0);
const engine::Color3B kGrey(128, 128, 128);

bool sameName(const char* a, const char* b) { return a != nullptr && strcasecmp(a, b) == 0; }
// Ignores case, as sameName() does, and a null name matches nothing, so a missing release needs no
// check of its own.
bool startsWith(const char* a, const char* prefix) {
    return a != nullptr && strncasecmp(a, prefix, strlen(prefix)) == 0;
}

Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

void setShown(engine::ui::Widget* widget, bool on) {
    if (widget != nullptr) widget->setVisible(on);
}

}  // namespace

// --- base

bool UITournamentBase::releaseUINode(const char* name) {
    engine::ui::Widget* widget = findWidget(name);
    if (widget == nullptr) return false;
    widget->removeFromParent();
    return true;
}

GUIAEAnm* UITournamentBase::createAEAnmChrOnPivot(const char* pivotName, const AEAnm::CreateInfo& info,
                                                  const char* anmName, float scale) {
    engine::ui::Widget* pivot = findWidget(pivotName);
    if (pivot == nullptr) return nullptr;
    // The pivot is shown before the animation is created, so it stays visible even when that
    // creation fails and null comes back.
    pivot->setVisible(true);
    GUIAEAnm* anm = GUIAEAnm::create(info, anmName, 1, false);
    if (anm == nullptr) return nullptr;
    anm->setScale(scale);
    pivot->addChild(anm);
    return anm;
}

GUIAEAnm* UITournamentBase::createOwnFigureOnPivot(const char* pivotName, float scale) {
    AEAnm::CreateInfo info;
    // On failure the pivot has not been touched yet and keeps its visibility.
    if (!MakeMyUnitCreateInfo(info, UITournamentTable::kOwnUnitID)) return nullptr;
    return createAEAnmChrOnPivot(pivotName, info, "std", scale);
}

// Returns the first listed user of the team, or null when the team has none; further members are
// ignored.
const DataBase::UserInfo* UITournamentBase::GetUserInfoOfTeam(int team) {
    std::vector<DataBase::UserInfo*> users;
    CLDB::GetUserInfoPtrArray(users);
    for (const DataBase::UserInfo* user : users)
        if (user != nullptr && user->teamIndex == team) return user;
    return nullptr;
}

// --- table: set-up

UITournamentTable* UITournamentTable::create(int userCount) {
    // A count that maps to no table size is refused before anything is allocated.
    if (getMaxUserCount(userCount) == 0) return nullptr;
    auto* panel = new UITournamentTable();
    if (!panel->init(userCount)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UITournamentTable::init(int userCount) {
    if (!GUIBase::init()) return false;
    // The sizes have to be known before initWidget(), which uses them to choose the table and to
    // collect its pivots and places.
    maxUserCount = getMaxUserCount(userCount);
    placeCount = maxUserCount;
    pivotCount = GetTournamentPivotCount(userCount);
    initWidget();
    scheduleUpdate();
    return true;
}

void UITournamentTable::initWidget() {
    setupTouchEvent();
    const bool four = maxUserCount == 4;
    tableNode = findWidget(four ? "table_four" : "table_eight");
    // The layout carries both tables, and the unused one is removed so that one bracket remains.
    releaseUINode(four ? "table_eight" : "table_four");
    // Entry 0 is a dummy, so that pivots and places can be indexed directly with numbers starting
    // at 1.
    pivots.assign(1, nullptr);
    places.assign(1, nullptr);
    for (int i = 1; i <= pivotCount; ++i) {
        char name[24];
        snprintf(name, sizeof name, "pivot_line%02d", i);
        engine::ui::Widget* pivot = tableNode ? getChildByNameRec(tableNode, name) : nullptr;
        // The pivots only mark positions: they turn transparent but stay in the tree, where
        // addLine() and the markers read their coordinates.
        if (pivot != nullptr) pivot->setOpacity(0);
        // A pivot that was not found is stored as null too; skipping it would shift the number of
        // each later one.
        pivots.push_back(pivot);
    }
    for (int i = 1; i <= placeCount; ++i) {
        const std::string name = "null_list" + std::to_string(i);
        places.push_back(tableNode ? getChildByNameRec(tableNode, name) : nullptr);
    }
    // The bare name is the row that gets cloned for each place, while the numbered names are the
    // places themselves. It is hidden just below, so a clone has to be made visible explicitly.
    rowTemplate = findWidget("null_list");
    for (const char* name : {"null_list", "pivot_kyara", "image_stand", "time_limit", "null_reward", "null_champion",
                             "unit_lv", kBackButton, kDecideButton, kLeaveButton})
        setShown(findWidget(name), false);
    setTitleIconAndText("center_title", static_cast<CslTown::EBasisIcon>(kTitleIcon), "BTLUI_TMT_TABLE_TITLE");
    setLabelWithParent(findWidget(kDecideButton), "text_taam", getConstText("BTLUI_TMT_TABLE_BTN_TEAM"), true, false);
    setLabelWithParent(findWidget(kLeaveButton), "text_leave", getConstText("BTLUI_TMT_TABLE_BTN_LEAVE"), true, false);
    setLabelWithParent("unit_lv", "lv_title", getConstText("AUI_TXT_LEVEL_EQ"), false, false);
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
}

engine::ui::Widget* UITournamentTable::getPivot(int index) const {
    return index >= 1 && index < static_cast<int>(pivots.size()) ? pivots[index] : nullptr;
}

engine::ui::Widget* UITournamentTable::getPlaceWidget(int index) const {
    return index >= 1 && index < static_cast<int>(places.size()) ? places[index] : nullptr;
}

// --- table: the bracket text

bool UITournamentTable::setByJson(const std::string& text) {
    TournamentBracket bracket;
    // A text that cannot be read leaves the table exactly as it was, markers included.
    if (!ReadTournamentBracket(text, placeCount, bracket)) return false;
    removeMarkers();
    const int before = mode;
    if (bracket.hasMode) setModeWithIndex(bracket.mode);
    const bool organiser = gBattleClientInfo.tournamentParent;
    if (!bracket.users.empty()) {
        // Rows built during entry can carry a refusal button for the organiser. Leaving the entry
        // mode therefore rebuilds them, even for users who keep their place.
        const bool recreate = before == kModeEntry && mode != kModeEntry;
        std::vector<bool> named(placeCount + 1, false);
        for (const TournamentEntrant& user : bracket.users) {
            appendUserListWithIdx(user.param, user.winLose, user.place, recreate);
            // Relies on the reader, which is given placeCount, to deliver places within the table,
            // since the vector ends at that index.
            named[user.place] = true;
        }
        // Once a text lists users, the list counts as complete, and places it does not name become
        // empty rows. A text without users leaves the rows alone.
        for (int i = 1; i <= placeCount; ++i)
            if (!named[i]) appendNullUserListWithIdx(i);
    }
    if (mode == kModeEntry && organiser) {
        bool full = true;
        for (int i = 1; i <= placeCount; ++i) {
            const UserListInfo* info = findWithIdx(i);
            if (info == nullptr || info->userRow == nullptr) full = false;
        }
        setShown(findWidget(kDecideButton), true);
        // Comes after the mode switch, which enables the button for the organiser without looking
        // at the rows. With 7 of 8 places taken the button is shown but cannot be pushed.
        setButtonBrightAndPushEnabled(kDecideButton, entryButtonsEnabled && full);
    }
    if (mode == kModeTable || mode == kModeTableWithResults) showPrize(bracket);
    if (bracket.hasMode) {
        // The mode of the text is tested as well because setModeWithIndex() ignores a mode it does
        // not know, which would leave the table in its earlier mode. Each text that names the
        // table mode starts the animation again.
        if (mode == kModeTable && bracket.mode == kModeTable) runAction_DecisionTable();
        else if (mode == kModeTableWithResults && before == kModeNone) setDispKnockout();
    }
    return true;
}

void UITournamentTable::showPrize(const TournamentBracket& bracket) {
    const uint32_t me = CLDB::GetSourceCurrentUserID();
    bool listed = false;
    for (uint32_t id : bracket.rewardUserList) listed = listed || id == me;
    GUIItemIcon* icon = nullptr;
    engine::ui::Widget* holder = findWidget("null_reward");
    if (listed && bracket.hasReward && holder != nullptr) {
        // Texts can arrive repeatedly, so the former icon is cleared before a new one is added.
        holder->removeAllChildren();
        icon = GUIItemIcon::create(bracket.reward.kind, bracket.reward.itemID, bracket.reward.count, false);
    }
    // Covers a user outside the reward list, a text without a reward and a failed icon alike. Past
    // this point holder cannot be null, because an icon is only created when it exists.
    if (icon == nullptr) {
        setShown(findWidget("null_champion"), true);
        return;
    }
    icon->setPosition(engine::Point(0.f, 48.f));
    holder->addChild(icon);
    holder->setVisible(true);
}

void UITournamentTable::setModeWithIndex(int newMode) {
    if (newMode == mode) return;
    switch (newMode) {
    case kModeEntry: setModeEntry(gBattleClientInfo.tournamentParent); break;
    // No lines yet in this mode: runAction_DecisionTable() draws them a moment later as part of
    // its animation.
    case kModeTable: setModeTournamentTable(false, false); break;
    case kModeTableWithResults: setModeTournamentTable(true, true); break;
    // An unknown mode must not reach the assignment below, so the current mode stays in force.
    default: return;
    }
    mode = newMode;
}

void UITournamentTable::setModeEntry(bool organiser) {
    setShown(findWidget(kBackButton), true);
    setButtonBrightAndPushEnabled(kBackButton, true, false);
    setShown(findWidget(kDecideButton), organiser);
    setButtonBrightAndPushEnabled(kDecideButton, organiser);
    setShown(findWidget(kLeaveButton), false);
    setShown(findWidget("unit_lv"), true);
    setLevelButtons();
    setShown(findWidget("image_stand"), true);
    // The figure is created once and kept, so entering this mode again does not stack a second one
    // on the pivot.
    if (standFigure == nullptr) standFigure = createOwnFigureOnPivot("pivot_kyara", 1.6f);
}

void UITournamentTable::setModeTournamentTable(bool lines, bool leaveButton) {
    setShown(findWidget(kBackButton), false);
    setButtonBrightAndPushEnabled(kBackButton, false, false);
    setShown(findWidget(kDecideButton), false);
    setShown(findWidget(kLeaveButton), leaveButton);
    setButtonBrightAndPushEnabled(kLeaveButton, leaveButton);
    setShown(findWidget("unit_lv"), false);
    setButtonBrightAndPushEnabled(kLevelOffButton, false);
    setButtonBrightAndPushEnabled(kLevelOnButton, false);
    if (lines) dispTMTLine();
    setShown(findWidget("image_stand"), false);
    dispTimeOff();
    setShown(findWidget("pivot_kyara"), false);
}

void UITournamentTable::setLevelButtons() {
    // Only the button that would change the setting can be pushed: Off while levels are even, On
    // while they are not.
    setButtonBrightAndPushEnabled(kLevelOffButton, evenLevel);
    setButtonBrightAndPushEnabled(kLevelOnButton, !evenLevel);
}

// --- table: rows

UITournamentTable::UserListInfo* UITournamentTable::findWithIdx(int index, bool create) {
    // With create set, a missing record is added, but never for a number outside the table. A null
    // result therefore means either a bad place or an absent record.
    if (index < 1 || index > placeCount) return nullptr;
    auto found = placeRecords.find(index);
    if (found != placeRecords.end()) return &found->second;
    return create ? &placeRecords[index] : nullptr;
}

const UITournamentTable::UserListInfo* UITournamentTable::findWithIdx(int index) const {
    auto found = placeRecords.find(index);
    return found == placeRecords.end() ? nullptr : &found->second;
}

// Gives 0 for a user who is not in the table, which cannot be mistaken for a place. Places without
// a user row are skipped.
int UITournamentTable::findWithUserID(uint32_t userID) const {
    for (const auto& [place, info] : placeRecords)
        if (info.userRow != nullptr && info.param.userID == userID) return place;
    return 0;
}

// Resets the user's part of the record only; the record itself and its empty row stay for reuse.
void UITournamentTable::removeUserRow(UserListInfo& info) {
    if (info.userRow != nullptr) info.userRow->removeFromParent();
    info.userRow = nullptr;
    info.param = UIUserListParam();
    info.winLose.clear();
}

void UITournamentTable::bumpRow(engine::ui::Widget* row, int leaderUnitID) {
    // Without a row there is neither the bump nor the unit's voice.
    if (row == nullptr) return;
    const float scale = row->getScale();
    row->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, scale * 1.05f),
                                            engine::ScaleTo::create(0.1f, scale), nullptr));
    if (Sound::SoundManager* s = sound()) s->playNormalUnitVoice2D(leaderUnitID);
}

void UITournamentTable::appendUserListWithIdx(const UIUserListParam& param, const std::vector<int>& winLose,
                                              int place, bool recreate) {
    UserListInfo* info = findWithIdx(place, true);
    engine::ui::Widget* at = getPlaceWidget(place);
    if (info == nullptr || tableNode == nullptr || rowTemplate == nullptr) return;
    // A different user, or a forced rebuild, discards the old row. If the same user is still
    // there, the row stays and only the results are replaced, so repeated texts cause no flicker
    // and no second voice.
    if (info->userRow != nullptr && (recreate || info->param.userID != param.userID)) removeUserRow(*info);
    info->winLose = winLose;
    setShown(info->emptyRow, false);
    if (info->userRow != nullptr) return;
    engine::ui::Widget* row = rowTemplate->clone();
    if (row == nullptr) return;
    row->setName("user_list" + std::to_string(place));
    row->setVisible(true);
    if (at != nullptr) row->setPosition(at->getPosition());
    // Only the organiser can refuse, only during entry, and not their own row.
    const bool refusable = mode == kModeEntry && gBattleClientInfo.tournamentParent &&
                           param.userID != CLDB::GetSourceCurrentUserID();
    // The place number forms the tail of the string passed here, so place 3 gives the prefix
    // followed by 3; update() later reads the place back from the end of the released name.
    setUserListToWidget(row, param, refusable ? kRefusalPrefix + std::to_string(place) : std::string());
    // The hidden refusal button keeps its plain name.
    if (!refusable) {
        if (engine::ui::Widget* button = getRefusalButton(row)) button->setName(kRefusalButton);
    }
    // This clone did not exist when initWidget() set up the panel's touches, so it needs a set-up
    // of its own.
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->setupTouchEvent(row, kName);
    tableNode->addChild(row, kRowZOrder);
    info->userRow = row;
    info->param = param;
    if (mode == kModeEntry) bumpRow(row, param.leaderUnitID);
}

void UITournamentTable::appendNullUserListWithIdx(int place) {
    UserListInfo* info = findWithIdx(place, true);
    if (info == nullptr || tableNode == nullptr || rowTemplate == nullptr) return;
    // The empty row is made once per place and afterwards only shown or hidden, whereas user rows
    // are removed and rebuilt.
    if (info->emptyRow == nullptr) {
        engine::ui::Widget* row = rowTemplate->clone();
        if (row == nullptr) return;
        row->setName("empty_list" + std::to_string(place));
        if (engine::ui::Widget* at = getPlaceWidget(place)) row->setPosition(at->getPosition());
        setUserListToWidgetOfEmpty(row);
        tableNode->addChild(row, kRowZOrder);
        info->emptyRow = row;
    }
    info->emptyRow->setVisible(true);
    if (info->userRow != nullptr) {
        removeUserRow(*info);
        // Played only when a user really left during entry, not when a place was empty all along.
        if (mode == kModeEntry) Sound::SoundManager::playSE4UI_Close2();
    }
}

// --- table: lines and animations

engine::ui::Widget* UITournamentTable::addLine(int line, const engine::Color3B& colour, float width, int z, bool full) {
    const std::vector<TMTLinePivot>& lines = GetTournamentLines(maxUserCount);
    if (line < 0 || line >= static_cast<int>(lines.size())) return nullptr;
    engine::ui::Widget* from = getPivot(lines[line].from);
    engine::ui::Widget* to = getPivot(lines[line].to);
    if (from == nullptr || to == nullptr || from->getParent() == nullptr) return nullptr;
    GUIBoldLine* bold = GUIBoldLine::create(from->getPosition(), full ? to->getPosition() : from->getPosition(),
                                            colour, 1.f, width);
    if (bold == nullptr) return nullptr;
    bold->setName("line" + std::to_string(line));
    // The coordinates come from the pivots, so the line has to live in the same parent as they do.
    from->getParent()->addChild(bold, z);
    return bold;
}

void UITournamentTable::dispTMTLine() {
    const int count = static_cast<int>(GetTournamentLines(maxUserCount).size());
    for (int i = 0; i < count; ++i) addLine(i, kLineColour, 4.f, kLineZOrder, true);
}

void UITournamentTable::runAction_DecisionTable() {
    for (auto& [place, info] : placeRecords) {
        // All visible rows shrink to nothing first; otherwise they would be seen at full size
        // until their own delay had passed.
        for (engine::ui::Widget* row : {info.userRow, info.emptyRow})
            if (row != nullptr && row->isVisible()) row->setScale(0.f);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                       engine::CallFunc::create([this] { dispTMTLine(); }), nullptr));
    for (auto& [place, info] : placeRecords) {
        // Rows appear in order of place, 0.2 seconds apart: place 1 after 0.8 seconds, place 8
        // after 2.2.
        const float delay = 0.6f + 0.2f * static_cast<float>(place);
        for (engine::ui::Widget* row : {info.userRow, info.emptyRow}) {
            if (row == nullptr || !row->isVisible()) continue;
            row->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.2f, 1.f),
                                                    nullptr));
        }
        if (info.userRow == nullptr || !info.userRow->isVisible()) continue;
        // Each callback takes the front of the queue, so the voices match their rows as long as
        // placeRecords is walked in ascending place, the order in which the delays expire.
        voiceQueue.push_back(info.param.leaderUnitID);
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                               if (voiceQueue.empty()) return;
                                               if (Sound::SoundManager* s = sound())
                                                   s->playNormalUnitVoice2D(voiceQueue.front());
                                               voiceQueue.pop_front();
                                           }),
                                           nullptr));
    }
}

// Animates the winner's line up to the next stage with a red ball running ahead of it. Returns
// false, with nothing drawn, when the place has no record, has already lost or has no segments
// left.
bool UITournamentTable::runAction_ExtendLine(int place) {
    UserListInfo* info = findWithIdx(place, false);
    if (tableNode == nullptr || info == nullptr || info->isLose()) return false;
    const TMTExtendLineIndexs row = GetTournamentExtendLine(maxUserCount, place);
    const int wins = info->getWinCount();
    // The hooks bound the segments of one stage. If the hook for one win is 2 and for two wins 3,
    // a place with one recorded win draws index 2 only. The call must therefore come before the
    // new win enters the record, or it would draw the stage after.
    const int first = row.getHookIdx(wins);
    const int last = row.getHookIdx(wins + 1);
    std::vector<int> lines;
    for (int i = first; i < last; ++i) lines.push_back(row.getIdxValue(i));
    if (lines.empty()) return false;
    bool final = false;
    for (int line : lines) final = final || line == GetTournamentFinalLine(maxUserCount);
    bumpRow(info->userRow, info->param.leaderUnitID);
    if (Sound::SoundManager* s = sound()) {
        gaugeSoundID = s->playSE("SE_GAUGE_UP", 1.f, 0.f);
        gaugeSoundPlaying = true;
    }
    const std::vector<TMTLinePivot>& table = GetTournamentLines(maxUserCount);
    const float speed = kLineSpeed * getWidgetScaleOnScreen();
    GUIAEAnm* small = GUIAEAnm::createWithoutInfo("UI_CST03", "TMT_redball01", 0);
    GUIAEAnm* large = GUIAEAnm::createWithoutInfo("UI_CST03", "TMT_redball02", 0);
    GUINode* ball = GUINode::create(engine::Node::create());
    // The ball carries both animations and swaps them by visibility. It starts on the first pivot
    // of the path, with the small one showing.
    if (ball != nullptr) {
        ball->setName("red_ball");
        for (GUIAEAnm* anm : {small, large}) {
            if (anm == nullptr) continue;
            anm->setVisible(false);
            ball->addChild(anm);
        }
        if (small != nullptr) small->setVisible(true);
        if (engine::ui::Widget* start = getPivot(table[lines.front()].from)) ball->setPosition(start->getPosition());
        tableNode->addChild(ball, kBallZOrder);
    }
    std::vector<engine::FiniteTimeAction*> steps;
    float delay = 0.f;
    for (int line : lines) {
        engine::ui::Widget* from = getPivot(table[line].from);
        engine::ui::Widget* to = getPivot(table[line].to);
        auto* bold = dynamic_cast<GUIBoldLine*>(addLine(line, kWinLineColour, 5.f, kWinLineZOrder, false));
        // A segment that cannot be built adds neither a step nor any delay, so the ball and the
        // remaining lines stay in time with each other.
        if (from == nullptr || to == nullptr || bold == nullptr || bold->getLine() == nullptr) continue;
        const engine::Point offset = to->getPosition() - from->getPosition();
        // Time follows length, so the speed is the same on long and short segments: 100 units at a
        // speed of 200 take half a second.
        const float seconds = offset.length() / speed;
        bold->setName("win_line" + std::to_string(line));
        Util::BoldLine* end = bold->getLine();
        end->setVisible(false);
        // Each line waits unseen until the ball reaches it. For segments of 0.5 and 0.3 seconds
        // the second line starts at 0.55, which is also when the ball, after its 0.05 pause,
        // begins its second move.
        end->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                                                Util::BoldLine::MoveOffsetTo::create(seconds, offset), nullptr));
        steps.push_back(engine::DelayTime::create(steps.empty() ? 0.f : 0.05f));
        steps.push_back(engine::MoveTo::create(seconds, to->getPosition()));
        delay += seconds + 0.05f;
    }
    // The flag keeps the stop from being sent twice for one sound, and the stored ID tells the
    // sound manager which one to end.
    auto stopGauge = engine::CallFunc::create([this] {
        if (gaugeSoundPlaying) {
            if (Sound::SoundManager* s = sound()) s->stopSE(gaugeSoundID);
        }
        gaugeSoundPlaying = false;
    });
    if (final) {
        // On the last line the ball shrinks right after arriving, and the clear sound follows once
        // the gauge sound has been stopped.
        steps.push_back(engine::ScaleTo::create(0.2f, 0.f));
        steps.push_back(stopGauge);
        steps.push_back(engine::CallFunc::create([this] { playSE("SE_CLEAR"); }));
    } else {
        // The captured pointers are children of the ball, and the ball itself runs this callback,
        // so they still exist when it fires.
        steps.push_back(engine::CallFunc::create([small, large] {
            if (small != nullptr) small->setVisible(false);
            if (large != nullptr) large->setVisible(true);
        }));
        steps.push_back(engine::DelayTime::create(1.5f));
        steps.push_back(engine::ScaleTo::create(0.2f, 0.f));
        steps.push_back(stopGauge);
    }
    // Must be the last step, since it takes the ball out of the table and nothing after it would
    // be useful.
    steps.push_back(engine::RemoveSelf::create());
    if (ball != nullptr) ball->runAction(engine::Sequence::create(steps));
    else runAction(engine::Sequence::create(engine::DelayTime::create(delay), stopGauge, nullptr));
    return true;
}

void UITournamentTable::runAction_GrayUserList(int place) {
    UserListInfo* info = findWithIdx(place, false);
    if (info == nullptr) return;
    for (engine::ui::Widget* row : {info->userRow, info->emptyRow})
        if (row != nullptr) setColorAll(row, kGrey);
}

void UITournamentTable::setDispKnockout() {
    for (auto& [place, info] : placeRecords) {
        const TMTExtendLineIndexs row = GetTournamentExtendLine(maxUserCount, place);
        const int end = row.getHookIdx(info.getWinCount());
        // Draws the segments of all recorded wins, from the hook for 0 wins up to the hook for the
        // current count, at full length and without animation. A place without a win gets none.
        for (int i = row.getHookIdx(0); i < end; ++i) {
            if (engine::ui::Widget* line = addLine(row.getIdxValue(i), kWinLineColour, 5.f, kWinLineZOrder, true))
                line->setName("win_line" + std::to_string(row.getIdxValue(i)));
        }
        if (info.isLose()) runAction_GrayUserList(place);
    }
}

// Leaves the stored results alone, which runAction_ExtendLine() depends on. A place without a
// record is ignored on either side.
void UITournamentTable::dispWinLoseEffect(int winnerPlace, int loserPlace) {
    runAction_ExtendLine(winnerPlace);
    runAction_GrayUserList(loserPlace);
}

// --- table: count-down, markers, switches

void UITournamentTable::dispTime(int n) {
    engine::ui::Widget* holder = findWidget("time_limit");
    if (holder == nullptr) return;
    holder->setVisible(true);
    // The label is created on the first call and only updated afterwards; a negative number means
    // there is none yet.
    if (countDownLabel < 0) countDownLabel = addLabelASValue(holder, "NC_time", n);
    else setLabelASValue(countDownLabel, n, false);
}

void UITournamentTable::dispTimeOff() { setShown(findWidget("time_limit"), false); }

void UITournamentTable::setEntryButtonsEnabled(bool on) {
    entryButtonsEnabled = on;
    setButtonBrightAndPushEnabled(kDecideButton, on);
}

void UITournamentTable::changedEvenLv(bool on) {
    evenLevel = on;
    // A value set from outside is not the user's doing, so the flag goes back to false and only a
    // push in update() raises it.
    evenLevelChangedByUser = false;
    setLevelButtons();
}

void UITournamentTable::removeMarkers() {
    // The loop takes the pointers by reference so that the array itself is cleared.
    // getMarkerCount() counts what is left in it.
    for (engine::ui::Widget*& marker : nextMatchMarkers) {
        if (marker != nullptr) marker->removeFromParent();
        marker = nullptr;
    }
}

int UITournamentTable::getMarkerCount() const {
    int n = 0;
    for (engine::ui::Widget* marker : nextMatchMarkers) n += marker != nullptr;
    return n;
}

void UITournamentTable::dispNextMatchMarker(int placeA, int placeB) {
    removeMarkers();
    const int chosen[2] = {placeA, placeB};
    for (int i = 0; i < 2; ++i) {
        // The first pivots belong to the places, so a place number serves directly as a pivot
        // index. A number outside the table, such as 0, just gives no marker.
        if (chosen[i] < 1 || chosen[i] > maxUserCount) continue;
        engine::ui::Widget* pivot = getPivot(chosen[i]);
        if (pivot == nullptr || pivot->getParent() == nullptr) continue;
        GUIAEAnm* marker = GUIAEAnm::createWithoutInfo("UI_CST03", "TMT_ponpon", 0);
        if (marker == nullptr) continue;
        marker->setName("marker" + std::to_string(i));
        marker->setPosition(pivot->getPosition());
        pivot->getParent()->addChild(marker, kMarkerZOrder);
        nextMatchMarkers[i] = marker;
    }
    std::vector<engine::FiniteTimeAction*> counts;
    // Four counts sound at kCountInterval, whether or not a marker could be placed.
    for (int i = 0; i < 4; ++i) {
        counts.push_back(engine::CallFunc::create([this] { playSE("SE_COUNT"); }));
        counts.push_back(engine::DelayTime::create(kCountInterval));
    }
    runAction(engine::Sequence::create(counts));
}

void UITournamentTable::playSE(const char* cue) {
    if (Sound::SoundManager* s = sound()) s->playSE(cue, 1.f, 0.f);
}

// --- table: input

void UITournamentTable::update(float dt) {
    UITournamentBase::update(dt);
    if (leaveDialogOpen) {
        // As long as the dialog has no answer, the table reads no input at all. Yes leaves the
        // tournament; other answers just return to the table.
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) {
            leaveDialogOpen = false;
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_YES) result = kResultLeave;
        }
        return;
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released == nullptr) return;
    if (!entryButtonsEnabled) {
        // While the buttons are locked, releases on this panel are thrown away, so that they do
        // not take effect later. Names of other panels are left for their owners.
        if (startsWith(released, kName)) input->clearLastReleased();
        return;
    }
    const bool organiser = gBattleClientInfo.tournamentParent;
    if (sameName(released, kBackButton)) {
        result = kResultLeave;
        Sound::SoundManager::playSE4UI_Cancel();
    } else if (sameName(released, kLeaveButton)) {
        // Leaving from here needs a confirmation, unlike the back button. If the dialog cannot be
        // created, the flag stays false and the table keeps reacting.
        leaveDialogOpen = ErrorDialog::create(kLeaveDialog, this, nullptr, nullptr) != nullptr;
        Sound::SoundManager::playSE4UI_Ok();
    } else if (sameName(released, kDecideButton)) {
        result = kResultDecide;
        Sound::SoundManager::playSE4UI_Decide();
    } else if (sameName(released, kLevelOffButton) || sameName(released, kLevelOnButton)) {
        // For anyone but the organiser a push on a level button makes its sound and changes
        // nothing.
        if (organiser) {
            const bool on = sameName(released, kLevelOnButton);
            if (on != evenLevel) evenLevelChangedByUser = true;
            evenLevel = on;
            setLevelButtons();
        }
        Sound::SoundManager::playSE4UI_Ok();
    } else if (startsWith(released, kRefusalName)) {
        // Only a place of this table may be refused.
        const int place = ParsePlaceAfterPrefix(released, kRefusalName, placeCount);
        if (place > 0) {
            refusedPlace = place;
            result = kResultRefuse;
        }
    } else {
        // An unrecognised name is not cleared, so whoever it belongs to can still read it.
        return;
    }
    input->clearLastReleased();
}

// --- waiting card

UITournamentWaiting* UITournamentWaiting::createToReadyBattle(int stage, int match) {
    auto* panel = new UITournamentWaiting();
    if (!panel->init(stage, match, false)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

UITournamentWaiting* UITournamentWaiting::createToWating() {
    auto* panel = new UITournamentWaiting();
    // Stage and match 0 stand for no known match yet: the heading and the versus sign stay away
    // and the player's own figure is shown instead.
    if (!panel->init(0, 0, true)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UITournamentWaiting::init(int newStage, int newMatch, bool ownFigure) {
    if (!GUIBase::init()) return false;
    stage = newStage;
    match = newMatch;
    showOwnFigure = ownFigure;
    ownTeam = gBattleClientInfo.myTeam;
    initWidget();
    return true;
}

std::string UITournamentWaiting::MakeStageText(int stage) {
    // The named stages are tested before the numbered form, so they cannot fall through to it.
    // Another positive stage such as 2 gets its number between the two text parts, and 0 gives an
    // empty text.
    if (stage == kStageFinal) return getConstText("BTLUI_TMT_WAITNG_FINALMATCH");
    if (stage == kStageSemiFinal) return getConstText("BTLUI_TMT_WAITNG_SEMIFINAL");
    if (stage > 0)
        return std::string(getConstText("BTLUI_TMT_WAITNG_DAI")) + std::to_string(stage) +
               getConstText("BTLUI_TMT_WAITNG_KAISEN");
    return std::string();
}

std::string UITournamentWaiting::MakeMatchText(int match) {
    if (match <= 0) return std::string();
    return std::string(getConstText("BTLUI_TMT_WAITNG_DAI")) + std::to_string(match) +
           getConstText("BTLUI_TMT_WAITNG_SHIAI");
}

void UITournamentWaiting::initWidget() {
    setupTouchEvent();
    for (const char* name : {"listA", "listB", "pivot_chara"}) setShown(findWidget(name), false);
    if (engine::ui::Widget* vs = findWidget("pivot_vs")) {
        vs->setOpacity(0);
        if (stage == 0 && match == 0) vs->setVisible(false);
    }
    const std::string stageText = MakeStageText(stage);
    const std::string matchText = MakeMatchText(match);
    if (!stageText.empty() || !matchText.empty()) {
        const std::string gameText = stageText + " " + matchText;
        addLabelASString(findWidget("SC_game"), "SC_game", gameText.c_str());
    }
    if (showOwnFigure) createOwnFigureOnPivot("pivot_chara", 1.7f);
    createGUIAEAnm("pivot_vs", "ETC", "entry_VS", true, engine::Point(0, 0));
    // The player's own team takes the upper list name, listA. For a player of team B the order is
    // B, A; any other team value falls back to A, B.
    const int first = ownTeam == DataBase::TEAM_INDEX_B ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A;
    const int other = first == DataBase::TEAM_INDEX_A ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A;
    const char* lists[2] = {"listA", "listB"};
    const int teams[2] = {first, other};
    for (int i = 0; i < 2; ++i) {
        const DataBase::UserInfo* user = GetUserInfoOfTeam(teams[i]);
        engine::ui::Widget* row = findWidget(lists[i]);
        // The rows were hidden above, so a team without a user simply leaves its row out.
        if (user == nullptr || row == nullptr) continue;
        setUserListToWidget(row, UIUserListParam(*user));
        row->setVisible(true);
    }
}

// --- winner's ceremony

UITournamentWinner* UITournamentWinner::create(const UIUserListParam& champion, const AEAnm::CreateInfo& info,
                                               const UITournamentRewardItemArray& items) {
    auto* panel = new UITournamentWinner();
    if (!panel->init(champion, info, items)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UITournamentWinner::init(const UIUserListParam& newChampion, const AEAnm::CreateInfo& info,
                              const UITournamentRewardItemArray& items) {
    if (!GUIBase::init()) return false;
    // The prizes and the champion have to be stored first, because initWidget() builds the icons,
    // the row and the figure from them.
    champion = newChampion;
    championInfo = info;
    prizes = items;
    initWidget();
    scheduleUpdate();
    return true;
}

void UITournamentWinner::initWidget() {
    setupTouchEvent();
    for (const char* name : {"pivot_champion", "pivot_kyara"})
        if (engine::ui::Widget* pivot = findWidget(name)) pivot->setOpacity(0);
    setLabelWithParent("frame_comment", "text_comment", getConstText("BTLUI_TMT_WINNER_COMMENT"), false, false);
    setLabelWithParent(findWidget(kChatButton), "text_chat", getConstText("BTLUI_TMT_WINNER_BTN_CHAT"), true, false);
    createGUIAEAnm("pivot_champion", "UI_CST03", "TMT_winner", true, engine::Point(0, 0));
    createRewardItemIconRL("null_item_right", "null_item_left", kPrizeStep);
    if (engine::ui::Widget* row = findWidget("list_champion")) setUserListToWidget(row, champion);
    createAEAnmChrOnPivot("pivot_kyara", championInfo, "win", 1.4f);
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
}

void UITournamentWinner::createRewardItemIconRL(const char* rightName, const char* leftName, float step) {
    engine::ui::Widget* right = findWidget(rightName);
    engine::ui::Widget* left = findWidget(leftName);
    // If one pivot is missing, the other takes all the prizes in a single row; with neither, no
    // prizes are shown.
    if (right == nullptr) right = left;
    if (left == nullptr) left = right;
    if (right == nullptr) return;
    const bool both = right != left;
    const int count = static_cast<int>(prizes.size());
    for (int i = 0; i < count; ++i) {
        GUIItemIcon* icon = GUIItemIcon::create(prizes[i].kind, prizes[i].itemID, prizes[i].count, false);
        if (icon == nullptr) continue;
        // Prizes alternate between the sides and move outwards in pairs. With a step of 50, five
        // prizes stand at 0, 50 and 100 on the right and at 0 and -50 on the left.
        const bool onRight = !both || i % 2 == 0;
        const int n = both ? i / 2 : i;
        const float x = both ? (onRight ? step * n : -step * n) : step * n;
        icon->setName("prize" + std::to_string(i));
        icon->setPosition(engine::Point(x, 0.f));
        (onRight ? right : left)->addChild(icon, count - i);
    }
}

void UITournamentWinner::update(float dt) {
    UITournamentBase::update(dt);
    if (InputManager* input = Singleton<InputManager>::mpInstance) {
        const char* released = input->getLastReleasedName(false);
        if (sameName(released, kChatButton)) {
            chatPushed = true;
            Sound::SoundManager::playSE4UI_Ok();
            input->clearLastReleased();
        } else if (startsWith(released, kName)) {
            input->clearLastReleased();
        }
    }
    updateFireworks(dt);
}

void UITournamentWinner::updateFireworks(float dt) {
    if (fireworkCount >= kMaxFireworks) return;
    // An expired timer picks the next wait: a short one before the first firework, a medium one
    // for the next ten, then a longer one. A long frame launches one firework at most, because the
    // wait is chosen anew on the next call.
    if (fireworkTimer <= 0.f) {
        if (fireworkCount == 0) fireworkTimer = 0.25f + Util::PresentationRandf(0.25f);
        else if (fireworkCount <= 10) fireworkTimer = 0.4f + Util::PresentationRandf(1.1f);
        else fireworkTimer = 0.5f + Util::PresentationRandf(2.f);
    }
    fireworkTimer -= dt;
    if (fireworkTimer > 0.f) return;
    // Counted before anything is created, so failed attempts also use up the limit and the
    // launches come to an end in any case.
    ++fireworkCount;
    engine::ui::Widget* holder = findWidget("null_end");
    if (holder == nullptr) return;
    Firework* firework = Firework::create(engine::Point(0, 0), 1.f, 0);
    GUINode* node = firework ? GUINode::create(firework) : nullptr;
    if (node == nullptr) return;
    const engine::Point at = holder->getPosition();
    node->setName("firework" + std::to_string(fireworkCount));
    // The sideways offset is shifted by half its random span: with the holder at x = 400 it is
    // PresentationRandf(560) - 280. The height is not shifted.
    node->setPosition(engine::Point(Util::PresentationRandf(1.4f * at.x) - 0.7f * at.x, Util::PresentationRandf(0.6f * at.y)));
    node->setScale(1.f + Util::PresentationRandf(0.4f));
    holder->addChild(node);
}

}  // namespace BtlClient
