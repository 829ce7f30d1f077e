// The battle report window's plates: one clone of the template plate per
// shown report, its own kind's part kept and filled, the others removed. A
// layout that lacks a widget a plate fills loses only that piece: every
// lookup is checked and logged.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/WidgetFadeTo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGreen(0, 255, 0);

// beginPlate removes each part named here except the plate's own, so a kind's part that is missing
// from this table would stay on the plates of all the other kinds.
const char* const kKindParts[] = {"defense", "attack", "league", "free", "tomo", "trophy", "subdue", "tournament",
                                  "stadium"};
// showRewards sets the visibility of exactly the widgets named in this table and the next one. A
// name passed to it that stands in neither table has no effect.
const char* const kRewardIcons[] = {"icon_money",   "icon_food",       "icon_umap",      "icon_leaguep",
                                    "icon_tagp",    "icon_triop",      "icon_gurutyap",  "icon_kyarap",
                                    "icon_torop",   "icon_badge_coin", "icon_tsuyop_tag", "icon_tsuyop_trio"};
// The number places that belong to the reward icons.
const char* const kRewardNumbers[] = {"NR_money",  "NR_food",       "NR_umap",       "NR_leaguep",
                                      "NR_tagp",   "NR_triop",      "NR_gurutyap",   "NR_kyarap",
                                      "NR_torop",  "NR_badge_coin", "NR_tsuyop_tag", "NR_tsuyop_trio"};
// The sprite-letter text made inside a number place.
constexpr const char* kNumberName = "brep_number";

std::string textOf(const char* id) { return UIUtil::textOf(id); }

// The format must take a string and then an int, in that order. For example "DEF", "%s%03d" and 7
// give "DEF007". A result longer than 31 characters is cut by snprintf.
std::string numbered(const char* prefix, const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, prefix, n);
    return name;
}

std::string signedText(int n) {
    // Zero is handled apart because "%+d" would print it as "+0". Otherwise 5 gives "+5" and -3
    // gives "-3".
    if (n == 0) return "0";
    char text[16];
    std::snprintf(text, sizeof text, "%+d", n);
    return text;
}

// A widget the plate fills; a layout without it is logged and the piece skipped.
Widget* part(Widget* parent, const char* name) {
    // A null parent is passed on without a log line, so calls can be nested: when an outer part is
    // missing, only that first failed lookup is logged and the inner ones fall through.
    if (!parent) return nullptr;
    Widget* w = GUIBase::getChildByNameRec(parent, name);
    if (!w) engine::log("UIBtlReport: the plate %s lacks \"%s\"", parent->getName().c_str(), name);
    return w;
}

void show(Widget* parent, const char* name, bool on) {
    if (Widget* w = part(parent, name)) w->setVisible(on);
}

void setText(Widget* parent, const char* name, const std::string& text) {
    // The dynamic_cast yields null both for a missing widget and for one that is not a label, so
    // neither is written to. Only the missing one is logged, by part().
    if (auto* label = dynamic_cast<engine::ui::Label*>(part(parent, name))) label->setText(text);
}

void setText(Widget* parent, const char* name, const std::string& text, const engine::Color3B& colour) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(part(parent, name))) {
        label->setText(text);
        label->setColor(colour);
    }
}

// Sprite letters in a number place, replacing the ones made before; the place is shown.
void setPlateNumber(Widget* parent, const char* name, const std::string& text, const engine::Color3B& colour) {
    // This shows the place as its last act, so callers that want a number hidden must hide it
    // after this call. That is why hideRewardsBut runs before the numbers are filled and
    // showRewards runs after them.
    Widget* place = part(parent, name);
    if (!place) return;
    // Without the removal a second call would lay the new letters over the old ones, since the
    // text is made as a new child each time.
    if (Widget* old = GUIBase::getChildByNameRec(place, kNumberName)) old->removeFromParent();
    GUIBase::createGUIFontWithParent(place, name, kNumberName, text.c_str(), 1, 0, colour);
    place->setVisible(true);
}

}  // namespace

void UIBtlReport::DeleteWidget(Widget* plate, const char* name) {
    // The lookup is the unlogged one: a part that is already absent needs no removal, so it is not
    // reported. A null plate is accepted as well.
    Widget* w = plate ? GUIBase::getChildByNameRec(plate, name) : nullptr;
    if (w && w->getParent()) w->removeFromParent();
}

// Result 1 is "perfect", 2 "victory", 3 "draw" and anything else "lose". The option picks a
// sub-caption for victory and defeat alone. Result 2 with option 3, for example, shows "victory"
// and "typo_attack2" and hides the other captions of both groups.
void UIBtlReport::setupResultOption(Widget* plate, int result, int option) {
    Widget* box = part(plate, "null_result");
    if (!box) return;
    box->setVisible(true);
    auto only = [box](const char* shown, std::initializer_list<const char*> hidden) {
        show(box, shown, true);
        for (const char* name : hidden) show(box, name, false);
    };
    // The sub-captions of a group: the option's one shown, the rest hidden (all hidden for another option).
    auto captions = [box](std::initializer_list<std::pair<int, const char*>> byOption, int chosen) {
        // Each name is set either way, so the outcome does not depend on what the template had
        // visible. An option that matches no number, such as 0, hides the whole group.
        for (const auto& [n, name] : byOption) show(box, name, n == chosen);
    };
    switch (result) {
    case 1: only("perfect", {"victory", "draw", "lose"}); break;
    case 2:
        only("victory", {"perfect", "draw", "lose", "typo_champion"});
        captions({{2, "typo_attack3"}, {3, "typo_attack2"}, {4, "typo_attack7"}}, option);
        break;
    case 3: only("draw", {"perfect", "victory", "lose"}); break;
    // Values outside 1 to 3, zero included, land here, so an unknown result reads as a defeat.
    // Unlike victory, defeat also has a caption for option 1.
    default:
        only("lose", {"perfect", "victory", "draw"});
        captions({{1, "typo_attack6"}, {2, "typo_attack4"}, {3, "typo_attack5"}, {4, "typo_attack8"}}, option);
        break;
    }
}

namespace {

// Only the named icons and numbers of the reward frame shown.
void showRewards(Widget* frame, std::initializer_list<const char*> shown) {
    // The names are compared by content, since equal string literals in different places need not
    // share an address.
    auto listed = [&](const char* name) {
        for (const char* s : shown)
            if (std::strcmp(s, name) == 0) return true;
        return false;
    };
    // Icons and numbers are matched against the same list, so a page names both, as in
    // "icon_money" with "NR_money". The lookup is unlogged, and a widget the layout lacks is
    // passed over.
    for (const char* name : kRewardIcons)
        if (Widget* w = GUIBase::getChildByNameRec(frame, name)) w->setVisible(listed(name));
    for (const char* name : kRewardNumbers)
        if (Widget* w = GUIBase::getChildByNameRec(frame, name)) w->setVisible(listed(name));
}

// The reward icons the kind uses stay; the others and every number are hidden.
void hideRewardsBut(Widget* plate, std::initializer_list<const char*> kept) {
    // The callers pass icon names only, which hides all the places in kRewardNumbers.
    // setPlateNumber shows again the ones it fills, so this call has to come before the numbers
    // are set.
    if (Widget* frame = GUIBase::getChildByNameRec(plate, "frame_resources")) showRewards(frame, kept);
}

// The member slots: hidden without members, else the first three names.
void setupMembers(Widget* plate, const std::vector<std::string>& names, const char* textID) {
    Widget* slots = part(plate, "icon_member");
    if (!slots) return;
    // With an empty list the method ends before textID is read, which is why callers without
    // members can pass an empty ID.
    if (names.empty()) {
        slots->setVisible(false);
        return;
    }
    setText(plate, "text_help", textOf(textID));
    // The layout has three slots, numbered from 01. With two names the marks 01 and 02 are shown
    // and 03 is hidden; a fourth name and later ones are not shown.
    for (int i = 0; i < 3; ++i) {
        char mark[16], name[16];
        std::snprintf(mark, sizeof mark, "icon_mark%02d", i + 1);
        std::snprintf(name, sizeof name, "text_name%02d", i + 1);
        const bool on = i < static_cast<int>(names.size());
        show(slots, mark, on);
        if (on) setText(slots, name, names[static_cast<size_t>(i)]);
    }
}

// The names are copied in list order, so the first member fills the first slot in setupMembers.
std::vector<std::string> namesOf(const BattleMemberList& side) {
    std::vector<std::string> out;
    for (const BattleMember& m : side) out.push_back(m.mUserName);
    return out;
}

// The opponents by team size in the kind's part; the template stays as it is without enemies.
void setupOpponents(Widget* plate, Widget* kindPart, const BattleMemberList& enemies, const char* singleName) {
    if (enemies.empty()) return;
    // The plate has one unit picture, so the first enemy stands for the team whatever its size.
    GUIBase::setEnemyUnitIconToImageView(plate, "unit_icon", enemies[0].mUnitID, nullptr, false);
    const size_t n = enemies.size();
    // Only the single layout takes its label name from the caller, because the trophy part calls
    // it "text_name" while the league, versus and stadium parts call it "text_name_0".
    if (n == 1) {
        show(kindPart, "icon_mark_tag", false);
        show(kindPart, "icon_mark_trio", false);
        setText(part(kindPart, "icon_mark_single"), singleName, enemies[0].mUserName);
    } else if (n == 2) {
        show(kindPart, "icon_mark_single", false);
        show(kindPart, "icon_mark_trio", false);
        Widget* tag = part(kindPart, "icon_mark_tag");
        setText(tag, "text_name1", enemies[0].mUserName);
        setText(tag, "text_name2", enemies[1].mUserName);
    } else {
        // Three or more enemies come here, so indexes 0 to 2 exist. Enemies after the third are
        // not named on the plate.
        show(kindPart, "icon_mark_single", false);
        show(kindPart, "icon_mark_tag", false);
        Widget* trio = part(kindPart, "icon_mark_trio");
        setText(trio, "text_name1", enemies[0].mUserName);
        setText(trio, "text_name2", enemies[1].mUserName);
        setText(trio, "text_name3", enemies[2].mUserName);
    }
}

// The title text of a kind by its enemy count ("..._1VS1" to "..._3VS3").
std::string titleBySize(const char* prefix, size_t enemies) {
    // The clamp keeps the ID within the three sizes that have a title: with the prefix
    // "BREP_LEAGUE", 2 enemies give "BREP_LEAGUE_2VS2", an empty list gives "_1VS1" and five
    // enemies give "_3VS3".
    const int n = static_cast<int>(std::clamp<size_t>(enemies, 1, 3));
    char id[48];
    std::snprintf(id, sizeof id, "%s_%dVS%d", prefix, n, n);
    return textOf(id);
}

}  // namespace

// --- the list -------------------------------------------------------------------------------------

void UIBtlReport::createCurrentTabReport() {
    // The names of the replay buttons carry positions in this list, so it starts afresh with the
    // plates that endPlate is about to number.
    mReplayEntries.clear();
    if (!mpScrollView || !mpTemplate) return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("cos_report0.plist");
    frames->addSpriteFramesWithFile("cos_report1.plist");
    const int count = std::min(static_cast<int>(mMergedList.size()), kMaxPlates);
    // With nothing to show, the scroll area returns to its first size. The pending scroll recovery
    // is dropped too, so that it is not applied to some later list.
    if (count == 0) {
        mpScrollView->setInnerContainerSize(mInitInnerSize);
        mpScrollView->jumpToTop();
        if (mpNoDataLabel) {
            mpNoDataLabel->setText(UIUtil::textOf("BREP_NODATA"));
            mpNoDataLabel->setVisible(true);
        }
        sbScrollPositionRecover = false;
        return;
    }
    if (mpNoDataLabel) mpNoDataLabel->setVisible(false);
    // The area never gets smaller than at the start. With plates 100 high and a first height of
    // 500, three reports keep 500 and eight need 800.
    const float height = std::max(static_cast<float>(count) * mPlateSize.height, mInitInnerSize.height);
    mpScrollView->setInnerContainerSize(engine::Size(mInitInnerSize.width, height));
    mpScrollView->jumpToTop();
    // y is the upper edge of the next free slot. It starts at the top of the inner container and
    // goes down, because the engine's y axis points up; the builders take it by reference and move
    // it.
    float y = height;
    int built = 0;
    for (int i = 0; i < count; ++i) {
        CommonInfo& entry = mMergedList[static_cast<size_t>(i)];
        // An entry of unknown kind takes no slot: y stays where it is and the next plate closes
        // the gap. The room counted for it in the height is left over at the bottom.
        if (entry.mKind < 0 || entry.mKind > CommonInfo::KIND_STVERSUS) continue;
        // The placeholder takes the slot of a report whose builder returned false. This works only
        // because the builders fail before y is moved; one that returned false after beginPlate
        // had succeeded would leave two plates for one entry.
        if (buildPlate(entry, i, y) || createEmptyReport(y, i)) ++built;
    }
    // The recovery is used once. The saved position is applied only if the inner size equals the
    // saved one, since an offset taken from a list of another length would point at other reports;
    // otherwise the view stays at the top.
    if (sbScrollPositionRecover) {
        sbScrollPositionRecover = false;
        if (built > 0 && mpScrollView->getInnerContainerSize() == sBeforeScrollViewSize)
            mpScrollView->getInnerContainer()->setPosition(sScrollPoint);
    }
}

// The index is the entry's position in mMergedList. It is handed through to the plate's tag, which
// advanceRewardCaptions later uses to find the entry again.
bool UIBtlReport::buildPlate(CommonInfo& e, int index, float& y) {
    switch (e.mKind) {
    case CommonInfo::KIND_DEFENSE: return createDefenseReport(e.mDefense, y, index);
    case CommonInfo::KIND_ATTACK: return createAttackReport(e.mAttack, y, index);
    case CommonInfo::KIND_LEAGUE: return createLeagueReport(e.mLeague, y, index);
    case CommonInfo::KIND_TROPHY: return createTrophyReport(e.mTrophy, y, index);
    case CommonInfo::KIND_SUBDUE: return createSubdueReport(e.mSubdue, y, index);
    case CommonInfo::KIND_TOURNAMENT: return createTournamentReport(e.mTournament, y, index);
    case CommonInfo::KIND_ASSIST: return createAssistReport(e.mAssist, y, index);
    case CommonInfo::KIND_STADIUM: return createStadiumReport(e.mStadium, y, index);
    // createCurrentTabReport has already turned away kinds outside the valid range, so the default
    // receives only valid kinds that have no case of their own.
    default: return createVersusReport(e.mVersus, y, index);
    }
}

// --- what every plate does ------------------------------------------------------------------------

Widget* UIBtlReport::beginPlate(const char* kindPart, const char* prefix, const ReportBaseInfo& report, int result,
                                float& y, int index) {
    if (!mpTemplate || !mpScrollView) return nullptr;
    Widget* plate = mpTemplate->clone();
    // The checks come before anything is registered or moved, so a null return leaves y, mPlates
    // and the scroll view as they were and the caller can still put a placeholder there. The cast
    // also catches a null clone.
    if (!dynamic_cast<engine::ui::Button*>(plate) || !GUIBase::getChildByNameRec(plate, kindPart)) {
        engine::log("UIBtlReport: the template plate lacks its \"%s\" part", kindPart);
        return nullptr;
    }
    mPlates.push_back(plate);
    // Half a plate is taken before placing and half after. With y at 800 and plates 100 high, the
    // plate is set at 750 and y leaves as 700, ready for the next one.
    y -= mPlateSize.height / 2.f;
    plate->setPosition(engine::Point(mpTemplate->getPositionX(), y));
    y -= mPlateSize.height / 2.f;
    mpScrollView->addChild(plate);
    plate->setName(numbered(prefix, "%s%03d", index));
    // The idle step finds the plate's report by it.
    plate->setTag(index);
    plate->setEnabled(true);
    plate->setVisible(true);
    setupResultOption(plate, result, report.mResultOption);
    // The mark becomes a child of the plate and so goes away with it. If it cannot be created, the
    // plate is shown without one.
    if (report.mIsRead == 0) {
        if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
            mark->setPosition(engine::Point(kNewMarkX, kNewMarkY));
            plate->addChild(mark);
        }
    }
    // The other parts are removed and not just hidden, because the parts share widget names such
    // as "icon_mark". Once they are out of the tree, a later lookup from the plate cannot land in
    // another kind's part.
    for (const char* other : kKindParts)
        if (std::strcmp(other, kindPart) != 0)
            DeleteWidget(plate, other);
    // Both marks start hidden for all kinds. The defence and attack builders switch them on
    // afterwards from their reports, so this must not run after them.
    show(plate, "image_revenge", false);
    show(plate, "image_try", false);
    setVisibleVideoShareBalloon(plate, false);
    // Rewards and revenge belong to defences alone.
    if (std::strcmp(kindPart, "defense") != 0) {
        show(plate, "get_button", false);
        show(plate, "revenge_button", false);
    }
    return plate;
}

void UIBtlReport::endPlate(Widget* plate, const ReportBaseInfo& report, const Util::DateTime& date, int result,
                           bool replay) {
    // When replay is false the button is left untouched, and the balloon stays hidden as
    // beginPlate set it.
    if (replay) {
        if (Widget* button = part(plate, "replay_button")) {
            setText(button, "text_button", textOf("BREP_REPLAY"));
            // The number in the button's name is the entry's position in mReplayEntries, not the
            // report's index, so the name must be taken before the push. The third report with a
            // replay gets "REP0002", wherever it stands in the list. A report without a replay ID
            // adds no entry; its button turns grey and keeps its layout name.
            if (report.mReplayID != 0) {
                button->setName(numbered("REP", "%s%04d", static_cast<int>(mReplayEntries.size())));
                mReplayEntries.push_back(
                    {report.mReplayID, GetCurrentUserID(), result, report.mResultOption, report.mUploadFlg});
            } else {
                setColorAll(button, kGrey);
            }
        }
    }
    std::string elapsed;
    // The time is shown as elapsed time, measured against the server's clock and not the device's.
    date.getLastLoginFormatString(HTTPDataMediator::getVirtualServerTime(), elapsed, false, true, false);
    setText(part(plate, "time_frame"), "text_time", elapsed);
    if (replay) setVisibleVideoShareBalloon(plate, canShareVideo(report.mReplayID, report.mUploadFlg));
    // This comes after the replay, reward and revenge buttons have got their new names, so the
    // plate is registered with those names in place.
    InputManager::getInstance()->setupTouchEvent(plate, kScreenName);
}

// --- the kinds ------------------------------------------------------------------------------------

bool UIBtlReport::createDefenseReport(DefenseInfo& r, float& y, int index) {
    Widget* plate = beginPlate("defense", "DEF", r, r.mDefenseResult, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "defense");
    Widget* frame = part(plate, "frame_resources");
    hideRewardsBut(plate, {"icon_money", "icon_food"});
    setText(part(own, "icon_mark"), "text_name", r.mAtkUserName);
    // The points frame is shown for league defences alone. For the others it is hidden and its
    // texts are left unfilled.
    auto defencePoints = [&] {
        Widget* points = part(plate, "frame_defense");
        if (!points) return;
        points->setVisible(r.mIsDefenseLeague != 0);
        if (r.mIsDefenseLeague == 0) return;
        setText(points, "text_defensep", textOf("BREP_GOT"), kBlack);
        setPlateNumber(points, "NR_defensep", std::to_string(r.mDefensePt), kWhite);
    };
    // Unlike the replay button, this one carries the report's list index, so index 4 gives
    // "AWD0004". After the renaming a lookup of "get_button" on this plate no longer finds it, so
    // whatever needs the old name must be done first.
    auto award = [&](bool hideWhenNone) {
        Widget* button = part(plate, "get_button");
        if (!button) return;
        setText(button, "text_button", textOf("BREP_REWARD"));
        button->setName(numbered("AWD", "%s%04d", index));
        // A report with no reward to receive gets a grey button, and hideWhenNone takes it away
        // altogether.
        if (r.mReceiveReward == 0) {
            setColorAll(button, kGrey);
            if (hideWhenNone) button->setVisible(false);
        }
    };
    // This branch finishes the plate by itself: no resources, revenge or helper names are shown,
    // and the comment line takes the place of the amounts. The code after it can therefore assume
    // a defence of the player's own castle.
    if (r.mMemberType != 1) {
        // A defence the player helped with the cannon.
        setText(part(own, "icon_defense"), "text_title", textOf("BREP_HELPED_FRIEND"));
        setUnitIconToImageViewWithDir(plate, "unit_icon", 50000, textOf("BREP_HELP_CANNON").c_str(), true, false);
        award(true);
        defencePoints();
        show(plate, "revenge_button", false);
        show(frame, "icon_money", false);
        show(frame, "icon_food", false);
        setText(frame, "text_comment", textOf("BREP_HELP_BY_CANNON"));
        show(plate, "icon_help", false);
        setupMembers(plate, {}, "");
        endPlate(plate, r, r.mDefenseDate, r.mDefenseResult, true);
        return true;
    }
    show(own, "icon_cannon", false);
    show(plate, "image_revenge", r.mIsRevenged != 0);
    show(plate, "image_try", r.mIsFreeBattle != 0);
    std::string title;
    // A free battle takes precedence over the number of attackers. Only the title for several
    // attackers has the count filled in.
    if (r.mIsFreeBattle != 0) title = textOf("BREP_DEF_C");
    else if (r.mAttackerCount > 1) title = UIUtil::formatText(textOf("BREP_DEF_MULTI"), {r.mAttackerCount});
    else title = textOf("BREP_DEF_SINGLE");
    setText(part(own, "icon_defense"), "text_title", title);
    // A free battle hides the button while it still has its layout name. It does not go through
    // award(), so it gets no "AWD" name.
    if (r.mIsFreeBattle != 0) show(plate, "get_button", false);
    else award(true);
    defencePoints();
    const bool struggle = r.mIsStruggle != 0;
    // Without player info the league counts as closed, which by itself does not hide the revenge
    // button.
    const bool leagueOpen = GetCurrentPlayerInfo() && GetCurrentPlayerInfo()->mLeaguePeriodInfo.isOpenDefenseLeague();
    if (Widget* revenge = part(plate, "revenge_button")) {
        // Revenge is offered only for a lost defence: results 1 to 3 are the perfect, victory and
        // draw of setupResultOption. A struggle, a free battle or an open defence league hides the
        // button even after a defeat.
        const bool hidden = struggle || leagueOpen || (r.mDefenseResult >= 1 && r.mDefenseResult <= 3) ||
                            r.mIsFreeBattle != 0;
        revenge->setVisible(!hidden);
        if (!hidden) {
            setText(revenge, "text_revenge", textOf("UI_TXT_REVENGE"));
            revenge->setName(numbered("REV", "%s%04d", index));
            // The button turns grey but stays visible and named, so the player sees that revenge
            // exists but cannot be taken now.
            if (r.mRevengePossibleFlag == 0) setColorAll(revenge, kGrey);
        }
    }
    // This is a defeat that can no longer be avenged. It decides both whether the note is written
    // and whether the helpers are left out further down.
    const bool lostForGood = r.mDefenseResult == 4 && !struggle && r.mRevengePossibleFlag == 0;
    if (lostForGood) {
        // The difference is in milliseconds and is divided down to whole seconds to match
        // kRevengeSeconds; 90500 ms count as 90.
        const long long passed =
            (HTTPDataMediator::getVirtualServerTime().getPastMsec() - r.mDefenseDate.getPastMsec()) / 1000;
        std::string note;
        // The elapsed time is tested first, so a report that is both past the limit and avenged
        // shows the note about the limit. If neither applies, the label keeps the template's text.
        if (passed >= kRevengeSeconds) note = textOf("BREP_RVG_NOTE_PAST_3DAYS");
        else if (r.mIsRevenged != 0) note = textOf("BREP_RVG_NOTE_REVENGE_ATK");
        if (!note.empty()) setText(own, "text_note", note);
    }
    // A struggle has no losses to list: the frame shows the history word in place of the amounts,
    // and the two icons kept by hideRewardsBut are hidden again. An empty word leaves the
    // template's comment.
    if (struggle) {
        if (!r.mHistoryWord.empty()) setText(frame, "text_comment", r.mHistoryWord);
        show(frame, "icon_money", false);
        show(frame, "icon_food", false);
    } else {
        setText(frame, "text_resources", textOf("BREP_LOST_RES"));
        // setPlateNumber makes these two places visible again after hideRewardsBut has hidden them
        // with the rest.
        setPlateNumber(frame, "NR_money", std::to_string(r.mMoney), kWhite);
        setPlateNumber(frame, "NR_food", std::to_string(r.mFood), kWhite);
    }
    setEnemyUnitIconToImageView(plate, "unit_icon", r.mAtkUserUnitID, nullptr, false);
    // The helper slots appear only when there are helpers and the report is neither a struggle nor
    // a final defeat. Both branches go through setupMembers, so the slots are set either way.
    if (lostForGood || struggle || r.mCannonMembers.empty()) {
        show(plate, "icon_help", false);
        setupMembers(plate, {}, "");
    } else {
        std::vector<std::string> names;
        for (const HelpCannonMember& m : r.mCannonMembers) names.push_back(m.mName);
        setupMembers(plate, names, "BREP_HELP_CANNON");
    }
    endPlate(plate, r, r.mDefenseDate, r.mDefenseResult, true);
    return true;
}

bool UIBtlReport::createAttackReport(AttackInfo& r, float& y, int index) {
    Widget* plate = beginPlate("attack", "ATK", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "attack");
    Widget* frame = part(plate, "frame_resources");
    hideRewardsBut(plate, {"icon_money"});
    // Two or more attackers make it a joint siege with its own title. The same member list fills
    // the slots below, and an empty one hides them.
    setText(part(own, "icon_attack"), "text_title",
            textOf(r.mAttackMember.size() > 1 ? "BREP_SIEGE_TARGET_MULTI" : "BREP_SIEGE_TARGET"));
    // Only the first defender is named. Without defenders the name label keeps the template's
    // text.
    if (!r.mDefenseMember.empty()) {
        setText(part(own, "icon_mark"), "text_name", r.mDefenseMember[0].mUserName);
        setEnemyUnitIconToImageView(plate, "unit_icon", r.mDefenseMember[0].mUnitID, nullptr, false);
    }
    // What stays shown is the report's own attacker unit.
    setEnemyUnitIconToImageView(plate, "unit_icon", r.mAtkUserUnitID, nullptr, false);
    setText(frame, "text_resources", textOf("BREP_SIEGE_RES"));
    setPlateNumber(frame, "NR_money", std::to_string(r.mMoney), kWhite);
    show(plate, "image_revenge", r.mIsRevenge != 0);
    show(plate, "image_try", r.mIsFreeBattle != 0);
    setupMembers(plate, namesOf(r.mAttackMember), "BREP_SIEGE_MEMBER");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    return true;
}

bool UIBtlReport::createLeagueReport(LeagueInfo& r, float& y, int index) {
    Widget* plate = beginPlate("league", "LEA", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "league");
    hideRewardsBut(plate, {"icon_money"});
    setText(part(own, "icon_league"), "text_title_0", titleBySize("BREP_LEAGUE", r.mEnemyTeamMember.size()));
    setupOpponents(plate, own, r.mEnemyTeamMember, "text_name_0");
    if (Widget* tsuyo = part(plate, "frame_tsuyop")) {
        // The frame is for solo battles. With team mates the same points are shown on pages 4 and
        // 5 of the reward captions instead.
        const bool on = r.mIsTsuyoPt != 0 && r.mMyTeamMember.empty();
        tsuyo->setVisible(on);
        if (on) {
            setText(tsuyo, "text_tsuyop", textOf("BREP_GOT"), kBlack);
            setPlateNumber(tsuyo, "NR_tsuyop", std::to_string(r.mTsuyoPt), kWhite);
        }
    }
    if (Widget* flame = part(own, "image_flame")) {
        // With no battle count the flame is made fully transparent but not hidden, and its number
        // is not created.
        if (r.mBattleCount != 0) setPlateNumber(flame, "NC_number", std::to_string(r.mBattleCount), kWhite);
        else flame->setOpacity(0);
        if (Widget* rematch = part(flame, "image_rematch")) {
            rematch->setVisible(r.mIsRevenge != 0);
            if (r.mIsRevenge != 0) {
                // The mark starts at full opacity because the loop below first fades it out.
                rematch->setOpacity(255);
                // One round fades to 0 in a second and back to 255 in another, each eased in and
                // out, so the mark blinks every two seconds. The closing nullptr ends the argument
                // list of Sequence.
                auto* blink = engine::Sequence::create(engine::EaseInOut::create(WidgetFadeTo::create(1.f, 0), 2.f),
                                                       engine::EaseInOut::create(WidgetFadeTo::create(1.f, 255), 2.f),
                                                       nullptr);
                rematch->runAction(engine::RepeatForever::create(blink));
            }
        }
    }
    setupMembers(plate, namesOf(r.mMyTeamMember), "BREP_LEAGUE_MEMBER");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    // This set-up has the last word on the reward frame: it fills the numbers of all pages, which
    // makes them visible, and then leaves only those of page 0. The dt of 0 is not used during
    // set-up.
    setupLeagueReward(plate, r, 0.f, true);
    return true;
}

bool UIBtlReport::createTrophyReport(TrophyInfo& r, float& y, int index) {
    Widget* plate = beginPlate("trophy", "TRO", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "trophy");
    hideRewardsBut(plate, {"icon_money"});
    setText(part(own, "icon_trophy"), "text_title", r.mTrophyTitle);
    setupOpponents(plate, own, r.mEnemyTeamMember, "text_name");
    // The grades run against the emblem numbers: grade 3 shows "emblem_d1", 2 shows "emblem_d2"
    // and 1 shows "emblem_d3". With any other grade all three are hidden.
    show(own, "emblem_d1", r.mGradeID == 3);
    show(own, "emblem_d2", r.mGradeID == 2);
    show(own, "emblem_d3", r.mGradeID == 1);
    setupMembers(plate, namesOf(r.mMyTeamMember), "BREP_TROPHY_MEMBER");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    // As for the league, this runs after hideRewardsBut, because it decides which icon and number
    // of the frame are seen first.
    setupTrophyReward(plate, r, 0.f, true);
    return true;
}

bool UIBtlReport::createVersusReport(VersusInfo& r, float& y, int index) {
    Widget* plate = beginPlate("free", "VER", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "free");
    // The empty list hides all reward icons and numbers; the frame carries only the descriptive
    // comment set below.
    hideRewardsBut(plate, {});
    setText(part(own, "icon_free"), "text_title_0", titleBySize("BREP_VERSUS", r.mEnemyTeamMember.size()));
    setupOpponents(plate, own, r.mEnemyTeamMember, "text_name_0");
    show(own, "logo_event", r.mRealEvent != 0);
    setText(part(plate, "frame_resources"), "text_comment", textOf("BREP_VERSUS_DESC"));
    setupMembers(plate, namesOf(r.mMyTeamMember), "BREP_VERSUS_MEMBER");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    return true;
}

bool UIBtlReport::createSubdueReport(SubdueInfo& r, float& y, int index) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterSubdueStage* stage = master ? master->mMasterSubdueStageArray.getRecord(r.mStageID) : nullptr;
    // Both master records are checked before beginPlate, so an unknown stage leaves y unmoved and
    // no half-filled plate behind. Returning false makes createCurrentTabReport put the
    // placeholder there.
    if (!stage || !master->mMasterUnitParameterArray.getMasterUnitParameterWithID(stage->unitID, false)) {
        engine::log("UIBtlReport: raid stage %d or its boss is unknown; the report shows as old", r.mStageID);
        return false;
    }
    Widget* plate = beginPlate("subdue", "SUB", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "subdue");
    Widget* frame = part(plate, "frame_resources");
    hideRewardsBut(plate, {"icon_money"});
    // beginPlate has already filled the result box from the report. A raid shows stars instead, so
    // the box is hidden afterwards.
    show(plate, "null_result", false);
    setText(part(own, "icon_subdue"), "text_title", textOf(stage->snTID.c_str()));
    // A negative difficulty means there is no label to set. Otherwise the number is appended to
    // the ID, so 2 gives "SDT_DIFF02", and an empty text leaves the template's label alone.
    if (stage->diffID >= 0) {
        const std::string diff = textOf(("SDT_DIFF0" + std::to_string(stage->diffID)).c_str());
        if (!diff.empty()) setText(part(own, "icon_mark_single"), "text_name", diff);
    }
    // A shorter list leaves the template's stars.
    if (r.mStarList.size() >= 3) {
        const char* const kStars[3][2] = {
            {"frame_fort_on", "frame_fort_off"}, {"frame_castle_on", "frame_castle_off"}, {"frame_boss_on", "frame_boss_off"}};
        // The list is read in the order fort, castle, boss. Only the value 1 lights a star, and
        // exactly one widget of each on/off pair is visible: {1, 0, 1} lights the fort and the
        // boss.
        for (int i = 0; i < 3; ++i) {
            const bool on = r.mStarList[static_cast<size_t>(i)] == 1;
            show(own, kStars[i][0], on);
            show(own, kStars[i][1], !on);
        }
    }
    setText(frame, "text_resources", textOf("BREP_SUBDUE_REWARD"));
    setPlateNumber(frame, "NR_money", std::to_string(r.mMoney), kWhite);
    // A stage with its own boss text uses that text for the picture. The others fall back on the
    // stage's unit ID and a general caption.
    if (!stage->bossTID.empty())
        setUnitIconToImageViewWithDir(plate, "unit_icon", 3, textOf(stage->bossTID.c_str()).c_str(), true, false);
    else
        setUnitIconToImageViewWithDir(plate, "unit_icon", stage->unitID, textOf("BREP_SUBDUE_BOSS").c_str(), false,
                                      false);
    setupMembers(plate, namesOf(r.mMyTeamMember), "BREP_SUBDUE_MEMBER");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    return true;
}

bool UIBtlReport::createTournamentReport(TournamentInfo& r, float& y, int index) {
    Widget* plate = beginPlate("tournament", "TOU", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "tournament");
    hideRewardsBut(plate, {});
    setText(part(own, "icon_tournament"), "text_title", textOf(r.mBattleType == 1 ? "BREP_TOURNAMENT4" : "BREP_TOURNAMENT8"));
    if (!r.mEnemyTeamMember.empty()) {
        setText(part(own, "icon_mark_single"), "text_name", r.mEnemyTeamMember[0].mUserName);
        setEnemyUnitIconToImageView(plate, "unit_icon", r.mEnemyTeamMember[0].mUnitID, nullptr, false);
    }
    // The round is named by the panel first: 1 is the semi-final and 2 the final. Only other
    // panels use the battle count, so a count of 5 gives "第5試合". A count outside 1 to 998 leaves
    // the text empty and the place unfilled.
    std::string game;
    if (r.mPanel == 1) game = textOf("BREP_SEMI_FINAL");
    else if (r.mPanel == 2) game = textOf("BREP_FINAL");
    else if (r.mBattleCount >= 1 && r.mBattleCount <= 998) game = UIUtil::formatText("第%d試合", {r.mBattleCount});
    // "SC_game" is not one of the reward numbers, so hideRewardsBut does not govern it.
    if (!game.empty()) setPlateNumber(own, "SC_game", game, kWhite);
    setText(part(plate, "frame_resources"), "text_comment", textOf("BREP_TOURNAMENT_DESC"));
    setupMembers(plate, {}, "");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    return true;
}

bool UIBtlReport::createAssistReport(FriendAssistInfo& r, float& y, int index) {
    Widget* plate = beginPlate("tomo", "FRE", r, r.mResultFlg, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "tomo");
    hideRewardsBut(plate, {});
    // The assist part has its own victory and defeat captions, so the common result box is hidden.
    // There is no replay either, which is why endPlate is called with false below.
    show(plate, "null_result", false);
    show(plate, "replay_button", false);
    setText(own, "text_title", textOf("BREP_ASSIST"));
    setText(part(own, "icon_mark"), "text_name", r.mName);
    setUnitIconToImageViewWithDir(plate, "unit_icon", r.mAssistUnitID, nullptr, true, false);
    setUnitIconToImageViewWithDir(own, "unit_icon_my", r.mUnitID, nullptr, true, false);
    // Only the value 1 counts as a victory. The two captions are set from opposite tests, so one
    // of them is always the visible choice.
    show(own, "typo_victory", r.mResultFlg == 1);
    show(own, "typo_lose", r.mResultFlg != 1);
    setText(own, "text_exp", textOf("BREP_ASSIST_EXP"), kBlack);
    char exp[16];
    // The sign is printed for zero too, so no gain reads "+0" here, where signedText would give
    // "0".
    std::snprintf(exp, sizeof exp, "%+d", r.mResultExp);
    setPlateNumber(own, "NR_exp", exp, kGreen);
    setupMembers(plate, {}, "");
    endPlate(plate, r, r.mCreateDate, r.mResultFlg, false);
    return true;
}

bool UIBtlReport::createStadiumReport(StadiumRepInfo& r, float& y, int index) {
    Widget* plate = beginPlate("stadium", "STA", r, r.mResultNumber, y, index);
    if (!plate) return false;
    Widget* own = part(plate, "stadium");
    hideRewardsBut(plate, {"icon_badge_coin"});
    show(plate, "frame_tsuyop", false);
    setText(part(own, "icon_stadium"), "text_title_0", titleBySize("BREP_STADIUM", r.mEnemyTeamMember.size()));
    setupOpponents(plate, own, r.mEnemyTeamMember, "text_name_0");
    if (Widget* flame = part(own, "image_flame")) {
        // The win count appears only when this battle was itself won, that is on a perfect or a
        // victory, and the count is at least 1. Otherwise the whole flame is hidden, its number
        // unfilled.
        const bool on = (r.mResultNumber == 1 || r.mResultNumber == 2) && r.mWinCount >= 1;
        flame->setVisible(on);
        if (on) setPlateNumber(flame, "NC_number", std::to_string(r.mWinCount), kWhite);
    }
    setupMembers(plate, namesOf(r.mMyTeamMember), "BREP_STADIUM_MEMBER");
    endPlate(plate, r, r.mBattleDate, r.mResultNumber, true);
    // This must follow hideRewardsBut, because it decides whether the coin icon kept there stays
    // visible.
    setupStadiumReward(plate, r, 0.f, true);
    return true;
}

bool UIBtlReport::createEmptyReport(float& y, int index) {
    if (!mpTemplate || !mpScrollView) return false;
    Widget* plate = mpTemplate->clone();
    // The placeholder reuses the attack part for its caption. The check comes before y or mPlates
    // is touched, so a failure leaves the slot free for the next report.
    Widget* own = plate ? GUIBase::getChildByNameRec(plate, "attack") : nullptr;
    if (!own) {
        engine::log("UIBtlReport: the template plate lacks its \"attack\" part; no placeholder");
        return false;
    }
    mPlates.push_back(plate);
    // These are the same two half steps as in beginPlate, so a placeholder takes up exactly one
    // slot and the plates below it line up.
    y -= mPlateSize.height / 2.f;
    plate->setPosition(engine::Point(mpTemplate->getPositionX(), y));
    y -= mPlateSize.height / 2.f;
    mpScrollView->addChild(plate);
    plate->setName(numbered("SUB", "%s%03d", index));
    // No report of its own: the captions pass it by.
    plate->setTag(-1);
    plate->setEnabled(true);
    plate->setVisible(true);
    show(plate, "null_result", false);
    // The parts are hidden here and not removed as in beginPlate. The names are listed by hand and
    // do not follow kKindParts, so a new kind has to be added here as well.
    for (const char* other : {"defense", "league", "free", "tomo", "trophy", "tournament", "subdue"})
        show(plate, other, false);
    show(plate, "stadium", true);
    own->setVisible(true);
    // What belongs to a real report (rewards, replay, time and marks) is hidden, which leaves the
    // title below to say that the data is old.
    for (const char* name : {"frame_resources", "replay_button", "time_frame", "image_line", "frame_share",
                             "image_revenge", "image_try"})
        show(plate, name, false);
    show(own, "icon_mark", false);
    show(plate, "icon_member", false);
    setText(part(own, "icon_attack"), "text_title", textOf("BREP_OLD_DATA"));
    return true;
}

// --- the reward captions --------------------------------------------------------------------------

namespace {

const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kMagenta(255, 0, 255);
const engine::Color3B kCyan(0, 255, 255);

// The caption label of "text_resources", given one space.
engine::ui::Label* captionLabel(Widget* frame) {
    auto* label = dynamic_cast<engine::ui::Label*>(part(frame, "text_resources"));
    // The label may be missing, in which case null is returned and setCaption does nothing. The
    // pointer is kept in the report's caption state but belongs to the plate, so it may be used
    // only while that plate exists.
    if (label) label->setText(" ");
    return label;
}

void setCaption(ReportCaptionState& state, const std::string& text) {
    if (state.mpLabel) state.mpLabel->setText(text);
}

void showLeaguePage(Widget* frame, LeagueInfo& r) {
    // This draws the current page and does not change it; nextLeaguePage chooses the page. Pages 0
    // and 1 hold the player's own rewards, 2 to 5 the team's and 6 the character's.
    ReportCaptionState& c = r.mCaption;
    const bool chat = r.mIsGroupChat != 0;
    switch (c.mPage) {
    case 0:
        showRewards(frame, {"icon_money", "NR_money"});
        setCaption(c, textOf("BREP_LEAGUE_S_REWARD"));
        break;
    case 1:
        showRewards(frame, {"icon_umap", "icon_leaguep", "NR_umap", "NR_leaguep"});
        setCaption(c, textOf("BREP_LEAGUE_S_REWARD"));
        break;
    case 2:
        // The group chat points share the team pages and are added only if the battle was fought
        // through a group chat.
        if (chat) showRewards(frame, {"icon_tagp", "NR_tagp", "icon_gurutyap", "NR_gurutyap"});
        else showRewards(frame, {"icon_tagp", "NR_tagp"});
        setCaption(c, textOf("BREP_LEAGUE_M_REWARD"));
        break;
    case 3:
        if (chat) showRewards(frame, {"icon_triop", "NR_triop", "icon_gurutyap", "NR_gurutyap"});
        else showRewards(frame, {"icon_triop", "NR_triop"});
        setCaption(c, textOf("BREP_LEAGUE_M_REWARD"));
        break;
    case 4:
        showRewards(frame, {"icon_tsuyop_tag", "NR_tsuyop_tag"});
        setCaption(c, textOf("BREP_LEAGUE_M_REWARD"));
        break;
    case 5:
        showRewards(frame, {"icon_tsuyop_trio", "NR_tsuyop_trio"});
        setCaption(c, textOf("BREP_LEAGUE_M_REWARD"));
        break;
    case 6: {
        showRewards(frame, {"icon_kyarap", "NR_kyarap"});
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        const DataBase::MasterUnitParameter* leader =
            master && r.mLeaderUnitID != 0
                ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(r.mLeaderUnitID, false)
                : nullptr;
        // Without a known leader unit the caption is not set, so the text of the page before
        // remains.
        if (leader)
            setCaption(c, textOf("BREP_LEAGUE_CHARA_REWARD") + "  " + textOf(leader->nameE.c_str()) +
                              textOf("BREP_LEAGUE_GET_CHARA_PT"));
        break;
    }
    // An unknown page clears the frame, and nextLeaguePage leads from it back to page 0.
    default:
        showRewards(frame, {});
        setCaption(c, " ");
        break;
    }
}

// The league's page after `page`.
int nextLeaguePage(const LeagueInfo& r, int page) {
    // Pages that do not apply are skipped. A report without mates or character points alternates
    // 0, 1, 0. With two names in mMyTeamMember, tsuyo points and a character league, the round is
    // 0, 1, 3, 5, 6, 0. A list of one name takes pages 2 and 4 instead of 3 and 5.
    const bool tsuyo = r.mIsTsuyoPt != 0;
    auto afterFour = [&] { return r.mIsCharaLeague != 0 ? 6 : 0; };
    switch (page) {
    case 0: return 1;
    case 1:
        if (r.mMyTeamMember.size() == 1) return 2;
        if (r.mMyTeamMember.size() >= 2) return 3;
        return afterFour();
    case 2: return tsuyo ? 4 : afterFour();
    case 3: return tsuyo ? 5 : afterFour();
    case 4:
    case 5: return afterFour();
    default: return 0;
    }
}

void showTrophyPage(Widget* frame, TrophyInfo& r) {
    ReportCaptionState& c = r.mCaption;
    // The three pages share one caption, so it is set before the switch; the default case
    // overwrites it with a space.
    setCaption(c, textOf("BREP_TROPHY_REWARD"));
    switch (c.mPage) {
    case 0: showRewards(frame, {"icon_money", "NR_money"}); break;
    case 1: showRewards(frame, {"icon_torop", "NR_torop"}); break;
    case 2: showRewards(frame, {"icon_umap", "NR_umap"}); break;
    default:
        showRewards(frame, {});
        setCaption(c, " ");
        break;
    }
}

// The timer run down by `dt`; true when the page turns (the timer set again).
bool pageTurns(ReportCaptionState& c, float dt) {
    // The timer is set to the full time again and the overrun is not carried over. A long frame
    // therefore turns one page at most, however many periods it spans.
    c.mPageTimer -= dt;
    if (c.mPageTimer > 0.f) return false;
    c.mPageTimer = UIBtlReport::kCaptionSeconds;
    return true;
}

// The reward frame of a caption that is set up or turns its page now (the
// first page on set-up); null otherwise. Between turns only the timer runs:
// no widget is looked up.
Widget* turningFrame(Widget* plate, ReportCaptionState& c, float dt, bool setup) {
    // On set-up the timer is not run down, because the short circuit skips pageTurns. Later, a
    // plate without the frame still has its timer reset, but its page does not move on.
    if (!setup && !pageTurns(c, dt)) return nullptr;
    Widget* frame = plate ? GUIBase::getChildByNameRec(plate, "frame_resources") : nullptr;
    if (frame && setup) {
        c.mPage = 0;
        c.mPageTimer = UIBtlReport::kCaptionSeconds;
    }
    return frame;
}

}  // namespace

void UIBtlReport::setupLeagueReward(Widget* plate, LeagueInfo& r, float dt, bool setup) {
    ReportCaptionState& c = r.mCaption;
    Widget* frame = turningFrame(plate, c, dt, setup);
    if (!frame) return;
    if (setup) {
        // All numbers are made once here, and page turns afterwards only switch their visibility.
        // The team points go into both "NR_tagp" and "NR_triop", since the size of the team
        // decides which of the two pages is shown.
        setPlateNumber(frame, "NR_money", std::to_string(r.mMoney), kWhite);
        setPlateNumber(frame, "NR_umap", signedText(r.mUmap), kOrange);
        setPlateNumber(frame, "NR_leaguep", signedText(r.mLeaguePt), kYellow);
        setPlateNumber(frame, "NR_tagp", signedText(r.mTeamPt), kGreen);
        setPlateNumber(frame, "NR_triop", signedText(r.mTeamPt), kMagenta);
        setPlateNumber(frame, "NR_gurutyap", signedText(r.mGroupChatPt), kCyan);
        // These places are filled only under the flag that nextLeaguePage tests before leading to
        // pages 4 and 5. The character points below are tied to page 6 in the same way, so the two
        // conditions must stay in step.
        if (r.mIsTsuyoPt != 0) {
            setPlateNumber(frame, "NR_tsuyop_tag", signedText(r.mTsuyoPt), kWhite);
            setPlateNumber(frame, "NR_tsuyop_trio", signedText(r.mTsuyoPt), kWhite);
        }
        if (r.mIsCharaLeague != 0) setPlateNumber(frame, "NR_kyarap", signedText(r.mCharaPt), kWhite);
        c.mpLabel = captionLabel(frame);
        // This has to follow the numbers: each setPlateNumber has made its place visible, and
        // showing page 0 hides all but the money.
        showLeaguePage(frame, r);
        return;
    }
    c.mPage = nextLeaguePage(r, c.mPage);
    showLeaguePage(frame, r);
}

void UIBtlReport::setupTrophyReward(Widget* plate, TrophyInfo& r, float dt, bool setup) {
    ReportCaptionState& c = r.mCaption;
    Widget* frame = turningFrame(plate, c, dt, setup);
    if (!frame) return;
    if (setup) {
        setPlateNumber(frame, "NR_money", std::to_string(r.mMoney), kWhite);
        setPlateNumber(frame, "NR_torop", signedText(r.mTrophyPt), kWhite);
        if (r.mHasUmap) {
            char umap[16];
            // The plus sign is added only above zero, so 5 gives "+5", 0 gives "0" and -3 gives
            // "-3".
            std::snprintf(umap, sizeof umap, r.mUmap > 0 ? "%+d" : "%d", r.mUmap);
            setPlateNumber(frame, "NR_umap", umap, kWhite);
        }
        c.mpLabel = captionLabel(frame);
        showTrophyPage(frame, r);
        return;
    }
    // With umap points the pages run 0, 1, 2, 0; without them 0, 1, 0, so page 2 is not reached
    // when its number was not filled.
    c.mPage = c.mPage == 0 ? 1 : c.mPage == 1 && r.mHasUmap ? 2 : 0;
    showTrophyPage(frame, r);
}

void UIBtlReport::setupStadiumReward(Widget* plate, StadiumRepInfo& r, float, bool setup) {
    Widget* frame = plate ? GUIBase::getChildByNameRec(plate, "frame_resources") : nullptr;
    // The stadium has a single page, so there is nothing to turn: a call that is not a set-up does
    // nothing, and dt is unused.
    if (!frame || !setup) return;
    ReportCaptionState& c = r.mCaption;
    c.mPageTimer = kCaptionSeconds;
    c.mDone = false;
    // The label is cleared first and looked up only when there are coins. Without coins setCaption
    // at the end finds null and writes nothing, and the descriptive comment stands alone.
    c.mpLabel = nullptr;
    const bool coins = r.mBadgeCoin >= 1;
    if (!coins) {
        setText(frame, "text_comment", textOf("BREP_STADIUM_DESC"));
    } else {
        setPlateNumber(frame, "NR_badge_coin", std::to_string(r.mBadgeCoin), kWhite);
        c.mpLabel = captionLabel(frame);
    }
    // This comes after setPlateNumber, which shows its place. Icon and number appear together when
    // there are coins, and neither is visible without them.
    if (coins) showRewards(frame, {"icon_badge_coin", "NR_badge_coin"});
    else showRewards(frame, {});
    setCaption(c, textOf("BREP_STADIUM_S_REWARD"));
}

// This takes the time passed since the last call. Finding a report by its plate's tag works only
// while mMergedList keeps the order it had when the plates were built.
void UIBtlReport::advanceRewardCaptions(float dt) {
    for (Widget* plate : mPlates) {
        const int index = plate->getTag();
        // Placeholders carry the tag -1 and are skipped here. The upper bound guards against a
        // list that has become shorter than the plates on show.
        if (index < 0 || index >= static_cast<int>(mMergedList.size())) continue;
        CommonInfo& entry = mMergedList[static_cast<size_t>(index)];
        // Only league and trophy reports have several pages to turn; the other kinds keep what
        // their builders set.
        if (entry.mKind == CommonInfo::KIND_LEAGUE) setupLeagueReward(plate, entry.mLeague, dt, false);
        else if (entry.mKind == CommonInfo::KIND_TROPHY) setupTrophyReward(plate, entry.mTrophy, dt, false);
    }
}

}  // namespace CslTown
