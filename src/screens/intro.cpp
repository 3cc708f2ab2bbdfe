/*
 * Runs a page counter and a page clock that decide which pictures and texts are in play. A frame
 * first handles a finished intro, then shifts the texts, advances the clock, lets NextPage turn
 * the page and finally fades. The end takes two frames: NextPage sets m_Finished, and the next
 * update enters the game, with m_Switched keeping that to one time. Earlier pages stay in the
 * loops, so their texts go on rising.
 */
#include "screens/intro.h"

#include <algorithm>
#include <cstdio>

#include "app/hollowmere.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const float k_PageSeconds = 5.5f;
const float k_LastPageSeconds = 7.0f;
const float k_ZoomStart = 3.5f;
const float k_ImageFadeSeconds = 6.0f;
const float k_TextSpeed = 35.0f;
const float k_FadeStep = 0.015f;
// Narrow screens get narrower texts.
const int k_NarrowScreen = 959;
const float k_NarrowText = 400.0f;

using screen_measures::Numbered;
}

c_Intro::c_Intro(const char* name) : c_Menu(name) {}

c_Intro::~c_Intro() = default;

c_Intro* c_Intro::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_Intro>(name, value, flag);
}

bool c_Intro::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_Switched = false;
    m_Page = 1;
    m_PageTime = 0.0f;
    bool narrow = GetVisibleWidth() <= k_NarrowScreen;
    for (int page = 1; page <= k_Pages; page++)
    {
        if (c_InterfaceTouch* image = FindButton(Numbered("image%d", page).c_str()))
            image->SetOpacity(0.0f);
        c_InterfaceLabel* text = FindLabel(Numbered("intro_text%d", page).c_str());
        if (!text)
            continue;
        text->SetOpacity(0.0f);
        text->setVerticalAlignment(eng::TextVAlignment::TOP);
        if (narrow)
            text->setDimensions(k_NarrowText, text->getDimensions().height);
    }
    return true;
}

bool c_Intro::NextPage()
{
    // Five pages of 5.5 seconds and one of 7 make about 34.5 seconds in all. The clock restarts at
    // 0, so time past a limit is dropped.
    if (m_Page <= k_Pages - 1 && m_PageTime > k_PageSeconds)
    {
        m_Page++;
        m_PageTime = 0.0f;
        return true;
    }
    if (m_Page == k_Pages && m_PageTime > k_LastPageSeconds)
    {
        m_Page = k_Pages + 1;
        m_Finished = true;
        m_PageTime = 0.0f;
        return false;
    }
    // The last picture zooms by a step a frame, so a faster frame rate zooms it further.
    c_InterfaceTouch* last = m_Page == k_Pages && m_PageTime > k_ZoomStart ? FindButton("image6") : nullptr;
    // From 3.5 to 7 seconds at 60 frames a second this runs about 210 times, adding 2.1 to the
    // scale.
    if (last)
    {
        last->setScale(last->getScaleX() + 0.01f);
        screen_measures::ShiftDown(last, 0.5f);
    }
    return true;
}

void c_Intro::FadePages()
{
    float s = screen_measures::Scale();
    float fadeOut = screen_measures::HalfHeight() - 180.0f * s;
    float fadeIn = screen_measures::HalfHeight() + 200.0f * s;
    for (int page = 1; page <= m_Page; page++)
    {
        c_InterfaceTouch* image = FindButton(Numbered("image%d", page).c_str());
        // Pages before the last turn at 5.5 seconds, so the 6 second limit only matters on the
        // last one. A full fade takes 67 frames of 0.015.
        if (image && m_PageTime < k_ImageFadeSeconds)
            image->SetOpacity(std::min(1.0f, image->GetOpacity() + k_FadeStep));
        c_InterfaceLabel* text = FindLabel(Numbered("intro_text%d", page).c_str());
        if (!text)
            continue;
        // With scale 1 and a half height of 320, a text brightens from 520 up to 140 and dims
        // above that; one still lower than 520 keeps its opacity of 0.
        float y = text->getPositionY();
        if (y < fadeOut)
            text->SetOpacity(std::max(0.0f, text->GetOpacity() - k_FadeStep));
        else if (y < fadeIn)
            text->SetOpacity(std::min(1.0f, text->GetOpacity() + k_FadeStep));
    }
}

void c_Intro::update(float dt)
{
    if (!m_Active)
        return;
    c_Menu::update(dt);
    if (m_Finished && !m_Switched)
    {
        if (g_SceneManager)
            g_SceneManager->SwitchTo("game");
        if (g_UserData)
        {
            g_UserData->m_IntroCompleted = true;
            g_UserData->SaveUserData();
        }
        m_Switched = true;
    }
    float rise = -k_TextSpeed * screen_measures::Scale() * dt;
    // m_Page is 7 after the end, so the bound keeps the loop to the six pages.
    for (int page = 1; page <= std::min(m_Page, k_Pages); page++)
        screen_measures::ShiftDown(FindLabel(Numbered("intro_text%d", page).c_str()), rise);
    m_PageTime += dt;
    if (!NextPage())
        return;
    if (m_Page >= 1 && m_Page <= k_Pages)
        FadePages();
}
