/*
 * Paints the running scene once into an off-screen texture and saves that as a picture. The canvas
 * is opened with a clear to opaque black, the scene is visited and the canvas is closed before its
 * image is read. No frame is stepped, so taking a picture does not move the game on.
 */
#include "host/screen_snapshot.h"

#include <filesystem>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/render_texture.h"
#include "engine/scene.h"

namespace host
{
bool WriteSnapshot(const std::string& path, std::string& written, std::string& error)
{
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    eng::Size size = director->getVisibleSize();
    // The casts drop fractions: 720.5 becomes 720.
    int width = static_cast<int>(size.width);
    int height = static_cast<int>(size.height);
    if (!scene)
    {
        error = "nothing is running to take a picture of";
        return false;
    }
    eng::RenderTexture* canvas = eng::RenderTexture::create(width, height);
    if (!canvas)
    {
        error = "the screen size " + std::to_string(width) + "x" + std::to_string(height) + " cannot be pictured";
        return false;
    }
    canvas->retain();
    canvas->beginWithClear(0, 0, 0, 1);
    scene->visit();
    canvas->end();
    std::error_code ignored;
    std::string full = std::filesystem::absolute(path, ignored).string();
    bool saved = canvas->getImage().saveToFile(full);
    // Released before the result is tested, so a failed write lets go of the canvas too.
    canvas->release();
    if (!saved)
    {
        error = "cannot write \"" + full + "\"";
        return false;
    }
    written = full + " " + std::to_string(width) + "x" + std::to_string(height);
    return true;
}
}
