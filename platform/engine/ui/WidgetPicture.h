#pragma once
// The picture of a widget (a button state, an image view, a bar): a sprite
// scaled to the widget's size, or a scale-9 sprite stretched to it. Loaded
// from a file or a sprite-frame name; a name that does not load gives no
// picture (the sprite and texture caches log why).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;

namespace ui {

class WidgetPicture {
public:
    WidgetPicture() = default;
    ~WidgetPicture();
    WidgetPicture(const WidgetPicture&) = delete;
    WidgetPicture& operator=(const WidgetPicture&) = delete;

    // Replaces the node (retained here; the widget adds it as a renderer).
    // An empty name clears it. Returns the new node or null.
    Node* load(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets);
    // Takes the picture without making its node yet (a button's pressed and
    // disabled pictures wait for their first showing; most are never shown).
    // The frame or texture is looked up and held now, so a missing one is
    // logged at load as before and a later trim of the caches loses nothing.
    // Returns whether the picture loads.
    bool defer(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets);
    // Whether a deferred picture's node is still to be made.
    bool isDeferred() const { return held_ != nullptr; }
    // Makes a deferred picture's node (retained here, as load's); null if
    // nothing was deferred.
    Node* make();
    // Loads the same picture again as a sprite or a scale-9 sprite (a
    // deferred one stays deferred).
    Node* reload(bool scale9);
    void clear();

    Node* node() const { return node_; }
    const std::string& name() const { return name_; }
    TextureResType type() const { return type_; }
    bool isScale9() const { return scale9_; }
    const Rect& capInsets() const { return capInsets_; }
    void setCapInsets(const Rect& capInsets);

    // The picture's own size (the untrimmed frame or texture size).
    Size naturalSize() const;
    // Fits the picture to `size`: a scale-9 picture takes it as its
    // preferred size, a sprite is scaled to it; a size with a zero side
    // leaves the sprite at scale 1.
    void fitTo(const Size& size);
    // Undoes fitTo (ignoring widgets show the natural size).
    void resetFit();

private:
    // Clears and takes the picture's description.
    void take(const std::string& name, TextureResType type, bool scale9, const Rect& capInsets);
    // Keeps `node` (may be null) as the picture; returns it.
    Node* adopt(Node* node);

    Node* node_ = nullptr;
    // The frame (PLIST) or texture (LOCAL) of a deferred picture.
    Ref* held_ = nullptr;
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    bool scale9_ = false;
    Rect capInsets_;
    Size natural_;
};

}  // namespace ui
}  // namespace engine
