/*
 * Writes small plist sheets into a folder of the test's own, loads them through the shared sprite
 * frame cache and checks what the cache then answers by frame name. Frame builds one entry in the
 * format 2 layout and Sheet wraps the entries with the texture's name and a declared size of 64 by
 * 64; the fixture's write puts the text on disk and returns the path that is used for loading and
 * removal. The cache is a singleton, so the fixture empties it before a test. The last test adds
 * frames by hand and follows the name a sprite reports for them.
 */
#include <string>

#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "engine_fixture.h"
#include "support/harness.h"

namespace
{
// The flag becomes an empty plist element, <true/> or <false/>. An omitted source size is written
// as {0,0}, which the loader is expected to read as "same size as the frame": hero_001.png gives
// no source and reports 16 by 16.
std::string Frame(const std::string& name, const std::string& rect, bool rotated = false,
                  const std::string& offset = "{0,0}", const std::string& source = "")
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key><" + (rotated ? "true" : "false") +
           "/><key>sourceSize</key><string>" + (source.empty() ? "{0,0}" : source) + "</string></dict>";
}

// The declared size matters when no picture lies beside the sheet: it is then the texture's size,
// and frames are measured against it. The frames argument is pasted in as it is, so entries are
// simply joined with +.
std::string Sheet(const std::string& frames, const std::string& texture)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
           texture + "</string><key>size</key><string>{64,64}</string></dict></dict></plist>";
}

// Frames come from files written by the test, and the cache under test is the one Sprite looks in
// as well, so a frame cached here can be shown by name.
class SpriteFrameCacheTest : public EngineTest
{
protected:
    // Every test counts the frames of its own sheets only.
    void SetUp() override
    {
        EngineTest::SetUp();
        cache()->removeSpriteFrames();
    }

    // The returned path is the sheet's identity: a test passes this same string to load the sheet,
    // to ask whether it is loaded and to remove it.
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = m_Folder + name;
        eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(text.begin(), text.end()), path);
        return path;
    }
    eng::SpriteFrameCache* cache() { return eng::SpriteFrameCache::getInstance(); }
    // Set while the fixture is constructed, so it is ready before SetUp. File names are appended
    // without a separator, so the folder's path has to end in one.
    std::string m_Folder = test_support::FreshWritableFolder("sheets");
};
}

TEST_F(SpriteFrameCacheTest, SheetFramesAreFoundByNameWithTheirGeometry)
{
    // Two plain frames and one that is rotated, shifted and trimmed: 10 by 20 pixels are stored
    // out of a 16 by 24 original, so the stored and the original size can be told apart below.
    std::string plist = write("hero.plist", Sheet(Frame("hero_001.png", "{{0,0},{16,16}}") +
                                                      Frame("hero_002.png", "{{16,0},{16,16}}") +
                                                      Frame("hero_003.png", "{{32,0},{10,20}}", true, "{2,-1}", "{16,24}"),
                                                  "hero.png"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(plist));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded(plist));

    int found = 0;
    char name[64];
    // Counts the way an animation is collected by numbered names, stopping at the first gap. With
    // three frames cached, hero_004.png misses at i = 4 and found stays at 3.
    for (int i = 1; i <= 100; ++i)
    {
        snprintf(name, sizeof(name), "%s_%03d.png", "hero", i);
        if (!cache()->getSpriteFrameByName(name))
            break;
        ++found;
    }
    EXPECT_EQ(3, found);
    // The texture's file name stands in the sheet's metadata and must not become a frame name.
    EXPECT_EQ(nullptr, cache()->getSpriteFrameByName("hero.png"));

    eng::SpriteFrame* third = cache()->getSpriteFrameByName("hero_003.png");
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(eng::Rect(32, 0, 10, 20), third->getRect());
    EXPECT_TRUE(third->isRotated());
    EXPECT_EQ(eng::Vec2(2, -1), third->getOffset());
    EXPECT_EQ(eng::Size(16, 24), third->getOriginalSize());
    EXPECT_EQ(eng::Size(16, 16), cache()->getSpriteFrameByName("hero_001.png")->getOriginalSize());
    // No hero.png next to the sheet: the frames share a texture without pixels.
    ASSERT_NE(nullptr, third->getTexture());
    EXPECT_FALSE(third->getTexture()->hasPixels());
    // With no picture to measure, the width comes from the sheet's declared size {64,64}.
    EXPECT_EQ(64, third->getTexture()->getPixelsWide());
    EXPECT_EQ(third->getTexture(), cache()->getSpriteFrameByName("hero_001.png")->getTexture());

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("hero_003.png");
    ASSERT_NE(nullptr, sprite);
    // The sprite takes the untrimmed size, 16 by 24, not the 10 by 20 of the stored rectangle, so
    // trimming a picture does not change a layout.
    EXPECT_EQ(eng::Size(16, 24), sprite->getContentSize());
    EXPECT_EQ("hero_003.png", sprite->getSpriteFrameName());

    cache()->removeSpriteFramesFromFile(plist);
    EXPECT_EQ(nullptr, cache()->getSpriteFrameByName("hero_001.png"));
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(plist));
    EXPECT_EQ("hero_003.png", sprite->getSpriteFrameName()); // the sprite keeps its frame
}

TEST_F(SpriteFrameCacheTest, MissingOrBrokenSheetsAreLoggedAndSkipped)
{
    // Emptied first, so that the message found below can come only from this test.
    eng::LogSink::clear();
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(m_Folder + "nothing.plist"));
    EXPECT_TRUE(eng::LogSink::contains("nothing.plist"));
    // The text stops right after a key, with no value and no closing tags, so the parser meets a
    // file that exists but cannot be read as a sheet.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(write("broken.plist", "<plist><dict><key>frames</key>")));
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(m_Folder + "nothing.plist"));
    EXPECT_EQ(0u, cache()->getSpriteFrameCount());
}

TEST_F(SpriteFrameCacheTest, BadFramesAreLeftOutAndFirstNameWins)
{
    write("first.plist", Sheet(Frame("shared.png", "{{0,0},{8,8}}"), "first.png"));
    // One fault per frame: a name already taken, a start left of the texture, a width of 99999
    // against the declared 64, and words where numbers belong. good.png shows that its bad
    // neighbours do not spoil the sheet. The texture name climbs out of the sheet's folder.
    std::string second = write("second.plist", Sheet(Frame("shared.png", "{{8,8},{8,8}}") +
                                                         Frame("negative.png", "{{-4,0},{8,8}}") +
                                                         Frame("huge.png", "{{0,0},{99999,8}}") +
                                                         Frame("words.png", "{{0,0},{a,b}}") +
                                                         Frame("good.png", "{{0,8},{8,8}}"),
                                                     "../../escape.png"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(m_Folder + "first.plist"));
    // Cleared between the two loads, so that "refused" is known to be about the second sheet.
    eng::LogSink::clear();
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(second));
    EXPECT_EQ(eng::Rect(0, 0, 8, 8), cache()->getSpriteFrameByName("shared.png")->getRect());
    for (const char* bad : {"negative.png", "huge.png", "words.png"})
        EXPECT_EQ(nullptr, cache()->getSpriteFrameByName(bad)) << bad;
    EXPECT_TRUE(eng::LogSink::contains("refused"));
    ASSERT_NE(nullptr, cache()->getSpriteFrameByName("good.png"));
    // The good frame is kept although its sheet names a texture outside the folder; it just has no
    // pixels.
    EXPECT_FALSE(cache()->getSpriteFrameByName("good.png")->getTexture()->hasPixels());
    // Removing the second sheet keeps the first sheet's frame of the shared name.
    cache()->removeSpriteFramesFromFile(second);
    EXPECT_NE(nullptr, cache()->getSpriteFrameByName("shared.png"));
}

TEST_F(SpriteFrameCacheTest, PixelsAreLoadedWhereTheSheetHasItsPng)
{
    eng::Image atlas;
    // The real picture is 32 by 16 while the sheet declares 64 by 64, so the test tells which of
    // the two sizes limits the frames.
    ASSERT_TRUE(atlas.initWithSize(32, 16));
    atlas.setPixel(20, 3, eng::Color4B(1, 2, 3, 255));
    ASSERT_TRUE(atlas.saveToFile(m_Folder + "atlas.png"));
    std::string plist = write("atlas.plist", Sheet(Frame("in.png", "{{16,0},{16,16}}") +
                                                       Frame("out.png", "{{24,0},{16,16}}"),
                                                   "atlas.png"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(plist));
    eng::SpriteFrame* frame = cache()->getSpriteFrameByName("in.png");
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(frame->getTexture()->hasPixels());
    // Rows are stored from the top, four bytes to a pixel and 32 pixels to a row: pixel (20, 3)
    // starts at (3 * 32 + 20) * 4 = 464.
    const unsigned char* p = frame->getTexture()->getPixels() + (3 * 32 + 20) * 4;
    EXPECT_EQ(eng::Color4B(1, 2, 3, 255), eng::Color4B(p[0], p[1], p[2], p[3]));
    EXPECT_EQ(nullptr, cache()->getSpriteFrameByName("out.png")); // beyond the 32-pixel texture
}

TEST_F(SpriteFrameCacheTest, ASheetsPictureIsDecodedOnlyWhenItsPixelsAreAskedFor)
{
    eng::Image atlas;
    ASSERT_TRUE(atlas.initWithSize(32, 16));
    ASSERT_TRUE(atlas.saveToFile(m_Folder + "cut.png"));
    // The file keeps its header (its size) but loses the pixels' data.
    eng::Bytes bytes = eng::FileUtils::getInstance()->getDataFromFile(m_Folder + "cut.png");
    // Makes sure that the resize below shortens the file; on a smaller one it would append zero
    // bytes instead.
    ASSERT_GT(bytes.size(), 60u);
    // A PNG's signature takes 8 bytes and its header chunk 25, so the first 60 bytes still hold
    // the width and height but not the whole picture.
    bytes.resize(60);
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(bytes, m_Folder + "cut.png"));
    std::string plist = write("cut.plist", Sheet(Frame("cut_in.png", "{{16,0},{16,16}}") +
                                                     Frame("cut_out.png", "{{24,0},{16,16}}"),
                                                 "cut.png"));
    eng::LogSink::clear();
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(plist));
    eng::SpriteFrame* frame = cache()->getSpriteFrameByName("cut_in.png");
    ASSERT_NE(nullptr, frame);
    // The frame would end at column 24 + 16 = 40 of a texture 32 wide. It is refused although no
    // pixel could be decoded, so the width must have come from the header.
    EXPECT_EQ(nullptr, cache()->getSpriteFrameByName("cut_out.png")) << "the header's size holds";
    EXPECT_TRUE(frame->getTexture()->hasPicture());
    EXPECT_FALSE(eng::LogSink::contains("not a readable PNG")) << "nothing decoded while loading";

    // This question is what starts the decoding, so the order matters: hasPicture and the check
    // for an empty log have to come before it. The decoding fails and is logged now.
    EXPECT_FALSE(frame->getTexture()->hasPixels());
    EXPECT_TRUE(eng::LogSink::contains("not a readable PNG"));
    EXPECT_EQ(nullptr, frame->getTexture()->getPixels()) << "drawn in a solid colour from now on";
}

TEST_F(SpriteFrameCacheTest, OtherFormatsAndAliases)
{
    // Format 0 spells the geometry out in separate number keys instead of strings in braces. The
    // sheet names no texture either, and its frame must still be cached.
    std::string format0 = "<plist><dict><key>frames</key><dict><key>old.png</key><dict>"
                          "<key>x</key><integer>4</integer><key>y</key><integer>2</integer>"
                          "<key>width</key><integer>6</integer><key>height</key><integer>8</integer>"
                          "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>0</real>"
                          "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>8</integer>"
                          "</dict></dict><key>metadata</key><dict><key>format</key><integer>0</integer></dict></dict></plist>";
    // Format 3 renames the keys and lets a frame carry aliases, further names under which it is
    // found.
    std::string format3 = "<plist><dict><key>frames</key><dict><key>new.png</key><dict>"
                          "<key>aliases</key><array><string>alias.png</string></array>"
                          "<key>spriteOffset</key><string>{0,1}</string><key>spriteSize</key><string>{5,5}</string>"
                          "<key>spriteSourceSize</key><string>{7,7}</string>"
                          "<key>textureRect</key><string>{{1,1},{5,5}}</string><key>textureRotated</key><false/>"
                          "</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>";
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(write("old.plist", format0)));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(write("new.plist", format3)));
    eng::SpriteFrame* old = cache()->getSpriteFrameByName("old.png");
    ASSERT_NE(nullptr, old);
    EXPECT_EQ(eng::Rect(4, 2, 6, 8), old->getRect());
    EXPECT_EQ(eng::Vec2(1.5f, 0), old->getOffset());
    EXPECT_EQ(eng::Size(10, 8), old->getOriginalSize());
    eng::SpriteFrame* aliased = cache()->getSpriteFrameByName("alias.png");
    ASSERT_NE(nullptr, aliased);
    // The pointers are compared: an alias is a second name for one frame, not a copy of it.
    EXPECT_EQ(cache()->getSpriteFrameByName("new.png"), aliased);
    EXPECT_EQ(eng::Size(7, 7), aliased->getOriginalSize());
}

// A sprite names what it shows: the name it was set by (a frame can be cached
// under two), the frame's own name when set by frame, nothing once it shows a
// bare texture.
TEST_F(SpriteFrameCacheTest, ASpriteNamesTheFrameItShows)
{
    // Made with new, so the test holds a reference of its own, which it gives back with release at
    // the end. The same goes for the bare texture further down.
    auto* texture = new eng::Texture2D();
    texture->initWithoutPixels(16, 16);
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 4, 4));
    // The first name a frame is cached under becomes its own name. The second, meadow.png, only
    // finds it.
    cache()->addSpriteFrame(frame, "grass.png");
    cache()->addSpriteFrame(frame, "meadow.png");
    eng::SpriteFrame* other = eng::SpriteFrame::createWithTexture(texture, eng::Rect(4, 0, 4, 4));
    cache()->addSpriteFrame(other, "sand.png");

    eng::Sprite* sprite = eng::Sprite::create();
    sprite->retain();
    sprite->setSpriteFrame("meadow.png");
    EXPECT_EQ("meadow.png", sprite->getSpriteFrameName());
    sprite->setSpriteFrame(other);
    EXPECT_EQ("sand.png", sprite->getSpriteFrameName());
    sprite->setSpriteFrame("grass.png");
    EXPECT_EQ("grass.png", sprite->getSpriteFrameName());
    // Shown as meadow.png first, so that setting the same frame by pointer has a name to replace;
    // the result must go back to grass.png although the picture does not change.
    sprite->setSpriteFrame("meadow.png");
    sprite->setSpriteFrame(frame);
    EXPECT_EQ("grass.png", sprite->getSpriteFrameName()) << "set by frame: the frame's own name";
    auto* bare = new eng::Texture2D();
    bare->initWithoutPixels(8, 8);
    sprite->setTexture(bare);
    EXPECT_EQ("", sprite->getSpriteFrameName());
    sprite->release();
    bare->release();
    texture->release();
    // These frames belong to no sheet, so they are taken out by name.
    for (const char* name : {"grass.png", "meadow.png", "sand.png"})
        cache()->removeSpriteFrameByName(name);
}
