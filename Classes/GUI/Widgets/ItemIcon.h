#pragma once
// Icons of rewards and map stages, each with its layout-widget form:
// ItemIcon (an item, unit, equipment piece, equipment set or exchange item
// with its count and name), StagePanel (one stage of a raid map: picture,
// boss, stars, record and completion marks, difficulty) and TrophyIcon
// (base, pole and figure, small or large).

#include <string>

#include "GUI/GUINode.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}
namespace DataBase {
class MasterSubdueStage;
class MasterTrophyIcon;
}  // namespace DataBase
namespace engine {
class LabelTTF;
}
namespace Util {
class LabelASFont;
}
class MonochromaticSprite;

// 2 unit, 3 equipment piece, 4 equipment set, 6 exchange item; any other an item.
typedef int EItemKind;

class ItemIcon : public engine::Node {
public:
    static constexpr float kNameWidth = 86.f;

    // Null for an item or exchange item without record, or a required picture missing.
    static ItemIcon* create(EItemKind kind, int id, int count, bool extra);
    ~ItemIcon() override;
    bool init(EItemKind kind, int id, int count, bool extra);
    // The picture's content size (zero without picture). Hides Node::getContentSize.
    const engine::Size& getContentSize() const;
    void setColor(const engine::Color3B& colour) override;
    void setDark(bool dark);

    int getID() const { return mID; }
    int getCount() const { return mCount; }
    bool isExtra() const { return mbExtra; }
    MonochromaticSprite* getPicture() const { return mpPicture; }
    engine::LabelTTF* getNameLabel() const { return mpNameLabel; }
    Util::LabelASFont* getCountLabel() const { return mpCountLabel; }

protected:
    ItemIcon() = default;

    int mID = 0;
    int mCount = 0;
    MonochromaticSprite* mpPicture = nullptr;
    engine::LabelTTF* mpNameLabel = nullptr;
    Util::LabelASFont* mpCountLabel = nullptr;
    bool mbExtra = false;

private:
    using engine::Node::init;
};

class GUIItemIcon : public GUINode {
public:
    static GUIItemIcon* create(EItemKind kind, int id, int count, bool extra);
    ~GUIItemIcon() override;
    ItemIcon* getIconPtr() const { return mpIcon; }
    void setDark(bool dark);
    void setColor(const engine::Color3B& colour) override;

protected:
    GUIItemIcon() = default;
    ItemIcon* mpIcon = nullptr;
};

// What the raid screens know of one stage.
struct SubdueStageInfo {
    int32_t stageID = 0;
    int32_t difficulty = 0;  // 1..16 shows "SDT_DIFF01".."SDT_DIFF16"
    bool star1 = false;
    bool star2 = false;
    bool star3 = false;
    bool locked = false;
    bool lineToNext = false;
    bool hasRecord = false;
    bool complete = false;
    bool isNew = false;
    bool showStars = false;
    engine::Point newMarkPos;
    engine::Point cursorPos;
};

class StagePanel : public engine::Node {
public:
    static StagePanel* create(const SubdueStageInfo* info);
    ~StagePanel() override;
    bool init(const SubdueStageInfo* info);
    const engine::Size& getContentSize() const;
    void setColor(const engine::Color3B& colour) override;
    void setDark(bool dark);

    const SubdueStageInfo& getInfo() const { return mInfo; }
    MonochromaticSprite* getStagePicture() const { return mpStagePicture; }
    // Made for the raid screen to lay between this panel and the next, never
    // added here; retained by the panel.
    MonochromaticSprite* getLineMapSprite() const { return mpLineMap; }
    AEAnm::AnmNode* getBoss() const { return mpBoss; }
    engine::LabelTTF* getDifficultyLabel() const { return mpDifficultyLabel; }
    engine::Node* getStarBoard() const { return mpStarBoard; }
    engine::Node* getQuestFrame() const { return mpQuestFrame; }

protected:
    StagePanel() = default;

    SubdueStageInfo mInfo;
    MonochromaticSprite* mpStagePicture = nullptr;
    MonochromaticSprite* mpLineMap = nullptr;  // retained
    AEAnm::AnmNode* mpBoss = nullptr;
    engine::LabelTTF* mpDifficultyLabel = nullptr;
    engine::Node* mpStarBoard = nullptr;
    engine::Node* mpQuestFrame = nullptr;
    const DataBase::MasterSubdueStage* mpRecord = nullptr;

private:
    using engine::Node::init;
};

class GUIStagePanel : public GUINode {
public:
    // With the new flag, a new mark at the info's new-mark position.
    static GUIStagePanel* create(const SubdueStageInfo* info);
    ~GUIStagePanel() override;
    StagePanel* getIconPtr() const { return mpIcon; }
    engine::ui::Widget* getNewMark() const { return mpNewMark; }
    void setColor(const engine::Color3B& colour) override;

protected:
    GUIStagePanel() = default;
    StagePanel* mpIcon = nullptr;
    engine::ui::Widget* mpNewMark = nullptr;
};

class TrophyIcon : public engine::Node {
public:
    static constexpr float kIconHeight = 130.f;

    static TrophyIcon* create(int trophyIconID, bool large);
    ~TrophyIcon() override;
    bool init(const DataBase::MasterTrophyIcon* record, bool large);
    // Pole and figure; the base keeps its colours.
    virtual void setColor(const engine::Color3B& colour) override;
    // Black when dark: a silhouette on the base.
    void setDark(bool dark);
    bool getIconSize(engine::Size& out) const;

    MonochromaticSprite* getBase() const { return mpBase; }
    MonochromaticSprite* getPole() const { return mpPole; }
    MonochromaticSprite* getFigure() const { return mpFigure; }
    AEAnm::AnmNode* getFigureNode() const { return mpFigureNode; }

protected:
    TrophyIcon() = default;
    void initLarge(const DataBase::MasterTrophyIcon& r);
    void initSmall(const DataBase::MasterTrophyIcon& r);

    MonochromaticSprite* mpBase = nullptr;
    MonochromaticSprite* mpPole = nullptr;
    MonochromaticSprite* mpFigure = nullptr;
    AEAnm::AnmNode* mpFigureNode = nullptr;
    const DataBase::MasterTrophyIcon* mpRecord = nullptr;

private:
    using engine::Node::init;
};

class GUITrophyIcon : public GUINode {
public:
    static GUITrophyIcon* create(int trophyIconID, bool large);
    ~GUITrophyIcon() override;
    TrophyIcon* getIconPtr() const { return mpIcon; }
    void setDark(bool dark) { setColor(dark ? engine::Color3B(0, 0, 0) : engine::Color3B(255, 255, 255)); }
    void setColor(const engine::Color3B& colour) override;

protected:
    GUITrophyIcon() = default;
    TrophyIcon* mpIcon = nullptr;
};
