// One 2048 × 2048 map picture of 4,096 tile sprites (64 × 64 cells of 32-pixel
// art drawn at 32 pixels, the whole picture covered once), made as the full
// map makes its picture: a new render texture, the tiles drawn, the picture
// handed over and shown by a texture. The baseline is clearing the same
// picture, the least any render must do, timed in the same run: the goal is
// a picture within four clears (ratio_to_goal).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture2d.h"

#include "bench_timing.h"

namespace
{
// The side has to equal k_Cells × k_Art (64 × 32 = 2048): change one alone and the tiles no longer
// cover the picture exactly once.
constexpr int k_Side = 2048;
constexpr int k_Cells = 64;
constexpr int k_Art = 32;
constexpr double k_GoalClears = 4.0;

// A 256 × 256 atlas of 8 × 8 tiles with some transparency, like tile art.
eng::Texture2D* Atlas(bool withPixels)
{
    // The caller owns the texture through the reference that new gives and must release it.
    // Without pixels only the 256 × 256 size is set, so the same tile rectangles still apply.
    auto* texture = new eng::Texture2D();
    if (!withPixels)
    {
        texture->initWithoutPixels(256, 256);
        return texture;
    }
    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            unsigned char* p = &pixels[(y * 256 + x) * 4];
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = static_cast<unsigned char>(x ^ y);
            // Half alpha on every seventh diagonal puts translucent pixels beside opaque ones in
            // each tile.
            p[3] = (x + y) % 7 == 0 ? 128 : 255;
        }
    texture->initWithData(pixels.data(), 256, 256);
    return texture;
}

std::vector<eng::Sprite*> Tiles(eng::Texture2D* atlas)
{
    std::vector<eng::Sprite*> tiles;
    for (int row = 0; row < k_Cells; ++row)
        for (int column = 0; column < k_Cells; ++column)
        {
            // Row 1, column 2 gives (7 + 6) % 64 = 13, the art in column 5 of atlas row 1, so its
            // rectangle starts at (160, 32). The highest value, 63, starts at (224, 224) and still
            // ends at the atlas edge.
            int art = (row * 7 + column * 3) % 64;
            eng::Rect rect(static_cast<float>(art % 8 * k_Art), static_cast<float>(art / 8 * k_Art), k_Art, k_Art);
            eng::Sprite* tile = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(atlas, rect));
            tile->setPosition(column * k_Art + k_Art / 2.0f, row * k_Art + k_Art / 2.0f);
            tile->setFlippedX((row + column) % 5 == 0);
            // This reference keeps the sprite past the drain below; RenderPicture gives it back
            // after its loop.
            tile->retain();
            tiles.push_back(tile);
        }
    // Emptied here so that the first timed picture, which ends in a drain too, does not pay for
    // what making the sprites left in the pool.
    eng::AutoreleasePool::drain();
    return tiles;
}

void RenderPicture(benchmark::State& state, bool withPixels)
{
    using bench_timing::Clock;
    using bench_timing::Seconds;
    eng::Texture2D* atlas = Atlas(withPixels);
    std::vector<eng::Sprite*> tiles = Tiles(atlas);
    eng::RenderTexture* baseline = eng::RenderTexture::create(k_Side, k_Side);
    // Held across the passes, because each of them drains the pool.
    baseline->retain();
    std::vector<double> pictures, clears;
    for (auto _ : state)
    {
        // The timed span runs from creating the picture to the drain, so allocation and teardown
        // count along with the drawing.
        Clock::time_point start = Clock::now();
        eng::RenderTexture* picture = eng::RenderTexture::create(k_Side, k_Side);
        picture->retain();
        picture->begin();
        for (eng::Sprite* tile : tiles)
            tile->visit();
        picture->end();
        eng::Image* image = picture->takeImage();
        auto* texture = new eng::Texture2D();
        texture->showImage(image);
        benchmark::DoNotOptimize(texture->getPixels());
        picture->release();
        texture->release();
        image->release();
        eng::AutoreleasePool::drain();
        double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        pictures.push_back(seconds);
        // The clear starts after the picture's time is reported, so it stays out of the iteration
        // time yet runs under the same conditions, pass by pass.
        start = Clock::now();
        baseline->clear(0, 0, 0, 0);
        benchmark::DoNotOptimize(baseline->getImage().getData());
        clears.push_back(Seconds(start));
    }
    // Medians keep a single slow pass from moving the result. A 12 ms picture against a 4 ms clear
    // gives a ratio of 3, and 3 / 4 = 0.75 of the goal; above 1 the goal is missed.
    double clear = bench_timing::Median(clears);
    double ratio = clear > 0 ? bench_timing::Median(pictures) / clear : 0;
    state.counters["sprites"] = static_cast<double>(tiles.size());
    state.counters["ratio_to_clear"] = ratio;
    state.counters["ratio_to_goal"] = ratio / k_GoalClears;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tiles.size()));
    for (eng::Sprite* tile : tiles)
        tile->release();
    baseline->release();
    atlas->release();
    eng::AutoreleasePool::drain();
}
}

static void BM_MapPicture2048With4096Sprites(benchmark::State& state) { RenderPicture(state, true); }
BENCHMARK(BM_MapPicture2048With4096Sprites)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_MapPicture2048SolidColourTiles(benchmark::State& state) { RenderPicture(state, false); }
BENCHMARK(BM_MapPicture2048SolidColourTiles)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_BaselineClear2048(benchmark::State& state)
{
    eng::RenderTexture* picture = eng::RenderTexture::create(k_Side, k_Side);
    picture->retain();
    for (auto _ : state)
    {
        picture->clear(0, 0, 0, 0);
        benchmark::DoNotOptimize(picture->getImage().getData());
    }
    picture->release();
    eng::AutoreleasePool::drain();
}
BENCHMARK(BM_BaselineClear2048)->Unit(benchmark::kMillisecond);
