/*
 * Builds the nodes for rewards, raid stages and trophies from master records, and wraps each one
 * in a layout widget. A create function makes the object, runs init, and either hands it to the
 * autorelease pool or releases it and returns null. Each init adds its sprite sheet first, because
 * pictures are found only in the frame cache, and then adds the parts as children. Most parts are
 * optional: a missing frame leaves a null member, which the colour methods test before use. The
 * widget classes keep a plain pointer to the wrapped node and pass colours on to it.
 */
#include "GUI/Widgets/ItemIcon.h"

#include <cstdlib>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/GUIBase.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/IconParts.h"
#include "Util/LabelASFont.h"
#include "engine/render/LabelTTF.h"

namespace {

// Master value of the low-definition small-trophy scale, in percent.
constexpr int kSmallTrophySDScaleValueID = 477;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kDarkTint(80, 80, 80);

// The shared pointer is dereferenced at once, so the master data must exist before an icon of this
// kind is created.
const DataBase::MasterData& master() { return *DataBase::MasterData::sharedMasterData(); }

const engine::Size& sizeOf(const engine::Node* node) {
    // The function returns a reference, so the size given for no node has to be a static that
    // outlives the call.
    static const engine::Size kNone;
    return node ? node->getContentSize() : kNone;
}

// A picture at (x, y) and scale, added when its frame exists.
MonochromaticSprite* addPicture(engine::Node* parent, const std::string& frame, float x, float y, float scale) {
    // The parent's child list is what keeps the sprite alive. The returned pointer is borrowed,
    // and it is null when the frame is not cached.
    MonochromaticSprite* sprite = GUIIcon::createSprite(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(engine::Point(x, y));
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// The large picture and the name of an item or exchange record; false without record.
template <class Record>
bool itemParts(const Record* record, int id, std::string& frame, std::string& nameId) {
    // Works for any record type with largeIconTex and nameTid. Without a record, frame and nameId
    // are left untouched.
    if (!record) return false;
    frame = GUIIcon::largeItemFrame(&record->largeIconTex, id);
    nameId = record->nameTid;
    return true;
}

}  // namespace

// --- ItemIcon ------------------------------------------------------------------------------------

ItemIcon* ItemIcon::create(EItemKind kind, int id, int count, bool extra) {
    // The reference from new goes either to the pool or to release, so a caller who wants to keep
    // the icon must add it to a parent or retain it.
    auto* icon = new ItemIcon();
    if (!icon->init(kind, id, count, extra)) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

// Nothing to release here: the picture and labels are held as children, and the member pointers
// are only borrowed.
ItemIcon::~ItemIcon() = default;

bool ItemIcon::init(EItemKind kind, int id, int count, bool extra) {
    if (!engine::Node::init()) return false;
    mbExtra = extra;
    mID = id;
    mCount = count;
    // Must come before addPicture, which finds only frames that are already cached.
    GUIIcon::addSheet("ui_item_icon.plist");
    std::string frame, nameId;
    // These two flags carry the difference between kinds past the switch: whether a missing
    // picture makes creation fail, and whether the count is shown.
    bool required = true;
    bool counted = false;
    switch (kind) {
        // Kinds 2, 3 and 4 use the looked-up record directly. The default branch asks with false
        // instead and tests the result for null.
        case 2:
            frame = "ui_item_icon_unit";
            nameId = master().mMasterUnitParameterArray.getMasterUnitParameterWithID(id, true)->nameE;
            break;
        case 3:
            frame = "ui_item_icon_bugu";
            nameId = master().mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, true)->bguNameKey;
            break;
        case 4: {
            const DataBase::MasterBuguSet* set = master().mMasterBuguSetArray.getRecord(id, true);
            frame = set->itemIconTex2;
            nameId = set->nameShortTid;
            break;
        }
        default: {
            // Items and exchange items: a record is required, a picture is not, and they count.
            if (!(kind == 6 ? itemParts(master().mMasterItemExchangeArray.getRecord(id, false), id, frame, nameId)
                            : itemParts(master().mMasterItemArray.getRecord(id, false), id, frame, nameId))) {
                return false;
            }
            required = false;
            counted = true;
            break;
        }
    }
    // An item whose frame is missing still succeeds and shows just its name and count.
    mpPicture = addPicture(this, frame, 0.f, 0.f, 1.f);
    if (!mpPicture && required) return false;
    // A count of 5 shows as x5. Zero or less shows no label, though getCount still returns the
    // number that was passed in.
    if (counted && count > 0) {
        mpCountLabel = Util::LabelASFont::create(("x" + GUIIcon::decimal(count)).c_str(), 1, 20.f);
        if (mpCountLabel) {
            mpCountLabel->setPosition(engine::Point(0.f, -2.f));
            addChild(mpCountLabel);
        }
    }
    const std::string name = GUIIcon::displayText(nameId);
    if (!name.empty()) {
        if (mpNameLabel) mpNameLabel->removeFromParent();
        mpNameLabel = engine::LabelTTF::create(name, GUIBase::kDefaultFontName, 20.f);
        if (mpNameLabel) {
            const float width = mpNameLabel->getContentSize().width;
            // Long names are squeezed sideways only: a width of 172 gives 86 / 172 = 0.5, while
            // the height stays as it is. Without a picture the name keeps its full width.
            if (mpPicture && width > kNameWidth) mpNameLabel->setScaleX(kNameWidth / width);
            mpNameLabel->setPosition(engine::Point(0.f, -27.f));
            addChild(mpNameLabel);
        }
    }
    return true;
}

// Covers the picture alone. The name and count labels are not counted in, so a layout has to leave
// room for them itself.
const engine::Size& ItemIcon::getContentSize() const { return sizeOf(mpPicture); }

void ItemIcon::setColor(const engine::Color3B& colour) {
    if (mpPicture) mpPicture->setColor(colour);
    if (mpNameLabel) mpNameLabel->setColor(colour);
    if (mpCountLabel) mpCountLabel->setColor(colour);
}

// Goes through setColor, so a colour set earlier is lost: setDark(false) paints white and does not
// bring the former colour back.
void ItemIcon::setDark(bool dark) { setColor(dark ? kDarkTint : kWhite); }

GUIItemIcon* GUIItemIcon::create(EItemKind kind, int id, int count, bool extra) {
    ItemIcon* icon = ItemIcon::create(kind, id, count, extra);
    // The icon can be null at this point. The result of wrapNode is tested before mpIcon is set,
    // and the other widget creators follow the same pattern.
    GUIItemIcon* widget = wrapNode(new GUIItemIcon(), icon);
    if (widget) widget->mpIcon = icon;
    return widget;
}

GUIItemIcon::~GUIItemIcon() = default;

void GUIItemIcon::setDark(bool dark) {
    if (mpIcon) mpIcon->setDark(dark);
}

void GUIItemIcon::setColor(const engine::Color3B& colour) {
    if (mpIcon) mpIcon->setColor(colour);
}

// --- StagePanel ----------------------------------------------------------------------------------

StagePanel* StagePanel::create(const SubdueStageInfo* info) {
    auto* panel = new StagePanel();
    if (!panel->init(info)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// The line map is the one sprite that is not a child of the panel, so it needs its own release to
// match the retain in init. It stays null unless lineToNext was set.
StagePanel::~StagePanel() { engine::safeRelease(mpLineMap); }

bool StagePanel::init(const SubdueStageInfo* info) {
    // The null test has to come before the copy. After the copy the panel no longer depends on the
    // caller's struct.
    if (!info || !engine::Node::init()) return false;
    mInfo = *info;
    mpRecord = master().mMasterSubdueStageArray.getRecord(info->stageID);
    if (!mpRecord) return false;
    const DataBase::MasterSubdueStage& stage = *mpRecord;
    GUIIcon::addSheet("ui_subdue_parts.plist");
    // The stage picture is the last thing that can make init fail. Boss, stars, quest frame and
    // difficulty are simply left out when they cannot be made.
    mpStagePicture = GUIIcon::createSprite(stage.stageIcon);
    if (!mpStagePicture) return false;
    // The panel offsets itself by the record's stageYofs. A later setPosition replaces this offset
    // and does not add to it.
    setPosition(engine::Point(0.f, static_cast<float>(stage.stageYofs)));
    if (mInfo.lineToNext) {
        mpLineMap = GUIIcon::createSprite("ui_subdue_line_map");
        // Without a parent, only this retain keeps the sprite alive once the autorelease pool is
        // drained.
        if (mpLineMap) mpLineMap->retain();
    }
    // With the anchor at the bottom middle, the picture rises from the panel's origin, from which
    // the boss and the frames are placed too.
    mpStagePicture->setAnchorPoint(engine::Point(0.5f, 0.f));
    if (mInfo.locked) mpStagePicture->setColor(engine::Color3B(166, 166, 166));
    addChild(mpStagePicture);

    if (const DataBase::MasterUnitParameter* unit =
            master().mMasterUnitParameterArray.getMasterUnitParameterWithID(stage.unitID, false)) {
        AEAnm::CreateInfo request;
        request.setModelName(unit->mcode);
        request.setTeam(2);
        // Main, Body and Head are requested with index 1 first, then again below if the record
        // names an index above 0. Sub has no such starting entry.
        request.addEquipItem("Main", 1);
        request.addEquipItem("Body", 1);
        request.addEquipItem("Head", 1);
        const std::pair<const char*, const std::string*> dummies[] = {
            {"Main", &unit->dmyEqMain}, {"Body", &unit->dmyEqBody}, {"Head", &unit->dmyEqHead}, {"Sub", &unit->dmyEqSub}};
        for (const auto& d : dummies) {
            // atoi gives 0 for empty or non-numeric text, so such fields fail the test below and
            // add nothing.
            const int index = std::atoi(d.second->c_str());
            if (index > 0) request.addEquipItem(d.first, index);
        }
        const int face = std::atoi(unit->dmyEqFace.c_str());
        // The face entry is requested for these three model codes only, whatever dmyEqFace holds
        // for others.
        if ((unit->mcode == "FIT" || unit->mcode == "ART" || unit->mcode == "MAG") && face > 0) {
            request.addEquipItem("Face", face);
        }
        mpBoss = AEAnm::AnmNode::createUnit(request);
        if (mpBoss) {
            mpBoss->tryAnm(stage.anm);
            mpBoss->setPosition(engine::Point(0.f, 49.f));
            const float s = static_cast<float>(stage.unitScale) / 100.f;
            // The negative x scale mirrors the boss. A unitScale of 80 gives -0.8 across and 0.8
            // up.
            mpBoss->setScaleX(-s);
            mpBoss->setScaleY(s);
            // Turns the boss of a locked stage into a silhouette. StagePanel::setColor does not
            // touch the boss, so it stays black afterwards.
            if (mInfo.locked) mpBoss->setColor(kBlack);
            addChild(mpBoss);
        }
    }

    if (mInfo.showStars) {
        // The stars and marks become children of the board, so their positions are in the board's
        // own coordinates and they move with it.
        MonochromaticSprite* board = addPicture(this, "ui_subdue_icon_star_gray", 0.f, 23.f, 1.f);
        if (board) {
            board->setAnchorPoint(engine::Point(0.5f, 0.5f));
            mpStarBoard = board;
            if (!mInfo.locked) {
                if (mInfo.star1) addPicture(board, "ui_subdue_icon_star_green", 21.f, 21.f, 1.f);
                if (mInfo.star2) addPicture(board, "ui_subdue_icon_star_yellow", 62.f, 23.f, 1.f);
                if (mInfo.star3) addPicture(board, "ui_subdue_icon_star_orange", 103.f, 21.f, 1.f);
            }
            // The completion mark takes precedence: a stage with both hasRecord and complete shows
            // only the complete mark. Neither mark depends on locked, unlike the stars.
            if (mInfo.hasRecord && !mInfo.complete) addPicture(board, "ui_subdue_frame_record", 28.f, 54.f, 1.f);
            if (mInfo.complete) addPicture(board, "ui_subdue_typo_complete", 61.f, 48.f, 1.f);
        }
    }

    mpQuestFrame = addPicture(this, "ui_subdue_frame_quest", 0.f, -12.f, 1.f);
    if (mInfo.difficulty >= 1 && mInfo.difficulty <= 16 && mpQuestFrame) {
        char id[16];
        // Difficulty 3 gives SDT_DIFF03. The range test above keeps the number to two digits, so
        // the text takes 11 bytes with its terminator and fits the buffer.
        std::snprintf(id, sizeof id, "SDT_DIFF%02d", mInfo.difficulty);
        const std::string text = GUIIcon::displayText(id);
        if (!text.empty()) {
            mpDifficultyLabel = engine::LabelTTF::create(text, GUIBase::kDefaultFontName, 30.f);
            if (mpDifficultyLabel) {
                const float width = mpDifficultyLabel->getContentSize().width;
                // The label is drawn at 0.7, and text wider than 160 is squeezed further: a width
                // of 320 gives 160 / 320 * 0.7 = 0.35. The shown width therefore never exceeds
                // 112.
                mpDifficultyLabel->setScaleX(width > 160.f ? 160.f / width * 0.7f : 0.7f);
                mpDifficultyLabel->setScaleY(0.7f);
                mpQuestFrame->setAnchorPoint(engine::Point(0.5f, 0.5f));
                mpDifficultyLabel->setPosition(engine::Point(mpQuestFrame->getContentSize().width / 2.f, 14.f));
                mpQuestFrame->addChild(mpDifficultyLabel);
            }
        }
    }
    return true;
}

const engine::Size& StagePanel::getContentSize() const { return sizeOf(mpStagePicture); }

// Boss, star board and quest frame are left out and keep their own colours.
void StagePanel::setColor(const engine::Color3B& colour) {
    if (mpStagePicture) mpStagePicture->setColor(colour);
    if (mpDifficultyLabel) mpDifficultyLabel->setColor(colour);
}

void StagePanel::setDark(bool dark) { setColor(dark ? kDarkTint : kWhite); }

GUIStagePanel* GUIStagePanel::create(const SubdueStageInfo* info) {
    StagePanel* panel = StagePanel::create(info);
    GUIStagePanel* widget = wrapNode(new GUIStagePanel(), panel);
    if (!widget) return nullptr;
    widget->mpIcon = panel;
    if (info->isNew) {
        if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
            mark->setPosition(info->newMarkPos);
            // The mark is a child of the widget and not of the panel, so setColor, which is
            // forwarded to the panel, does not tint it.
            widget->addChild(mark);
            widget->mpNewMark = mark;
        }
    }
    return widget;
}

GUIStagePanel::~GUIStagePanel() = default;

void GUIStagePanel::setColor(const engine::Color3B& colour) {
    if (mpIcon) mpIcon->setColor(colour);
}

// --- TrophyIcon ----------------------------------------------------------------------------------

TrophyIcon* TrophyIcon::create(int trophyIconID, bool large) {
    auto* icon = new TrophyIcon();
    if (!icon->init(master().mMasterTrophyIconArray.getRecord(trophyIconID, true), large)) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

TrophyIcon::~TrophyIcon() = default;

bool TrophyIcon::init(const DataBase::MasterTrophyIcon* record, bool large) {
    if (!record || !engine::Node::init()) return false;
    // The record is borrowed from the master table and read again by getIconSize, so it has to
    // outlive the icon.
    mpRecord = record;
    GUIIcon::addSheet("TRPY.plist");
    // From here on init succeeds even if no picture is found; the icon is then just emptier.
    if (large) {
        initLarge(*record);
    } else {
        initSmall(*record);
    }
    return true;
}

void TrophyIcon::initLarge(const DataBase::MasterTrophyIcon& r) {
    // Record scales are percentages. A value of 100 gives 1.0 normally and 2.0 with low-definition
    // resources.
    const float pct = g_isUseSDResource ? 0.02f : 0.01f;
    const auto f = [](int v) { return static_cast<float>(v); };
    setPosition(engine::Point(f(r.mmOfsX), f(r.mmOfsY)));
    mpBase = addPicture(this, r.mmBaseTex, f(r.mmOfsX), f(r.mmOfsY), f(r.mmBaseSC) * pct);
    if (!r.mmPoleTex.empty()) mpPole = addPicture(this, r.mmPoleTex, f(r.mmPoleX), f(r.mmPoleY), f(r.mmPoleSC) * pct);
    // Kind 1 shows a live unit as the figure, and the other kinds show a flat picture. At most one
    // of mpFigureNode and mpFigure is therefore set. If the unit cannot be made, the base and pole
    // remain.
    if (r.mmKind == 1) {
        const DataBase::MasterUnitParameter* unit =
            master().mMasterUnitParameterArray.getMasterUnitParameterWithID(r.unitID, false);
        if (!unit) return;
        AEAnm::CreateInfo request;
        request.setModelName(unit->mcode);
        request.setTeam(1);
        request.setPataAnmEnabled(false);
        request.addEquipItem("Main", r.mmMain);
        request.addEquipItem("Body", r.mmBody);
        request.addEquipItem("Head", r.mmHead);
        mpFigureNode = AEAnm::AnmNode::createUnit(request);
        if (!mpFigureNode) return;
        // The figure stands on the base: its shadow goes out of sight.
        mpFigureNode->setMove1QuadPosOffset(0.f, 99999.f);
        mpFigureNode->tryAnm(r.mmAnm);
        mpFigureNode->setPosition(engine::Point(f(r.mmFigureX), f(r.mmFigureY)));
        // Unlike the pictures, the unit uses the plain percentage whichever resources are in use.
        mpFigureNode->setScale(f(r.mmFigureSC) / 100.f);
        // Set after tryAnm, so that the frame is picked within the animation just chosen.
        mpFigureNode->setCurrentFrame(r.mmAnmFrame);
        mpFigureNode->setDirection(0);
        addChild(mpFigureNode);
        return;
    }
    mpFigure = addPicture(this, r.mmFigureTex, f(r.mmFigureX), f(r.mmFigureY), f(r.mmFigureSC) * pct);
}

void TrophyIcon::initSmall(const DataBase::MasterTrophyIcon& r) {
    // With a factor of 1, a record scale of 80 gives 0.8. If low-definition resources are in use
    // and the master value is 200, the factor is 2 and the same record gives 1.6.
    const float scale = GUIIcon::sdFactor(kSmallTrophySDScaleValueID) / 100.f;
    const auto f = [](int v) { return static_cast<float>(v); };
    setPosition(engine::Point(f(r.ssOfsX), f(r.ssOfsY)));
    mpBase = addPicture(this, r.ssBaseTex, f(r.ssBaseX), f(r.ssBaseY), scale * f(r.ssBaseSC));
    if (!r.mmPoleTex.empty()) mpPole = addPicture(this, r.ssPoleTex, f(r.ssPoleX), f(r.ssPoleY), scale * f(r.ssPoleSC));
    mpFigure = addPicture(this, r.ssFigureTex, f(r.ssFigureX), f(r.ssFigureY), scale * f(r.ssFigureSC));
}

void TrophyIcon::setColor(const engine::Color3B& colour) {
    if (mpPole) mpPole->setColor(colour);
    if (mpFigure) mpFigure->setColor(colour);
    if (mpFigureNode) mpFigureNode->setColor(colour);
}

// Uses full black where the other icons use dark grey, and setDark(false) paints white over any
// earlier colour.
void TrophyIcon::setDark(bool dark) { setColor(dark ? kBlack : kWhite); }

// The width comes from the small layout's field even when the icon was made large, and the height
// is fixed. out is written in both cases, as zero size when there is no record.
bool TrophyIcon::getIconSize(engine::Size& out) const {
    if (!mpRecord) {
        out = engine::Size();
        return false;
    }
    out = engine::Size(static_cast<float>(mpRecord->ssSizeX), kIconHeight);
    return true;
}

GUITrophyIcon* GUITrophyIcon::create(int trophyIconID, bool large) {
    TrophyIcon* icon = TrophyIcon::create(trophyIconID, large);
    GUITrophyIcon* widget = wrapNode(new GUITrophyIcon(), icon);
    if (widget) widget->mpIcon = icon;
    return widget;
}

GUITrophyIcon::~GUITrophyIcon() = default;

// The widget's setDark goes through here as well, so the base keeps its colours in both cases.
void GUITrophyIcon::setColor(const engine::Color3B& colour) {
    if (mpIcon) mpIcon->setColor(colour);
}
