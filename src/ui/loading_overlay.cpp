/*
 * Builds, moves and removes the loading bar that a loader shows while it works step by step. The
 * overlay struct holds references to the loader's own fields, so these functions change the loader
 * even through a const overlay. Start creates the four widgets and sets step 0, Advance follows
 * each finished step, and Stop sets step -1 and deletes the widgets. Step -1 means that no loading
 * runs.
 */
#include "ui/loading_overlay.h"

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/localization.h"
#include "engine/director.h"
#include "ui/interface_label.h"
#include "ui/sprite.h"

namespace
{
const float k_OverlayZ = 10.0f;

float HalfWidth() { return static_cast<float>(GetVisibleWidth() / 2); }

float HalfHeight() { return static_cast<float>(GetVisibleHeight() / 2); }

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

c_Sprite* NewPiece(const char* picture)
{
    c_Sprite* piece = new c_Sprite();
    piece->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    piece->setVisible(true);
    piece->SetImage(picture, false, false);
    return piece;
}

template <class T>
void Discard(eng::Node* owner, T*& widget)
{
    // A null field is skipped and a deleted one becomes null, so Dispose can run any number of
    // times.
    if (!widget)
        return;
    // Taken out of the owner first, or the owner would keep a child that is deleted.
    if (widget->getParent() == owner)
        owner->removeChild(widget, true);
    delete widget;
    widget = nullptr;
}

void Place(const s_LoadingOverlay& overlay)
{
    float s = Scale();
    // Worked out before the step is counted: with 10 steps, finishing step 0 gives 0.2 and
    // finishing step 8 gives 1.0. The divisor must not be zero, which Advance checks.
    float f = static_cast<float>(overlay.step + 2) / static_cast<float>(overlay.steps);
    float left = HalfWidth() - 200.0f * s;
    if (overlay.bar)
    {
        overlay.bar->setScaleX(200.0f * s * f);
        // The anchor is in the middle, so the bar moves right as it widens. At scale 1 and f = 0.2
        // it sits at left + 40 and the end cap at left + 87.
        overlay.bar->setPositionX(left + 200.0f * s * f);
    }
    if (overlay.end)
        overlay.end->setPositionX(left + 400.0f * s * f + 7.0f * s);
}
}

namespace LoadingOverlay
{
bool Running(const s_LoadingOverlay& overlay) { return overlay.step >= 0 && overlay.step < overlay.steps; }

void Dispose(const s_LoadingOverlay& overlay)
{
    Discard(overlay.owner, overlay.bar);
    Discard(overlay.owner, overlay.end);
    Discard(overlay.owner, overlay.frame);
    Discard(overlay.owner, overlay.title);
}

void Start(const s_LoadingOverlay& overlay, int steps, const char* titleKey)
{
    // A second start without a stop would leave the first overlay behind.
    Dispose(overlay);
    eng::Node* owner = overlay.owner;
    overlay.steps = steps;
    overlay.step = 0;
    float s = Scale();
    float y = HalfHeight() + 100.0f * s;

    overlay.bar = NewPiece("loading");
    overlay.bar->setPositionY(y);
    overlay.bar->setScale(s);
    // Comes after setScale, which would replace the width. This is the width Place gives for f =
    // 0.1.
    overlay.bar->setScaleX(20.0f * s);
    overlay.bar->setPositionX(HalfWidth() - 200.0f * s + 20.0f * s);
    overlay.bar->setGlobalZOrder(k_OverlayZ);
    owner->addChild(overlay.bar);

    // One tenth of the way, whatever the number of steps.
    overlay.end = NewPiece("loading_end");
    owner->addChild(overlay.end);
    overlay.end->setPositionY(y);
    overlay.end->setScale(s);
    overlay.end->setPositionX(HalfWidth() - 200.0f * s + 400.0f * s * (overlay.step + 1) / 10.0f + 7.0f * s);
    overlay.end->setGlobalZOrder(k_OverlayZ);

    overlay.frame = NewPiece("loading_cadre");
    owner->addChild(overlay.frame);
    overlay.frame->setPositionY(y);
    overlay.frame->setPositionX(HalfWidth());
    overlay.frame->setScale(s);
    overlay.frame->setGlobalZOrder(k_OverlayZ);

    c_InterfaceLabel* title = new c_InterfaceLabel("loadingbar", false);
    overlay.title = title;
    title->setScale(s);
    title->SetFont("font_smaller");
    title->setDimensions(500.0f, title->getDimensions().height);
    title->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    title->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    title->setPositionX(HalfWidth());
    title->setPositionY(HalfHeight() + 25.0f * s);
    const char* text = g_Localization ? g_Localization->GetString(titleKey, false) : nullptr;
    title->setString(text ? text : "");
    title->setColor(eng::Color3B(234, 199, 143));
    title->setOpacity(255);
    title->setGlobalZOrder(k_OverlayZ);
    owner->addChild(title);

    // Drawn last, once all four widgets are children of the owner.
    eng::Director::getInstance()->drawScene();
}

void Stop(const s_LoadingOverlay& overlay)
{
    overlay.step = -1;
    Dispose(overlay);
}

bool Advance(const s_LoadingOverlay& overlay)
{
    // A step that stopped the loading without starting another ends it here;
    // counting on would start it over from step 0.
    if (overlay.step == -1 || overlay.steps <= 0)
        return false;
    Place(overlay);
    ++overlay.step;
    // The bar is full by now: with 10 steps, f was 1.0 when step 8 became 9.
    if (overlay.step == overlay.steps - 1 && overlay.end)
        overlay.end->setVisible(false);
    if (overlay.step != overlay.steps)
        return false;
    Stop(overlay);
    return true;
}
}
