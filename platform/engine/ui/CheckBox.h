/*
 * Holds five picture slots and two pieces of state, the selection and the press look, and derives
 * the visible pictures from them. Loading a picture, a press state change and a new selection all
 * end in the private show. Listeners come in two independent forms, a target with a selector and a
 * function, and a touch that toggles the box calls whichever are set, the selector first.
 */
#pragma once
// A check box: a background (normal, pressed while touched, disabled) and a
// cross shown while selected (its own disabled picture when not bright). A
// touch that ends inside toggles the state and sends SELECTED or UNSELECTED.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

enum class CheckBoxEventType { SELECTED = 0, UNSELECTED = 1 };

using SEL_SelectedStateEvent = void (Ref::*)(Ref* sender, CheckBoxEventType type);
// The cast is needed because a pointer to a subclass method does not convert to a Ref method
// pointer by itself. The target registered with it must really be an object of that subclass.
#define checkboxselectedeventselector(_SELECTOR) static_cast<::engine::ui::SEL_SelectedStateEvent>(&_SELECTOR)

class CheckBox : public Widget {
public:
    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // No event.
    void setSelectedState(bool selected);
    bool getSelectedState() const { return selected_; }

    // Replaces the earlier target and selector. Passing null for either one turns this form off.
    void addEventListenerCheckBox(Ref* target, SEL_SelectedStateEvent selector);
    using CheckBoxCallback = std::function<void(Ref* sender, CheckBoxEventType type)>;
    // Replaces the earlier function and leaves the target and selector alone; an empty function
    // turns this form off.
    void addEventListenerCheckBox(CheckBoxCallback callback);

    void onTouchEnded(Touch* touch, Event* event) override;

    // The normal background stands for the box in every look, so its reported size stays the same
    // while it is pressed or disabled.
    Node* getVirtualRenderer() override { return background_.node(); }
    Size getVirtualRendererSize() const override { return background_.naturalSize(); }
    std::string getDescription() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // The press state as shown. It is kept apart from selected_, since a box can be selected in
    // each of the three looks.
    enum class Look { Normal, Pressed, Disabled };
    void load(WidgetPicture& picture, const std::string& name, TextureResType type, int z);
    void show(Look look);
    void fitAll();

    // A slot without a picture has a null node, which show and fitAll must allow for.
    WidgetPicture background_;
    WidgetPicture backgroundSelected_;
    WidgetPicture cross_;
    WidgetPicture backgroundDisabled_;
    WidgetPicture crossDisabled_;
    bool selected_ = false;
    Look look_ = Look::Normal;

    // Not retained: the target must outlive the box or be cleared first.
    Ref* listenerTarget_ = nullptr;
    SEL_SelectedStateEvent listenerSelector_ = nullptr;
    CheckBoxCallback listenerCallback_;
};

}  // namespace ui
}  // namespace engine
