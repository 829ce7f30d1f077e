#include "CastleTown/UIAvatarGetDialog.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

UIAvatarGetDialog::UIAvatarGetDialog()
    : UITextDialog(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}

UIAvatarGetDialog* UIAvatarGetDialog::createAndOpen(const char* textId, const char* iconName, engine::Node* parent,
                                                    engine::Ref* target, SEL_DialogButton callback) {
    if (!parent) return nullptr;
    auto* dialog = new UIAvatarGetDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->showIcon(iconName ? iconName : "");
    parent->addChild(dialog);
    dialog->open(textId ? textId : "", parent, target, callback);
    return dialog;
}

void UIAvatarGetDialog::showIcon(const std::string& iconName) {
    mIconName = iconName;
    auto* icon = dynamic_cast<engine::ui::ImageView*>(getChildByNameRec(mpRootWidget, kIconWidget));
    if (!icon) return;
    const bool loaded = !iconName.empty() && engine::SpriteFrameCache::getInstance()->spriteFrameByName(iconName);
    if (loaded) icon->loadTexture(iconName, engine::ui::TextureResType::PLIST);
    icon->setVisible(loaded);
}
