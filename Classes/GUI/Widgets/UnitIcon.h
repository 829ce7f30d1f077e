#pragma once
// The square face of a unit kind with its decorations: the town form shows
// a red count badge, the battle form a cost ball. Unit IDs 0 to 3 are
// special: 0 the question mark alone, 1 an animated unknown face, 2 the
// unknown face, 3 the battle face. A face frame that is missing gives the
// question mark facing right. The fox (unit 22100) has a battle icon that
// can show the face of the unit it imitates.

#include <string>

#include "GUI/GUINode.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}
namespace DataBase {
class UnitInfo;
}
namespace engine {
class LabelTTF;
}
namespace Util {
class LabelASFont;
}
class Badge;
class MonochromaticSprite;

class UnitIcon : public engine::Node {
public:
    static constexpr int kFoxUnitID = 22100;
    static constexpr float kNameWidth = 75.6f;
    static constexpr const char* kUnknownFace = "UI_BTL_hatena01";

    // Town form: a red badge of `count`.
    static UnitIcon* create(int unitID, const char* name, int level, int count, bool right, int grade);
    // Battle form: a cost ball of `cost` (a FoxUnitIcon for the fox).
    static UnitIcon* createForBattle(int unitID, const char* name, int level, int cost, bool right, int grade);
    ~UnitIcon() override;

    bool init(int unitID, const char* name, int level, int count, bool right, bool forBattle, int grade);
    // The face's content size (zero without face). Hides Node::getContentSize.
    const engine::Size& getContentSize() const;

    void setUnitName(int unitID, const char* name);
    void setLeaderLabel(bool on, bool animate);
    void setSubLeaderLabel(bool on, bool animate);
    virtual void setRemainCount(int n);
    void noRemainCount();
    int getRemainCount() const;
    void changeCostNum(int cost);
    void setUnitConditionIcon(int kind, int direction);
    void setLeaderSkillEff(bool on);
    void setStadiumBadge(bool on, int badge);
    void setSecretAnmNodeFrame(int frame);
    int getSecretAnmNodeFrame() const;
    int getSecretAnmNodeFrameMax() const;

    virtual void setGrayScaleToUnitIcon(bool grey, bool dark);
    virtual void setGrayScale(bool grey);
    virtual void setDark(bool dark);
    void setColor(const engine::Color3B& colour) override;
    virtual void resetFoxIcon() {}
    virtual void updateFoxIcon(const DataBase::UnitInfo*, int) {}

    bool isRight() const { return mbRight; }
    int getUnitID() const { return mUnitID; }
    int getGrade() const { return mGrade; }
    bool isGray() const { return mbGray; }
    MonochromaticSprite* getFace() const { return mpFace; }
    MonochromaticSprite* getGradeMark() const { return mpGradeMark; }
    engine::LabelTTF* getNameLabel() const { return mpNameLabel; }
    Badge* getCountBadge() const { return mpCountBadge; }
    MonochromaticSprite* getCostBall() const { return mpCostBall; }
    Util::LabelASFont* getCostLabel() const { return mpCostLabel; }
    Util::LabelASFont* getLevelCaption() const { return mpLevelCaption; }
    Util::LabelASFont* getLevelLabel() const { return mpLevelLabel; }
    Util::LabelASFont* getLeaderLabel() const { return mpLeaderLabel; }
    Util::LabelASFont* getSubLeaderLabel() const { return mpSubLeaderLabel; }
    Util::LabelASFont* getRemainLabel() const { return mpRemainLabel; }
    Util::LabelASFont* getRemainMark() const { return mpRemainMark; }
    AEAnm::AnmNode* getConditionArrow() const { return mpConditionArrow; }
    AEAnm::AnmNode* getSecretNode() const { return mpSecretNode; }
    AEAnm::AnmNode* getLeaderSkillEffect() const { return mpLeaderSkillEffect; }
    AEAnm::AnmNode* getStadiumBadge() const { return mpStadiumBadge; }

protected:
    UnitIcon() = default;
    // After creation: the low-definition picture scale.
    void applySDScale();
    void setLeaderText(Util::LabelASFont*& label, bool on, bool animate, const char* textId);
    static void removeNode(engine::Node*& node);

    bool mbRight = true;
    int mUnitID = 0;
    int mGrade = 0;
    MonochromaticSprite* mpFace = nullptr;
    MonochromaticSprite* mpGradeMark = nullptr;
    engine::LabelTTF* mpNameLabel = nullptr;
    Badge* mpCountBadge = nullptr;
    MonochromaticSprite* mpCostBall = nullptr;
    Util::LabelASFont* mpCostLabel = nullptr;
    Util::LabelASFont* mpLevelCaption = nullptr;
    Util::LabelASFont* mpLevelLabel = nullptr;
    Util::LabelASFont* mpLeaderLabel = nullptr;
    Util::LabelASFont* mpSubLeaderLabel = nullptr;
    Util::LabelASFont* mpRemainLabel = nullptr;
    Util::LabelASFont* mpRemainMark = nullptr;
    AEAnm::AnmNode* mpConditionArrow = nullptr;
    AEAnm::AnmNode* mpSecretNode = nullptr;
    AEAnm::AnmNode* mpLeaderSkillEffect = nullptr;
    AEAnm::AnmNode* mpStadiumBadge = nullptr;
    bool mbGray = false;
    // What setColor last gave every tinted part; a part made or recoloured since clears it.
    engine::Color3B mTint;
    bool mbTintHeld = false;

private:
    using engine::Node::init;
};

class FoxUnitIcon : public UnitIcon {
public:
    enum {
        TAG_IMITATED_FACE = 30001,
        TAG_CHANGE_EFFECT = 30002,
        TAG_ACTION_FADE_IN = 31001,
        TAG_ACTION_FADE_OUT = 31002,
        TAG_ACTION_EFFECT = 31003,
    };

    ~FoxUnitIcon() override;
    void setGrayScale(bool grey) override;
    void setDark(bool dark) override;
    void setColor(const engine::Color3B& colour) override;
    void resetFoxIcon() override;
    // Nothing for an ID below 1, while dark, or without unit record.
    void updateFoxIcon(const DataBase::UnitInfo* info, int unitID) override;

    MonochromaticSprite* getImitatedFace() const;
    const engine::Point& getEffectPosition() const { return mEffectPos; }
    bool isFoxDark() const { return mbDark; }

protected:
    friend class UnitIcon;
    FoxUnitIcon() = default;
    void setFoxGrayScale(bool grey);
    void addChangeEffect();

    bool mbFoxGray = false;
    bool mbDark = false;
    engine::Point mEffectPos;
};

class GUIUnitIcon : public GUINode {
public:
    static GUIUnitIcon* create(int unitID, const char* name, int level, int count, bool right, int grade);
    static GUIUnitIcon* createForBattle(int unitID, const char* name, int level, int cost, bool right, int grade);
    ~GUIUnitIcon() override;

    UnitIcon* getIconPtr() const { return mpIcon; }
    bool isRight() const { return !mpIcon || mpIcon->isRight(); }
    void setUnitName(int unitID, const char* name);
    void setColor(const engine::Color3B& colour) override;

protected:
    GUIUnitIcon() = default;

    UnitIcon* mpIcon = nullptr;
};
