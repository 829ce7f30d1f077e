#pragma once
// The multi-line text box of the platform: a box of a fixed size showing its
// text (or, while empty, its placeholder) from the top left, wrapped at the
// box width. On a phone the platform's own view takes the typing; here the
// text is set by whoever owns the box.

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
}

class EditBoxMultiline : public engine::Node {
public:
    static EditBoxMultiline* create(const engine::Size& size);
    ~EditBoxMultiline() override;

    void setFont(const std::string& name, float size);
    void setPlaceholderFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setPlaceholderFontName(const std::string& name);
    void setFontColor(const engine::Color3B& colour);
    void setPlaceHolder(const std::string& text);
    void setText(const std::string& text);

    const std::string& getText() const { return mText; }
    const std::string& getPlaceHolder() const { return mPlaceholder; }
    const std::string& getFontName() const { return mFontName; }
    float getFontSize() const { return mFontSize; }
    const std::string& getPlaceholderFontName() const { return mPlaceholderFontName; }
    float getPlaceholderFontSize() const { return mPlaceholderFontSize; }
    const engine::Color3B& getFontColor() const { return mFontColor; }
    engine::LabelTTF* getShownLabel() const { return mpLabel; }

protected:
    EditBoxMultiline() = default;
    bool initWithSize(const engine::Size& size);

private:
    void refresh();

    engine::LabelTTF* mpLabel = nullptr;
    std::string mText;
    std::string mPlaceholder;
    std::string mFontName = "Helvetica";
    float mFontSize = 20.f;
    std::string mPlaceholderFontName = "Helvetica";
    float mPlaceholderFontSize = 20.f;
    engine::Color3B mFontColor = engine::Color3B::white();
};
