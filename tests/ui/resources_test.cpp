/*
 * Tests the registry that maps resource names to their files and the lookup of images in the
 * sprite sheets. LoadResource either returns the entry already held under a name or makes a new
 * one, preloading it if it is a sound. The audio engine logs its calls in one shared list and the
 * frame cache is a singleton too, so tests clear whichever they use before they start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio_engine.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "ui/resources.h"

namespace
{
// Counts the preload calls for exactly this path since the last reset.
int Preloads(const std::string& path)
{
    int count = 0;
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        count += call.op == "preload" && call.path == path;
    return count;
}
}

TEST(Resources, SoundsRegisterOncePerNameAndPreload)
{
    eng::AudioEngine::reset();
    c_Resources registry;
    EXPECT_EQ(nullptr, registry.FindResourceByName("sound_walk"));
    c_Resource* first = registry.LoadResource("sound_walk", "sounds/walk.ogg", 2);
    ASSERT_NE(nullptr, first);
    // Every set-up of a scene registers its sounds again.
    EXPECT_EQ(first, registry.LoadResource("sound_walk", "sounds/walk_other.ogg", 2));
    EXPECT_EQ(1u, registry.m_Resources.size());
    EXPECT_EQ(first, registry.FindResourceByName("sound_walk"));
    EXPECT_STREQ("sounds/walk.ogg", first->m_Path);
    EXPECT_EQ(2u, first->m_Type);
    EXPECT_EQ(1, Preloads("sounds/walk.ogg"));
    EXPECT_EQ(0, Preloads("sounds/walk_other.ogg"));
}

TEST(Resources, ImagePathsKeepWhatFollowsTheirFirstSlash)
{
    eng::AudioEngine::reset();
    c_Resources registry;
    struct s_Case
    {
        const char* name;
        const char* path;
        unsigned int type;
        const char* kept;
    } cases[] = {
        {"main0", "kvol_res/main0.plist", 1, "main0.plist"},
        {"deep", "kvol_res/sheets/deep.plist", 1, "sheets/deep.plist"},
        {"flat", "flat.png", 1, "flat.png"},
        {"music_13", "sounds/music_13.ogg", 2, "sounds/music_13.ogg"},
    };
    for (const s_Case& c : cases)
    {
        c_Resource* resource = registry.LoadResource(c.name, c.path, c.type);
        ASSERT_NE(nullptr, resource) << c.name;
        EXPECT_STREQ(c.kept, resource->m_Path) << c.name;
        EXPECT_STREQ(c.name, resource->m_Name);
        EXPECT_EQ(c_Resource::KeyOf(c.name), resource->m_Hash);
    }
    EXPECT_EQ(0, Preloads("main0.plist")) << "images are not preloaded";
    EXPECT_EQ(1, Preloads("sounds/music_13.ogg"));
}

TEST(Resources, NamesSharingAKeyAreToldApart)
{
    eng::AudioEngine::reset();
    // Two names whose 32-bit keys are equal.
    ASSERT_EQ(c_Resource::KeyOf("sound_2817"), c_Resource::KeyOf("sound_33610"));
    c_Resources registry;
    c_Resource* a = registry.LoadResource("sound_2817", "sounds/a.ogg", 2);
    c_Resource* b = registry.LoadResource("sound_33610", "sounds/b.ogg", 2);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    // A lookup that compared only the keys would return the same entry for both names.
    EXPECT_EQ(a, registry.FindResourceByName("sound_2817"));
    EXPECT_EQ(b, registry.FindResourceByName("sound_33610"));
    EXPECT_EQ(2u, registry.m_Resources.size());
}

TEST(Resources, OverlongPathsAreRefused)
{
    eng::AudioEngine::reset();
    c_Resources registry;
    // This path keeps 199 characters after its first slash and is accepted; a single character
    // more is refused.
    std::string path = "kvol_res/" + std::string(199, 'p');
    EXPECT_NE(nullptr, registry.LoadResource("fits", path.c_str(), 1));
    EXPECT_EQ(nullptr, registry.LoadResource("toolong", (path + "p").c_str(), 1));
    EXPECT_EQ(nullptr, registry.FindResourceByName("toolong"));
    EXPECT_EQ(nullptr, registry.LoadResource(nullptr, "x", 1));
    // Only "fits" was added, so a refused call leaves no half-made entry behind.
    EXPECT_EQ(1u, registry.m_Resources.size());
}

TEST(Resources, ImagesAreFoundInTheSheetsNamingForms)
{
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    for (const char* frame : {"tree.png", "anim_001.png", "rock_bottom.png", "door_bottom_001.png", "m_hat.png",
                              "f_dress_bottom_001.png"})
        cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(nullptr, eng::Rect(0, 0, 32, 32)), frame);
    // Draining the pool here leaves the frames alive through the cache's own references alone.
    eng::AutoreleasePool::drain();
    struct s_Case
    {
        const char* name;
        bool exists;
    } cases[] = {
        {"tree", true},  {"anim", true},     {"rock", true},  {"door", true},
        {"m_hat", false},  // layered parts never try the plain ".png" form
        {"f_dress", true}, {"bush", false},
    };
    c_Resources registry;
    for (const s_Case& c : cases)
        EXPECT_EQ(c.exists, registry.IsImageExist(c.name)) << c.name;
    // 496 characters and ".png" make 500, which leaves no room for the closing zero, so the frame
    // is not found although the cache holds it.
    std::string longName(496, 't');
    cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(nullptr, eng::Rect(0, 0, 32, 32)), longName + ".png");
    EXPECT_FALSE(registry.IsImageExist(longName.c_str())) << "frame names are composed in 500 characters";
    EXPECT_FALSE(registry.IsImageExist(nullptr));
    cache->removeSpriteFrames();
    eng::AutoreleasePool::drain();
}
