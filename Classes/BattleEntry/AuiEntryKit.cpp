/*
 * Gives the battle-entry screens stateless helpers that read texts and player counts, restyle
 * widgets found by name and hand control back to the lobby. Many accept a null widget or a missing
 * player and then do nothing or return 0, so a screen can pass in the result of a name lookup
 * directly. Mode changes end in AuiCtrl::setMode, which can release the screen that asked, so
 * leaveFor and switchMode hold a reference across that call. The ticket confirmation is polled: a
 * screen calls ticketConfirmStep on its updates until the lobby has left the screen or a cancel
 * moves its step back.
 */
#include "BattleEntry/AuiEntryKit.h"

#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/BuiBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Text/GUIFont.h"
#include "Util/DateTime.h"
#include "Util/TextManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {
namespace AuiEntryKit {

std::string text(const char* textID) {
    const char* t = Util::TextManager::getInstance()->getText(textID);
    // A missing id gives an empty string instead of null, so the helpers below can search and
    // replace in the result without a check.
    return t ? t : "";
}

bool hasText(const char* textID) { return Util::TextManager::getInstance()->isExist(textID); }

std::string withNumber(const char* textID, int n) {
    std::string out;
    UIUtil::replaceString(text(textID), "%d", std::to_string(n), out);
    return out;
}

std::string withNumberEverywhere(const char* textID, int n) {
    std::string out = text(textID);
    const std::string number = std::to_string(n);
    // The search resumes behind the inserted number, so the loop moves forward and ends: "%d/%d"
    // with 12 becomes "12/%d", then "12/12".
    for (size_t at = out.find("%d"); at != std::string::npos; at = out.find("%d", at + number.size()))
        out.replace(at, 2, number);
    return out;
}

std::string withText(const char* textID, const std::string& value) {
    std::string out;
    UIUtil::replaceString(text(textID), "%s", value, out);
    return out;
}

std::string withTexts(const char* textID, const std::string& first, const std::string& second) {
    std::string once, out;
    UIUtil::replaceString(text(textID), "%s", first, once);
    // The second pass works on the result of the first, so the values follow the order of the
    // placeholders: "%s - %s" with A and B gives "A - %s", then "A - B". The first value must not
    // hold a "%s" of its own, or the second would land inside it.
    UIUtil::replaceString(once, "%s", second, out);
    return out;
}

std::string regionDate(const Util::DateTime& date) {
    std::string out;
    date.getResionString(out);
    return out;
}

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

int masterValue(const char* key) { return DataBase::MasterData::valueOf(key); }

int leagueUnlockLevel() { return masterValue("LG_UNLOCK_CSL_LEVEL"); }

int castleLevel() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getCastleLevel() : 0;
}

// Item 21 reads mItemCount5[0] and item 25 reads mItemCount5[4]; other ids go through
// getItemCount. Without a player the count is 0, so a caller's test for "more than 0" simply
// fails.
int itemCount(int itemID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    // Items 21 to 25 (free passes, league purchases) are kept in counters of their own.
    if (itemID >= 21 && itemID <= 25) return player->mItemCount5[itemID - 21];
    return player->getItemCount(itemID);
}

bool battleMaintenance() { return MaintenanceInfo::getInstance()->mbBattleMainte; }

void lock(engine::ui::Widget* button) {
    if (!button) return;
    GUIBase::setColorAll(button, kLocked);
    button->setTouchEnabled(false);
}

void unlock(engine::ui::Widget* button) {
    if (!button) return;
    GUIBase::setColorAll(button, kOpen);
    button->setTouchEnabled(true);
}

void grey(engine::ui::Widget* button) {
    if (button) GUIBase::setColorAll(button, kLocked);
}

void show(engine::ui::Widget* widget, bool on) {
    if (widget) widget->setVisible(on);
}

void hideAndDisable(engine::ui::Widget* widget) {
    if (!widget) return;
    widget->setVisible(false);
    widget->setEnabled(false);
}

void moveDown(engine::ui::Widget* widget, float by) {
    if (widget) widget->setPosition(widget->getPosition() + engine::Point(0.f, -by));
}

void setText(engine::ui::Widget* parent, const char* name, const std::string& value) {
    GUIBase::setLabelText(parent, name, value, true, engine::Color3B(0, 0, 0), 0.f);
}

void addChara(engine::ui::Widget* holder, const char* model, const char* anm) {
    if (!holder) return;
    GUIAEAnm* chara = GUIAEAnm::createWithoutInfo(model, anm, 0);
    if (!chara) return;
    chara->setPosition(engine::Point(0.f, kCharaY));
    holder->addChild(chara);
}

namespace {
// The placeholder, with an earlier font of that name gone; null without it.
engine::ui::Widget* clearedPlaceholder(engine::ui::Widget* parent, const char* placeholder, const char* fontName) {
    engine::ui::Widget* at = GUIBase::getChildByNameRec(parent, placeholder);
    if (!at) return nullptr;
    // The old font is a child of the placeholder; if it stayed, each refresh would draw the new
    // value over the last one.
    if (engine::ui::Widget* old = at->getChildByName(fontName)) old->removeFromParent();
    return at;
}
}  // namespace

void numberAt(engine::ui::Widget* parent, const char* placeholder, const char* fontName, int value,
              const engine::Color3B& colour) {
    // The returned widget serves only as a test that the placeholder exists; the creating call
    // finds it again by name.
    if (!clearedPlaceholder(parent, placeholder, fontName)) return;
    GUIBase::createGUIFontForNumberWithParent(parent, placeholder, fontName, value, 1, 1, colour);
}

void textAt(engine::ui::Widget* parent, const char* placeholder, const char* fontName, const std::string& text) {
    if (!clearedPlaceholder(parent, placeholder, fontName)) return;
    GUIBase::createGUIFontWithParent(parent, placeholder, fontName, text.c_str(), 1, 1, kOpen);
}

void ticketNumber(engine::ui::Widget* band, const char* fontName, const char* placeholder, int count) {
    numberAt(band, placeholder, fontName, count, count > 0 ? kOpen : kNoTickets);
}

void leaveFor(GUIBase* screen, int mode) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!screen || !lobby) return;
    // Held because setMode can drop the lobby's reference to this screen while one of the screen's
    // own methods is still running.
    screen->retain();
    screen->accept(false);
    lobby->setMode(mode, 0);
    // autorelease gives the hold back later instead of at once, so the calling method can still
    // return through a live screen.
    screen->autorelease();
}

void switchMode(engine::Ref* screen, int mode) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (!screen || !lobby) return;
    // The same hold as in leaveFor, but without accept: callers come here from a dialog's answer
    // or a poll result, or have already accepted the press themselves.
    screen->retain();
    lobby->setMode(mode, 0);
    screen->autorelease();
}

void addPoller(engine::Node* room, engine::Node* poller) {
    if (!room || !poller) return;
    poller->setPosition(engine::Point(200.f, 100.f));
    room->addChild(poller, 100, 1000);
}

engine::Node* dialogLayer() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) return frame;
    return engine::Director::getInstance()->getRunningScene();
}

void refuseLeague(GUIBase* screen, int level) {
    if (MainController* town = MainController::mpInstance)
        town->setWarningText(withNumber("WARN_LG_CASTLE_LEVEL", level).c_str(), 2.f, kRefusal);
    // The refusal does not depend on the town, so the press is answered even when no warning can
    // be shown.
    if (screen) screen->refuse();
}

void badge(engine::ui::Widget* holder, const char* name, int count) {
    GUIBase::tryBadge(holder, name, count, 0, 1, engine::Point(kBadgeX, kBadgeY), kBadgeScale);
}

void addBoards(CsltBattleEventBoradCtrl* boards, engine::ui::Widget* holder, const int* kinds, int count, int group,
               int skippedEventID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!boards || !holder || !player) return;
    for (const BattleEventSchedule::EventBoardParam& param : player->mBattleEventSchedule.getRecords(kinds, count)) {
        // An id of 0 switches the filter off, so even a record whose own eid is 0 gets its board
        // then.
        if (skippedEventID != 0 && param.eid == skippedEventID) continue;
        CsltBattleEventBorad::EVENT_DATA data;
        data.firstWord = param.id;
        data.boardID = param.signboard;
        data.start = param.startDate;
        data.end = param.endDate;
        data.groupKey = group;
        data.parent = holder;
        boards->addEventData(data);
    }
}

void placeholderText(engine::ui::Widget* parent, const char* placeholder, const std::string& value,
                     const engine::Color3B& colour) {
    engine::ui::Widget* at = GUIBase::getChildByNameRec(parent, placeholder);
    if (!at) return;
    // The font's name is derived from the placeholder, so a later call finds its own earlier font:
    // "NR_number" gives "NR_number_font".
    const std::string name = std::string(placeholder) + "_font";
    if (engine::ui::Widget* old = at->getChildByName(name)) old->removeFromParent();
    GUIBase::createGUIFontWithParent(parent, placeholder, name.c_str(), value.c_str(), 1, 1, colour);
}

// Zero and negative seconds both count as empty, which covers an unset date as well as one that
// failed to parse.
bool isEmptyDate(const Util::DateTime& date) { return date.mPassedSec <= 0; }

void freePlayBand(engine::ui::Widget* root, bool realEvent, int passes) {
    engine::ui::Widget* band = GUIBase::getChildByNameRec(root, "free_obi");
    engine::ui::Widget* comment = GUIBase::getChildByNameRec(root, "frame_comment");
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Makes the band visible again before filling it, because an earlier call with free passes may
    // have hidden it.
    auto tickets = [band](int count, const char* textID) {
        if (!band) return;
        band->setVisible(true);
        ticketNumber(band, "versusTicket", "NR_number", count);
        setText(band, "ticket_text", text(textID));
    };
    // The real event is tested first and wins over free passes: with realEvent true and 5 passes,
    // the band still shows the count of item 41.
    if (realEvent) {
        show(comment, false);
        tickets(itemCount(41), "AUI_TXT_FES_TICKET");
        show(GUIBase::getChildByNameRec(band, "icon_event"), true);
        show(GUIBase::getChildByNameRec(band, "icon_ticket"), false);
    } else if (passes > 0) {
        // Band and comment take turns, so each branch hides one and shows the other. With 999
        // passes the comment still gives the number; with 1000 it says there is no limit.
        show(band, false);
        show(comment, true);
        setText(comment, "text_comment",
                passes > 999 ? text("AUI4_FREE_PLAY_NO_LIMIT") : withNumberEverywhere("AUI4_FREE_PLAY_REMAIN", passes));
    } else {
        show(comment, false);
        tickets(player ? player->mVersusTicketCount : 0, "AUI_TXT_VS_TICKET");
    }
}

// Must be called repeatedly while the dialog is open, since each call only looks at the current
// answer. After Left the screen may already be released, because no reference is held here, so the
// caller must return without touching its members.
ConfirmAnswer followTicketConfirm(BuiBase* screen, int paidMode) {
    AuiCtrl* lobby = AuiCtrl::getInstance();
    const int result = screen ? screen->updateConfirmCtrl() : 0;
    // 3 is the paid answer and 13 the cancel. A paid answer without a lobby falls through and is
    // reported as None.
    if (result == 3 && lobby) {
        lobby->setMode(paidMode, 0);
        return ConfirmAnswer::Left;
    }
    return result == 13 ? ConfirmAnswer::Cancelled : ConfirmAnswer::None;
}

int releasedButton(const char* const* names, int count) {
    InputManager* input = InputManager::getInstance();
    const char* last = input ? input->getLastReleasedName(false) : nullptr;
    if (!last) return -1;
    const std::string name = last;
    // This is a substring match and the earliest entry wins, so order matters when one name
    // contains another: with {"frame1", "frame10"} a released "frame10_button" returns 0. Put the
    // longer name first in such a list.
    for (int i = 0; i < count; ++i)
        if (name.find(names[i]) != std::string::npos) return i;
    return -1;
}

bool released(const char* name) { return releasedButton(&name, 1) == 0; }

bool ticketConfirmStep(BuiBase* screen, int paidMode, int& step) {
    switch (followTicketConfirm(screen, paidMode)) {
    // `step` is left alone here, as it may belong to the screen that the lobby has just released.
    case ConfirmAnswer::Left: return true;
    case ConfirmAnswer::Cancelled: step = 1; break;
    case ConfirmAnswer::None: break;
    }
    return false;
}

}  // namespace AuiEntryKit
}  // namespace CslTown
