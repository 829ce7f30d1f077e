#pragma once
// The character viewer of the development tools: pick a model of group 0,
// play its anms once or looped, hold and step them, switch team, show every
// equipment variant at once, play catalogue effects and parade every model,
// with the animation player's messages in a text log at the left.

#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Debug/DevListScreen.h"
#include "Util/DrawPrimitive.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace AEAnm {
class AnmNode;
}
namespace engine {
class LabelTTF;
class Scene;
class Touch;
}  // namespace engine

class ChrViewer;

namespace ChrViewerComponent {

// One-finger pan and two-finger pinch of touches 0 and 1.
class SimpleTouchController {
public:
    struct TouchInfo {
        engine::Point start;
        engine::Point current;
        bool active = false;
        void resetTouchToMove() { start = current; }
    };

    virtual ~SimpleTouchController() = default;

    void reset();
    bool began(int id, const engine::Point& location);
    void moved(int id, const engine::Point& location);
    void ended(int id);
    void beganSet(const engine::TouchList& touches);
    void movedSet(const engine::TouchList& touches);
    void endedSet(const engine::TouchList& touches);
    int getTouchCount() const;
    void setAtBegan();

    const engine::Point& getPosition() const { return position_; }
    float getScale() const { return scale_; }

private:
    TouchInfo* touchOf(int id);

    engine::Point position_;
    float scale_ = 1.f;
    engine::Point startPosition_;
    float startScale_ = 1.f;
    TouchInfo touches_[2];
};

// The node-point table the markers show.
struct BtlClientAdjustmentLayer {
    static int getTblCount();
    static const char* getDispName(int row);
    static const char* getNodeName(int row);
};

// Refreshes the viewer's frame label every frame.
class AnmFrameMonitor : public engine::Node {
public:
    static AnmFrameMonitor* create(ChrViewer* viewer);
    ~AnmFrameMonitor() override = default;
    void update(float dt) override;

private:
    bool initMonitor(ChrViewer* viewer);
    ChrViewer* viewer_ = nullptr;
};

// The stage: one model, or every equipment variant as A/B pairs.
class ModelLayer : public engine::Layer {
public:
    static constexpr int kMarkerCount = 15;

    static ModelLayer* create(const engine::Point& modelPoint);
    ~ModelLayer() override;

    virtual bool init(const engine::Point& modelPoint);
    void update(float dt) override;
    void draw() override;
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesCancelled(const engine::TouchList& touches, engine::Event* event) override;

    bool initModel(const std::string& name, bool useAnmMap);
    void removeModel();
    bool changeEquipModel(const std::string& location, int index);
    bool changeTeamModel(int team);
    void setAnmToAnmNode(const std::string& anm, bool loop);
    AEAnm::AnmNode* getAnmNode() const;
    void flashDefaultRect();
    void flashCurrentAnmMaxRect();
    void initEffect(const std::string& name);
    // The single model's condition; false in all-equipment mode or without one.
    bool setPataAnmCondition(int index, int value);

    AEAnm::AnmNode* getSingleModel() const { return single_; }
    const std::vector<AEAnm::AnmNode*>& getGridModels() const { return gridModels_; }
    const std::vector<engine::LabelTTF*>& getGridCaptions() const { return gridCaptions_; }
    engine::LabelTTF* getMarker(int row) const { return row >= 0 && row < kMarkerCount ? markers_[row] : nullptr; }
    const engine::Point& getModelPoint() const { return modelPoint_; }

    AEAnm::CreateInfo request;
    int allEquipMode = 0;
    SimpleTouchController touchController;

protected:
    ModelLayer() = default;
    // The layer, its anchor at the model point, all-at-once touches and the
    // per-frame update: what every stage shares, without cross or markers.
    bool initStage(const engine::Point& modelPoint);
    // Position and scale from the touch controller.
    void applyController();

private:
    bool makeSingleModel();
    bool initModelAllEquip(const std::string& name);
    bool addModel(const AEAnm::CreateInfo& info, const engine::Point& point, engine::Size& cell);
    void flashRect(const engine::Rect& rect);
    void removeRemembered();

    engine::Point modelPoint_;
    Util::DrawPrimitive crossH_;
    Util::DrawPrimitive crossV_;
    AnmFrameMonitor* monitor_ = nullptr;
    AEAnm::AnmNode* single_ = nullptr;
    engine::Node* nearEffect_ = nullptr;
    engine::Node* backEffect_ = nullptr;
    engine::Node* floorEffect_ = nullptr;
    engine::LabelTTF* markers_[20] = {};
    bool useAnmMap_ = true;
    std::vector<AEAnm::AnmNode*> gridModels_;
    std::vector<engine::LabelTTF*> gridCaptions_;
};

// The message area: lines from the top down, following the newest one,
// scrolled by a drag along the left edge.
class TextLogLayer : public engine::LayerColor {
public:
    static constexpr float kDragEdge = 100.f;
    static constexpr std::size_t kMaxLines = 500;

    static TextLogLayer* create();
    ~TextLogLayer() override = default;
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void addLog(const std::string& text);
    void addLogf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void clearLog();
    void setLayerColor();

    engine::Node* getContent() const { return content_; }
    bool isDragging() const { return dragging_; }

protected:
    TextLogLayer() = default;

private:
    engine::Size winSize_;
    engine::Node* content_ = nullptr;
    engine::Point next_;
    bool dragging_ = false;
    engine::Point touchStart_;
    engine::Point contentStart_;
};

// "Check All": every model of group 0, one per frame, walking across.
class CreatorAllModel : public engine::Node {
public:
    static constexpr int kIdle = -1, kAnmPass = 0, kVariantPass = 1, kWaiting = 2, kFinished = 3;

    static CreatorAllModel* create();
    ~CreatorAllModel() override = default;
    bool init() override;
    void update(float dt) override;
    void start();

    bool isFinished() const { return finished_; }
    int getStep() const { return step_; }
    int getCreatedCount() const { return created_; }
    // The wait before the n-th figure walks: the random part's range, then the fixed part.
    static float delayRange(int n);
    static float delayFixed(int n);

private:
    bool anmPassUnit();
    bool variantPassUnit();
    void setPosAndActionToModel(AEAnm::AnmNode* node);

    int step_ = kIdle;
    std::vector<std::string> names_;
    std::vector<std::string> anms_;
    int model_ = 0;
    int replaceCount_ = -1;
    int replace_ = 0;
    int anm_ = 0;
    int created_ = 0;
    bool finished_ = false;
};

}  // namespace ChrViewerComponent

class ChrViewer : public DevListScreen {
public:
    struct MenuItemInfo {
        std::string text;
        int tag = 0;
    };
    struct MenuItemInfoArray : std::vector<MenuItemInfo> {
        void setStringArray(const std::vector<std::string>& texts);
        void add(const std::string& text, int tag) { push_back(MenuItemInfo{text, tag}); }
        void gap() { push_back(MenuItemInfo{std::string(), 0}); }
    };

    static constexpr int kFrameLabelTag = 1500;
    static constexpr int kCheckEffectTag = 10000;

    static engine::Scene* scene();
    static ChrViewer* create();
    ~ChrViewer() override = default;
    bool init() override;
    void update(float dt) override;

    void menuMainMenu(engine::Ref* sender);
    void menuModel(engine::Ref* sender);
    void menuAnm(engine::Ref* sender);
    void menuEffect(engine::Ref* sender);
    void menuBackButton(engine::Ref* sender) override;

    void addLog(const std::string& text);
    void addLogf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void clearLog();

    void initModel(const std::string& name);
    void remakeModel(bool useAnmMap);
    void setTeamToModel(int team);
    void setPartsToModel(const std::string& location, int index);
    void makeEditBoxForPartsIndex(const std::string& location);
    // The part index is picked from the menu, not typed: the box's queries
    // answer as a finished entry of one valid number.
    bool isEndOfEditBox() const { return true; }
    bool isEffectiveValueOfEditBox() const { return true; }
    int getNumberOfEditBox() const { return 1; }
    void removeEditBox() {}
    void testSetPataAnmCondition(int index, int value);
    void anmPause(bool hold);
    void anmNextFrame();
    void anmPrevFrame();
    void checkEffect();
    static void enumerateEquipLocNames(std::vector<std::string>& out, const std::string& modelName);
    void updateAnmFrameLabel();
    // The elapsed-time label ("PAST" and the milliseconds) and its clock.
    void initPastTime();
    void resetPastTime() { pastTime_ = 0.f; }
    static constexpr int kPastTimeLabelTag = 1501;

    void appearMenu_Main();
    void appearMenu_Model();
    void appearMenu_Anm();
    void appearMenu_Effect();
    void disappearAllMenu();

    int getMenuMode() const { return mode_; }
    bool isAnmLoop() const { return anmLoop_; }
    const std::string& getPendingName() const { return pending_; }
    ChrViewerComponent::TextLogLayer* getTextLog() const { return log_; }
    ChrViewerComponent::ModelLayer* getModelLayer() const { return modelLayer_; }
    ChrViewerComponent::CreatorAllModel* getParade() const { return parade_; }
    engine::Menu* getMainMenu() const { return mainMenu_; }
    Util::MenuMyAdvanced* getModelList() const { return modelList_; }
    Util::MenuMyAdvanced* getAnmList() const { return anmList_; }
    Util::MenuMyAdvanced* getEffectList() const { return effectList_; }
    const MenuItemInfoArray& getAnmEntries() const { return anmEntries_; }
    const std::string& getSelectedPartLocation() const { return partLoc_; }
    int getSelectedPartIndex() const { return partIndex_; }

protected:
    ChrViewer() = default;

private:
    void initMainMenu();
    void initMenuOfModel();
    void initMenuOfEffect();
    void initMenuOfAnm(const std::vector<std::string>& locations);
    Util::MenuMyAdvanced* createStringMenu(const MenuItemInfoArray& entries, engine::SEL_MenuHandler handler,
                                           const engine::Rect& rect);
    // One entry of a string menu at the cursor, or null.
    engine::MenuItem* createMenuItemWithString(const MenuItemInfo& entry, engine::SEL_MenuHandler handler,
                                               const engine::Rect& rect, const engine::Point& cursor);
    void startLoad(const std::string& name, bool useAnmMap);
    void drainErrorLog();
    void stepFrame(int direction);
    void showOnly(engine::Node* shown);

    ChrViewerComponent::TextLogLayer* log_ = nullptr;
    ChrViewerComponent::ModelLayer* modelLayer_ = nullptr;
    engine::Menu* mainMenu_ = nullptr;
    Util::MenuMyAdvanced* modelList_ = nullptr;
    Util::MenuMyAdvanced* anmList_ = nullptr;
    Util::MenuMyAdvanced* effectList_ = nullptr;
    std::vector<std::string> modelNames_;
    MenuItemInfoArray anmEntries_;
    std::vector<std::string> effectNames_;
    bool anmLoop_ = true;
    std::string pending_;
    int countdown_ = 0;
    bool useAnmMap_ = true;
    engine::Point modelPoint_;
    float pastTime_ = 0.f;
    int mode_ = 1;
    ChrViewerComponent::CreatorAllModel* parade_ = nullptr;
    std::string partLoc_;
    int partIndex_ = 1;
};
