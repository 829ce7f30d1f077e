/*
 * Shows a recruitment that a player can answer with yes or no, and offers the recruitment settings
 * a scrolling list of bounds to choose from. The first dialog is filled by setup and then turns
 * button releases, read from the shared InputManager, into an answer its opener can poll. The
 * second stores its list kind and limit before it opens; openSub then builds plain row data from
 * the master data, and setupButtons clones one template widget per row. A row's name carries its
 * value, so a press finds its way back to a number without a lookup in the rows.
 */
#include "CastleTown/ui/UIChatRecruitmentDialog.h"

#include <algorithm>
#include <cctype>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "Chat/ChatRecords.h"
#include "Chat/UIChatMenuBase.h"
#include "GUI/BasisIcon.h"
#include "GUI/GUIScrollbar.h"
#include "GUI/InputManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr const char* kRankSheet = "ui_rank_info.plist";

const char* text(const char* id) { return UIChatMenuBase::text(id); }
int masterValue(int id) { return UIChatMenuBase::masterValue(id); }

void setText(Widget* parent, const char* name, const std::string& value, bool stroke) {
    GUIBase::setLabelTextWithWidget(parent, name, value.c_str(), true, stroke);
}

}  // namespace

// --- the application dialog -------------------------------------------------

UIChatRecruitmentDialog::UIChatRecruitmentDialog()
    : UIDialogBase(kScreenName, kLayoutFile, Point(0.f, 0.f), kZOrderDialog, kTouchPriorityDialog) {}

UIChatRecruitmentDialog* UIChatRecruitmentDialog::create() { return initialised(new UIChatRecruitmentDialog()); }

void UIChatRecruitmentDialog::setup(const ChatRecruitmentParams& params) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kRankSheet);
    Widget* root = getRootWidget();
    if (Widget* title = getChildByNameRec(root, "dialog_title_name"))
        createIconPlusText(title, static_cast<EBasisIcon>(kTitleIcon), text("GCHAT_RECRUIT_DIALOG_TITLE"), 1, true,
                           kBlack, 0.f);
    // These are the full names that update compares a release with, so a button renamed here must
    // be renamed there too.
    for (auto [name, textId] : {std::pair<const char*, const char*>{"CsltUIChatRecruitment.dialog_yes", "BTN_YES"},
                                {"CsltUIChatRecruitment.dialog_no", "BTN_NO"}}) {
        Widget* button = getChildByNameRec(root, name);
        if (!button) continue;
        setText(button, "text", text(textId), false);
        alignLabel(button, "text", 0.1f);
        setEnabledAndVisibility(button, true, true);
    }
    if (Widget* panel = getChildByNameRec(root, "group_list")) {
        setText(panel, "text_name", params.chatRoomName, true);
        setText(panel, "text1_title", params.title, true);
        if (Widget* lead = getChildByNameRec(panel, "groupchat_text"))
            createRedVortexText(lead, text("GCHAT_RECRUIT_DIALOG_DETAIL"), 1, true, true, kBlack, 1.f);
        // A type without a text ID leaves the layout's own label as it is.
        if (const char* id = UIChatMenuBase::styleTextId(params.styleType))
            setText(getChildByNameRec(panel, "style_cate"), "style_text", text(id), false);
        if (const char* id = UIChatMenuBase::timeTextId(params.activeTimeType))
            setText(getChildByNameRec(panel, "time_cate"), "time_text", text(id), false);
        // The bounds count only when their flag is set: an unset range is passed as 0 to 0,
        // whatever its min and max hold.
        const bool c = params.leagueClassRangeSet, t = params.tsuyoPtRangeSet;
        UIChatMenuBase::showBounds(panel, c ? params.leagueClassMin : 0, c ? params.leagueClassMax : 0,
                                   t ? params.tsuyoPtMin : 0, t ? params.tsuyoPtMax : 0, false);
    }
}

// ID, title and message stay empty because setup writes the texts into the layout itself.
bool UIChatRecruitmentDialog::open(engine::Node* parent) {
    return UIDialogBase::open("", "", "", parent, nullptr, nullptr);
}

// Takes the answer before the base's update and clears the release at once, so that one press is
// not read again in the next frame. Other names are left in the InputManager.
void UIChatRecruitmentDialog::update(float dt) {
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    // A std::string must not be built from a null pointer; the empty name matches none of the
    // buttons below.
    const std::string name = released ? released : "";
    const std::string prefix = std::string(kScreenName) + ".";
    if (name == prefix + "dialog_yes") {
        mAnswer = ANSWER_YES;
        input->clearLastReleased();
    } else if (name == prefix + "dialog_no" || name == prefix + "dialog_close") {
        mAnswer = ANSWER_NO;
        input->clearLastReleased();
    }
    UIDialogBase::update(dt);
    // The back key closes through the base: that is a no, once.
    if (isClosedByCloseButton() && !mbCloseTaken) {
        // This latch makes the close count once. Without it a closed dialog would write a no in
        // each frame, over any answer set through setAnswer.
        mbCloseTaken = true;
        mAnswer = ANSWER_NO;
    }
}

// --- the picker ---------------------------------------------------------------

UIChatRecruitmentPickerDialog::UIChatRecruitmentPickerDialog()
    : UIDialogBase(kScreenName, kLayoutFile, Point(0.f, 0.f), kZOrderDialog, kTouchPriorityDialog) {}

UIChatRecruitmentPickerDialog* UIChatRecruitmentPickerDialog::create() {
    return initialised(new UIChatRecruitmentPickerDialog());
}

bool UIChatRecruitmentPickerDialog::open(engine::Node* parent) {
    return UIDialogBase::open("", "", "", parent, nullptr, nullptr);
}

// Limit and kind must be stored before open, because openSub reads both to build the rows.
bool UIChatRecruitmentPickerDialog::openClass(engine::Node* parent, int limit) {
    mClassLimit = limit;
    mListKind = LIST_CLASS;
    return open(parent);
}

bool UIChatRecruitmentPickerDialog::openTsuyoP(engine::Node* parent, int limit) {
    mTsuyoLimit = limit;
    mListKind = LIST_TSUYOP;
    return open(parent);
}

// Searches instead of comparing, since the row's value follows the item name and a screen prefix
// may precede it. Any name without the item name closes the dialog.
UIDialogBase::EDialogButton UIChatRecruitmentPickerDialog::btnNameToType(const std::string& name) {
    return name.find(kItemName) != std::string::npos ? DLG_BTN_OK : DLG_BTN_CLOSE;
}

int UIChatRecruitmentPickerDialog::itemValue(const std::string& name) {
    return UIUtil::numberAfter(name, kItemName);
}

// A value of 0 comes from the "unspecified" row as well as from a name without a usable number, so
// it is a choice only together with the ok answer.
bool UIChatRecruitmentPickerDialog::onButtonPushed(const std::string& name) {
    mSelectedValue = itemValue(name);
    return true;
}

// Builds one row per points league up to and including classLimit. The table has to be in
// ascending order: the walk stops at the first ID above the limit, and each upper bound comes from
// the record that follows. Without master data the "unspecified" row is still returned.
std::vector<UIChatRecruitmentPickerDialog::ButtonParams> UIChatRecruitmentPickerDialog::classRows(int classLimit) {
    std::vector<ButtonParams> rows{{ROW_UNSPECIFIED, 0, 0, 0}};
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master) return rows;
    const DataBase::MasterLeagueArray& leagues = master->mMasterLeagueArray;
    const int count = static_cast<int>(leagues.size());
    constexpr int kPoints = DataBase::MasterLeague::kRequirementLeaguePoint;
    for (int i = 0; i < count; ++i) {
        const DataBase::MasterLeague* league = leagues.getRecord(i, false);
        if (!league) break;
        if (league->requirement != kPoints) continue;
        if (league->id > classLimit) break;
        // This bound holds for the last record of the table only, which has no successor to derive
        // one from.
        int upper = masterValue(kMasterValueLastClassMax);
        if (i != count - 1) {
            const DataBase::MasterLeague* next = leagues.getRecord(i + 1, false);
            // With no points league following, no upper bound can be derived, so the walk ends
            // before this row is added.
            if (!next || next->requirement != kPoints) break;
            // Ranges meet without overlapping: a league starting at 100 before one starting at 200
            // gets 100 to 199.
            upper = next->value - 1;
        }
        rows.push_back({ROW_CLASS, league->id, league->value, upper});
    }
    return rows;
}

// Lists the multiples of the step up to the smaller of the maximum and pointLimit. With step 500,
// maximum 2000 and limit 1200 the rows are unspecified, 500 and 1000.
std::vector<UIChatRecruitmentPickerDialog::ButtonParams> UIChatRecruitmentPickerDialog::tsuyoRows(int pointLimit) {
    std::vector<ButtonParams> rows{{ROW_UNSPECIFIED, 0, 0, 0}};
    const long long most = masterValue(kMasterValueTsuyoMax);
    const long long step = masterValue(kMasterValueTsuyoStep);
    // A step of 0 would keep the loop below from ever ending.
    if (most <= 0 || step <= 0) return rows;
    // The 64-bit counter cannot wrap when a step goes past the int range, and each pushed value
    // fits an int because it is at most pointLimit.
    for (long long v = step; v <= most && v <= pointLimit; v += step)
        rows.push_back({ROW_TSUYOP, static_cast<int>(v), 0, 0});
    return rows;
}

bool UIChatRecruitmentPickerDialog::openSub(const std::string&, const std::string&, const std::string&) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kRankSheet);
    Widget* root = getRootWidget();
    if (Widget* lead = getChildByNameRec(root, "pulldown_text"))
        createRedVortexText(lead,
                            text(mListKind == LIST_CLASS ? "GCHAT_RECRUITMENT_CLASS_SELECT"
                                                         : "GCHAT_RECRUITMENT_TYUYOP_SELECT"),
                            1, true, true, kBlack, 1.f);
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView"));
    mpUnspecifiedTemplate = getChildByNameRec(root, "CsltUIChatRecruitmentPicker.button_unspecified");
    mpClassTemplate = getChildByNameRec(root, "CsltUIChatRecruitmentPicker.button_class");
    mpTsuyoTemplate = getChildByNameRec(root, "CsltUIChatRecruitmentPicker.button_tsuyop");
    // The templates stay in the layout as models for clone, hidden and disabled so that they are
    // neither seen nor pressed.
    for (Widget* t : {mpUnspecifiedTemplate, mpClassTemplate, mpTsuyoTemplate})
        if (t) setEnabledAndVisibility(t, false, false);
    mRows = mListKind == LIST_CLASS ? classRows(mClassLimit) : tsuyoRows(mTsuyoLimit);
    setupButtons();
    return true;
}

void UIChatRecruitmentPickerDialog::setupButtons() {
    // Rows of an earlier build go first, or a second build would stack its rows on top of them.
    for (Widget* w : mRowWidgets) w->removeFromParent();
    mRowWidgets.clear();
    // The unspecified template is required even for the other row types, because its height sets
    // the spacing of the whole list.
    if (!mpScrollView || mRows.empty() || !mpUnspecifiedTemplate) return;
    InputManager::getInstance()->removeTouchEvent(mpScrollView->getInnerContainer());
    const float h = mpUnspecifiedTemplate->getSize().height;
    const float rows = static_cast<float>(mRows.size());
    // The 8 is one gap above the first row and one below the last. Three rows of height 60 need 8
    // + 180 + 8 = 196; in a view 300 high the inner area is 300, so a short list still starts at
    // the top.
    const float inner = std::max(8.f + rows * h + (rows - 1.f) * kRowGap, mpScrollView->getSize().height);
    mpScrollView->setInnerContainerSize(Size(mpScrollView->getSize().width, inner));
    mpScrollView->jumpToTop();
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    // Centre of the first row, counted from the top. With an inner height of 196 and rows of 60
    // the centres are 162, 98 and 34.
    float y = inner - kRowGap - h / 2.f;
    for (const ButtonParams& p : mRows) {
        Widget* model = p.type == ROW_CLASS    ? mpClassTemplate
                        : p.type == ROW_TSUYOP ? mpTsuyoTemplate
                                               : mpUnspecifiedTemplate;
        // Skipped before y moves, so a missing template leaves no hole in the list.
        if (!model) continue;
        Widget* row = model->clone();
        row->setPosition(Point(model->getPositionX(), y));
        y -= h + kRowGap;
        if (p.type == ROW_UNSPECIFIED) {
            setText(row, "text", text("GCHAT_RECRUITMENT_UNSPECIFIED"), false);
        } else if (p.type == ROW_CLASS) {
            // The format comes with the downloaded texts: only its numbers
            // are filled in.
            const std::string range =
                UIUtil::formatText(text("GCHAT_RECRUITMENT_CLASS_UMAP"), {p.lower, p.upper});
            createGUIFontWithParent(row, "NC_class_umap", nullptr, range.c_str(), 1, 1, kWhite);
            const DataBase::MasterLeague* league = master ? master->mMasterLeagueArray.getRecord(p.value, false) : nullptr;
            if (league) {
                if (Widget* pivot = getChildByNameRec(row, "pivot_class_img")) {
                    // Faded instead of made invisible, because an invisible node would not draw
                    // the picture added to it as a child.
                    pivot->setOpacity(0);
                    if (auto* sprite = engine::ui::ImageView::create(league->textTex, engine::ui::TextureResType::PLIST)) {
                        sprite->setPosition(Point(pivot->getSize().width / 2.f, pivot->getSize().height / 2.f));
                        pivot->addChild(sprite);
                    }
                }
                // A league without a button texture keeps the look of the template.
                if (auto* button = dynamic_cast<engine::ui::Button*>(row); button && !league->buttonTex.empty()) {
                    button->loadTextureNormal(league->buttonTex, engine::ui::TextureResType::PLIST);
                    button->loadTexturePressed(league->buttonTex, engine::ui::TextureResType::PLIST);
                }
            }
        } else {
            createGUIFontForNumberWithParent(row, "NC_class_tsuyop", nullptr, p.value, 1, 1, kWhite);
        }
        // The value travels in the name: league 7 becomes "button_item7", from which itemValue
        // reads 7 again.
        row->setName(std::string(kItemName) + std::to_string(p.value));
        // Needed because the clone comes from a template that was hidden and disabled.
        setEnabledAndVisibility(row, true, true);
        mpScrollView->addChild(row);
        InputManager::getInstance()->setupTouchEvent(row, kScreenName);
        mRowWidgets.push_back(row);
    }
    if (Widget* bar = getChildByNameRec(getRootWidget(), "scrol_bar")) {
        if (GUIScrollbar* scrollbar = GUIScrollbar::create(bar, mpScrollView)) bar->addChild(scrollbar);
    }
}

}  // namespace CslTown
