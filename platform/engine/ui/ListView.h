#pragma once
// A scroll view that lines its items up: from the top down (VERTICAL) or
// from the left (HORIZONTAL), `itemsMargin` apart, placed across by the
// gravity; the inner container grows to hold them. Items are widgets given
// to it (pushBackCustomItem) or copies of the item model. A touch that ends
// inside an item selects it (ON_SELECTED_ITEM).

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

enum class ListViewGravity {
    LEFT = 0,
    RIGHT = 1,
    CENTER_HORIZONTAL = 2,
    TOP = 3,
    BOTTOM = 4,
    CENTER_VERTICAL = 5,
};

enum class ListViewEventType { ON_SELECTED_ITEM = 0 };

using SEL_ListViewEvent = void (Ref::*)(Ref* sender, ListViewEventType type);
#define listvieweventselector(_SELECTOR) static_cast<::engine::ui::SEL_ListViewEvent>(&_SELECTOR)

class ListView : public ScrollView {
public:
    static ListView* create();
    bool init() override;
    ~ListView() override;

    // Retained; pushBackDefaultItem adds clones of it.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_; }
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, int index);
    void removeLastItem();
    void removeItem(int index);
    void removeAllItems();

    // Null outside 0 ... count - 1.
    Widget* getItem(int index) const;
    const std::vector<Widget*>& getItems() const { return items_; }
    // -1 when it is not an item.
    int getIndex(Widget* item) const;

    void setGravity(ListViewGravity gravity);
    ListViewGravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Lays the items out again (after their sizes changed).
    void refreshView();

    // -1 before any selection.
    int getCurSelectedIndex() const { return selectedIndex_; }
    void addEventListenerListView(Ref* target, SEL_ListViewEvent selector);
    using ListViewCallback = std::function<void(Ref* sender, ListViewEventType type)>;
    void addEventListenerListView(ListViewCallback callback);

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    std::string getDescription() const override { return "ListView"; }

protected:
    ListView() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    void selectItemOf(Widget* sender);

    std::vector<Widget*> items_;  // children of the inner container
    Widget* model_ = nullptr;
    ListViewGravity gravity_ = ListViewGravity::CENTER_HORIZONTAL;
    float margin_ = 0.f;
    int selectedIndex_ = -1;

    Ref* listenerTarget_ = nullptr;
    SEL_ListViewEvent listenerSelector_ = nullptr;
    ListViewCallback listenerCallback_;
};

}  // namespace ui
}  // namespace engine
