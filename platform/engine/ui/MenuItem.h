#pragma once
// Menu items: nodes a Menu selects while a finger is on them and activates
// when it lifts. An item calls its target's selector (or a function) with
// itself when activated, and only while enabled.
//
//   MenuItemLabel   any label node; disabled it shows the disabled colour,
//                   selected it grows to 1.2 times its size (0.1 s).
//   MenuItemFont    a MenuItemLabel over a LabelTTF in the default font name
//                   and size (settable for every later item; "Marker Felt"
//                   at 32 at start) or its own.
//   MenuItemSprite  three images: normal, selected (normal when absent) and
//                   disabled (normal when absent); exactly one is visible.
//   MenuItemImage   a MenuItemSprite from image files.
//
// Targets are not retained.

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

using SEL_MenuHandler = void (Ref::*)(Ref* sender);
#define menu_selector(_SELECTOR) static_cast<::engine::SEL_MenuHandler>(&_SELECTOR)

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(Callback callback);
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    bool initWithCallback(Callback callback);

    // Calls back when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(Callback callback);

    // The item's area in its parent's space.
    Rect rect() const;

protected:
    MenuItem() = default;

private:
    bool selected_ = false;
    bool enabled_ = true;
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    Callback callback_;
};

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label, Callback callback);
    bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);
    ~MenuItemLabel() override;

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // For LabelTTF labels.
    void setString(const std::string& text);

    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    static constexpr int kZoomActionTag = 0x0c0c5002;
    Node* label_ = nullptr;
    Color3B colorBackup_ = Color3B::white();
    Color3B disabledColor_ = Color3B(126, 126, 126);
    float originalScale_ = 1.f;
};

class MenuItemFont : public MenuItemLabel {
public:
    static void setFontSize(float size);
    static float fontSize();
    static void setFontName(const std::string& name);
    static const std::string& fontName();

    static MenuItemFont* create(const std::string& text);
    static MenuItemFont* create(const std::string& text, Ref* target, SEL_MenuHandler selector);
    static MenuItemFont* create(const std::string& text, Callback callback);
    bool initWithString(const std::string& text, Ref* target, SEL_MenuHandler selector);

    // This item's own font.
    void setFontSizeObj(float size);
    float fontSizeObj() const { return fontSize_; }
    void setFontNameObj(const std::string& name);
    const std::string& fontNameObj() const { return fontName_; }

protected:
    MenuItemFont() = default;

private:
    void recreateLabel();
    float fontSize_ = 0.f;
    std::string fontName_;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal image cannot be loaded.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Ref* target,
                                 SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Ref* target, SEL_MenuHandler selector);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, Ref* target, SEL_MenuHandler selector);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
