/*
 * Checks that the application keeps one delegate and launches it through run(), and that the
 * director counts direct draws apart from stepped frames. The delegate sets the context attributes
 * and starts a scene in its overrides, and its destructor raises a counter held by the test. The
 * outcome is read back from GLView and the director.
 */
#include "engine/application.h"
#include "engine/gl_view.h"
#include "engine_fixture.h"

namespace
{
class Delegate : public eng::Application
{
public:
    explicit Delegate(int* deleted) : m_Deleted(deleted) {}
    ~Delegate() override { ++*m_Deleted; }
    void initGLContextAttrs() override
    {
        // The multisampling count is left alone here, and the test expects to read it back as 0.
        eng::GLContextAttrs attrs;
        attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
        attrs.depthBits = 24;
        attrs.stencilBits = 8;
        eng::GLView::setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override
    {
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(director->getOpenGLView());
        director->setAnimationInterval(1.0 / 60.0);
        director->setProjection(eng::Director::Projection::_2D);
        director->getOpenGLView()->setContentScaleFactor(1.0f);
        director->runWithScene(eng::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    // Points at a local variable of the test, so the delegate must be destroyed before the test
    // returns.
    int* m_Deleted;
};
}

using ApplicationTest = EngineTest;

TEST_F(ApplicationTest, OneDelegateOwnedAndLaunchedThroughRun)
{
    int deleted = 0;
    eng::Application::setInstance(new Delegate(&deleted));
    // Setting a second delegate deletes the first, hence one deletion here and the other after
    // destroyInstance().
    eng::Application::setInstance(new Delegate(&deleted));
    EXPECT_EQ(1, deleted);
    ASSERT_TRUE(eng::Application::getInstance()->run());
    eng::GLContextAttrs attrs = eng::GLView::getGLContextAttrs();
    EXPECT_EQ(24, attrs.depthBits);
    EXPECT_EQ(8, attrs.stencilBits);
    EXPECT_EQ(0, attrs.multisamplingCount);
    EXPECT_EQ(eng::Director::Projection::_2D, m_Director->getProjection());
    EXPECT_EQ(eng::Size(1280, 720), m_Director->getVisibleSize());
    // The scene was created without being given a size, yet it must match the visible size.
    EXPECT_EQ(eng::Size(1280, 720), m_Director->getRunningScene()->getContentSize());
    EXPECT_EQ(m_View, m_Director->getOpenGLView());
    eng::Application::destroyInstance();
    EXPECT_EQ(2, deleted);
}

TEST_F(ApplicationTest, DrawNowIsCountedApartFromFrames)
{
    m_Director->drawScene();
    Frames(3);
    m_Director->drawScene();
    // Two direct draws and three frames: neither count includes the other.
    EXPECT_EQ(2u, m_Director->getDrawCount());
    EXPECT_EQ(3u, m_Director->getTotalFrames());
    m_Director->setAnimationInterval(0.05);
    EXPECT_DOUBLE_EQ(0.05, m_Director->getAnimationInterval());
}
