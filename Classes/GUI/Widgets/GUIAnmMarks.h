#pragma once
// Marks that show animations of an interface model: notices, arrows, shop
// sale labels and balloons, reset-item and event icons. Each is a layout
// widget holding one animated node (wrapped in a GUINode). Made with one
// animation name, only that animation is baked and it plays; made with a
// list, only the listed animations are baked and none plays until the mark
// starts one. A model or record the mark needs and cannot get makes
// create return null.

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace AEAnm {
class AnmNode;
}
namespace Util {
class LabelASFont;
}

class GUIAnmMark : public engine::ui::Widget {
public:
    ~GUIAnmMark() override;
    AEAnm::AnmNode* getAnmNode() const { return mpNode; }

protected:
    GUIAnmMark() = default;
    // The node of the model with that one animation, started.
    bool makeNode(const char* model, const char* anm);
    // The node with only the listed animations baked, none started.
    bool makeNode(const char* model, const std::vector<std::string>& anms);
    bool adopt(AEAnm::AnmNode* node);

    AEAnm::AnmNode* mpNode = nullptr;  // a grandchild, through its GUINode
};

class GUIExclamation : public GUIAnmMark {
public:
    // 1 plays "BT_noticeA", 2 "BT_noticeB"; 0 is refused; other types play nothing.
    typedef int EType;
    static GUIExclamation* create(EType type);
    virtual bool init(EType type);
    std::string getDescription() const override { return "GUIExclamation"; }

private:
    using GUIAnmMark::init;
};

// A mark of a fixed model and animation, made by init().
class GUIFixedAnmMark : public GUIAnmMark {
public:
    bool init() override;

protected:
    GUIFixedAnmMark(const char* model, const char* anm) : mModel(model), mAnm(anm) {}
    const char* mModel;
    const char* mAnm;
};

#define GUI_FIXED_ANM_MARK(Class, Base, Model, Anm)                      \
    class Class : public Base {                                         \
    public:                                                             \
        static Class* create();                                         \
        std::string getDescription() const override { return #Class; }  \
                                                                        \
    protected:                                                          \
        Class() : Base(Model, Anm) {}                                   \
    };

GUI_FIXED_ANM_MARK(GUISelectIcon, GUIFixedAnmMark, "UI_CST", "redarrow")
GUI_FIXED_ANM_MARK(GUINoticeIcon, GUIFixedAnmMark, "UI_CST", "BT_noticeD")
GUI_FIXED_ANM_MARK(GUIPrecedeIcon, GUIFixedAnmMark, "UI_CST", "SHOP_presale")
GUI_FIXED_ANM_MARK(GUIShopCheapSaleIcon, GUIFixedAnmMark, "UI_CST02", "SHOP_lowprice")
GUI_FIXED_ANM_MARK(GUIShopLimitSaleIcon, GUIFixedAnmMark, "UI_CST02", "SHOP_gentei")
GUI_FIXED_ANM_MARK(GUIShopSpecialSaleIcon, GUIFixedAnmMark, "UI_CST02", "SHOP_special")
GUI_FIXED_ANM_MARK(GUIShopRecommendSaleIcon, GUIFixedAnmMark, "UI_CST02", "SHOP_osusume")
GUI_FIXED_ANM_MARK(GUIEventSubjectUnitIconFrame, GUIFixedAnmMark, "UI_CST02", "UP_leader00")

class GUIUnitConditionIcon : public GUIAnmMark {
public:
    // Kind 1..6, direction 1 (up) or 2 (down).
    static GUIUnitConditionIcon* create(int kind, int direction);
    // "ICON_con0<kind>up" / "down" of "UI_CST"; null out of range.
    static AEAnm::AnmNode* createAnmNode(int kind, int direction);
    static std::string anmName(int kind, int direction);
    virtual bool init(int kind, int direction);
    std::string getDescription() const override { return "GUIUnitConditionIcon"; }

private:
    using GUIAnmMark::init;
};

class GUIShopBalloonIcon : public GUIAnmMark {
public:
    // Null for an empty name.
    static GUIShopBalloonIcon* create(const char* model, const char* anm);
    virtual bool init(const char* model, const char* anm);
    std::string getDescription() const override { return "GUIShopBalloonIcon"; }

protected:
    GUIShopBalloonIcon() = default;

private:
    using GUIAnmMark::init;
};

#define GUI_SHOP_BALLOON(Class, Anm)                                    \
    class Class : public GUIShopBalloonIcon {                           \
    public:                                                             \
        static Class* create();                                         \
        std::string getDescription() const override { return #Class; }  \
                                                                        \
    protected:                                                          \
        Class() = default;                                              \
    };

GUI_SHOP_BALLOON(GUIShopBunusIcon, "SHOP_omake01")
GUI_SHOP_BALLOON(GUIShopBunusIcon2, "SHOP_omake02")
GUI_SHOP_BALLOON(GUIShopPaidRubyOnlyBalloon, "SHOP_yushou")
GUI_SHOP_BALLOON(GUIShopWithPaidRubyBalloon, "SHOP_yushou02")

// "SHOP_buycount" with the remaining count on the model's "count" point.
class GUIShopBuyRemainCountBalloon : public GUIShopBalloonIcon {
public:
    static GUIShopBuyRemainCountBalloon* create(int count);
    virtual bool init(const char* model, const char* anm, int count);
    void update(float dt) override;
    std::string getDescription() const override { return "GUIShopBuyRemainCountBalloon"; }
    Util::LabelASFont* getCountLabel() const { return mpLabel; }

protected:
    GUIShopBuyRemainCountBalloon() = default;
    void updateLabelPos();

    Util::LabelASFont* mpLabel = nullptr;
};

class GUICoolTimeResetIcon : public GUIAnmMark {
public:
    // Held on its first frame until animeStart.
    static GUICoolTimeResetIcon* create(int resetItemID);
    virtual bool init(int resetItemID);
    virtual void animeStart();
    virtual void setAnimColor(const engine::Color3B& colour);
    std::string getDescription() const override { return "GUICoolTimeResetIcon"; }

private:
    using GUIAnmMark::init;
};

class GUIEventSubjectUnitIcon : public GUIAnmMark {
public:
    // Null for a daily-leader icon ID without record.
    static GUIEventSubjectUnitIcon* create(int dailyLeaderIconID);
    virtual bool init(int id);
    void setAlpha(int alpha);
    std::string getDescription() const override { return "GUIEventSubjectUnitIcon"; }

private:
    using GUIAnmMark::init;
};

class GUIShopNoticeIcon : public GUIAnmMark {
public:
    enum Mode { MODE_HIDE = 0, MODE_NEW_EGG = 1, MODE_RUBY_VOLUME_UP = 2, MODE_ALL = 3, MODE_OTHER = 4 };
    static GUIShopNoticeIcon* create();
    bool init() override;
    void setDisplayMode(int mode);
    int getDisplayMode() const;
    bool isIconVisible() const;
    void hide();
    void displayNewEgg() { changeAnm("BT_noticeE"); }
    void displayRubyVolumeUp() { changeAnm("BT_noticeF"); }
    void displayAll() { changeAnm("BT_noticeG"); }
    void changeAnm(const char* anm);
    std::string getDescription() const override { return "GUIShopNoticeIcon"; }
};
