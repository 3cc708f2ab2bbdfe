#include "ui/progress.h"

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
void Dispose(eng::Node* owner, T*& widget)
{
    if (!widget)
        return;
    if (widget->getParent() == owner)
        owner->removeChild(widget, true);
    delete widget;
    widget = nullptr;
}
}

c_Progress::c_Progress()
    : m_LoadingStep(-1), m_LoadingBar(nullptr), m_LoadingEnd(nullptr), m_LoadingFrame(nullptr),
      m_LoadingTitle(nullptr), m_LoadingSteps(0)
{
}

c_Progress::~c_Progress() { DisposeWidgets(); }

void c_Progress::DisposeWidgets()
{
    Dispose(this, m_LoadingBar);
    Dispose(this, m_LoadingEnd);
    Dispose(this, m_LoadingFrame);
    Dispose(this, m_LoadingTitle);
}

void c_Progress::AsyncLoading() {}

void c_Progress::SetActive(bool active) { m_Active = active; }

void c_Progress::InitLoading(int steps, const char* titleKey)
{
    // A second start without a stop would leave the first overlay behind.
    DisposeWidgets();
    m_LoadingSteps = steps;
    m_LoadingStep = 0;
    float s = Scale();
    float y = HalfHeight() + 100.0f * s;

    m_LoadingBar = NewPiece("loading");
    m_LoadingBar->setPositionY(y);
    m_LoadingBar->setScale(s);
    m_LoadingBar->setScaleX(20.0f * s);
    m_LoadingBar->setPositionX(HalfWidth() - 200.0f * s + 20.0f * s);
    m_LoadingBar->setGlobalZOrder(k_OverlayZ);
    addChild(m_LoadingBar);

    // One tenth of the way, whatever the number of steps.
    m_LoadingEnd = NewPiece("loading_end");
    addChild(m_LoadingEnd);
    m_LoadingEnd->setPositionY(y);
    m_LoadingEnd->setScale(s);
    m_LoadingEnd->setPositionX(HalfWidth() - 200.0f * s + 400.0f * s * (m_LoadingStep + 1) / 10.0f + 7.0f * s);
    m_LoadingEnd->setGlobalZOrder(k_OverlayZ);

    m_LoadingFrame = NewPiece("loading_cadre");
    addChild(m_LoadingFrame);
    m_LoadingFrame->setPositionY(y);
    m_LoadingFrame->setPositionX(HalfWidth());
    m_LoadingFrame->setScale(s);
    m_LoadingFrame->setGlobalZOrder(k_OverlayZ);

    m_LoadingTitle = new c_InterfaceLabel("loadingbar", false);
    m_LoadingTitle->setScale(s);
    m_LoadingTitle->SetFont("font_smaller");
    m_LoadingTitle->setDimensions(500.0f, m_LoadingTitle->getDimensions().height);
    m_LoadingTitle->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    m_LoadingTitle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_LoadingTitle->setPositionX(HalfWidth());
    m_LoadingTitle->setPositionY(HalfHeight() + 25.0f * s);
    const char* title = g_Localization ? g_Localization->GetString(titleKey, false) : nullptr;
    m_LoadingTitle->setString(title ? title : "");
    m_LoadingTitle->setColor(eng::Color3B(234, 199, 143));
    m_LoadingTitle->setOpacity(255);
    m_LoadingTitle->setGlobalZOrder(k_OverlayZ);
    addChild(m_LoadingTitle);

    // The overlay is on screen before the first heavy step runs.
    eng::Director::getInstance()->drawScene();
}

void c_Progress::StopLoading()
{
    m_LoadingStep = -1;
    DisposeWidgets();
}

void c_Progress::PlaceProgress()
{
    float s = Scale();
    float f = static_cast<float>(m_LoadingStep + 2) / static_cast<float>(m_LoadingSteps);
    float left = HalfWidth() - 200.0f * s;
    if (m_LoadingBar)
    {
        m_LoadingBar->setScaleX(200.0f * s * f);
        m_LoadingBar->setPositionX(left + 200.0f * s * f);
    }
    if (m_LoadingEnd)
        m_LoadingEnd->setPositionX(left + 400.0f * s * f + 7.0f * s);
}

void c_Progress::update(float dt)
{
    if (m_LoadingStep == -1 || m_LoadingStep >= m_LoadingSteps)
    {
        eng::Node::update(dt);
        return;
    }
    AsyncLoading();
    // A step that stopped the loading without starting another ends it here;
    // counting on would start it over from step 0.
    if (m_LoadingStep == -1 || m_LoadingSteps <= 0)
        return;
    PlaceProgress();
    ++m_LoadingStep;
    if (m_LoadingStep == m_LoadingSteps - 1 && m_LoadingEnd)
        m_LoadingEnd->setVisible(false);
    if (m_LoadingStep != m_LoadingSteps)
        return;
    StopLoading();
    SetActive(true);
}
