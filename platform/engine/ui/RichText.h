#pragma once
// Text made of elements laid out in lines: runs of system-font text (each
// with its own colour, opacity, font and size), pictures and any nodes.
// Lines wrap at the widget's width (text at spaces and between CJK
// characters, see FontRenderer.h; a picture or node that does not fit
// starts a new line) unless the widget adapts to its content
// (ignoreContentAdaptWithSize(true)), where only "\n" breaks. Lines are
// stacked from the top, `verticalSpace` apart, their pieces standing on
// the line's bottom.
//
// Size: adapting, the laid-out text's; otherwise the size given, with the
// lines starting at its top. The layout is made again on formatText() and,
// after a change, before the next draw.

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, CUSTOM };
    Type getType() const { return type_; }
    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

protected:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity)
        : type_(type), tag_(tag), color_(color), opacity_(opacity) {}

private:
    Type type_;
    int tag_;
    Color3B color_;
    uint8_t opacity_;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    RichElementText(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                    const std::string& fontName, float fontSize);
    std::string text_;
    std::string fontName_;
    float fontSize_;
};

class RichElementImage : public RichElement {
public:
    // A sprite-frame name, or else a file.
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
    const std::string& getFilePath() const { return filePath_; }

private:
    RichElementImage(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
    std::string filePath_;
};

class RichElementCustomNode : public RichElement {
public:
    // Null without a node. The node is retained.
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* node);
    ~RichElementCustomNode() override;
    Node* getCustomNode() const { return node_; }

private:
    RichElementCustomNode(int tag, const Color3B& color, uint8_t opacity, Node* node);
    Node* node_;
};

class RichText : public Widget {
public:
    static RichText* create();
    bool init() override;
    ~RichText() override;

    // Elements are retained.
    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    const std::vector<RichElement*>& getElements() const { return elements_; }

    void setVerticalSpace(float space);
    float getVerticalSpace() const { return verticalSpace_; }

    // Lays the elements out now.
    void formatText();
    // Lines of the last layout.
    std::size_t getLineCount() const { return lineCount_; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return textSize_; }
    Node* getVirtualRenderer() override { return container_; }
    std::string getDescription() const override { return "RichText"; }
    void visit() override;

protected:
    RichText() = default;
    void onSizeChanged() override;
    void onAnchorPointChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void placeContainer();

    std::vector<RichElement*> elements_;
    float verticalSpace_ = 0.f;
    Node* container_ = nullptr;
    Size textSize_;
    std::size_t lineCount_ = 0;
    bool dirty_ = true;
    bool formatting_ = false;
};

}  // namespace ui
}  // namespace engine
