#pragma once
// The scene-graph node: a transform (position, anchor, scale, rotation, skew),
// ordered children, opacity and colour that may cascade to children, and the
// hooks into the director's scheduler and action manager.
//
// Transform, applied to a point in the node's own space (bottom-left origin):
//   1. move by -anchorPoint * contentSize (the anchor becomes the pivot),
//   2. skew (skewX/skewY degrees),
//   3. scale by (scaleX * cos(rotationY), scaleY): rotationY is a flip around
//      the node's own vertical axis seen head-on, so 180 mirrors the node and
//      90 makes it edge-on,
//   4. rotate clockwise by `rotation` degrees,
//   5. move to position (plus the anchor offset when the anchor is ignored
//      for position: then the node's bottom-left sits at position).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/SlabPool.h"

namespace engine {

namespace ui {
class Widget;
}
class Action;
class ActionManager;
struct ActionTargetEntry;
class Scheduler;
class ShaderProgram;

class Node : public Ref {
public:
    ENGINE_SLAB_POOLED

    static constexpr int kInvalidTag = -1;

    // This node as a layout widget, or null: tree lookups ask it of every
    // child, much cheaper than a dynamic_cast.
    virtual ui::Widget* asWidget() { return nullptr; }
    virtual const ui::Widget* asWidget() const { return nullptr; }

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- children -------------------------------------------------------
    // Children are retained. Order: local z, then arrival (a reorder counts
    // as a new arrival, so it goes behind the others of the same z).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void reorderChild(Node* child, int zOrder);

    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Direct children that are a T (dynamic_cast), in draw order.
    template <class T>
    std::vector<T*> getChildrenOfType() const {
        std::vector<T*> out;
        for (Node* child : children_) {
            if (T* t = dynamic_cast<T*>(child)) out.push_back(t);
        }
        return out;
    }
    // First direct child that is a T, or null.
    template <class T>
    T* getChildOfType() const {
        for (Node* child : children_) {
            if (T* t = dynamic_cast<T*>(child)) return t;
        }
        return nullptr;
    }
    // Depth-first (pre-order, draw order) walk of all descendants that are a T.
    template <class T>
    std::vector<T*> getDescendantsOfType() const {
        std::vector<T*> out;
        collectDescendants(out);
        return out;
    }

    // --- identity -------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- geometry -------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // In [0, 1] of the content size; (0, 0) for a plain node.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    const Point& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // When set, the node's bottom-left corner is placed at its position; the
    // anchor still is the pivot of rotation and scale (Scene and Layer do this).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // Content rectangle in the parent's space (bounding box of the transformed rect).
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // scaleX; mirrored nodes read back negative.
    // Virtual, like the setters: a node that keeps its own notion of scale
    // (a counter-scaled label) answers actions and callers alike.
    virtual float getScale() const { return scaleX_; }
    virtual float getScaleX() const { return scaleX_; }
    virtual float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Degrees around the node's vertical axis (see the transform notes above).
    virtual void setRotationY(float degrees);
    float getRotationY() const { return rotationY_; }

    // Degrees.
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible and every ancestor visible.
    bool isVisibleThroughAncestors() const;

    int getLocalZOrder() const { return localZOrder_; }
    int getZOrder() const { return localZOrder_; }
    // Reorders within the parent (a new arrival behind same-z siblings).
    virtual void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    // Only kept for drawing (depth); does not change the order.
    virtual void setVertexZ(float z) { vertexZ_ = z; }
    float getVertexZ() const { return vertexZ_; }

    // --- opacity and colour ---------------------------------------------
    // The displayed value is the node's own value multiplied by the parent's
    // displayed value when the parent cascades; a parent that does not
    // cascade leaves its children showing their own values. Off by default.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    // Recomputes the displayed opacity from the value the parent passes down.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Some nodes (sprites, labels) multiply colour into alpha when drawing.
    virtual void setOpacityModifyRGB(bool value) { opacityModifyRGB_ = value; }
    virtual bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // A retained slot for the program that draws this node.
    void setShaderProgram(Ref* program);
    Ref* getShaderProgram() const { return shaderProgram_; }
    // The slot's program when it holds a ShaderProgram (what drawing uses), else null.
    ShaderProgram* getGLProgram() const { return glProgram_; }

    // --- transforms -----------------------------------------------------
    // Kept with the node and rebuilt after a setter changed it.
    const AffineTransform& nodeToParentTransform() const {
        if (transformState_ != TransformState::Clean) refreshTransform();
        return transform_;
    }
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, with node coordinates measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;

    // --- drawing --------------------------------------------------------
    // Skips invisible nodes; visits children with z < 0, draws itself, then
    // visits the rest, inside a DrawRecorder::VisitScope (the outermost visit
    // starts the recorder's frame; draw() sees this node's world transform).
    virtual void visit();
    // Draws this node only. Empty here: drawing nodes record draw commands.
    virtual void draw();

    // --- life cycle -----------------------------------------------------
    // onEnter resumes the node's schedules and actions and enters the
    // children; onExit pauses them. Overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's actions and schedules and those of all descendants.
    virtual void cleanup();

    // --- scheduler and actions (the director's) -------------------------
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // The action manager takes the action; returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    unsigned int getNumberOfRunningActions() const;

    // update(dt) every frame; lower priority values run first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every frame.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    // repeat: runs after the first (kRepeatForever in Scheduler.h).
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    // All selectors and the update of this node.
    void unscheduleAllSelectors();
    bool isScheduled(SEL_SCHEDULE selector) const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

protected:
    Node();

    // Called after the child list changed order (add, remove, reorder).
    virtual void childrenChanged() {}
    // Children that emptying the node keeps: a widget's renderers are its
    // own picture, which it still points to.
    virtual bool keptWhenEmptied(const Node* /*child*/) const { return false; }
    // Called whenever a setter changed the node-to-parent transform, once the
    // node asked for it (batched sprites mark their quads for an update).
    virtual void onTransformChanged() {}
    void setTransformChangesNotified(bool notified) { transformChangesNotified_ = notified; }
    void onScheduled() final { scheduled_ = true; }

private:
    // Moved: only the position changed since the transform was built, so
    // only its translation needs redoing.
    enum class TransformState : uint8_t { Clean, Moved, Dirty };

    void insertChild(Node* child, int z);
    void refreshTransform() const;
    void updateTransform() const;
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() {
        transformState_ = TransformState::Dirty;
        if (transformChangesNotified_) onTransformChanged();
    }
    uint8_t opacityForChildren() const { return cascadeOpacityEnabled_ ? displayedOpacity_ : 255; }
    Color3B colorForChildren() const { return cascadeColorEnabled_ ? displayedColor_ : Color3B::white(); }

    template <class T>
    void collectDescendants(std::vector<T*>& out) const {
        for (Node* child : children_) {
            if (T* t = dynamic_cast<T*>(child)) out.push_back(t);
            child->collectDescendants(out);
        }
    }

    friend class ActionManager;

    // What a visit reads of every node first, next to the vtable pointer
    // (one cache line with the Ref's head).
    std::vector<Node*> children_;
    bool visible_ = true;
    mutable TransformState transformState_ = TransformState::Dirty;
    bool transformChangesNotified_ = false;
    // Set once any scheduler took an update or a selector for this node: a
    // node that never had one (most of a scene) skips the scheduler's
    // look-ups when it pauses, resumes, is cleaned up or dies.
    bool scheduled_ = false;
    int localZOrder_ = 0;
    // What a teardown reads past the head, in the next cache line (the pool
    // starts larger objects on a line): the parent it clears, the references
    // the node lets go, the action manager's entry (see ActionTargetEntry)
    // and the name.
    Node* parent_ = nullptr;
    Ref* userObject_ = nullptr;
    Ref* shaderProgram_ = nullptr;
    ActionTargetEntry* actionEntry_ = nullptr;
    std::string name_;

    int tag_ = kInvalidTag;
    void* userData_ = nullptr;
    // Per-parent arrival counter for the stable z order.
    uint64_t nextArrival_ = 0;
    uint64_t orderOfArrival_ = 0;
    ShaderProgram* glProgram_ = nullptr;

    Point position_;
    Point anchorPoint_;
    Point anchorPointInPoints_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    float rotationY_ = 0.f;
    float skewX_ = 0.f;
    float skewY_ = 0.f;
    bool ignoreAnchorPointForPosition_ = false;
    mutable AffineTransform transform_;
    // The anchor's share of the translation, as the last full build made it.
    mutable Point anchorShift_;

    float vertexZ_ = 0.f;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacityEnabled_ = false;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeColorEnabled_ = false;
    bool opacityModifyRGB_ = false;

    bool running_ = false;
};

}  // namespace engine
