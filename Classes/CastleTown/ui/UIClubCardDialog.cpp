/*
 * Shows a club card either for purchase or as the card the player holds, using one of two panels
 * of the same layout. openUI prepares the panel and buttons, sets the view and opens the dialog;
 * openSub depends on that view to decide where the texts go, so it must be set before open. The
 * effect text IDs are gathered next, and only then does layoutContent measure and stretch the
 * scroll area, as its height depends on their number. The card picture is added last.
 */
#include "CastleTown/ui/UIClubCardDialog.h"

#include "CastleTown/FriendInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kRuby = "CstDlgClubCard.dialog_ruby";
constexpr const char* kOk = "CstDlgClubCard.dialog_ok";
constexpr const char* kDetailDialogID = "DLT_MSG_castle_club_card";
constexpr int kClubCardCategory = 7;
const engine::Color3B kBlack(0, 0, 0);

std::string textOf(const std::string& id) { return CslTown::UIUtil::textOf(id.c_str()); }

DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

engine::Node* townGUILayer() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    return town ? town->getGUILayer() : nullptr;
}

// Takes the time from the town while there is one and from the mediator otherwise, so the
// remaining validity can be worked out in both cases.
const Util::DateTime& now() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    return town ? town->getVServerTime() : HTTPDataMediator::getVirtualServerTime();
}

// Keeps the order of the card's five slots and drops the empty ones: with only slots 1 and 3
// filled, the list has two lines and no gap. A null card leaves the list empty.
void collectEffects(const DataBase::MasterMembersCard* card, std::vector<std::string>& out) {
    out.clear();
    if (!card) return;
    for (const std::string* id : {&card->effectTextTID1, &card->effectTextTID2, &card->effectTextTID3,
                                  &card->effectTextTID4, &card->effectTextTID5})
        if (!id->empty()) out.push_back(*id);
}

void setLabel(engine::ui::Widget* root, const char* name, const std::string& text) {
    GUIBase::setLabelText(root, name, text, true, kBlack, 1.f);
}

float heightOf(engine::ui::Widget* widget) { return widget ? widget->getSize().height : 0.f; }

// Gives null when the panel has no such child or when it is of another type; layoutContent then
// leaves the panel alone.
engine::ui::ScrollView* scrollIn(engine::ui::Widget* panel) {
    return dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(panel, "ScrollView"));
}

}  // namespace

UIClubCardDialog::UIClubCardDialog()
    : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, 5) {}

UIClubCardDialog* UIClubCardDialog::create() { return initialised(new UIClubCardDialog()); }

bool UIClubCardDialog::init() { return UIDialogBase::init(); }

UIDialogBase::EDialogButton UIClubCardDialog::btnNameToType(const std::string& name) {
    if (name == kRuby) return DLG_BTN_RUBY;
    if (name == kOk) return DLG_BTN_OK;
    return DLG_BTN_NONE;
}

void UIClubCardDialog::update(float dt) {
    UIDialogBase::update(dt);
    // Nobody reads the detail view's answer: kept hidden it would stay in the
    // town's layer for the rest of the scene.
    if (mView == VIEW_DETAIL && getState() == STATE_CLOSED && getParent()) removeFromParent();
}

// Finds the shop record that sells the held card and copies it into a ShopItem, the form the other
// overload works with. The first matching record wins; without a match the dialog is not opened.
void UIClubCardDialog::openUI(int view) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const CslTown::MemberCardInfo* held = player ? player->haveTomotoreMemberCard() : nullptr;
    if (!held) return;
    std::vector<const DataBase::MasterShop*> records;
    master().mMasterShopArray.getRecordList(kClubCardCategory, records);
    for (const DataBase::MasterShop* r : records) {
        // A club card record's itemNum is the card's ID, which links the shop table to the held
        // card.
        if (r->itemNum != held->mID) continue;
        CslTown::ShopItem item;
        item.id = r->id;
        item.cat1 = r->cat1;
        item.cat2 = r->cat2;
        item.cstLv = r->cstLv;
        item.detailTid = r->detailTid;
        item.itemKind = r->itemKind;
        item.itemNum = r->itemNum;
        item.nameTid = r->nameTid;
        item.prime = r->prime;
        item.prime2 = r->prime2;
        item.skey1 = r->skey1;
        item.special = r->special;
        item.unitType = r->unitType;
        item.unitType2 = r->unitType2;
        item.week = r->week;
        item.mdl = r->mdl;
        item.anm = r->anm;
        openUI(item, view);
        return;
    }
}

// Hides both panels, then shows the one for the view and removes the other from the layout. A
// dialog object therefore serves one view: the removed panel cannot be found again by a later
// call.
void UIClubCardDialog::openUI(const CslTown::ShopItem& shopItem, int view) {
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* shop = getChildByNameRec(root, "ui_dialog_shop");
    engine::ui::Widget* castle = getChildByNameRec(root, "ui_dialog_castle");
    for (engine::ui::Widget* panel : {shop, castle})
        if (panel) panel->setVisible(false);
    setEnabledAndVisibility(kRuby, false, false);
    setEnabledAndVisibility(kOk, false, false);
    mView = view;
    mEffects.clear();
    float content = 0.f;
    engine::ui::Widget* panel = nullptr;

    if (view == VIEW_PURCHASE) {
        const DataBase::MasterMembersCard* card = master().mMasterMembersCardArray.getRecord(shopItem.itemNum, false);
        setEnabledAndVisibility(kRuby, true, true);
        if (engine::ui::Widget* ruby = getChildByNameRec(root, kRuby))
            CslTown::UIUtil::setupLabelASAndIcon(this, getChildByNameRec(ruby, "NC_ruby"), shopItem.unitType,
                                                 shopItem.prime, engine::Color3B::white());
        if (castle) castle->removeFromParent();
        panel = shop;
        if (panel) {
            panel->setVisible(true);
            if (engine::ui::Widget* silver = getChildByNameRec(panel, "dialog_club_title_silver"))
                silver->setVisible(false);
            if (engine::ui::Widget* gold = getChildByNameRec(panel, "dialog_club_title_gold")) {
                setLabel(gold, "dialog_club_text_g", textOf(shopItem.nameTid));
                // The heights of title and date are summed up here, so that layoutContent counts
                // them as room already used.
                content += heightOf(gold);
            }
            std::string period;
            // The effect time is in minutes and the helper takes seconds: 43200 becomes 2592000,
            // which is 30 days. The cast comes before the product, so that is computed in 64 bits.
            CslTown::UIUtil::remainSecToStringSec(static_cast<long long>(shopItem.memberCardEffectTime) * 60, period);
            std::string dated;
            CslTown::UIUtil::replaceString(textOf("CLUB_CARD_GOLD_EFFECT_PERIOD"), "%s", period, dated);
            setLabel(panel, "dialog_club_text_date", dated);
            content += heightOf(getChildByNameRec(panel, "dialog_club_text_date"));
        }
        // Without a card record open is not called and the effect list stays empty.
        if (card) {
            open(card->dlgTID, townGUILayer(), nullptr, nullptr);
            collectEffects(card, mEffects);
        }
    } else {
        setEnabledAndVisibility(kOk, true, true);
        if (engine::ui::Widget* ok = getChildByNameRec(root, kOk)) setLabel(ok, "text", textOf("BTN_OK"));
        if (shop) shop->removeFromParent();
        panel = castle;
        if (panel) panel->setVisible(true);
        // The record supplies the title only; the message is the card's name, which openSub shows
        // as the card type. Without a record both are empty.
        const DataBase::MasterDialog* record = master().mMasterDialogArray.getRecord(kDetailDialogID, false);
        const std::string title = record ? textOf(record->ttlTID) : std::string();
        const std::string message = record ? textOf(shopItem.nameTid) : std::string();
        open(kDetailDialogID, title, message, townGUILayer(), nullptr, nullptr);
        const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        // The effects are those of the held card, whatever shopItem says; with no held card the
        // list stays empty.
        if (const CslTown::MemberCardInfo* held = player ? player->haveTomotoreMemberCard() : nullptr)
            collectEffects(master().mMasterMembersCardArray.getRecord(held->mID, false), mEffects);
    }
    if (!panel) return;
    layoutContent(panel, content);
    addCardPicture(panel, shopItem);
}

// Adds the list and the note to the height the caller has used, then grows the scroll area if the
// sum does not fit. The content parameter is a running total, not the final height.
void UIClubCardDialog::layoutContent(engine::ui::Widget* panel, float content) {
    engine::ui::ScrollView* view = scrollIn(panel);
    if (!view) return;
    const engine::Size inner = view->getInnerContainerSize();
    const int n = static_cast<int>(mEffects.size());
    float line = 0.f;
    if (engine::ui::Widget* list = getChildByNameRec(view, "dialog_club_text_list")) {
        list->setTouchEnabled(false);
        if (engine::ui::Widget* line0 = getChildByNameRec(list, "dialog_club_text_detail")) {
            line = heightOf(line0);
            const engine::Size size = list->getSize();
            // One line of margin, n lines of text, and half of what the layout's list had beyond a
            // single line. With a line of 30, a list of 90 and 3 effects that is 30 + 90 + 30 =
            // 150.
            const float height = line + n * line + (size.height - line) / 2.f;
            list->setSize(engine::Size(size.width, height));
            content += height;
            for (int i = 0; i < n; ++i) {
                engine::ui::Widget* clone = line0->clone();
                if (!clone) continue;
                list->addChild(clone);
                // The first clone takes the template's own place and each further one sits a line
                // lower: from 45 with a line of 30 the positions are 45, 15 and -15.
                clone->setPositionY(line0->getPositionY() - static_cast<float>(i) * line);
                setLabel(clone, "dialog_club_text_s", textOf(mEffects[static_cast<size_t>(i)]));
            }
            // Removed only after the loop, as the clones are copied from it and placed by it. Its
            // height lives on in line, which the note's shift below still needs.
            line0->removeFromParent();
        }
    }
    engine::ui::Widget* note = getChildByNameRec(view, "dialog_club_text_note");
    if (note) {
        setLabel(view, "dialog_club_text_note", textOf("CLUB_CARD_NOTE"));
        // Counted twice, which leaves one more note height free in the scroll area.
        content += 2.f * heightOf(note);
    }
    if (content > inner.height) {
        // Positions count from the bottom, so a taller area would leave the children too low.
        // Growing from 400 to 520 moves each child up by 120 and keeps its distance from the top.
        const float rise = content - inner.height;
        for (engine::Node* child : view->getInnerContainer()->getChildren())
            child->setPositionY(child->getPositionY() + rise);
        view->setInnerContainerSize(engine::Size(inner.width, content));
    } else {
        view->setInnerContainerSize(inner);
    }
    // With no effects the note keeps its place.
    if (note && n > 1) note->setPositionY(note->getPositionY() - static_cast<float>(n - 1) * line);
    // Comes after the size change, because the top depends on the inner height.
    view->jumpToTop();
}

void UIClubCardDialog::addCardPicture(engine::ui::Widget* panel, const CslTown::ShopItem& shopItem) {
    if (shopItem.mdl.empty()) return;
    engine::ui::Widget* pivot = getChildByNameRec(panel, "pivot_card");
    if (!pivot) return;
    if (GUIAEAnm* card = GUIAEAnm::createWithoutInfo(shopItem.mdl.c_str(), shopItem.anm.c_str(), 0)) {
        pivot->addChild(card);
        // Faded only once the picture exists, so a failed load leaves the pivot as the layout
        // shows it.
        pivot->setOpacity(0);
    }
}

// An empty title leaves the layout's title in place. The message goes to the purchase text in one
// view and to the card type in the other, where the validity is added.
bool UIClubCardDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    if (!title.empty()) setTitleStr(title);
    engine::ui::Widget* root = getRootWidget();
    if (mView == VIEW_PURCHASE) {
        setLabelText(root, "dialog_text_purchase", message, true, kBlack, 0.f);
        return true;
    }
    if (engine::ui::Widget* type = getChildByNameRec(root, "dialog_club_type"))
        createRedVortexText(type, message.c_str(), 1, true, true, kBlack, 1.f);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const CslTown::MemberCardInfo* held = player ? player->haveTomotoreMemberCard() : nullptr;
    std::string remain;
    // Both times are in seconds, so their difference is the time left: an end 3600 after now gives
    // one hour. Without a held card the label shows its heading alone.
    if (held) CslTown::UIUtil::remainSecToStringSec(held->mEndTime.mPassedSec - now().mPassedSec, remain);
    setLabelText(root, "dialog_text_date", textOf("CLUB_VALIDITY_PERIOD") + remain, true, kBlack, 0.f);
    return true;
}
