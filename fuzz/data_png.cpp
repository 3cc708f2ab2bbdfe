// A PNG picture as eng::Image reads one (sheet atlases, fonts' pages).
#include "engine/image.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

// Decodes the input and, only if that succeeds, checks the size and buffer length before reading
// the far corner pixel.
HM_FUZZ_TARGET(data_png)
{
    fuzz::BeginRun();
    eng::Image* image = new eng::Image();
    if (image->initWithImageData(data, size))
    {
        fuzz::Expect(eng::Image::isValidSize(image->getWidth(), image->getHeight()), "a read picture has a valid size");
        // Four bytes a pixel, widened to size_t before multiplying: 3 by 2 gives 24.
        fuzz::Expect(image->getDataLen() == static_cast<size_t>(image->getWidth()) * image->getHeight() * 4,
                     "a read picture holds all its pixels");
        image->getPixel(image->getWidth() - 1, image->getHeight() - 1);
    }
    image->release();
    fuzz::EndRun();
}
