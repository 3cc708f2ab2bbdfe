/*
 * Checks the Hollowmere shell without booting an engine scene: version texts turned into numbers,
 * the state that init leaves behind, a device query over the Java bridge, and the view size read
 * through the director. Each test builds its own shell where it needs one. The shell, the bridge
 * and the director also have global state, so order matters: what init asks for must be registered
 * before it runs.
 */
#include <gtest/gtest.h>

#include "app/hollowmere.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/java_bridge.h"
#include "engine/ref.h"

TEST(Shell, VersionTextsCompareAsNumbers)
{
    // The value is major * 1000000 + minor * 1000 + patch, so 12.345.678 gives 12345678. Missing
    // parts count as 0 and a fourth part is ignored.
    struct s_Case
    {
        const char* text;
        int value;
    } cases[] = {
        {"0.0.0", 0},
        {"1.2.3", 1002003},
        {"2.10.0", 2010000},
        {"12.345.678", 12345678},
        {"3", 3000000},
        {"3.4", 3004000},
        {"", 0},
        {"4.5.6.7", 4005006},
        {"1.2.0000000000000034", 1002003},  // only 19 characters are read
        {"99999999999.0.0", 2147483647},
    };
    for (const s_Case& c : cases)
        EXPECT_EQ(c.value, Hollowmere::GetVersionInt(c.text)) << c.text;
    // 2010000 against 2009099, where a plain text comparison would give the opposite order.
    EXPECT_GT(Hollowmere::GetVersionInt("2.10.0"), Hollowmere::GetVersionInt("2.9.99"));
    EXPECT_EQ(0, Hollowmere::GetVersionInt(nullptr));
}

TEST(Shell, InitSetsNewGameDefaultsAndFlagSettersStoreNonZero)
{
    Hollowmere shell;
    ASSERT_TRUE(shell.init());
    EXPECT_EQ(&shell, g_Hollowmere);
    EXPECT_STREQ("0.0.0", shell.m_Version);
    EXPECT_EQ(nullptr, shell.m_Database);
    int levels[] = {shell.GetRiverLevel(), shell.GetIslandLevel(), shell.GetMountainLevel(), shell.GetForestLevel(),
                    shell.GetMonsterLevel()};
    for (int level : levels)
        EXPECT_EQ(3, level);
    EXPECT_FALSE(shell.GetForceDino() || shell.GetForceDesert() || shell.GetForceSnow() || shell.GetHardcore());
    EXPECT_TRUE(shell.GetRandomArea());

    shell.SetForceSnow(-2);
    shell.SetRandomArea(0);
    shell.SetMonsterLevel(7);
    EXPECT_TRUE(shell.GetForceSnow());
    EXPECT_FALSE(shell.GetRandomArea());
    EXPECT_EQ(7, shell.GetMonsterLevel());
}

TEST(Shell, KeyboardComesFromTheJavaSideAndIsFalseWithoutIt)
{
    // Clears methods registered earlier, so the first shell finds no Java side.
    eng::JavaBridge::reset();
    Hollowmere without;
    ASSERT_TRUE(without.init());
    EXPECT_FALSE(without.m_HasKeyboard);
    eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/DeviceInfo/deviceinfo", "HasKeyboard", "()Z",
                                          [](const eng::JavaArgs&) { return eng::JavaValue::Boolean(true); });
    Hollowmere with;
    ASSERT_TRUE(with.init());
    EXPECT_TRUE(with.m_HasKeyboard);
}

TEST(Shell, VisibleSizeIsTruncatedToWholePixels)
{
    eng::GLView* view = eng::GLView::create("test", eng::Size(1919.9f, 1080.5f));
    eng::Director::getInstance()->setOpenGLView(view);
    EXPECT_EQ(1919, GetVisibleWidth());
    EXPECT_EQ(1080, GetVisibleHeight());
    // The director drops the view before the pool is drained.
    eng::Director::getInstance()->setOpenGLView(nullptr);
    eng::AutoreleasePool::drain();
}
