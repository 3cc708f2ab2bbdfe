// A bitmap font (.fnt) as the labels load one, with its page picture when the
// package holds it, laid out over a text that wraps, kerns and misses glyphs.
#include "engine/bitmap_font.h"
#include "engine/label.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(data_font)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("fuzz/font.fnt", data, size);
        eng::Label* label = eng::Label::createWithBMFont("fuzz/font.fnt", "Harbour Fen AVAWA 0123 \xc3\xa9\xe2\x82\xac\n!",
                                                         eng::TextHAlignment::CENTER, 120);
        if (label)
        {
            label->getStringNumLines();
            label->getContentSize();
        }
        eng::BitmapFont::purgeCachedFont("fuzz/font.fnt");
    }
    fuzz::EndRun();
}
