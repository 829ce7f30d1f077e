#pragma once
// The animated node of units and other characters: it faces left or right
// (mirrored while drawn when facing left), can keep its depth order in step
// with its height on the screen (lower is in front), remembers the model
// name and equipment it was made with, and reports node points in its
// parent's orientation.

#include <string>
#include <vector>

#include "Animation/AnmNode.h"

namespace AEAnm {

class ChrNode : public AnmNode {
public:
    // The z-order of a node at y = 0; every screen point higher is one less.
    static constexpr int kZOrderBase = 1000;

    static ChrNode* create();
    // As AnmNode's; on success the node remembers the model name.
    static ChrNode* createUnit(const std::string& modelName, const std::string& anmName);
    static ChrNode* createUnit(const std::string& modelName);
    static ChrNode* createUnit(const std::string& modelName, const UseAnmMap& useAnmMap);
    // As AnmNode's; on success the request's model name and equipment are kept.
    static ChrNode* createUnit(const CreateInfo& request);
    static ChrNode* createUnit(const CreateInfo& request, const std::vector<std::string>& confineList);

    ~ChrNode() override;
    bool init() override;
    void update(float dt) override;
    void visit() override;
    // The point turned with the node's rotation and mirrored when facing left.
    bool getNodePoint(engine::Point& point, const std::string& nodeName, bool nextFrame) override;

    // A negative direction faces left.
    virtual void setDir(int direction) { m_dir = direction; }
    virtual void setChangeZOrderByPositionYEnabled(bool on) { m_zOrderByY = on; }
    virtual void updateZOrder();
    // max(0, kZOrderBase - y truncated toward 0).
    virtual int calcZOrder() const;

    void setDirLeft() { setDir(-1); }
    int getDir() const { return m_dir; }
    bool isChangeZOrderByPositionYEnabled() const { return m_zOrderByY; }

    void setModelParamWithCreateInfo(const CreateInfo& request);
    const std::string& getModelName() const { return m_modelName; }
    int getEquipIndexMain() const { return m_equipMain; }
    int getEquipIndexBody() const { return m_equipBody; }
    int getEquipIndexHead() const { return m_equipHead; }

protected:
    ChrNode() = default;

private:
    std::string m_modelName;
    bool m_zOrderByY = false;
    int m_dir = 1;
    int m_equipMain = 1;
    int m_equipBody = 1;
    int m_equipHead = 1;
};

}  // namespace AEAnm
