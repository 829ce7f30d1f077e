/*
 * Shows queued log-in bonus entries one at a time, each as a dialog of today's presents and, when
 * the entry lists next presents, a second dialog for those. The controller takes the entries from
 * the player's info at init, then its per-frame update polls the open dialog for an answer and
 * moves to the next step. Each dialog builds its texts, icons and layout from the entry and from
 * the master table that the entry's campaign value selects. A dialog's parameters are set once,
 * right after creation, and setting them also opens it.
 */
#include "CastleTown/ui/CsltLoginBonusCtrl.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Util/AssetContainer.h"
#include "Util/Sound/SoundManager.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

using CslTown::LogInBonusInfo;
using CslTown::UIUtil;
using engine::ui::Widget;

namespace {

// Passes a null parent through as null, so lookups can be chained without a check at each level.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// Does nothing when the widget is missing or is not a Label, so a layout may leave out a text.
void setText(Widget* parent, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name))) label->setText(text);
}

// The text with its first "%d" replaced by n.
std::string withNumber(const std::string& text, int n) {
    std::string out;
    UIUtil::replaceString(text, "%d", std::to_string(n), out);
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: with a shorter s the unsigned subtraction would wrap and
    // compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

engine::Node* townLayer() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    return town ? town->getGUILayer() : nullptr;
}

}  // namespace

// --- the dialog -----------------------------------------------------------------------------------

UILoginBonusDialog::UILoginBonusDialog(const std::string& layout)
    : UIDialogBase(kScreenName, layout, engine::Point(0.f, 0.f), kZOrderDialog, kTouchPriorityDialog) {}

std::string UILoginBonusDialog::layoutFor(const std::string& layout) {
    // Only a bare layout name of the packaged kind: the table is downloaded.
    const bool bare = !layout.empty() && layout.find_first_of("/\\") == std::string::npos &&
                      layout.find("..") == std::string::npos && endsWith(layout, ".ExportJson") &&
                      layout.size() > std::string(".ExportJson").size();
    // For example, "a/b.ExportJson" and a plain ".ExportJson" both end here, while "x.ExportJson"
    // goes on to the existence checks.
    if (!bare) return kDefaultLayout;
    AssetContainer* assets = AssetContainer::mpInstance;
    if (assets && assets->isFileExsist(layout.c_str())) return layout;
    if (engine::FileUtils::getInstance()->isFileExist(layout)) return layout;
    return kDefaultLayout;
}

UILoginBonusDialog* UILoginBonusDialog::create(const std::string& layout) {
    return initialised(new UILoginBonusDialog(layoutFor(layout)));
}

bool UILoginBonusDialog::init() {
    if (!UIDialogBase::init()) return false;
    // These groups are alternatives within one layout. All start hidden, and the setParam methods
    // reveal the one that fits the entry.
    for (const char* name : {"null_day", "null_one", "null_two"}) setVisibility(name, false);
    return true;
}

// Enter and close give the same answer, so the controller has a single button value to wait for.
UIDialogBase::EDialogButton UILoginBonusDialog::btnNameToType(const std::string& name) {
    if (name == kEnterButtonName || name == std::string(kScreenName) + ".dialog_close") return DLG_BTN_YES;
    return DLG_BTN_NONE;
}

void UILoginBonusDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

std::string UILoginBonusDialog::recordText(int index) const {
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    if (!m) return "";
    std::string id;
    // A generic lambda, so one body serves the records of both tables; each has tid1 to tid5.
    auto pick = [&](const auto& r) {
        const std::string* ids[] = {&r.tid1, &r.tid2, &r.tid3, &r.tid4, &r.tid5};
        // index must be 1 to 5, since nothing here checks it. The text ID is copied into id, which
        // outlives the lambda's local array.
        id = *ids[index - 1];
    };
    if (mEntry.campaign != 0) pick(*m->mMasterLoginCampaignDialogArray.getRecord(mEntry.eventID, true));
    else pick(*m->mMasterLoginBaseDialogArray.getRecord(mEntry.eventID, true));
    return id.empty() ? "" : UIUtil::textOf(id.c_str());
}

// Reads mEntry, so the entry must be stored before this call. Record text 1 is the heading with
// the day count; text 3 serves the next dialog and text 2 today's.
void UILoginBonusDialog::setLoginDayLabel(bool next) {
    setText(mpRootWidget, "dialog_login", withNumber(recordText(1), mEntry.countDay));
    setText(mpRootWidget, "dialog_text", recordText(next ? 3 : 2));
}

void UILoginBonusDialog::addPresent(Widget* holder, const LogInBonusInfo::Present& present, bool getMark) {
    if (!holder) return;
    if (GUIItemIcon* icon = GUIItemIcon::create(present.kind, present.itemID, present.value, false)) holder->addChild(icon);
    if (getMark) {
        if (GUIGetAnimeIcon* mark = GUIGetAnimeIcon::create()) holder->addChild(mark);
    }
}

void UILoginBonusDialog::setParamToDay(const LogInBonusInfo::BonusDialogParam& entry) {
    mEntry = entry;
    setLoginDayLabel(false);
    Widget* day = child(mpRootWidget, "null_day");
    if (day) {
        day->setVisible(true);
        setText(day, "text_day", UIUtil::textOf("TODAY_LOGIN_BONUS_ITEM"));
        setText(day, "text_total", withNumber(recordText(4), entry.todayCount));
        const int count = entry.todayCount;
        // The count picks the row laid out for that many items: 2 selects "null_02" with slots
        // "null_item_01" and "null_item_02". Other counts show no row.
        if (count >= 1 && count <= 3) {
            const std::string rowName = "null_0" + std::to_string(count);
            Widget* row = child(day, rowName.c_str());
            // Bounded by the list as well as the count: a count of 2 with one present fills only
            // the first slot.
            for (int i = 1; row && i <= count && i <= static_cast<int>(entry.todayPresents.size()); ++i) {
                const std::string slot = "null_item_0" + std::to_string(i);
                addPresent(child(row, slot.c_str()), entry.todayPresents[static_cast<std::size_t>(i - 1)], true);
            }
        }
    }
    setButtonText(kEnterButtonName, "BTN_OK");
    openUI();
}

void UILoginBonusDialog::setParamNext(const LogInBonusInfo::BonusDialogParam& entry) {
    mEntry = entry;
    setLoginDayLabel(true);
    const std::size_t n = entry.nextPresents.size();
    // Two or more presents use the wider group. Only the first two are shown: index 0 as the next
    // present, index 1 as the special one.
    Widget* box = child(mpRootWidget, n == 1 ? "null_one" : "null_two");
    if (box) {
        box->setVisible(true);
        if (Widget* frame = child(box, "frame_next")) setText(frame, "text_day", UIUtil::textOf("TOMORROW_LOGIN_BONUS_ITEM"));
        if (entry.nextCount > 0) setText(box, "text_total_next", withNumber(recordText(5), entry.nextCount));
        if (n >= 1) addPresent(child(box, "null_item_next"), entry.nextPresents[0], false);
        if (n > 1) {
            if (Widget* frame = child(box, "frame_special"))
                setText(frame, "text_day", UIUtil::textOf("EXTRA_LOGIN_BONUS_ITEM"));
            if (entry.keyCount > 0) setText(box, "text_total_special", withNumber(recordText(5), entry.keyCount));
            addPresent(child(box, "null_item_special"), entry.nextPresents[1], false);
            // Looked up from the root, not from the chosen group. The remaining-days number is
            // created only when at least one day is left.
            if (Widget* limit = child(mpRootWidget, "blowoff_frame")) {
                limit->setVisible(entry.remainKeyDay >= 1);
                if (entry.remainKeyDay >= 1)
                    createGUIFontForNumberWithParent(limit, "NC_limit", "NC_limit.number", entry.remainKeyDay, 2, 0,
                                                     engine::Color3B::white());
            }
        }
    }
    setButtonText(kEnterButtonName, "BTN_OK");
    openUI();
}

void UILoginBonusDialog::openUI() {
    // Prefers the town's GUI layer and falls back to the dialog's own parent; with neither,
    // nothing is opened.
    engine::Node* layer = townLayer();
    if (!layer) layer = getParent();
    if (layer) open(kDialogID, "", "", layer, nullptr, nullptr);
}

// --- the controller -------------------------------------------------------------------------------

CsltLoginBonusCtrl* CsltLoginBonusCtrl::create() {
    auto* ctrl = new CsltLoginBonusCtrl();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

// Drops the controller's reference to a dialog still on screen when the controller goes away.
CsltLoginBonusCtrl::~CsltLoginBonusCtrl() { removeDialog(); }

bool CsltLoginBonusCtrl::init() {
    if (!engine::Layer::init()) return false;
    if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo()) {
        // Copied before the clear, which empties the player's list so that a later controller does
        // not show the same entries again.
        mEntries = player->mLogInBonusInfo.mBonuses;
        player->mLogInBonusInfo.clear();
    }
    mEntriesLeft = static_cast<int>(mEntries.size());
    scheduleUpdate();
    return true;
}

// Picks the table by the same campaign test as the dialog's recordText; the two must agree, or
// layout and texts would come from different records.
std::string CsltLoginBonusCtrl::layoutOf(const LogInBonusInfo::BonusDialogParam& entry) {
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    if (!m) return "";
    if (entry.campaign != 0) return m->mMasterLoginCampaignDialogArray.getRecord(entry.eventID, true)->exportJson;
    return m->mMasterLoginBaseDialogArray.getRecord(entry.eventID, true)->exportJson;
}

void CsltLoginBonusCtrl::removeDialog() {
    if (!mpDialog) return;
    // The controller's own reference keeps the dialog alive while it leaves its parent, so the
    // release has to come after. Clearing the pointer makes a repeated call do nothing.
    if (mpDialog->getParent()) mpDialog->removeFromParent();
    mpDialog->release();
    mpDialog = nullptr;
}

UILoginBonusDialog* CsltLoginBonusCtrl::makeDialog() {
    UILoginBonusDialog* dialog = UILoginBonusDialog::create(layoutOf(mEntries[static_cast<std::size_t>(mIndex)]));
    // This reference is balanced by the release in removeDialog. mIndex must be a valid entry
    // index, which the callers ensure.
    if (dialog) dialog->retain();
    return dialog;
}

void CsltLoginBonusCtrl::openToday() {
    removeDialog();
    // Running out of entries is the only way to the done state, and an empty list gets there on
    // the first update.
    if (mEntriesLeft <= 0 || mIndex >= static_cast<int>(mEntries.size())) {
        mState = STATE_DONE;
        return;
    }
    mpDialog = makeDialog();
    if (mpDialog) mpDialog->setParamToDay(mEntries[static_cast<std::size_t>(mIndex)]);
    mState = STATE_TODAY;
}

void CsltLoginBonusCtrl::openNext() {
    removeDialog();
    const LogInBonusInfo::BonusDialogParam& entry = mEntries[static_cast<std::size_t>(mIndex)];
    // Leaves the state unchanged; with the dialog already removed, the next update in the today
    // state counts as answered and advances.
    if (entry.nextPresents.empty()) return;
    mpDialog = makeDialog();
    if (mpDialog) mpDialog->setParamNext(entry);
    mState = STATE_NEXT;
}

void CsltLoginBonusCtrl::update(float) {
    // Enter and the close widget answer 0; a dialog that could not be made or
    // open, or that the back key closed, never holds the town up either.
    const bool answered = !mpDialog || mpDialog->getLastButton() == UIDialogBase::DLG_BTN_YES ||
                          mpDialog->getState() == UIDialogBase::STATE_CLOSED;
    // The answer was read before this switch, so a dialog opened below is first judged on the next
    // update. With two entries, only the first having next presents, the states run today, next,
    // today, done.
    switch (mState) {
    case STATE_START:
        openToday();
        break;
    case STATE_TODAY:
        if (!answered) break;
        if (!mEntries[static_cast<std::size_t>(mIndex)].nextPresents.empty()) {
            openNext();
            break;
        }
        // The entries left and the index move together, so their sum stays equal to the number of
        // entries. Both must change before openToday, which reads them.
        --mEntriesLeft;
        ++mIndex;
        openToday();
        break;
    case STATE_NEXT:
        if (!answered) break;
        --mEntriesLeft;
        ++mIndex;
        openToday();
        break;
    default:
        break;
    }
}
