#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontRenderer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace ui {

// --- elements ----------------------------------------------------------------------

RichElementText::RichElementText(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                 const std::string& fontName, float fontSize)
    : RichElement(Type::TEXT, tag, color, opacity), text_(text), fontName_(fontName), fontSize_(fontSize) {}

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize) {
    auto* element = new RichElementText(tag, color, opacity, text, fontName, fontSize);
    element->autorelease();
    return element;
}

RichElementImage::RichElementImage(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath)
    : RichElement(Type::IMAGE, tag, color, opacity), filePath_(filePath) {}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath) {
    auto* element = new RichElementImage(tag, color, opacity, filePath);
    element->autorelease();
    return element;
}

RichElementCustomNode::RichElementCustomNode(int tag, const Color3B& color, uint8_t opacity, Node* node)
    : RichElement(Type::CUSTOM, tag, color, opacity), node_(node) {
    node_->retain();
}

RichElementCustomNode::~RichElementCustomNode() { node_->release(); }

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity, Node* node) {
    if (!node) return nullptr;
    auto* element = new RichElementCustomNode(tag, color, opacity, node);
    element->autorelease();
    return element;
}

// --- RichText ------------------------------------------------------------------------

RichText* RichText::create() {
    auto* text = new RichText();
    if (text->init()) {
        text->autorelease();
        return text;
    }
    text->release();
    return nullptr;
}

bool RichText::init() {
    if (!Widget::init()) return false;
    container_ = Node::create();
    container_->retain();
    // The widget's opacity and colour reach every piece.
    container_->setCascadeOpacityEnabled(true);
    container_->setCascadeColorEnabled(true);
    addRenderer(container_);
    container_->setAnchorPoint(Point(0.f, 0.f));
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

RichText::~RichText() {
    for (RichElement* e : elements_) e->release();
    safeRelease(container_);
}

void RichText::pushBackElement(RichElement* element) { insertElement(element, static_cast<int>(elements_.size())); }

void RichText::insertElement(RichElement* element, int index) {
    if (!element) return;
    index = std::max(0, std::min(index, static_cast<int>(elements_.size())));
    element->retain();
    elements_.insert(elements_.begin() + index, element);
    dirty_ = true;
}

void RichText::removeElement(int index) {
    if (index < 0 || index >= static_cast<int>(elements_.size())) return;
    elements_[static_cast<std::size_t>(index)]->release();
    elements_.erase(elements_.begin() + index);
    dirty_ = true;
}

void RichText::removeElement(RichElement* element) {
    auto it = std::find(elements_.begin(), elements_.end(), element);
    if (it != elements_.end()) removeElement(static_cast<int>(it - elements_.begin()));
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    dirty_ = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    dirty_ = true;
}

namespace {
struct Line {
    std::vector<Node*> pieces;
    float width = 0.f;
    float height = 0.f;
};
}  // namespace

void RichText::formatText() {
    if (formatting_) return;
    formatting_ = true;
    // Custom nodes are kept by their elements; take them out without stopping them.
    for (RichElement* e : elements_) {
        if (e->getType() == RichElement::Type::CUSTOM) {
            Node* node = static_cast<RichElementCustomNode*>(e)->getCustomNode();
            if (node->getParent() == container_) container_->removeChild(node, false);
        }
    }
    container_->removeAllChildren();

    const bool wrap = !isIgnoreContentAdaptWithSize() && getSize().width > 0.f;
    const float width = wrap ? getSize().width : 0.f;
    std::vector<Line> lines(1);
    auto place = [&](Node* piece, const Size& size) {
        Line& line = lines.back();
        piece->setAnchorPoint(Point(0.f, 0.f));
        piece->setPosition(Point(line.width, 0.f));
        line.pieces.push_back(piece);
        line.width += size.width;
        line.height = std::max(line.height, size.height);
    };
    auto newLine = [&] { lines.emplace_back(); };

    FontRenderer* fonts = FontRenderer::getInstance();
    for (RichElement* e : elements_) {
        switch (e->getType()) {
            case RichElement::Type::TEXT: {
                auto* t = static_cast<RichElementText*>(e);
                const float left = wrap ? std::max(0.f, width - lines.back().width) : -1.f;
                const TextLayout layout =
                    fonts->layoutText(t->getText(), t->getFontName(), t->getFontSize(), width, left);
                for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                    if (i > 0) newLine();
                    const std::string run = utf32ToUtf8(layout.lines[i].text);
                    if (run.empty()) {
                        // Keeps an empty line its height.
                        lines.back().height = std::max(lines.back().height, layout.lineHeight);
                        continue;
                    }
                    LabelTTF* label = LabelTTF::create(run, t->getFontName(), t->getFontSize());
                    if (!label) continue;
                    label->setColor(t->getColor());
                    label->setOpacity(t->getOpacity());
                    container_->addChild(label);
                    place(label, label->getContentSize());
                }
                break;
            }
            case RichElement::Type::IMAGE: {
                auto* im = static_cast<RichElementImage*>(e);
                Sprite* sprite = SpriteFrameCache::getInstance()->hasSpriteFrame(im->getFilePath())
                                     ? Sprite::createWithSpriteFrameName(im->getFilePath())
                                     : Sprite::create(im->getFilePath());
                if (!sprite) break;
                sprite->setColor(im->getColor());
                sprite->setOpacity(im->getOpacity());
                const Size size = sprite->getContentSize();
                if (wrap && lines.back().width > 0.f && lines.back().width + size.width > width) newLine();
                container_->addChild(sprite);
                place(sprite, size);
                break;
            }
            case RichElement::Type::CUSTOM: {
                Node* node = static_cast<RichElementCustomNode*>(e)->getCustomNode();
                if (node->getParent()) break;  // shown elsewhere
                const Size size(node->getContentSize().width * std::fabs(node->getScaleX()),
                                node->getContentSize().height * std::fabs(node->getScaleY()));
                if (wrap && lines.back().width > 0.f && lines.back().width + size.width > width) newLine();
                node->setColor(e->getColor());
                node->setOpacity(e->getOpacity());
                container_->addChild(node);
                const Point anchor = node->getAnchorPoint();
                place(node, size);
                // Custom nodes keep their anchor; stand them on the line like the rest.
                node->setAnchorPoint(anchor);
                node->setPosition(node->getPosition() + Point(anchor.x * size.width, anchor.y * size.height));
                break;
            }
        }
    }
    if (lines.size() > 1 && lines.back().pieces.empty() && lines.back().height == 0.f) lines.pop_back();

    float textWidth = 0.f;
    float textHeight = 0.f;
    for (const Line& line : lines) {
        textWidth = std::max(textWidth, line.width);
        textHeight += line.height;
    }
    if (lines.size() > 1) textHeight += verticalSpace_ * static_cast<float>(lines.size() - 1);
    textSize_ = Size(textWidth, textHeight);
    lineCount_ = (lines.size() == 1 && lines[0].pieces.empty() && lines[0].height == 0.f) ? 0 : lines.size();

    // Lines from the top of the widget's area.
    const float top = isIgnoreContentAdaptWithSize() ? textHeight : getSize().height;
    float y = top;
    for (const Line& line : lines) {
        y -= line.height;
        for (Node* piece : line.pieces) piece->setPosition(Point(piece->getPosition().x, piece->getPosition().y + y));
        y -= verticalSpace_;
    }
    dirty_ = false;
    rendererSizeChanged();
    placeContainer();
    formatting_ = false;
}

void RichText::placeContainer() {
    if (!container_) return;
    container_->setAnchorPoint(Point(0.f, 0.f));
    const Rect local = getLocalRect();
    container_->setPosition(local.origin);
}

void RichText::onSizeChanged() {
    if (!formatting_) dirty_ = true;
    placeContainer();
}

void RichText::onAnchorPointChanged() { placeContainer(); }

void RichText::visit() {
    if (dirty_) formatText();
    Widget::visit();
}

Widget* RichText::createCloneInstance() { return RichText::create(); }

void RichText::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<RichText*>(model);
    if (!text) return;
    for (RichElement* e : text->elements_) {
        // A node can be shown once: the copy leaves custom nodes out.
        if (e->getType() != RichElement::Type::CUSTOM) pushBackElement(e);
    }
    verticalSpace_ = text->verticalSpace_;
    dirty_ = true;
}

}  // namespace ui
}  // namespace engine
