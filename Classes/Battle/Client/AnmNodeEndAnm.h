#pragma once
// Model nodes that let their current animation run out into a queued end
// animation, which then plays once and stays on its last frame.

#include <string>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"

namespace BtlClient {

template <class Self>
class AnmNodeEndAnm : public AEAnm::AnmNode {
public:
    // Empty and auto-released; null on failure.
    static Self* create() {
        auto* node = new Self();
        if (!node->init()) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }
    // Null (the node released) when the model registry lacks the model.
    static Self* createUnit(const char* modelName, const AEAnm::UseAnmMap& useAnmMap) {
        Self* node = create();
        if (!node || !modelName) return nullptr;
        if (!AEAnm::Creator::sharedCreator()->initUnit(node, modelName, useAnmMap)) {
            // Auto-released: the pool's hold is its last.
            node->unscheduleUpdate();
            return nullptr;
        }
        return node;
    }
    void setEndAnm(const char* name) {
        m_nextAnm = name ? name : "";
        m_afterNextAnm.clear();
        m_loop = false;
    }
    bool tryNextAnm() override {
        if (!AEAnm::AnmNode::tryNextAnm()) return false;
        m_loop = false;
        return true;
    }

protected:
    AnmNodeEndAnm() = default;
};

class AnmNodeBurning2 : public AnmNodeEndAnm<AnmNodeBurning2> {
    friend class AnmNodeEndAnm<AnmNodeBurning2>;
};
class AnmNodeStn : public AnmNodeEndAnm<AnmNodeStn> {
    friend class AnmNodeEndAnm<AnmNodeStn>;
};
class AnmNodeWitchMeteor : public AnmNodeEndAnm<AnmNodeWitchMeteor> {
    friend class AnmNodeEndAnm<AnmNodeWitchMeteor>;
};

}  // namespace BtlClient
