#pragma once
// Everything tappable on the town field: a node of the field layer whose
// touch rectangle (its bounding box in field coordinates) the town
// controller hit-tests, then calls `touched` (field objects) or `doAction`
// (the units that walk in: help, white flag, tips, league open). Units frame
// in and out of the field; their kinds come with the town population.
//
// A plaza node is the field's post box ("POS"), report board ("INF") or
// present box ("PRZ"): it carries a badge number and plays "act" while it has
// something to show, else "std".

#include <string>
#include <utility>

#include "engine/scene/Node.h"

class Badge;

namespace CslTown {

class ObjNode;

class TouchNode : public engine::Node {
public:
    static TouchNode* create();

    // The rectangle in the parent's (the field layer's) coordinates: the one
    // set, else the node's bounding box while none is.
    virtual void setRect(const engine::Rect& rect) { mTouchRect = rect; }
    virtual engine::Rect getTouchRect() const {
        return mTouchRect.size.width > 0.f || mTouchRect.size.height > 0.f ? mTouchRect : getBoundingBox();
    }
    bool isHit(const engine::Point& fieldPoint) const { return getTouchRect().containsPoint(fieldPoint); }
    virtual bool isTouchable() const { return false; }
    // A tap on the node; true when it took the tap.
    virtual bool touched() { return false; }
    // The node's name, which the tutorial's touch locks and the plaza
    // dispatch go by.
    using engine::Node::setName;
    void setName(const char* name) { engine::Node::setName(name ? name : ""); }
    // A unit's answer to a tap.
    virtual void doAction() {}
    virtual void frameIn() { mState = 1; }
    virtual void frameOut() { mState = 2; }
    // The unit's state (its kind decides what the numbers mean).
    int getState() const { return mState; }
    void setState(int state) { mState = state; }
    int getKind() const { return mKind; }
    void setKind(int kind) { mKind = kind; }

protected:
    TouchNode() = default;
    // Two-phase creation of a touch node class T (which befriends TouchNode):
    // constructs it with the arguments, runs init and hands back an
    // auto-released node, or null when init fails.
    template <class T, class... Args>
    static T* make(Args&&... args) {
        T* node = new T(std::forward<Args>(args)...);
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

private:
    engine::Rect mTouchRect;
    int mState = 0;
    int mKind = 0;
};

class PlazaTouchNode : public TouchNode {
public:
    static PlazaTouchNode* create(const std::string& name);
    // A plaza node tapped inside `rect` (field coordinates).
    static PlazaTouchNode* create(const engine::Rect& rect);
    bool init(const engine::Rect& rect);
    using TouchNode::init;

    // The plaza piece and its badge, put on the field by the population.
    ObjNode* getPlazaObject() const { return mpPlazaObject; }
    void setPlazaObject(ObjNode* object) { mpPlazaObject = object; }
    Badge* getBadge() const { return mpBadge; }
    void setBadge(Badge* badge) { mpBadge = badge; }

    const std::string& getPlazaName() const { return mPlazaName; }
    void setPlazaName(const std::string& name) { mPlazaName = name; }
    void setBadgeCount(int n);
    int getBadgeCount() const { return mBadgeCount; }
    // "act" or "std", on the plaza piece too.
    void playAnm(const char* name);
    const std::string& getAnm() const { return mAnm; }

protected:
    PlazaTouchNode() = default;

private:
    ObjNode* mpPlazaObject = nullptr;  // a field child, not owned
    Badge* mpBadge = nullptr;          // the piece's child
    std::string mPlazaName;
    int mBadgeCount = 0;
    std::string mAnm = "std";
};

}  // namespace CslTown
