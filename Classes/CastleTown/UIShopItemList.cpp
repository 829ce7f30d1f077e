/*
 * Builds the town's shop pages and turns a tap on an item button into a picked item ID. setup()
 * sorts the given items, fills the title and the lower band, clones a template button for the
 * items into the scroll view and leaves the page hidden until open(). The base class runs this
 * common flow, while the worker page (categories 1 and 4) and the egg page (category 2) supply the
 * template and fill the clones. update() finds the tapped item by the number in the released
 * widget name, tests its times and stores its ID in mPushedItemID. The countdown labels collected
 * during setup() are refreshed by the derived pages' update(), against the same town clock as the
 * tap checks.
 */
#include "CastleTown/UIShopItemList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Animation/Creator.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/UIConditionUpDialog.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/FileManager.h"
#include "Util/TextManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGray(128, 128, 128);
const engine::Color3B kPink(255, 115, 163);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWarnRed(255, 24, 24);
const engine::Color3B kBlack(0, 0, 0);
constexpr float kWarnSeconds = 2.f;
// Master values: the free boost tickets' items (S, M, L) and the condition limits.
constexpr int kFreeTicketValues[3] = {42, 43, 44};
// These three are record IDs in the master value table, not limits themselves; useConditionItem()
// looks the limits up through masterValue() at each tap.
constexpr int kConditionBestValue = 313;
constexpr int kConditionUpLimitValue = 312;
constexpr int kConditionModeValue = 306;

// The result can be null, so the callers here test it before they reach for a table.
const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives 0 without master data; a ticket lookup then matches no shop item with a positive ID.
int masterValue(int id) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// An ID without a text comes back as its own characters, so a plain string can be passed too. That
// result points into `id`: when the argument is a temporary, as with a literal, it has to be
// copied within the same expression, as setLabel() does by taking a std::string.
const char* textOf(const std::string& id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id.c_str()) ? texts->getText(id.c_str()) : id.c_str();
}

std::string replaced(const std::string& src, const char* pattern, const std::string& value) {
    std::string out;
    UIUtil::replaceString(src, pattern, value, out);
    return out;
}

// Accepts a null name, which is what a frame without a release gives; callers can therefore test
// the name here before they parse it.
bool contains(const char* name, const char* key) { return name && std::strstr(name, key) != nullptr; }

// The number after the last "_" of a released name; 0 without one.
int numberAfterLastUnderscore(const char* name) {
    // The name must not be null here. "button_gohan_reset_120" gives 120, while a plain
    // "button_gohan_reset" gives 0 because "reset" is no number.
    const char* last = std::strrchr(name, '_');
    if (!last || !last[1]) return 0;
    char* end = nullptr;
    const long value = std::strtol(last + 1, &end, 10);
    // The whole tail has to be digits, so "12x" is refused. The largest int is refused as well:
    // where long has 32 bits, strtol returns just that value on overflow, so it can't be told from
    // a real ID.
    return end && *end == '\0' && value > 0 && value < 0x7fffffff ? static_cast<int>(value) : 0;
}

// A time of 0 or less means that the field was not given, and the checks that depend on it are
// skipped.
bool timeSet(const Util::DateTime& t) { return t.mPassedSec > 0; }

// Both prices; wide, so that two large server prices cannot overflow.
long long total(const ShopItem& item) { return static_cast<long long>(item.prime) + item.prime2; }

// Placeholders ("NC_", "SC_" ...) show their text in a number font made once
// inside them; other names are plain labels.
Widget* setLabel(Widget* parent, const char* name, const std::string& text,
                 const engine::Color3B& colour = engine::Color3B(255, 255, 255)) {
    // A missing parent yields null instead of a widget; the egg page relies on this when a frame
    // is absent from its layout.
    if (!parent) return nullptr;
    if (!GUIBase::isPlaceholderName(name)) {
        GUIBase::setLabelText(parent, name, text, false, kBlack, 0.f);
        return GUIBase::getChildByNameRec(parent, name);
    }
    // The font made inside "NC_time" is called "NC_time_font". When it is found again only its
    // text changes, so `colour` counts for the first call alone. The returned font, not the
    // placeholder, is what the countdown labels keep and write to later.
    const std::string fontName = std::string(name) + "_font";
    if (auto* font = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(parent, fontName))) {
        font->setString(text.c_str());
        return font;
    }
    return GUIBase::createGUIFontWithParent(parent, name, fontName.c_str(), text.c_str(), 1, 1, colour);
}

// The model of a shop item on the button's "unit" widget; names that are not
// plain packaged file names, or models the table lacks, show nothing.
void putModel(Widget* button, const std::string& model, const std::string& anm, const Util::Point& offset,
              float scale, int mainItem) {
    Widget* unit = GUIBase::getChildByNameRec(button, "unit");
    if (!unit) return;
    // With cascading off, the placeholder can be fully transparent while the model added to it
    // below stays visible. Swapping this for setVisible(false) would hide the model too.
    unit->setCascadeOpacityEnabled(false);
    unit->setOpacity(0);
    // A true result of checkFileName() turns the name away here. These tests stand before the
    // creator is asked, so a refused name never reaches model loading.
    if (model.empty() || anm.empty() || Util::FileManager::checkFileName(model, false) ||
        Util::FileManager::checkFileName(anm, false))
        return;
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    if (!creator || !creator->isExistModel(model)) return;
    AEAnm::CreateInfo info;
    info.setModelName(model);
    // The egg page passes the egg's item here so that one "EGG" model can show different eggs; 0,
    // as the condition items pass, leaves the slot unset.
    if (mainItem > 0) info.addEquipItem("Main", mainItem);
    GUIAEAnm* node = GUIAEAnm::create(info, anm.c_str(), 0, false);
    if (!node) return;
    node->setName("shop_model");
    node->setPosition(engine::Point(offset.x, offset.y));
    node->setScale(scale);
    unit->addChild(node);
}

// A reset icon of the reset item with the held count on it; the item
// button's own one (not the reset button's) is greyed and smaller.
GUICoolTimeResetIcon* createCoolTimeResetIcon(int resetItemID, int held, bool onResetButton) {
    // setupCloneButton() asks for this twice per item, once for each place, because a node can
    // have only one parent.
    GUICoolTimeResetIcon* icon = GUICoolTimeResetIcon::create(resetItemID);
    if (!icon) return nullptr;
    if (GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, held)) {
        badge->setPosition(engine::Point(25.f, 25.f));
        icon->addChild(badge);
        if (!onResetButton) GUIBase::setColorAll(badge, kGray);
    }
    if (!onResetButton) {
        icon->setAnimColor(kGray);
        icon->setScale(0.8f);
    }
    return icon;
}

}  // namespace

// --- timers ---------------------------------------------------------------------------------------

void UIShopItemList::NextBuyTimeLabel::setGray(bool gray) {
    // The badge is coloured by its own call and may be null, since only a button with free tickets
    // has one. mbGray records what is painted, which lets update() act on changes instead of
    // recolouring each frame.
    GUIBase::setColorAll(mpButton, gray ? kGray : kWhite);
    if (mpBadge) GUIBase::setColorAll(mpBadge, gray ? kGray : kWhite);
    mbGray = gray;
}

// Paints the first state at once. Because this already sets mbGray, update() skips its "wait
// begins" branch and leaves the reset button and the pivot as setupCloneButton() chose them, until
// the wait ends.
void UIShopItemList::NextBuyTimeLabel::init(const Util::DateTime& now) {
    const bool waiting = now < mTime;
    if (waiting) setGray(true);
    if (mpCountText) mpCountText->setVisible(waiting);
}

void UIShopItemList::NextBuyTimeLabel::update(const Util::DateTime& now) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Asked anew on each update, because the player may use up the last reset item while the page
    // is open.
    const bool holdsReset = player && mResetItemID > 0 && player->getItemCount(mResetItemID) > 0;
    // The wait is over at the very second of mTime, matching canBuyItem(), which refuses only
    // while the time is before nextBuyTime.
    if (!(now < mTime)) {
        if (mpTimeLabel) mpTimeLabel->setVisible(false);
        // Runs once, on the change from waiting to ready: the colours return, the reset button is
        // switched off as there is nothing left to reset, and the small icon shows only if a reset
        // item is still held.
        if (mbGray) {
            setGray(false);
            if (mpResetButton) GUIBase::enableButton(mpResetButton, false);
            if (mpPivot) mpPivot->setVisible(holdsReset);
        }
        if (mpCountText) mpCountText->setVisible(false);
        return;
    }
    if (mpTimeLabel) {
        std::string remain;
        UIUtil::remainMsecToString(mTime.getPastMsec() - now.getPastMsec(), remain);
        if (auto* font = dynamic_cast<GUIFont*>(mpTimeLabel)) font->setString(remain.c_str());
        mpTimeLabel->setVisible(true);
    }
    // The opposite change, for a label that was not waiting before: with a reset item in hand the
    // reset button takes over from the icon.
    if (!mbGray) {
        setGray(true);
        if (holdsReset) {
            if (mpResetButton) GUIBase::enableButton(mpResetButton, true);
            if (mpPivot) mpPivot->setVisible(false);
        }
    }
    if (mpCountText) mpCountText->setVisible(true);
}

// The period includes mStart and excludes mEnd. For a sale from 100 to 200, time 99 counts down to
// the start, 100 to 199 count down to the end, and 200 is over.
void UIShopEggItemList::SalesPeriodLabel::update(const Util::DateTime& now) {
    auto show = [](Widget* label, long long msec) {
        std::string remain;
        UIUtil::remainMsecToString(msec < 0 ? 0 : msec, remain);
        if (auto* font = dynamic_cast<GUIFont*>(label)) font->setString(remain.c_str());
    };
    bool ended = false;
    if (now < mStart) {
        mpBeforeFrame->setVisible(true);
        mpUntilFrame->setVisible(false);
        show(mpBeforeTime, mStart.getPastMsec() - now.getPastMsec());
    } else if (now < mEnd) {
        mpBeforeFrame->setVisible(false);
        mpUntilFrame->setVisible(true);
        show(mpUntilTime, mEnd.getPastMsec() - now.getPastMsec());
    } else {
        // After the end the frames keep their last visibility and only the time text is set to
        // zero.
        show(mpUntilTime, 0);
        ended = true;
    }
    // Recolours only when the state flips; setupCloneButton() sets mbGray itself for a period that
    // was over from the start, so that case isn't painted twice.
    if (ended != mbGray) {
        GUIBase::setColorAll(mpButton, ended ? kGray : kWhite);
        mbGray = ended;
    }
}

// --- the base page --------------------------------------------------------------------------------

UIShopItemList* UIShopItemList::create(MainController& town, int category) {
    // Categories 1 and 4 share one class, which tells them apart by mCategory after setup().
    // Another category gives null, so the caller has to test the result.
    switch (category) {
        case 1:
        case 4: return UIShopWorkerItemList::create(town);
        case 2: return UIShopEggItemList::create(town);
        default: return nullptr;
    }
}

UIShopItemList::UIShopItemList(MainController& town)
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_NONE),
      mTown(town) {}

UIShopItemList::~UIShopItemList() = default;

// Sale periods, cooldowns and boost ends on these pages are compared with this one clock, so a
// button's look and the answer to a tap agree.
Util::DateTime UIShopItemList::now() const { return mTown.getVServerTime(); }

// The sound plays even when no town exists to show the text. A textID without a text is shown as
// it stands, through textOf().
void UIShopItemList::warn(const char* textID) {
    Sound::SoundManager::playSE4UI_Ng();
    if (MainController* town = MainController::mpInstance) town->setWarningText(textOf(textID), kWarnSeconds, kWarnRed);
}

// Call this once on a fresh page, before open(): buttons and countdown labels are added to what is
// there, not replaced. The order inside matters, as the title needs mCategory and the lower band
// needs the sorted mList. Category 0 leaves the page untouched.
void UIShopItemList::setup(const std::vector<ShopItem>& list, int category, bool withWindow) {
    if (category == 0) return;
    mCategory = category;
    // Building the egg page counts as having seen the new eggs: the icon on the town's HUD goes
    // out and that is saved. Without a HUD nothing is saved.
    if (category == 2) {
        if (CslTownWidget* hud = CslTownWidget::mpInstance) {
            hud->setShopNewEggIconVisible(false);
            CslTownWidget::saveShopNewEggIconFlag();
        }
    }
    mbWindow = withWindow;
    copyShopItemList(list, mList);
    setupTitle();
    setupLowerFrame();
    // Hidden for now; setupSub() of the worker page shows this band again for category 4, so it
    // must run after this line.
    setEnabledAndVisibility("gohan_obi", true, false);
    // These areas include the templates the buttons are cloned from. They stay hidden themselves,
    // and their clones are switched on one by one in setupCloneButton().
    for (const char* name : {"ruby_area", "egg_area", "worker_area"}) setEnabledAndVisibility(name, false, false);

    // An empty category 4 list gets no message when the player holds condition items, because
    // setUpExtraItemList() then still has buttons to show.
    if (mList.empty()) {
        const char* id = "";
        const PlayerInfo* player = GetCurrentPlayerInfo();
        if (category == 1) id = "SHOP_NO_WORKER";
        else if (category == 2) id = "SHOP_NO_EGG";
        else if (category == 4 && !(player && player->haveConditionItem())) id = "SHOP_NO_BOOST";
        setLabelText("text_egg_nodata", *id ? textOf(id) : "", false);
    } else {
        setLabelText("text_egg_nodata", "", false);
    }

    Widget* scroll = getChildByNameRec(getRootWidget(), "ScrollView");
    Widget* base = getCloneBaseButton();
    if (scroll && base) {
        auto* view = dynamic_cast<engine::ui::ScrollView*>(scroll);
        const engine::Point start = base->getPosition();
        const float width = base->getSize().width;
        engine::Point at = start;
        float used = 0.f;
        const DataBase::MasterData* m = master();
        for (const ShopItem& item : mList) {
            // Items of these two kinds need a record in the shop master table. A skipped item
            // doesn't move `at`, so the row closes up without a gap.
            if ((item.cat1 == 5 || item.cat1 == 7) && !(m && m->mMasterShopArray.getRecord(item.id, false))) continue;
            Widget* clone = base->clone();
            if (!clone) continue;
            setupCloneButton(clone, at, item);
            // A scroll view moves only what lies in its inner container, so the buttons go there
            // rather than onto the view itself.
            if (view) view->getInnerContainer()->addChild(clone);
            else scroll->addChild(clone);
            at.x += width;
            used += width;
        }
        float extra = 0.f;
        // `at` now stands just behind the last shop item, and the condition items continue the row
        // from there.
        if (category == 4) extra = setUpExtraItemList(scroll, base, at);
        if (view) {
            const engine::Size inner = view->getInnerContainerSize();
            // The width covers both groups: three shop buttons and two condition buttons give five
            // button widths plus kInnerMargin. Leaving out `extra` would put the condition buttons
            // beyond the reach of scrolling.
            view->setInnerContainerSize(engine::Size(used + kInnerMargin + extra, inner.height));
        }
    }
    setupSub(mList, category);
    setupTouchEvent();
    scheduleUpdate();
    // One step above the window frame, so that the page is drawn over the frame's background.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) setLocalZOrder(frame->getLocalZOrder() + 1);
    // The finished page waits unseen until open() shows it.
    setVisible(false);
}

// Shows the one category image that belongs to mCategory and hides the others. The frame's title
// changes only if a window exists, and a category outside the table leaves it as it was.
void UIShopItemList::setupTitle() {
    static const struct {
        int category;
        int icon;
        const char* title;
        const char* image;
    } kTitles[] = {{2, 18, "UI_TTL_SHOP_EGG", "image_egg"},
                   {1, 17, "UI_TTL_SHOP_CASTLE", "image_worker"},
                   {4, 20, "UI_TTL_SHOP_BOOST", "image_gohan"}};
    setVisibility("image_ruby", false);
    for (const auto& row : kTitles) {
        const bool mine = row.category == mCategory;
        setVisibility(row.image, mine);
        if (!mine) continue;
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(row.icon, row.title, nullptr);
    }
}

// The castle points stand in "cp_obi", or in "cp_obi2" when the ruby band is needed beside them.
// Both variants store their number in mCastlePtLabel, so later code need not know which band is in
// use. Without a player the number is 0.
void UIShopItemList::setupLowerFrame() {
    setVisibility("cp_obi2", false);
    setVisibility("ruby_obi", false);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int cp = player ? player->getCastlePt() : 0;
    if (isDisplayRubyDetail()) {
        setVisibility("cp_obi", false);
        setVisibility("cp_obi2", true);
        Widget* band = getChildByNameRec(getRootWidget(), "cp_obi2");
        mCastlePtLabel = addLabelASForNumberWithWidget(band, "NR_cp", cp, 1, 1, kWhite);
        setLabelText(band, "possess_text", textOf("SHOP_TTL_HAVE_CP"), false, kBlack, 0.f);
        setupHaveRubyCount(false);
        return;
    }
    Widget* band = getChildByNameRec(getRootWidget(), "cp_obi");
    setLabelText(band, "possess_text", textOf("SHOP_TTL_HAVE_CP"), false, kBlack, 0.f);
    mCastlePtLabel = addLabelASForNumberWithWidget(band, "NR_cp", cp, 1, 1, kWhite);
}

// True as soon as one item can be paid with paid rubies only. Either price may carry the ruby
// unit: unitType 1 with unitType2 6 and paidRubyOnly set counts, the same item without the flag
// doesn't, and items with cat1 3 are left out.
bool UIShopItemList::isDisplayRubyDetail() const {
    auto ruby = [](int unit) { return unit == 5 || unit == 6; };
    return std::any_of(mList.begin(), mList.end(), [&](const ShopItem& item) {
        return item.cat1 != 3 && (ruby(item.unitType) || ruby(item.unitType2)) && item.paidRubyOnly;
    });
}

// moveLeft puts the band at x 0 and keeps its height on the screen; the worker page asks for it
// because it hides the castle point band.
void UIShopItemList::setupHaveRubyCount(bool moveLeft) {
    Widget* band = getChildByNameRec(getRootWidget(), "ruby_obi");
    if (!band) return;
    band->setVisible(true);
    if (moveLeft) band->setPosition(engine::Point(0.f, band->getPosition().y));
    mFreeRubyLabel = addLabelASForNumberWithWidget(band, "NR_ruby_free", 0, 1, 1, kWhite);
    mPaidRubyLabel = addLabelASForNumberWithWidget(band, "NR_ruby_paid", 0, 1, 1, kWhite);
    // The labels were made with 0, so this has to follow their creation to write the real counts.
    refreshRubyDetail();
    setLabelText(band, "possess_text", textOf("SHOP_TTL_HAVE_RUBY"), false, kBlack, 0.f);
    setLabelText(band, "ruby_free_text", textOf("SHOP_TTL_RUBY_FREE"), false, kBlack, 0.f);
    setLabelText(band, "ruby_paid_text", textOf("SHOP_TTL_RUBY_PAID"), false, kBlack, 0.f);
}

// Item 5 counts the free rubies and item 6 the paid ones. A negative label index is skipped, so a
// call has no effect on a number that was not made.
void UIShopItemList::refreshRubyDetail() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    if (mFreeRubyLabel >= 0) setLabelValue(mFreeRubyLabel, player->getItemCount(5));
    if (mPaidRubyLabel >= 0) setLabelValue(mPaidRubyLabel, player->getItemCount(6));
}

// Lower skey1 comes first, and the stable sort keeps the caller's order among equal keys.
void UIShopItemList::copyShopItemList(const std::vector<ShopItem>& source, std::vector<ShopItem>& destination) {
    destination = source;
    std::stable_sort(destination.begin(), destination.end(),
                     [](const ShopItem& a, const ShopItem& b) { return a.skey1 < b.skey1; });
}

// Forgets an earlier pick as its last step, so an ID left from the previous visit isn't taken for
// a new tap.
void UIShopItemList::open() {
    if (mbWindow) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    }
    setVisible(true);
    guiOpen();
    mPushedItemID = 0;
}

// Closes the window frame around the page, not the page's own widget; with false the call does
// nothing.
void UIShopItemList::close(bool withWindow) {
    if (!withWindow) return;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
}

// Reading a push uses it up: the first call returns true and the next one false, so ask once and
// keep the answer. A page set up without a window reports false, even if the frame was pushed.
bool UIShopItemList::isBackPushed() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!mbWindow || !frame || !frame->isBackPushed()) return false;
    frame->clearPushed();
    return true;
}

bool UIShopItemList::isClosePushed() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!mbWindow || !frame || !frame->isClosePushed()) return false;
    frame->clearPushed();
    return true;
}

// The pointer leads into mList and lasts only as long as that list is unchanged. Null means that
// the page doesn't offer the item.
const ShopItem* UIShopItemList::getShopItem(int itemID) const {
    for (const ShopItem& item : mList)
        if (item.id == itemID) return &item;
    return nullptr;
}

// `reason` may be null. An item can be bought from the second of startDate up to, but not
// including, endDate, and a date that is not set doesn't limit it. If an item is both cooling down
// and past its end, the reason is ERR_END_SALE.
bool UIShopItemList::canBuyItem(int itemID, ECanBuyErrReason* reason) const {
    const ShopItem* item = getShopItem(itemID);
    ECanBuyErrReason result = CAN_BUY;
    if (!item) {
        result = ERR_NOT_IN_LIST;
    } else {
        const Util::DateTime t = now();
        // Each check overwrites the one before: the last that holds wins.
        if (timeSet(item->nextBuyTime) && t < item->nextBuyTime) result = ERR_WAIT_NEXT_BUY;
        if (timeSet(item->startDate) && t < item->startDate) result = ERR_BEFORE_SALE;
        if (timeSet(item->endDate) && !(t < item->endDate)) result = ERR_END_SALE;
    }
    if (reason) *reason = result;
    return result == CAN_BUY;
}

void UIShopItemList::displayBeforeSaleDialog(const ShopItem*) {
    ErrorDialog::createForCurScene("DLT_MSG_shop_err_before_sale", -1, nullptr, nullptr);
}

void UIShopItemList::update(float dt) {
    GUIBase::update(dt);
    updateTaps();
}

// Turns a released name such as "CsltShopLst.itm42" into item 42. Names without ".itm" are left
// with the input manager, which is how the worker page still finds its reset and condition buttons
// after this has run.
void UIShopItemList::updateTaps() {
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    const char* at = released ? std::strstr(released, ".itm") : nullptr;
    if (!at) return;
    const char* digits = at + 4;
    char* end = nullptr;
    const long value = *digits ? std::strtol(digits, &end, 10) : 0;
    input->clearLastReleased();
    const int itemID = end && *end == '\0' && value > 0 && value < 0x7fffffff ? static_cast<int>(value) : 0;
    const ShopItem* item = itemID ? getShopItem(itemID) : nullptr;
    // A malformed number or an item not on this page also drops the earlier pick, unlike the
    // refusals below, which leave mPushedItemID as it was.
    if (!item) {
        mPushedItemID = 0;
        return;
    }
    ECanBuyErrReason reason = CAN_BUY;
    const bool can = canBuyItem(itemID, &reason);
    if (mCategory == 4) {
        const PlayerInfo* player = GetCurrentPlayerInfo();
        const Util::DateTime t = now();
        if (player) {
            const BoostInfo* own = player->mBoosts.findByItemID(itemID);
            // A tap on the boost that is running now, its last second included, is ignored without
            // sound or warning.
            if (own && !(t > own->mBoostEndTime)) return;
        }
        // On the boost page a refusal gives the cooldown warning whatever the reason is; the
        // distinction by reason is made only for the other categories.
        if (!can) {
            warn("WARN_SHOP_COOLDOWN");
            return;
        }
        // The item's own running boost has already returned above, so this stops a second boost
        // from being bought while a different one is active.
        if (player && player->mBoosts.isIncludeBoostInUse(t)) {
            warn("WARN_SHOP_USING_EXP_BOOST");
            return;
        }
    } else if (!can) {
        Sound::SoundManager::playSE4UI_Ng();
        if (reason == ERR_BEFORE_SALE) displayBeforeSaleDialog(item);
        else if (MainController* town = MainController::mpInstance)
            town->setWarningText(textOf("WARN_SHOP_END_SALE"), kWarnSeconds, kWarnRed);
        return;
    }
    // Reached only when the checks above have passed. The purchase isn't started here; the ID
    // simply waits in mPushedItemID.
    mPushedItemID = itemID;
    Sound::SoundManager::playSE4UI_Ok();
}

// --- the worker page ------------------------------------------------------------------------------

constexpr int UIShopWorkerItemList::kConditionItems[4];

UIShopWorkerItemList* UIShopWorkerItemList::create(MainController& town) {
    return createTakingOver<UIShopWorkerItemList>([&town] { return new UIShopWorkerItemList(town); });
}

UIShopWorkerItemList::UIShopWorkerItemList(MainController& town)
    : UIShopItemList(town), Singleton<UIShopWorkerItemList>(this) {}

Widget* UIShopWorkerItemList::getCloneBaseButton() { return getChildByNameRec(getRootWidget(), "worker_area"); }

// update() gets the ID back with numberAfterLastUnderscore(), so kConditionButtonPrefix has to end
// in "_". An ID below 1 gives the bare prefix, which reads back as 0 and is ignored.
std::string UIShopWorkerItemList::getExtraItemBtnName(int itemID) {
    return itemID < 1 ? std::string(kConditionButtonPrefix) : kConditionButtonPrefix + std::to_string(itemID);
}

// Puts items priced in unit 2 first, then unit 1, then other units, each group from cheap to dear
// by the sum of both prices. Items with cat1 5 to 7 follow at the end by skey1. So unit 1 at 100,
// unit 2 at 500 and unit 5 at 10 are listed as 500, 100, 10.
void UIShopWorkerItemList::copyShopItemList(const std::vector<ShopItem>& source, std::vector<ShopItem>& destination) {
    std::vector<ShopItem> aside;
    std::vector<ShopItem> rest;
    for (const ShopItem& item : source) (item.cat1 >= 5 && item.cat1 <= 7 ? aside : rest).push_back(item);
    // Sorting before the split into groups is enough, because the loops below pick items in this
    // order and so keep each group sorted.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const ShopItem& a, const ShopItem& b) { return total(a) < total(b); });
    destination.clear();
    for (int unit : {2, 1}) {
        for (const ShopItem& item : rest)
            if (item.unitType == unit) destination.push_back(item);
    }
    for (const ShopItem& item : rest)
        if (item.unitType != 1 && item.unitType != 2) destination.push_back(item);
    std::stable_sort(aside.begin(), aside.end(), [](const ShopItem& a, const ShopItem& b) { return a.skey1 < b.skey1; });
    destination.insert(destination.end(), aside.begin(), aside.end());
}

// Collects up to three balloons and lets them take turns at one spot. The bonus balloon belongs to
// the egg page alone, while the other two appear on both pages.
void UIShopItemList::addBalloons(Widget* button, const ShopItem& item, const engine::Point& at, bool eggPage) {
    std::vector<Widget*> balloons;
    if (item.paidRubyOnly) {
        if (GUIShopPaidRubyOnlyBalloon* balloon = GUIShopPaidRubyOnlyBalloon::create()) {
            // setupCloneButton() greys a button before its balloons exist, so a balloon added
            // afterwards has to be greyed by itself.
            if (!eggPage && item.saleFlg == 0) setColorAll(balloon, kGray);
            balloons.push_back(balloon);
        }
    }
    if (eggPage && !item.shopBonus.empty())
        if (GUIShopBunusIcon* balloon = GUIShopBunusIcon::create()) balloons.push_back(balloon);
    if (item.buyRemainCount > 0)
        if (auto* balloon = GUIShopBuyRemainCountBalloon::create(item.buyRemainCount)) balloons.push_back(balloon);
    // The page holds the cycler; it goes with the page.
    UIUtil::addCyclingBalloons(this, button, balloons, at);
}

// Several steps depend on earlier ones: the ticket badge must exist before the countdown label
// looks it up, and the unavailable state must be painted after the texts it replaces. Balloons
// come last, over the finished button.
void UIShopWorkerItemList::setupCloneButton(Widget* button, const engine::Point& position, const ShopItem& item) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const Util::DateTime t = now();
    // The template was hidden with its children before it was copied.
    setEnabledAndVisibility(button, true, true, false);
    button->setPosition(position);
    // updateTaps() reads the item ID from this name, so the "itm" prefix and the bare number have
    // to stay in step with it.
    button->setName("itm" + std::to_string(item.id));
    ResBatch costs;
    costs.setResUnit(item.unitType, item.prime);
    // The second price counts only next to a first one. If either currency falls short the price
    // turns pink, although only the first price is written on the button.
    if (item.prime > 0 && item.prime2 > 0) costs.setResUnit(item.unitType2, item.prime2);
    const bool shortOf = costs.isShortage(true);

    setLabel(button, "title", textOf(item.nameTid));
    std::string detail = textOf(item.detailTid);
    if (item.cat1 == 5) detail = replaced(detail, "%d", std::to_string(item.itemNum));
    setLabel(button, "details_text", detail);
    for (const char* gone : {"image_money_buy", "image_ruby_buy"})
        if (Widget* w = getChildByNameRec(button, gone)) w->removeFromParent();
    Widget* resetButton = getChildByNameRec(button, "button_gohan_reset");
    // Off by default; it is switched on further down only if the player holds a matching reset
    // item and is waiting to buy again.
    if (resetButton) enableButton(resetButton, false);
    Widget* pivot = getChildByNameRec(button, "pivot_gohan");
    if (pivot) pivot->setVisible(false);

    putModel(button, item.mdl, item.anm, item.dispOffset, 1.25f * item.dispScale, 1);

    bool priceShown = true;
    if (item.itemKind == 10) {
        // The duration is in minutes and rounded down to whole days: 4320 gives 3, while 1439
        // gives 0 and no day label.
        const int days = item.itemNum / 1440;
        if (days >= 1) {
            setLabel(button, "SC_day_num", std::to_string(days));
            setLabel(button, "SC_day", textOf("DAY"));
        }
        for (int size = 0; size < 3 && player; ++size) {
            // Index 0 to 2 is the ticket size in both arrays, so their order must match. The item
            // is a free ticket's boost when its ID equals the master value for that size, and at
            // least one ticket must be held.
            if (item.id != masterValue(kFreeTicketValues[size]) || player->mFreeBoostTicketCount[size] < 1) continue;
            setLabel(button, "text_condition", replaced(textOf("TEXT_USE_NUM"), "%d", "1"));
            if (Widget* node = getChildByNameRec(button, "node")) {
                if (GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, player->mFreeBoostTicketCount[size])) {
                    badge->setName("GohanTctBdg");
                    badge->setPosition(engine::Point(40.f, 16.f));
                    node->addChild(badge);
                }
            }
            // A held ticket pays for the boost, so "use 1" and the number of tickets stand in for
            // the price.
            priceShown = false;
        }
    }
    if (priceShown) {
        if (Widget* price = getChildByNameRec(button, "SC_purchase"))
            UIUtil::setupLabelASAndIcon(this, price, item.unitType, item.prime, shortOf ? kPink : kWhite);
    }
    // For these kinds saleFlg 0 means shown but not for sale. Touch is switched off, so no tap on
    // such a button arrives in updateTaps().
    if ((item.cat1 == 5 || item.cat1 == 7) && item.saleFlg == 0) {
        const std::string note = item.cat1 == 5
                                     ? std::string(textOf("KEEN_COLLECT_NOT_BUY_TEXT")) + std::to_string(item.percent)
                                     : std::string(textOf("CLUB_CARD_PURCHASE_NOT"));
        setLabel(button, "details_text", note);
        setColorAll(button, kGray);
        button->setTouchEnabled(false);
        // Must come after setColorAll(), which would otherwise turn the red note grey with the
        // rest.
        if (Widget* details = getChildByNameRec(button, "details_text")) details->setColor(kRed);
        if (Widget* price = getChildByNameRec(button, "SC_purchase")) price->setVisible(false);
    }
    if (item.effScale > 0) {
        setLabel(button, "NC_number", std::to_string(item.effScale));
        setLabel(button, "SC_percent", "%");
    }
    if (timeSet(item.nextBuyTime) || timeSet(item.boostEndTime)) {
        const BoostInfo* own = player ? player->mBoosts.findByItemID(item.id) : nullptr;
        // The boost still counts as running in the second it ends, the same rule as in
        // updateTaps().
        const bool running = own && !(t > own->mBoostEndTime);
        setLabel(button, "text_count", textOf(running ? "SHOP_BOOST_EFF_TEXT" : "SHOP_COOLDOWN_TEXT"));
        Widget* timeFont = setLabel(button, "NC_time", "--:--");
        NextBuyTimeLabel label;
        label.mpButton = button;
        label.mpBadge = getChildByNameRec(button, "GohanTctBdg");
        label.mpCountText = getChildByNameRec(button, "text_count");
        // When both times are set, the label counts down to the next purchase rather than to the
        // end of the boost.
        label.mTime = timeSet(item.nextBuyTime) ? item.nextBuyTime : item.boostEndTime;
        label.mpTimeLabel = timeFont;
        const DataBase::MasterData* m = master();
        const auto* reset = m ? m->mMasterCoolTimeResetArray.getRecord(item.id, false) : nullptr;
        // The reset is offered only if the table names a reset item for this boost and the player
        // holds one; otherwise the label keeps no reset button and merely counts down.
        if (reset && reset->coolResetItemID > 0 && player && player->getItemCount(reset->coolResetItemID) > 0 &&
            resetButton) {
            // The shop item's ID goes into the name because update() takes it from there to find
            // the reset record again.
            resetButton->setName("button_gohan_reset_" + std::to_string(item.id));
            const int held = player->getItemCount(reset->coolResetItemID);
            if (Widget* resetPivot = getChildByNameRec(resetButton, "pivot_gohan"))
                if (GUICoolTimeResetIcon* icon = createCoolTimeResetIcon(reset->coolResetItemID, held, true))
                    resetPivot->addChild(icon);
            if (pivot)
                if (GUICoolTimeResetIcon* icon = createCoolTimeResetIcon(reset->coolResetItemID, held, false))
                    pivot->addChild(icon);
            label.mpResetButton = resetButton;
            label.mpPivot = pivot;
            label.mResetItemID = reset->coolResetItemID;
            // While the boost itself still runs there is no wait to cut short, so the reset button
            // stays off. An unset nextBuyTime is not in the future either and gives false.
            const bool waitingNextBuy = !running && t.mPassedSec < item.nextBuyTime.mPassedSec;
            // Waiting to buy again: the reset button offers itself; else the button shows its reset icon.
            enableButton(resetButton, waitingNextBuy);
            if (pivot) pivot->setVisible(!waitingNextBuy);
            // Without this the item button underneath would also answer touches while the reset
            // button is on offer.
            if (waitingNextBuy) button->setTouchEnabled(false);
        }
        if (label.check()) {
            // init() comes before the copy into the list, so that the stored label already knows
            // whether it is grey.
            label.init(t);
            mNextBuyTimeLabels.push_back(label);
        }
    }
    addBalloons(button, item, engine::Point(52.f, -16.f), false);
}

// Adds a button for each condition item the player holds, starting at `position`, and returns the
// width they take up. Two held items give two button widths; none held, or no player or master
// data, gives 0 and setup() adds nothing to the row.
float UIShopWorkerItemList::setUpExtraItemList(Widget* scroll, Widget* base, const engine::Point& position) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    if (!player || !m) return 0.f;
    auto* view = dynamic_cast<engine::ui::ScrollView*>(scroll);
    engine::Point at = position;
    int made = 0;
    for (int itemID : kConditionItems) {
        const int held = player->getItemCount(itemID);
        if (held < 1) continue;
        Widget* clone = base->clone();
        if (!clone) continue;
        const DataBase::MasterItem* record = m->mMasterItemArray.getRecord(itemID, true);
        // The clone comes from the hidden template and has to be switched on like a shop button.
        setEnabledAndVisibility(clone, true, true, false);
        clone->setPosition(at);
        setLabel(clone, "title", textOf(record->nameTid));
        setLabel(clone, "details_text", textOf(record->detailTid));
        setLabel(clone, "text_condition", replaced(textOf("TEXT_USE_NUM"), "%d", "1"));
        putModel(clone, record->modelName, record->animeName, Util::Point(), 1.f, 0);
        if (GUIBadge* badge = GUIBadge::create(BADGE_TYPE_RED, held)) {
            badge->setName("condition_count");
            badge->setPosition(engine::Point(46.f, 6.f));
            clone->addChild(badge);
        }
        // The template carries cooldown and price parts that mean nothing for an item already
        // owned, so they are switched off here.
        if (Widget* reset = getChildByNameRec(clone, "button_gohan_reset")) enableButton(reset, false);
        if (Widget* pivot = getChildByNameRec(clone, "pivot_gohan")) pivot->setVisible(false);
        if (Widget* price = getChildByNameRec(clone, "SC_purchase")) price->setVisible(false);
        // A name without "itm" and a number keeps this button out of the purchase path; update()
        // recognises it by its prefix.
        clone->setName(getExtraItemBtnName(itemID));
        if (view) view->getInnerContainer()->addChild(clone);
        else scroll->addChild(clone);
        at.x += base->getSize().width;
        ++made;
    }
    return made * base->getSize().width;
}

// Clears the shared item-use request on every worker page, whatever the category, so that update()
// doesn't act on what an earlier screen left in it. Only the remark band is limited to category 4.
void UIShopWorkerItemList::setupSub(const std::vector<ShopItem>&, int category) {
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        player->mSendUseItem.clear();
        player->mSendUseItem.mKick = true;
        player->mSendUseItem.mFastFriendTraining = -1;
    }
    if (category == 4) {
        setEnabledAndVisibility("gohan_obi", true, true);
        if (Widget* band = getChildByNameRec(getRootWidget(), "gohan_obi"))
            setLabel(band, "text_lead", textOf("SHOP_BOOST_TRN_REMARK"));
    }
}

// This page shows rubies but no castle points. "ruby_obi" is hidden with the others and then shown
// again by setupHaveRubyCount(), moved to the left edge.
void UIShopWorkerItemList::setupLowerFrame() {
    for (const char* name : {"cp_obi2", "ruby_obi", "cp_obi"}) setVisibility(name, false);
    setupHaveRubyCount(true);
}

// Call this after setup(): the category is unknown before, and setup() would show both bands
// again. The unit is remembered for any category and becomes the target of useConditionItem().
void UIShopWorkerItemList::setCondUpperItemOnly(int unitID) {
    mCondUnitID = unitID;
    if (mCategory != 4) return;
    setVisibility("gohan_obi", false);
    setVisibility("ruby_obi", false);
}

void UIShopWorkerItemList::update(float dt) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    // Returning early leaves a released name unread and the countdowns unrefreshed until the
    // answer is there. GUIBase::update() still runs, so the page itself isn't stopped.
    if (player && player->mSendUseItem.mState != SendUseItem::STATE_IDLE) {
        // An item use is in flight: every tap waits for its answer.
        if (player->mSendUseItem.mState == SendUseItem::STATE_DONE) {
            // Going back to idle first makes each answer count once; taps are handled again from
            // the next update on.
            player->mSendUseItem.mState = SendUseItem::STATE_IDLE;
            const int used = player->mSendUseItem.mItemID;
            // Item 13 is therefore reported as a used cooldown reset and item 16 as an ordinary
            // used item, each in its own field.
            if (used >= 12 && used <= 14) mPushedCoolTimeResetID = used;
            else mUseItemID = used;
        }
        GUIBase::update(dt);
        return;
    }
    // The base update goes first and takes the ".itm" names, so what is read below is a release it
    // didn't use.
    UIShopItemList::update(dt);
    const Util::DateTime t = now();
    for (NextBuyTimeLabel& label : mNextBuyTimeLabels) label.update(t);
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    if (contains(released, "CsltShopLst.") && contains(released, "button_gohan_reset")) {
        const int itemID = numberAfterLastUnderscore(released);
        input->clearLastReleased();
        const DataBase::MasterData* m = master();
        // A name without a number or an item without a reset record ends here without a message,
        // but the tap has been used up.
        const auto* reset = m && itemID ? m->mMasterCoolTimeResetArray.getRecord(itemID, false) : nullptr;
        // The dialog is given the reset item to be spent, not the boost it was tapped on.
        if (reset) mTown.openItemUseDialog(reset->coolResetItemID, 0);
        return;
    }
    if (contains(released, kConditionButtonPrefix)) {
        const int itemID = numberAfterLastUnderscore(released);
        input->clearLastReleased();
        useConditionItem(itemID);
    }
}

// Checks whether the item would still do something for the unit before the dialog opens. The unit
// is the one set by setCondUpperItemOnly(), or else the first one in training; without either the
// tap has no effect.
void UIShopWorkerItemList::useConditionItem(int itemID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || itemID < 1) return;
    int unitID = mCondUnitID;
    if (unitID <= 0) {
        const TrainingInfo* first = player->mTrainings.size() > 0 ? player->mTrainings[0] : nullptr;
        unitID = first ? first->mUnitID : 0;
    }
    const UnitInfo* unit = unitID > 0 ? player->mDeck.mUnits.getByUnitID(unitID) : nullptr;
    if (!unit) return;
    const char* warning = nullptr;
    // The best condition is tested first and stops every condition item, so the two narrower cases
    // below concern units under it.
    if (unit->mUnitConditionLv == masterValue(kConditionBestValue)) {
        warning = "WARN_CONDITION_S_BEST";
    } else if (itemID >= 16 && itemID <= 18 && unit->mUnitConditionLv >= masterValue(kConditionUpLimitValue) &&
               unit->mUnitConditionMode == masterValue(kConditionModeValue)) {
        warning = "WARN_CONDITION_UP_LIMIT";
    } else if (itemID == 19 && unit->mUnitConditionMode == masterValue(kConditionModeValue)) {
        warning = "WARN_CONDITION_MODE_UP";
    }
    if (warning) {
        warn(warning);
        return;
    }
    // The first trainee served for the checks alone; the dialog receives 0 in that case and an ID
    // only when the page was opened for a certain unit.
    UIConditionUpDialog::create(itemID, mCondUnitID > 0 ? mCondUnitID : 0);
}

// --- the egg page ---------------------------------------------------------------------------------

UIShopEggItemList* UIShopEggItemList::create(MainController& town) {
    return createTakingOver<UIShopEggItemList>([&town] { return new UIShopEggItemList(town); });
}

UIShopEggItemList::UIShopEggItemList(MainController& town)
    : UIShopItemList(town), Singleton<UIShopEggItemList>(this) {}

Widget* UIShopEggItemList::getCloneBaseButton() { return getChildByNameRec(getRootWidget(), "egg_area"); }

// A special egg brings its own text and egg item, while an ordinary one takes hatching time and
// egg item from the unit record named by itemNum. `marked` remembers whether a mark or sign is
// already on the button, so the balloons can move out of its way.
void UIShopEggItemList::setupCloneButton(Widget* button, const engine::Point& position, const ShopItem& item) {
    setEnabledAndVisibility(button, true, true, false);
    button->setPosition(position);
    button->setName("itm" + std::to_string(item.id));
    const DataBase::MasterData* m = master();
    Util::TextManager* texts = Util::TextManager::getInstance();
    const std::string name = texts->isExist(item.nameTid.c_str()) ? texts->getText(item.nameTid.c_str()) : item.nameTid;
    setLabel(button, "title", name);
    int eggItem = 0;
    if (item.specialEgg != 0) {
        if (Widget* time = getChildByNameRec(button, "image_time")) time->setVisible(false);
        const std::string detail = item.detailTid.empty() ? std::string() : textOf(item.detailTid);
        // An empty detail ID falls back to the general special egg text, so the line isn't left
        // blank.
        setLabel(button, "lucky_text", detail.empty() ? textOf("SHOP_SPECIAL_EGG_IN_PRESENT") : detail);
        eggItem = item.eggExchange;
    } else {
        const auto* unit = m ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(item.itemNum, true) : nullptr;
        if (unit) UIUtil::setupTimeLabel(this, getChildByNameRec(button, "image_time"), "image_time", unit->eggTime, nullptr);
        eggItem = unit ? unit->eggEqType : 0;
    }
    ResBatch costs;
    costs.setResUnit(item.unitType, item.prime);
    if (item.prime2 > 0) costs.setResUnit(item.unitType2, item.prime2);
    if (Widget* price = getChildByNameRec(button, "SC_purchase"))
        UIUtil::setupLabelASAndIcon(this, price, item.unitType, item.prime, costs.isShortage(true) ? kPink : kWhite);
    for (const char* hidden : {"image_money_buy", "image_cp_buy"})
        if (Widget* w = getChildByNameRec(button, hidden)) w->setVisible(false);
    putModel(button, "EGG", "std01", Util::Point(), 1.f, eggItem);

    Widget* stone = getChildByNameRec(button, "frame_stone");
    Widget* wood = getChildByNameRec(button, "frame_wood");
    // The countdown needs both dates. An item with just one shows no frame, yet canBuyItem() still
    // applies that date to a tap.
    if (timeSet(item.startDate) && timeSet(item.endDate)) {
        SalesPeriodLabel label;
        label.mpButton = button;
        label.mStart = item.startDate;
        label.mEnd = item.endDate;
        label.mpBeforeFrame = stone;
        label.mpUntilFrame = wood;
        setLabel(stone, "text_count", textOf("SHOP_START_TITLE"));
        setLabel(wood, "text_count", textOf("SHOP_LIMIT_TITLE"));
        label.mpBeforeTime = setLabel(stone, "NC_time", "--:--");
        label.mpUntilTime = setLabel(wood, "NC_time", "--:--");
        if (label.check()) {
            // A sale that is already over is greyed here, with mbGray set to match, because
            // update() recolours only on a change.
            if (!(now() < label.mEnd)) {
                setColorAll(button, kGray);
                label.mbGray = true;
            }
            mSalesPeriodLabels.push_back(label);
        }
    } else {
        if (stone) stone->setVisible(false);
        if (wood) wood->setVisible(false);
    }
    bool marked = false;
    // The "new" mark gives way to the other signs: it appears only on an ordinary egg without a
    // board or a precede icon.
    if (item.newMark && !item.isPrecedeItem() && item.appFlag < 1 && item.specialEgg == 0) {
        if (NewMark* mark = NewMark::create()) {
            mark->setName("shop_new_mark");
            mark->setPosition(engine::Point(80.f, -18.f));
            mark->setScale(0.8f);
            button->addChild(mark);
            marked = true;
        }
    }
    Widget* sign = nullptr;
    // At most one sign is chosen. appFlag 1 or above picks its board even for a special egg; below
    // that, the precede icon wins over the limited sale icon.
    if (item.appFlag < 1) {
        if (item.isPrecedeItem()) sign = GUIPrecedeIcon::create();
        else if (item.specialEgg != 0) sign = GUIShopLimitSaleIcon::create();
    } else {
        sign = UIUtil::getShopBoard(item.appFlag);
    }
    if (sign) {
        sign->setPosition(engine::Point(0.f, -16.f));
        button->addChild(sign);
        marked = true;
    }
    // With a mark or sign present the balloons sit 20 units higher, at y 4 instead of -16, so that
    // they don't cover it.
    addBalloons(button, item, marked ? engine::Point(52.f, 4.f) : engine::Point(52.f, -16.f), true);
}

// Eggs priced in unit 7 have their own "not yet on sale" text; a null item gets the general one.
void UIShopEggItemList::displayBeforeSaleDialog(const ShopItem* item) {
    const char* id = item && item->unitType == 7 ? "DLT_MSG_shop_err_before_sale_cp_egg" : "DLT_MSG_shop_err_before_sale";
    ErrorDialog::createForCurScene(id, -1, nullptr, nullptr);
}

void UIShopEggItemList::update(float dt) {
    UIShopItemList::update(dt);
    const Util::DateTime t = now();
    // Refreshed on each update, so a sale that starts or ends while the page is open changes its
    // button without a rebuild.
    for (SalesPeriodLabel& label : mSalesPeriodLabels) label.update(t);
}

}  // namespace CslTown
