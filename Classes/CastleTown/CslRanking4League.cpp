// The ranking window's league panels: the player's standing over the single
// ranking ("image_league") and the league class table ("info_league").

#include <algorithm>
#include <set>

#include "CastleTown/CslRanking4.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/WidgetSwitchingDisplayCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Util/LabelASFont.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kDarkGrey(50, 50, 50);
constexpr int kFontType = 0;
constexpr float kInfoAnmScale = 1.65f;
// One gap is used before the first column, between columns and after the last, so both the inner
// width and each column's x in setUpLeagueInfo() are built from it.
constexpr float kLineGap = 48.f;
constexpr float kArrowStep = 24.f;
constexpr float kSelectMarkLeft = 50.f;

// The fallback to an empty string lets callers build a std::string or a format argument from the
// result without a null test.
const char* text(const char* id) {
    const char* t = Util::TextManager::getInstance()->getText(id);
    return t ? t : "";
}

// A null parent gives null, and show() and setLabel() ignore a missing widget, so lookups can be
// chained: without "frame_previous" the calls on previous simply do nothing.
Widget* find(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// The panel's own widget of that name, not one of a frame inside it.
Widget* directChild(Widget* parent, const char* name) {
    if (!parent) return nullptr;
    for (engine::Node* c : parent->getChildren())
        if (auto* w = dynamic_cast<Widget*>(c); w && w->getName() == name) return w;
    return nullptr;
}

// Expected widgets: a layout without one is logged and the step skipped.
Widget* need(Widget* parent, const char* name) {
    Widget* w = find(parent, name);
    if (!w && parent) engine::log("CsltRanking4: no widget \"%s\" under \"%s\"", name, parent->getName().c_str());
    return w;
}

void show(Widget* w, bool on) {
    if (w) w->setVisible(on);
}

// A missing widget is passed over silently here, so call need() on it first where a gap in the
// layout should reach the log.
void setLabel(Widget* parent, const char* name, const std::string& value) {
    if (find(parent, name)) GUIBase::setLabelTextWithWidget(parent, name, value.c_str(), true, false);
}

// A sprite frame's picture as a child image of the widget.
void addSprite(Widget* widget, const std::string& frame, bool stretch) {
    // An unknown frame name stops here, before an image is made, so master data that names a
    // picture not in the sprite frame cache leaves the widget bare.
    if (!widget || frame.empty() || !engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) return;
    engine::ui::ImageView* image = engine::ui::ImageView::create();
    if (!image) return;
    image->loadTexture(frame, engine::ui::TextureResType::PLIST);
    // The stretched image takes the widget's size instead of the picture's own, which is how the
    // bar texture fills "image_gauge". Emblem and rank pictures are added without it.
    if (stretch) {
        image->setScale9Enabled(true);
        image->ignoreContentAdaptWithSize(false);
        image->setSize(widget->getSize());
    }
    // The offset runs from the widget's anchor to its centre. With a width of 100, an anchor of
    // 0.5 gives x = 0 and an anchor of 0 gives x = 50.
    image->setPosition(engine::Point(widget->getSize().width * (0.5f - widget->getAnchorPoint().x),
                                     widget->getSize().height * (0.5f - widget->getAnchorPoint().y)));
    widget->addChild(image);
}

}  // namespace

void CslRanking4::showTouchOf(Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    w->setTouchEnabled(on);
}

// Builds a label on the holder widget and fits it in two independent steps: a height scale on the
// font when size is above 0, then a width limit on the letters. It returns null when the holder or
// the font is missing, so callers test before they retain.
GUIFont* CslRanking4::createGUIFontWithParentTest(Widget* parent, const char* childName, const char* labelName,
                                                  const char* value, int fontType, float size,
                                                  const engine::Color3B& colour) {
    Widget* holder = find(parent, childName);
    if (!holder) return nullptr;
    GUIFont* font = createGUIFontWithParent(parent, childName, labelName, value ? value : "", fontType, 0, colour);
    if (!font) return nullptr;
    // A size of 24 on a holder 48 high gives a scale of 0.5. The floor of 1 keeps a holder with no
    // height from causing a division by zero, and a size of 0 leaves the font's scale alone.
    if (size > 0.f) font->setScale(size / std::max(1.f, holder->getSize().height));
    // Wider than its box: shrunk to the box's width.
    if (Util::LabelASFont* letters = font->getLabelASFont()) {
        // The width counts the letters' present scale, so the factor is applied on top of it.
        // Letters 200 wide at scale 1 in a box of 150 end at 0.75; text that already fits is never
        // enlarged.
        const float width = letters->getContentSize().width * letters->getScaleX();
        const float box = holder->getSize().width;
        if (width > box && width > 0.f) letters->setScale(letters->getScaleX() * box / width);
    }
    return font;
}

// Keeps one label per key for as long as releasePanelLabels() is not called. The first call builds
// it under parent; later calls with that key only change colour and text and ignore parent and
// childName. Two holders with the same child name therefore need different keys.
GUIFont* CslRanking4::panelLabel(const std::string& key, Widget* parent, const char* childName, const std::string& value,
                                 const engine::Color3B& colour) {
    auto it = mPanelLabels.find(key);
    if (it != mPanelLabels.end()) {
        it->second->setColor(colour);
        it->second->setString(value.c_str());
        if (Util::LabelASFont* letters = it->second->getLabelASFont()) letters->setColor(colour);
        return it->second;
    }
    if (!need(parent, childName)) return nullptr;
    GUIFont* font = createGUIFontWithParentTest(parent, childName, childName, value.c_str(), kFontType, 0.f, colour);
    if (font) {
        // The map holds its own reference, so the stored pointer stays valid even if the widget
        // tree lets go of the label. releasePanelLabels() gives that reference back.
        font->retain();
        mPanelLabels[key] = font;
    }
    return font;
}

// Looks up by key, not by widget name: the best value in "frame_tsuyop_highest" is stored as
// "NC_my_tsuyopM". A label that has not been built yet gives null.
GUIFont* CslRanking4::getPanelLabel(const std::string& key) const {
    auto it = mPanelLabels.find(key);
    return it == mPanelLabels.end() ? nullptr : it->second;
}

// Fills "image_league" from mLeague: titles, period, icons, rank, caption, strength points,
// countdown and last result. It can be called again without a matching close, because it begins
// with closeInfo() and reuses the cached labels.
void CslRanking4::setUpInfo() {
    Widget* panel = need(mpRootWidget, "image_league");
    if (!panel) return;
    // This must come before the panel is shown, since closeInfo() ends by hiding that same panel.
    // It also drops the old icons, switch and animation, which would otherwise be left behind when
    // their pointers are overwritten below.
    closeInfo();
    showTouchOf(panel, true);
    panel->setEnabled(true);
    const MY_LEAGUE& league = mLeague;
    static const struct {
        const char* widget;
        const char* textID;
    } kTitles[] = {{"text_title_class", "RANKING_NOW_CLASS"},
                   {"text_title_ranking", "RANKING_NOW_RANK"},
                   {"text_title_umap", "AUI_TXT_UMAP"},
                   {"text_title_rule", "RANKING_NOW_CLASS_PROVISION"},
                   {"text_title_period", "RANKING_NOW_LEAGUE_LIMIT"},
                   {"text_kyara", "RANKING_UNIT_NUM"},
                   {"text_kyararule_caution", "RANKING_PROVISION_DETAIL"}};
    for (const auto& t : kTitles) setLabel(panel, t.widget, text(t.textID));
    setLabel(find(panel, "icon_rule_mrak"), "text_rule", text("RANKING_PROVISION1"));
    setLabel(find(panel, "icon_kyararule_mrak"), "text_rule", text("RANKING_PROVISION2"));

    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    // Without master data the shared empty record stands in, so the caption below can read record
    // without a null test.
    const DataBase::MasterLeague* record =
        m ? m->mMasterLeagueArray.getRecord(league.leagueClass, true) : &DataBase::MasterLeague::empty();
    panelLabel("NL_kyara_caption", panel, "NL_kyara_caption", std::to_string(record->ballBaseUnitCount), kWhite);

    // A default-constructed date means that no date is known. Outside the period it selects the
    // preparation text instead of a formatted date.
    const bool empty = league.date == Util::DateTime();
    if (league.inPeriod) {
        show(find(panel, "image_single_close"), false);
        for (const char* name : {"NL_time", "icon_period_mrak", "icon_time"}) show(find(panel, name), true);
        setLabel(panel, "text_period", text("RANKING_NOW_LEAGUE_END"));
    } else {
        for (const char* name : {"image_single_close", "NL_time", "icon_time"}) show(find(panel, name), false);
        show(find(panel, "icon_period_mrak"), true);
        std::string when;
        if (!empty) league.date.getResionString(when);
        setLabel(panel, "text_period",
                 empty ? text("LEAGUE_PREPARATION") : UIUtil::formatText(text("AUI_TXT_NOLG3"), {when}));
    }
    Widget* previous = find(panel, "frame_previous");
    setLabel(previous, "text_title_previous", text("RANKING_PREV_LEAGUE_RESULT"));
    setLabel(previous, "text_previous_class", text("FRI_CLASS"));
    setLabel(previous, "text_previous_ranking", text("RANKING_RANK"));

    if (Widget* button = need(panel, kInfoButtonName)) {
        mpInfoAnm = createInfoAEAnm(button);
        if (mpInfoAnm) {
            mpInfoAnm->setScale(kInfoAnmScale);
            mpInfoAnm->setPosition(mpInfoAnm->getPosition() + engine::Point(0.f, 10.f));
        }
    }
    // The text icon goes on the panel's direct child because "frame_previous" has an
    // "image_text_class" too. With lastClass below 1 the third holder is null, so no icon is made
    // for a result that does not exist.
    const struct {
        Widget* holder;
        int kind;
        int leagueClass;
    } icons[3] = {{need(panel, "image_icon_class"), GUILeagueIcon::KIND_EMBLEM, league.leagueClass},
                  {directChild(panel, "image_text_class"), GUILeagueIcon::KIND_TEXT, league.leagueClass},
                  {league.lastClass >= 1 ? find(previous, "image_text_class") : nullptr, GUILeagueIcon::KIND_TEXT,
                   league.lastClass}};
    for (int i = 0; i < 3; ++i) {
        if (!icons[i].holder) continue;
        if ((mpLeagueIcons[i] = GUILeagueIcon::create(icons[i].kind, icons[i].leagueClass))) {
            // This reference belongs to mpLeagueIcons and is apart from whatever attach() does;
            // closeInfo() releases it.
            mpLeagueIcons[i]->retain();
            mpLeagueIcons[i]->attach(icons[i].holder);
        }
    }

    // The current rank: a fresh label each build.
    if (mpRankLabel) {
        if (mpRankLabel->getParent()) mpRankLabel->removeFromParent();
        mpRankLabel->release();
        mpRankLabel = nullptr;
    }
    // Only a direct child will do. "frame_previous" also holds an "NC_my_ranking", and if the
    // panel lacked its own, a recursive search would put the current rank into the previous
    // result.
    if (directChild(panel, "NC_my_ranking")) {
        const std::string rank = league.rank < 1 ? text("DATA_NONE") : std::to_string(league.rank);
        // The lookup finds the panel's own holder before the one in "frame_previous".
        mpRankLabel = createGUIFontWithParentTest(panel, "NC_my_ranking", "NC_my_ranking", rank.c_str(), kFontType, 0.f,
                                                  kWhite);
        if (mpRankLabel) mpRankLabel->retain();
    } else {
        need(panel, "NC_my_ranking");
    }
    panelLabel("NC_my_umap", panel, "NC_my_umap", std::to_string(league.umap), kWhite);

    Widget* caption = find(panel, "umap_caption");
    // For the rookie requirement there is only an upper limit, so a sentence with max replaces the
    // caption that shows min and max. Both branches set both widgets, as the panel may still show
    // the other form from the last build.
    if (league.requirement == kRookieRequirement) {
        show(caption, false);
        setLabel(panel, "text_caption", UIUtil::formatText(text("RANKING_CLASS_PROVISION_ROOKIE"), {league.max}));
        show(find(panel, "text_caption"), true);
    } else {
        show(caption, true);
        show(find(panel, "text_caption"), false);
        panelLabel("NL_umap_caption", caption, "NL_umap_caption",
                   UIUtil::formatText(text("DATA_PROVISION"), {league.min, league.max}), kWhite);
    }

    // From this class on, strength points are shown in white, zero included. Below it a positive
    // value is grey and anything under 1 becomes the "none" text.
    const bool strong = league.leagueClass >= DataBase::MasterData::valueOf(kValueTsuyopClass);
    Widget* now = need(panel, "frame_tsuyop");
    if (strong) {
        panelLabel("NC_my_tsuyop", now, "NC_my_tsuyop", std::to_string(league.tsuyoPt), kWhite);
    } else if (league.tsuyoPt < 1) {
        panelLabel("NC_my_tsuyop", now, "NC_my_tsuyop", text("DATA_NONE"), kWhite);
    } else {
        panelLabel("NC_my_tsuyop", now, "NC_my_tsuyop", std::to_string(league.tsuyoPt), kGrey);
    }
    Widget* best = find(panel, "frame_tsuyop_highest");
    show(best, false);
    show(now, true);
    // A negative maxTsuyoPt means there is no best value: its frame stays hidden and no switch is
    // made, so the current value stands alone.
    if (best && league.maxTsuyoPt >= 0) {
        if (strong) {
            // The key ends in M although the child is "NC_my_tsuyop". With the plain key
            // panelLabel() would find the current value's label and overwrite it with the best
            // value.
            panelLabel("NC_my_tsuyopM", best, "NC_my_tsuyop", std::to_string(league.maxTsuyoPt), kWhite);
        } else if (league.maxTsuyoPt != 0) {
            panelLabel("NC_my_tsuyopM", best, "NC_my_tsuyop", std::to_string(league.maxTsuyoPt), kGrey);
        } else {
            panelLabel("NC_my_tsuyopM", best, "NC_my_tsuyop", text("DATA_NONE"), kWhite);
        }
        if (now && (mpStrengthSwitch = WidgetSwitchingDisplayCtrl::create(kStrengthSwitchFrames))) {
            // The switch is held twice, by this reference and as a child of the window.
            // closeInfo() has to undo both.
            mpStrengthSwitch->retain();
            mpStrengthSwitch->setBadge(now);
            mpStrengthSwitch->setBadge(best);
            mpStrengthSwitch->start();
            addChild(mpStrengthSwitch);
        }
    }
    panelLabel("NC_my_leaguep", panel, "NC_my_leaguep", std::to_string(league.leaguePt), kWhite);
    mMainTimer.init(league.date, this, panel, "NL_time", "icon_time", 1.f);

    if (previous) {
        // A lastClass below 1 means no previous result. Each branch sets the complete group of
        // widgets, so a panel that is built again after the league data changes shows no remains
        // of the other state.
        if (league.lastClass < 1) {
            for (const char* name : {"icon_previous_mrak1", "icon_previous_mrak2", "icon_ranking", "NC_my_ranking"})
                show(find(previous, name), false);
            setLabel(previous, "text_nodata", text("RANKING_PREV_NONE"));
            show(find(previous, "text_nodata"), true);
        } else {
            show(find(previous, "text_nodata"), false);
            for (const char* name : {"icon_previous_mrak1", "icon_previous_mrak2", "icon_ranking", "NC_my_ranking"})
                show(find(previous, name), true);
            panelLabel("NC_my_ranking", previous, "NC_my_ranking", std::to_string(league.lastRank), kWhite);
        }
        setVisibleTouch(kInfoButtonName, true);
    }
    setVisible(true);
}

// Undoes what setUpInfo() attached, apart from the labels. Those stay in mPanelLabels and are
// rewritten by the next build. Every pointer is tested and cleared, so a second call in a row does
// no harm.
void CslRanking4::closeInfo() {
    if (mpStrengthSwitch) {
        if (mpStrengthSwitch->getParent()) mpStrengthSwitch->removeFromParent();
        mpStrengthSwitch->release();
        mpStrengthSwitch = nullptr;
    }
    if (mpInfoAnm) {
        // No release follows here, unlike for the switch and the icons, because setUpInfo() does
        // not retain the animation.
        if (mpInfoAnm->getParent()) mpInfoAnm->removeFromParent();
        mpInfoAnm = nullptr;
    }
    for (GUILeagueIcon*& icon : mpLeagueIcons) {
        if (!icon) continue;
        if (icon->getParent()) icon->removeFromParent();
        icon->release();
        icon = nullptr;
    }
    if (Widget* panel = find(mpRootWidget, "image_league")) showTouchOf(panel, false);
}

// Turns the league table into mClassLines, one line per group in ascending group order and the
// classes of a line in id order. Without master data the lines stay empty.
void CslRanking4::readClassLines() {
    mClassLines.clear();
    const DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    if (!m) return;
    const DataBase::MasterLeagueArray& table = m->mMasterLeagueArray;
    const int size = static_cast<int>(table.size());
    std::set<int> groups;
    for (int id = 0; id < size; ++id) groups.insert(table.getRecord(id, true)->group);
    for (int group : groups) {
        std::vector<LEAGUE_INFO> line;
        for (int id = 0; id < size; ++id) {
            const DataBase::MasterLeague* r = table.getRecord(id, true);
            // Records with use 0 are left out completely, and a group made up of nothing else
            // gives no line.
            if (r->group != group || r->use == 0) continue;
            LEAGUE_INFO info;
            info.requirement = r->requirement;
            info.lowestUmap = r->value;
            // For the last id this asks for a record past the end, so the code depends on the true
            // flag giving a record there instead of null.
            const DataBase::MasterLeague* next = table.getRecord(id + 1, true);
            // A class ends one below the next id's value, whatever group that id is in: values 500
            // and 800 give 500 to 799. If the next record is not in use, 0 marks an open top,
            // which setUpLeagueInfo() replaces with the general maximum. A rookie class stores its
            // own value as the limit.
            info.highestUmap = r->requirement == kRookieRequirement ? r->value : next->use >= 1 ? next->value - 1 : 0;
            info.groundTex = r->groundTex;
            info.rankTex = r->rankTex;
            info.emblemNoRankTex = r->emblemNoRankTex;
            info.barTex = r->barTex;
            info.use = r->use;
            info.line = r->group;
            line.push_back(info);
        }
        if (!line.empty()) mClassLines.push_back(std::move(line));
    }
}

// Clones "class_template" once per line and fills it from mClassLines. The columns are appended to
// mClassLineWidgets, so closeLeagueInfo() has to run between two builds or the old columns stay in
// the view.
void CslRanking4::setUpLeagueInfo() {
    readClassLines();
    Widget* info = need(mpRootWidget, "info_league");
    setLabel(info, "text_title_line", text("RANKING_CLASS_PROVISION_LINE"));
    setLabel(info, "text_explain", text("RANKING_CLASS_PROVISION_LINE_DETAIL"));
    auto* view = dynamic_cast<engine::ui::ScrollView*>(need(info, "ScrollView_class"));
    Widget* templ = need(info, "class_template");
    if (!view || !templ) return;
    const float width = templ->getSize().width;
    const float lines = static_cast<float>(mClassLines.size());
    const engine::Size inner = view->getInnerContainerSize();
    // Three columns 300 wide need 48 + 3 * 348 = 1092. The container is only ever widened here.
    const float wide = kLineGap + lines * (width + kLineGap);
    if (inner.width < wide) view->setInnerContainerSize(engine::Size(wide, inner.height));
    view->jumpToTopLeft();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int valueMax = DataBase::MasterData::valueOf(kValueUmapMax);
    // Counts classes across all lines, starting at 1 for the first. The select mark is placed by
    // comparing this number with the player's class, so it depends on the order made by
    // readClassLines().
    int classNo = 0;
    for (std::size_t j = 0; j < mClassLines.size(); ++j) {
        const std::vector<LEAGUE_INFO>& line = mClassLines[j];
        Widget* w = templ->clone();
        if (!w) continue;
        mClassLineWidgets.push_back(w);
        // x is the middle of the column: at a width of 300 the first stands at 198 and the second
        // at 546.
        w->setPosition(engine::Point(kLineGap + static_cast<float>(j) * (width + kLineGap) + width * 0.5f,
                                     templ->getPositionY()));
        w->setVisible(true);
        Widget* arrows[2] = {find(w, "icon_arrow1"), find(w, "icon_arrow2")};
        const int n = static_cast<int>(line.size());
        for (int i = 0; i < n; ++i) {
            const LEAGUE_INFO& c = line[static_cast<std::size_t>(i)];
            ++classNo;
            // Slots are numbered against the data order. In a line of three the first class fills
            // slot 3 and the last fills slot 1.
            const int slot = n - i;
            char umap[32], icon[32], label[32], mark[32];
            std::snprintf(umap, sizeof umap, "NC_class%d_umap", slot);
            std::snprintf(icon, sizeof icon, "icon_class%d_umap", slot);
            std::snprintf(label, sizeof label, "text_class%d", slot);
            std::snprintf(mark, sizeof mark, "icon_class%d", slot);
            if (c.requirement == kRookieRequirement) {
                setLabel(w, label, UIUtil::formatText(text("RANKING_CLASS_PROVISION_ROOKIE"), {c.highestUmap}));
                show(find(w, icon), false);
            } else if (c.use == kUnusedClass) {
                if (need(w, umap))
                    createGUIFontWithParentTest(w, umap, umap, text("DATA_PROVISION_NONE"), kFontType, 0.f, kDarkGrey);
            } else {
                const std::string range = UIUtil::formatText(
                    text("DATA_PROVISION"), {c.lowestUmap, c.highestUmap < 1 ? valueMax : c.highestUmap});
                if (need(w, umap)) createGUIFontWithParentTest(w, umap, umap, range.c_str(), kFontType, 0.f, kWhite);
                show(find(w, icon), true);
            }
            if (Widget* emblem = need(w, mark)) {
                addSprite(emblem, c.groundTex, false);
                addSprite(emblem, c.rankTex, false);
                if (player && player->mLeagueClass == classNo) {
                    if (GUISelectIcon* select = GUISelectIcon::create()) {
                        select->setPosition(engine::Point(-kSelectMarkLeft, emblem->getSize().height * 0.5f));
                        emblem->addChild(select);
                    }
                }
            }
            // The arrows move left once per class and back right once after the loop, a net shift
            // of n - 1 steps: none for one class, 48 for three.
            for (Widget* a : arrows)
                if (a) a->setPositionX(a->getPositionX() - kArrowStep);
            // The arrow between two slots has the lower slot's number. With three classes and i =
            // 0 the slot is 3, so "icon_arrow2" goes dark when the class after it is unused.
            if (i + 1 < n && line[static_cast<std::size_t>(i + 1)].use == kUnusedClass) {
                char arrow[32];
                std::snprintf(arrow, sizeof arrow, "icon_arrow%d", slot - 1);
                if (Widget* a = find(w, arrow)) a->setColor(kDarkGrey);
            }
            // The bar and the emblem belong to the whole column and are taken from its first
            // class.
            if (i == 0) {
                addSprite(need(w, "image_gauge"), c.barTex, true);
                addSprite(need(w, "image_class"), c.emblemNoRankTex, false);
            }
        }
        for (Widget* a : arrows)
            if (a) a->setPositionX(a->getPositionX() + kArrowStep);
        view->addChild(w);
    }
}

void CslRanking4::closeLeagueSystem() {
    setEnabledAndVisibility("info_league", false, false);
    setVisibleTouch("CsltRanking4.button_close", false);
    setVisibility("ScrollView_class", false);
}

// Gives back the references taken by panelLabel() and for the rank label. The labels are not
// removed from their parents here, and pointers from getPanelLabel() should not be kept beyond
// this call.
void CslRanking4::releasePanelLabels() {
    for (auto& entry : mPanelLabels) entry.second->release();
    mPanelLabels.clear();
    if (mpRankLabel) mpRankLabel->release();
    mpRankLabel = nullptr;
}

// The columns are not retained, so the view's hold on them keeps these pointers usable until now.
// Both lists are emptied together, which prepares the next setUpLeagueInfo().
void CslRanking4::closeLeagueInfo() {
    for (Widget* w : mClassLineWidgets)
        if (w->getParent()) w->removeFromParent();
    mClassLineWidgets.clear();
    mClassLines.clear();
}

}  // namespace CslTown
