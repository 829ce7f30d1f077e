/*
 * Runs the single-league entry from a step counter and one count-down. init calls setUpInfo, which
 * picks the date to count towards, fills the panels and ends in the open or the closed look.
 * update calls setUpInfo again when the count-down has ended, and hands a press of the entry
 * button to enterLeague, whose result becomes the next step. Step 1 waits for the press, 2 for the
 * purchase confirmation, 3 for the error dialog, and 4 does nothing more.
 */
#include "BattleEntry/AuiLgAlone.h"

#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiLgEntry.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUILeagueIcon.h"

namespace CslTown {

namespace kit = AuiEntryKit;

namespace {
constexpr float kTimeIconScale = 0.5f;
// Used for strength points of players below the class threshold.
const engine::Color3B kSecondColour(255, 216, 0);

const GUIBase::LabelTextEntry kLeagueTexts[] = {
    {"text_title_class", "RANKING_NOW_CLASS"},
    {"text_title_ranking", "RANKING_NOW_RANK"},
    {"text_title_period", "RANKING_NOW_LEAGUE_LIMIT"},
    {"text_title_rule", "RANKING_NOW_CLASS_PROVISION"},
    {"text_period", "RANKING_NOW_LEAGUE_END"},
    {"text_kyara", "RANKING_UNIT_NUM"},
    {"text_kyararule_caution", "RANKING_PROVISION_DETAIL"},
};
}  // namespace

AuiLgAlone::AuiLgAlone() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiLgAlone>(this) {}

AuiLgAlone::~AuiLgAlone() { releaseIcons(); }

AuiLgAlone* AuiLgAlone::create() { return kit::makeScreen<AuiLgAlone>([] { return new AuiLgAlone(); }); }

// The loop takes each pointer by reference so that the slot itself becomes null. A second call, as
// from the destructor after a rebuild, then finds only the icons still held.
void AuiLgAlone::releaseIcons() {
    for (GUILeagueIcon*& icon : mpIcons) {
        if (!icon) continue;
        icon->removeFromParent();
        icon->release();
        icon = nullptr;
    }
}

bool AuiLgAlone::init() {
    if (!BuiBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "AUI_TXT_LG", nullptr);
    kit::setText(root, "title", kit::text("AUI_TXT_1vs1Entry"));
    kit::setText(root, "text1", kit::text("AUI_TXT_1vs1_LG_DESC"));
    kit::setText(root, "text2", kit::text("AUI_TXT_TICKET1"));
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setBackCloseEnable(true, true);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (engine::ui::Widget* band = getChildByNameRec(root, "1vs1_obi")) {
        kit::ticketNumber(band, "leagueTicket", "NR_number", player ? player->mLeagueTicketCount : 0);
        kit::setText(band, "ticket_text", kit::text("AUI_TXT_1vs1_TICKET_DESC"));
    }
    if (engine::ui::Widget* holder = getChildByNameRec(root, "pivot_1vs1_signboard")) {
        if (CsltBattleEventBoradCtrl* boards = CsltBattleEventBoradCtrl::create()) {
            const int kinds[] = {kBoardKind};
            kit::addBoards(boards, holder, kinds, 1, 0, 0);
            boards->setUp();
        }
    }
    mStep = 0;
    // Must come before setUpInfo, which clears the flag again when the next period has already
    // begun.
    mbRefresh = true;
    setUpInfo();
    scheduleUpdate();
    return true;
}

void AuiLgAlone::setUpInfo() {
    engine::ui::Widget* panel = getChildByNameRec(getRootWidget(), "image_league");
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Leaves target, open state and panels as they were when there is nothing to fill or no player
    // to read.
    if (!panel || !player) return;
    const LeaguePeriodInfo& period = player->mLeaguePeriodInfo;
    const Util::DateTime now = HTTPDataMediator::getVirtualServerTime();
    // A date that is empty or did not read as a time is no date: the
    // league then stays closed without a count-down.
    const bool hasEnd = !kit::isEmptyDate(period.mEndDate);
    const bool hasNextStart = !kit::isEmptyDate(period.mNextStartDate);
    // Example with an end at 10:00, a next start at 12:00 and a next end at 20:00: at 09:00 the
    // league is open and counts to 10:00, at 11:00 it is closed and counts to 12:00, at 13:00 it
    // is open and counts to 20:00.
    if (hasEnd && now < period.mEndDate) {
        mbOpen = true;
        mTarget = period.mEndDate;
    } else if (!hasNextStart) {
        mbOpen = false;
        mTarget = Util::DateTime();
    } else if (now < period.mNextStartDate) {
        mbOpen = false;
        mTarget = period.mNextStartDate;
    } else {
        mbOpen = true;
        mTarget = kit::isEmptyDate(period.mNextEndDate) ? Util::DateTime() : period.mNextEndDate;
        // With the same period data another pass would land in this branch again, so the refresh
        // is switched off.
        mbRefresh = false;
    }
    // Reads mTarget, so it has to follow the choice above.
    setUpTime(0);

    for (const GUIBase::LabelTextEntry& entry : kLeagueTexts) kit::setText(panel, entry.name, kit::text(entry.textId));
    kit::setText(getChildByNameRec(panel, "icon_rule_mrak"), "text_rule", kit::text("RANKING_PROVISION1"));
    kit::setText(getChildByNameRec(panel, "icon_kyararule_mrak"), "text_rule", kit::text("RANKING_PROVISION2"));

    // A class without a record gives null, and the unit count is then shown as 0.
    const DataBase::MasterLeague* league =
        DataBase::MasterData::sharedMasterData()->mMasterLeagueArray.getRecord(player->mLeagueClass, true);
    const engine::Color3B white = kit::kOpen;
    kit::placeholderText(panel, "NL_kyara_caption", std::to_string(league ? league->ballBaseUnitCount : 0), white);
    // A rank below 1 means there is none to show, hence the dashes.
    kit::placeholderText(panel, "NC_my_ranking", player->mLeagueRank < 1 ? "---" : std::to_string(player->mLeagueRank),
                         white);
    kit::placeholderText(panel, "NC_my_leaguep", std::to_string(player->mLeaguePt), white);
    kit::placeholderText(panel, "NC_my_umap", std::to_string(player->mUmapCount), white);
    engine::ui::Widget* strength = getChildByNameRec(panel, "frame_tsuyop");
    // The constant is the key handed to masterValue, not a class number. From the class found
    // there, 0 points are drawn as a white 0. Below it, 0 points give the DATA_NONE text and 120
    // points are drawn as 120 in the second colour.
    if (player->mLeagueClass >= kit::masterValue(kValueStrengthClass)) {
        kit::placeholderText(strength, "NC_my_tsuyop", std::to_string(player->mTsuyoPt), white);
    } else if (player->mTsuyoPt < 1) {
        kit::placeholderText(strength, "NC_my_tsuyop", kit::text("DATA_NONE"), white);
    } else {
        kit::placeholderText(strength, "NC_my_tsuyop", std::to_string(player->mTsuyoPt), kSecondColour);
    }

    // setUpInfo can run twice on one screen; without this the new icons would overwrite pointers
    // that still hold a reference.
    releaseIcons();
    const char* holders[] = {"image_icon_class", "image_text_class"};
    // The index serves three purposes: the holder's name, the kind of icon and the slot in
    // mpIcons. A missing holder or icon leaves its slot null.
    for (int kind = 0; kind < 2; ++kind) {
        engine::ui::Widget* holder = getChildByNameRec(panel, holders[kind]);
        if (!holder) continue;
        GUILeagueIcon* icon = GUILeagueIcon::create(kind, player->mLeagueClass);
        if (!icon) continue;
        // Matched by the release in releaseIcons, so the pointer stays valid even if the holder
        // lets go of the icon.
        icon->retain();
        icon->attach(holder);
        mpIcons[kind] = icon;
    }
    engine::ui::Widget* umapCaption = getChildByNameRec(panel, "umap_caption");
    // Requirement 1 shows only the upper bound in a sentence; the others show a range, so a
    // minimum of 100 and a maximum of 500 read 100-500.
    if (period.mRequirement == 1) {
        kit::show(umapCaption, false);
        kit::setText(panel, "text_caption", kit::withNumber("RANKING_CLASS_PROVISION_ROOKIE", period.mMax));
    } else {
        kit::show(umapCaption, true);
        kit::placeholderText(panel, "NL_umap_caption",
                             std::to_string(period.mMin) + "-" + std::to_string(period.mMax), white);
    }
    if (mbOpen) setUpOpenLeague();
    else setUpCloseLeague();
}

void AuiLgAlone::setUpTime(unsigned) {
    engine::ui::Widget* period = getChildByNameRec(getRootWidget(), "frame_period");
    // Without a date the timer gets no panel and no widget names, which also replaces the target
    // of an earlier set-up.
    if (kit::isEmptyDate(mTarget)) {
        mTimer.init(Util::DateTime(), this, nullptr, "", "", kTimeIconScale);
        return;
    }
    mTimer.init(mTarget, this, period, "NL_time", "icon_time", kTimeIconScale);
}

// Reverses each change made by setUpCloseLeague, since a refresh can turn a closed league into an
// open one on the same screen.
void AuiLgAlone::setUpOpenLeague() {
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* period = getChildByNameRec(root, "frame_period");
    kit::show(getChildByNameRec(root, "image_single_close"), false);
    for (const char* name : {"icon_time", "icon_period_mrak", "NL_time"})
        kit::show(getChildByNameRec(period, name), true);
    kit::unlock(getChildByNameRec(root, "AuiLgAlone.frame1_button"));
}

// update does not look at mbOpen when the button is released, so the button's lock has to agree
// with the state chosen in setUpInfo.
void AuiLgAlone::setUpCloseLeague() {
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* period = getChildByNameRec(root, "frame_period");
    kit::show(getChildByNameRec(root, "image_single_close"), true);
    for (const char* name : {"icon_time", "icon_period_mrak", "NL_time"})
        kit::show(getChildByNameRec(period, name), false);
    kit::lock(getChildByNameRec(root, "AuiLgAlone.frame1_button"));
}

void AuiLgAlone::update(float dt) {
    BuiBase::update(dt);
    const bool counting = mTimer.update();
    // Runs at most once per screen, as only init sets mbRefresh. The step test keeps it out of the
    // first update, right after init has filled the panels.
    if (mStep != 0 && mbRefresh && !counting) {
        mbRefresh = false;
        setUpInfo();
    }
    AuiCtrl* lobby = AuiCtrl::getInstance();
    switch (mStep) {
    case 0: mStep = 1; break;
    case 1: {
        if (!kit::released("AuiLgAlone.frame1_button")) break;
        accept(false);
        const PlayerInfo* player = GetCurrentPlayerInfo();
        // The step stays at 1, so the button can be pressed again later.
        if (!player || !lobby) break;
        const LeaguePeriodInfo& period = player->mLeaguePeriodInfo;
        mStep = enterLeague(this, 21,
                            {period.mEntryLimitSingle, player->mLeagueTicketCount, period.mSLeaguePayCount,
                             kit::itemCount(kRubyPurchaseItem), 0, "DLT_ERR_SLG_NO_TICKET",
                             "DLT_ERR_SLG_RUBY_MAX"});
        // 0 means the lobby has already been told to change mode, so nothing more is done on this
        // screen.
        if (mStep == 0) return;
        break;
    }
    case 2:
        if (kit::ticketConfirmStep(this, 21, mStep)) return;
        break;
    case 3:
        // The dialog counts as open until a button is recorded.
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
        // Step 4 has no case in the switch, which keeps the mode change from being repeated in
        // later frames.
        mStep = 4;
        if (lobby) lobby->setMode(8, 0);
        return;
    default: break;
    }
}

}  // namespace CslTown
