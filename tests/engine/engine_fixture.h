/*
 * Base fixture that ties the director, view and scene together before each test and resets the
 * director afterwards. A derived SetUp calls this one first, as the three pointers are null until
 * then.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/ref.h"
#include "engine/scene.h"

// A 1280 × 720 view and a running scene; each test runs in its own process.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Director = eng::Director::getInstance();
        m_View = eng::GLView::create("test", eng::Size(1280, 720));
        m_Director->setOpenGLView(m_View);
        m_Scene = eng::Scene::create();
        m_Director->runWithScene(m_Scene);
        eng::AutoreleasePool::drain();
    }

    void TearDown() override
    {
        m_Director->reset();
        eng::AutoreleasePool::drain();
    }

    // The step is passed in, not measured, so a test runs through the same time on every machine.
    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            m_Director->mainLoop(dt);
    }

    eng::Director* m_Director = nullptr;
    eng::GLView* m_View = nullptr;
    eng::Scene* m_Scene = nullptr;
};
