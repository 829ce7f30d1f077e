#pragma once
// The emblem (kind 0) or the text image (kind 1) of a league, as an image
// widget. League -1 is the player's current league. Attached to a widget it
// shrinks to that widget's width (never grows) and becomes its child; it can
// pulse: a 4-frame dip to 0.95 of its set scale and a 16-frame rest, for
// ever, until stopAnime or until it leaves the scene.

#include "engine/ui/ImageView.h"

class GUILeagueIcon : public engine::ui::ImageView {
public:
    enum EKind { KIND_EMBLEM = 0, KIND_TEXT = 1 };
    static constexpr int kCurrentLeague = -1;
    static constexpr const char* kWidgetName = "GUILeagueIcon";
    static constexpr float kPulseScale = 0.95f;
    static constexpr float kPulseStepSeconds = 2.f / 15.f;

    // Null when the init fails. A league the table lacks shows its empty
    // record (no image); other kinds load nothing.
    static GUILeagueIcon* create(int kind, int leagueId);
    ~GUILeagueIcon() override;

    virtual bool init(int kind, int leagueId);

    // Attached widget's width / natural width, at most 1 (1 when either is
    // unknown).
    float getSetScale() const;
    // Scales to getSetScale, takes the widget's anchor and becomes its child.
    void attach(engine::ui::Widget* widget);
    engine::ui::Widget* getAttachedWidget() const { return mpAttached; }
    const engine::Size& getNaturalSize() const { return mNaturalSize; }

    void startAnime();
    void stopAnime();
    bool isPulsing() const { return mbPulsing; }

protected:
    GUILeagueIcon() = default;

private:
    using engine::ui::ImageView::init;

    engine::Size mNaturalSize;
    engine::ui::Widget* mpAttached = nullptr;  // the parent once attached
    bool mbPulsing = false;
};
