#pragma once
// Layout widgets that host one animated model: GUIAEAnm (one animation or
// all of the model's), its variant with a unit icon in a bubble carried on
// the model's "ICON" point, the equipment-change and crafting variants (a
// unit playing an attack or its shop pose), and the get mark that plays once.
// Size rule: a widget that ignores its layout size takes the node's size;
// otherwise the node is stretched over the widget.

#include <string>
#include <vector>

#include "Animation/CreateInfo.h"
#include "engine/ui/Widget.h"

namespace AEAnm {
class AnmNode;
}
namespace engine {
class Sprite;
}
class GUINode;
class GUIUnitIcon;

class GUIAEAnm : public engine::ui::Widget {
public:
    // Null when the model cannot be made.
    static GUIAEAnm* create(const AEAnm::CreateInfo& info, const char* anm, int depth, bool allAnms);
    // The model by name, with only `anm` baked.
    static GUIAEAnm* createWithoutInfo(const char* model, const char* anm, int depth);
    // unitID above 0: the player's unit playing "std" (model and anm unused);
    // else the model with the item 1 in "Main" playing anm.
    static GUIAEAnm* create(const char* model, const char* anm, int unitID, int depth, bool allAnms);
    ~GUIAEAnm() override;

    static void setupCreateInfo(AEAnm::CreateInfo& request, const char* model);
    static void setupCreateInfo(AEAnm::CreateInfo& request, int unitID);

    bool init() override;
    void setAnchorPoint(const engine::Point& anchor) override;
    // The node's content size (zero without node). Hides Node::getContentSize.
    const engine::Size& getContentSize() const;
    void setRotation(float rotation) override;
    void setColor(const engine::Color3B& colour) override;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "GUIAEAnm"; }

    AEAnm::AnmNode* getAnmNode() const { return mpNode; }
    const AEAnm::CreateInfo& getCreateInfo() const { return mCreateInfo; }

protected:
    GUIAEAnm(const AEAnm::CreateInfo& info, const char* anm, int depth, bool allAnms, bool byName);
    void initRenderer() override;
    void onSizeChanged() override;
    void adopt(AEAnm::AnmNode* node);

    int mDepth;
    std::string mAnmName;
    bool mbAllAnms;
    bool mbByName;
    AEAnm::AnmNode* mpNode = nullptr;
    AEAnm::CreateInfo mCreateInfo;
};

class GUIAEAnmWithUnitIcon : public GUIAEAnm {
public:
    static constexpr float kIconScale = 0.8f;

    static GUIAEAnmWithUnitIcon* create(const char* model, const char* anm, int unitID, const char* name, int depth);
    ~GUIAEAnmWithUnitIcon() override;

    virtual bool init(int unitID, const char* name);
    // Replaces the icon (not when `force` is off and the unit is the same).
    virtual void createModelAndIcon(int unitID, const char* name, bool force);
    void update(float dt) override;
    void setColor(const engine::Color3B& colour) override;

    GUIUnitIcon* getUnitIcon() const { return mpUnitIcon; }
    GUINode* getBackdrop() const { return mpBackdrop; }
    const engine::Point& getIconOffset() const { return mIconOffset; }
    int getUnitID() const { return mUnitID; }

protected:
    using GUIAEAnm::GUIAEAnm;

    GUIUnitIcon* mpUnitIcon = nullptr;
    GUINode* mpBackdrop = nullptr;
    engine::Point mIconOffset;
    int mUnitID = 0;

private:
    using GUIAEAnm::init;
};

class GUIAEAnmForChgEquip : public engine::ui::Widget {
public:
    static GUIAEAnmForChgEquip* create(const AEAnm::CreateInfo& info, int depth);
    ~GUIAEAnmForChgEquip() override;

    bool init() override;
    void setAnchorPoint(const engine::Point& anchor) override;
    const engine::Size& getContentSize() const;
    void setRotation(float rotation) override;
    void setColor(const engine::Color3B& colour) override;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "GUIAEAnmForChgEquip"; }
    AEAnm::AnmNode* getAnmNode() const { return mpNode; }

protected:
    GUIAEAnmForChgEquip(const AEAnm::CreateInfo& info, int depth) : mDepth(depth), mCreateInfo(info) {}
    void initRenderer() override;
    void onSizeChanged() override;
    void adopt(AEAnm::AnmNode* node);

    int mDepth;
    AEAnm::AnmNode* mpNode = nullptr;
    AEAnm::CreateInfo mCreateInfo;
};

class GUIAEAnmForLab : public GUIAEAnmForChgEquip {
public:
    static GUIAEAnmForLab* create(const AEAnm::CreateInfo& info, bool withShop, int depth);
    ~GUIAEAnmForLab() override;
    std::string getDescription() const override { return "GUIAEAnmForLab"; }

protected:
    GUIAEAnmForLab(const AEAnm::CreateInfo& info, bool withShop, int depth)
        : GUIAEAnmForChgEquip(info, depth), mbWithShop(withShop) {}
    void initRenderer() override;

    bool mbWithShop;
};

// The get mark of "ITEM_ICON", played once.
class GUIGetAnimeIcon : public engine::ui::Widget {
public:
    static GUIGetAnimeIcon* create();
    ~GUIGetAnimeIcon() override;
    bool init() override;
    GUIAEAnm* getAnm() const { return mpAnm; }

protected:
    GUIGetAnimeIcon() = default;
    GUIAEAnm* mpAnm = nullptr;
};
