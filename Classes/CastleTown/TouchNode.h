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

#include "engine/scene/Node.h"

namespace CslTown {

class TouchNode : public engine::Node {
public:
    static TouchNode* create();

    // The rectangle in the parent's (the field layer's) coordinates.
    virtual engine::Rect getTouchRect() const { return getBoundingBox(); }
    bool isHit(const engine::Point& fieldPoint) const { return getTouchRect().containsPoint(fieldPoint); }
    // A tap on the node; true when it took the tap.
    virtual bool touched() { return false; }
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

private:
    int mState = 0;
    int mKind = 0;
};

class PlazaTouchNode : public TouchNode {
public:
    static PlazaTouchNode* create(const std::string& name);

    const std::string& getPlazaName() const { return mPlazaName; }
    void setBadgeCount(int n) { mBadgeCount = n; }
    int getBadgeCount() const { return mBadgeCount; }
    // "act" or "std".
    void playAnm(const char* name) { mAnm = name ? name : ""; }
    const std::string& getAnm() const { return mAnm; }

protected:
    PlazaTouchNode() = default;

private:
    std::string mPlazaName;
    int mBadgeCount = 0;
    std::string mAnm = "std";
};

}  // namespace CslTown
