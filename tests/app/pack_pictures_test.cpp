// The content pack's pictures: every sheet of kvol_res has its atlas, every
// frame lies inside it and shows a picture (not one flat colour, unless it is
// meant to be flat), no frame shows the magenta stand-in, and every frame
// name the content files and the game's drawing rules ask for exists.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/plist_reader.h"
#include "support/harness.h"

namespace
{
// One entry of a sheet's "frames": where the picture lies in the atlas and how it sits in its
// untrimmed box.
struct s_Frame
{
    std::string sheet;
    eng::Rect rect;
    // Shift of the frame's centre from the centre of its box, with y pointing up; Compose turns it
    // into a top-left corner.
    eng::Vec2 offset;
    // The box before trimming (sourceSize); it can be larger than rect, which covers just the
    // stored pixels.
    eng::Size size;
};

// Frames that are one colour on purpose (beside the Empty tiles): screen
// washes and fades, the darkness, the map's fog, bars and lines filled by
// the screens, transparent fillers, the scroll windows' stencils (never
// drawn), the shadow under a villager, and the halves of worn pieces, tools
// and short hair that lie wholly on the other side of the waist in some pose.
const char* const k_FlatPatterns[] = {
    "^(night|snow_filter|black_big|black|fog|transparentdot|item_transparent|menutransparentbackground)\\.png$",
    "^(contour_fullmap_[hv]|craft_separator_line(_small)?|separation_line|food_greyed)\\.png$",
    "^(detector_background|detector_hp|hunger_background|hunger_progress|hunger_tick|item_hp(_background)?)\\.png$",
    "_clipper(_small|_medium)?\\.png$",
    "^11000010[0-7]\\.png$",
    "^(npc_)?[mf]_(pants|boots|greaves|belt)_.*_top(_\\d+)?\\.png$",
    "^(npc_)?[mf]_(helm|hair|armplate)_.*_bottom(_\\d+)?\\.png$",
    "^[mf]_(bracers|gloves|hammer|pickaxe|axe|shovel|weapon)_.*_(top|bottom)(_\\d+)?\\.png$",
};

// True exempts a frame from the flat colour check alone; it must still lie inside its atlas and be
// free of magenta. For example "m_pants_0_0_Arret_Devant_top_001.png" may be flat by the sixth
// pattern, while the same name with "bottom" must show a picture.
bool MeantFlat(const std::string& name, const std::set<std::string>& empty)
{
    // Static, so the expressions are compiled once and not for each of the many frames.
    static const std::vector<std::regex> patterns(std::begin(k_FlatPatterns), std::end(k_FlatPatterns));
    if (empty.count(name))
        return true;
    // A search and not a whole match, because the clipper pattern has no start anchor and has to
    // accept whatever stands before it.
    for (const std::regex& pattern : patterns)
        if (std::regex_search(name, pattern))
            return true;
    return false;
}

std::string Read(const std::string& path) { return eng::FileUtils::getInstance()->getStringFromFile(path); }

// Gives the first capture group of every match, in file order and with repeats kept, so a pattern
// needs exactly the wanted value in its first group. No match gives an empty list.
std::vector<std::string> Attributes(const std::string& file, const std::string& pattern)
{
    std::string text = Read(test_support::ContentPack() + "kvol_scenes/" + file);
    std::vector<std::string> found;
    // The iterators point into both text and expression, so both are named locals that outlive the
    // loop.
    std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The sheets are parsed once for the whole suite and kept in static members, which the tests only
// read.
class PackPictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Looks at kvol_res itself and not at folders below it. The order of the entries is not
        // defined, so nothing may depend on it.
        for (const auto& entry : std::filesystem::directory_iterator(test_support::ContentPack() + "kvol_res"))
            if (entry.path().extension() == ".plist")
                s_Sheets.push_back(entry.path().string());
        for (const std::string& sheet : s_Sheets)
        {
            eng::PlistValue root;
            // A sheet that does not parse or has no frames adds none, but it stays in s_Sheets and
            // its atlas is still asked for.
            if (!eng::PlistValue::parse(Read(sheet), root) || !root.get("frames"))
                continue;
            for (const auto& entry : root.get("frames")->entries())
            {
                s_Frame frame{sheet, {}, {}, {}};
                entry.second.getRect("frame", frame.rect);
                entry.second.getPoint("offset", frame.offset);
                entry.second.getSize("sourceSize", frame.size);
                // A name found in two sheets is kept twice, each with its own sheet path, so both
                // pictures get checked.
                s_Frames.emplace(entry.first, frame);
            }
        }
    }

    static bool Has(const std::string& name) { return s_Frames.count(name) != 0; }

    // A picture the sprites ask for by its name: still ("name.png") or as a
    // run of frames ("name_001.png").
    static bool HasPicture(const std::string& name) { return Has(name + ".png") || Has(name + "_001.png"); }

    // A layer drawn in two halves ("name_top.png" or "name_top_001.png", and the bottom).
    static bool HasHalves(const std::string& name) { return HasPicture(name + "_top") && HasPicture(name + "_bottom"); }

    // The frames laid over each other on their whole box, as sprites at one
    // place show them; false when one is missing.
    static bool Compose(const std::vector<std::string>& names, eng::Image& picture)
    {
        // The whole picture is one box of 32 by 32 pixels; whatever a frame would put outside it
        // is cut off below.
        picture.initWithSize(32, 32);
        for (const std::string& name : names)
        {
            // If several sheets hold the name, find gives any one of them.
            auto found = s_Frames.find(name);
            if (found == s_Frames.end())
                return false;
            const s_Frame& f = found->second;
            eng::Image atlas;
            // Six is the length of ".plist", so "x.plist" becomes "x.png" in the same folder.
            if (!atlas.initWithImageFile(f.sheet.substr(0, f.sheet.size() - 6) + ".png"))
                return false;
            int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
            // Centres the trimmed frame in its box, then applies the offset; y is subtracted
            // because image rows run downwards. A frame of 20 by 10 in a box of 32 by 32 with
            // offset (2, 5) gets left = 2 + 6 = 8 and top = 11 - 5 = 6.
            int left = static_cast<int>(f.offset.x + (f.size.width - w) / 2);
            int top = static_cast<int>((f.size.height - h) / 2 - f.offset.y);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    eng::Color4B p = atlas.getPixel(static_cast<int>(f.rect.origin.x) + x, static_cast<int>(f.rect.origin.y) + y);
                    // A fully transparent pixel leaves the lower layer visible. Any other replaces
                    // what is there without blending, so the order of the names decides what is on
                    // top.
                    if (p.a > 0 && left + x >= 0 && left + x < 32 && top + y >= 0 && top + y < 32)
                        picture.setPixel(left + x, top + y, p);
                }
        }
        return true;
    }

    static std::vector<std::string> s_Sheets;
    // Keyed by frame name with the ".png" ending; a multimap because sheets may share a name.
    static std::multimap<std::string, s_Frame> s_Frames;
};

std::vector<std::string> PackPictures::s_Sheets;
std::multimap<std::string, s_Frame> PackPictures::s_Frames;

}

TEST_F(PackPictures, EverySheetHasItsAtlasAndEveryFrameAPictureOfItsOwn)
{
    ASSERT_FALSE(s_Sheets.empty());
    std::set<std::string> empty;
    // The pattern wants Type right after id, and the id alone is captured: a tile 12 of type Empty
    // puts "12.png" into the set.
    for (const std::string& id : Attributes("tiles.data", "<Tile id=\"(\\d+)\" Type=\"Empty\""))
        empty.insert(id + ".png");
    for (const std::string& sheet : s_Sheets)
    {
        std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
        eng::Image atlas;
        // Fatal, since the pixel checks below need a loaded atlas.
        ASSERT_TRUE(atlas.initWithImageFile(png)) << sheet << " has no atlas";
        // The map is ordered by name, so each sheet picks its own frames out of it; this way one
        // atlas is loaded at a time.
        for (const auto& entry : s_Frames)
        {
            if (entry.second.sheet != sheet)
                continue;
            const std::string& name = entry.first;
            const eng::Rect& r = entry.second.rect;
            int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
            int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
            // Fatal as well: the loops below read each pixel of the rectangle, so it has to fit
            // first. A frame 32 wide at x = 100 needs an atlas at least 132 wide.
            ASSERT_TRUE(w > 0 && h > 0 && x0 + w <= atlas.getWidth() && y0 + h <= atlas.getHeight())
                << name << " of " << sheet << " lies outside its atlas";
            std::set<uint32_t> colours;
            int magenta = 0;
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x)
                {
                    eng::Color4B p = atlas.getPixel(x, y);
                    // Packs a pixel into one number, so (1, 2, 3, 255) becomes 0x010203FF. All
                    // fully transparent pixels count as one colour, 0, whatever their hidden red,
                    // green and blue; a visible pixel can't give 0 because its alpha is in the low
                    // byte.
                    colours.insert(p.a == 0 ? 0u : (uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a));
                    magenta += p.a > 0 && ((p.r == 200 && p.g == 64 && p.b == 150) || (p.r == 255 && p.g == 0 && p.b == 255));
                }
            EXPECT_EQ(0, magenta) << name << " of " << sheet << " shows the magenta stand-in";
            if (!MeantFlat(name, empty))
            {
                // Transparency counts as a colour, so one shape in a single colour on a clear
                // ground passes with 2.
                EXPECT_GT(colours.size(), 1u) << name << " of " << sheet << " is one flat colour";
            }
        }
    }
}

// A button with no label says what it does by its picture alone: more than a
// box's fill, border and cut corners.
TEST_F(PackPictures, EveryButtonWithoutALabelShowsAnIcon)
{
    const char* const buttons[] = {
        "question_mark", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "menuback", "button_plus",
        "button_minus", "trashcan", "clock", "joystick_choice", "movementpad", "tab_backpack", "tab_craft",
        "tab_quest", "tab_treasure", "tab_book", "tab_settings", "tab_exit", "menuclose", "button_close",
        "button_step_plus", "button_step_minus", "arrownext", "button_info", "button_map_small", "craft_filter_on",
        "craft_filter_off", "craft_showall_on", "craft_showall_off", "button_smart_transfer", "button_delete",
        "character_detail"};
    // Buttons may share a sheet, so each atlas is kept by its sheet path after the first load.
    std::map<std::string, eng::Image> atlases;
    for (const char* button : buttons)
    {
        // Only the still name is looked for, not a run of frames, and each sheet's copy is checked
        // by itself.
        auto range = s_Frames.equal_range(std::string(button) + ".png");
        EXPECT_NE(range.first, range.second) << button << " is missing";
        for (auto it = range.first; it != range.second; ++it)
        {
            const s_Frame& f = it->second;
            eng::Image& atlas = atlases[f.sheet];
            // The map has just made an empty image for a new sheet; a width of 0 tells that it is
            // not loaded yet.
            if (atlas.getWidth() == 0)
                ASSERT_TRUE(atlas.initWithImageFile(f.sheet.substr(0, f.sheet.size() - 6) + ".png")) << f.sheet;
            std::set<uint32_t> colours;
            for (int y = 0; y < static_cast<int>(f.rect.size.height); ++y)
                for (int x = 0; x < static_cast<int>(f.rect.size.width); ++x)
                {
                    eng::Color4B p =
                        atlas.getPixel(static_cast<int>(f.rect.origin.x) + x, static_cast<int>(f.rect.origin.y) + y);
                    colours.insert(p.a == 0 ? 0u : (uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a));
                }
            // Fill, border and transparent corners give three values, so an icon has to add at
            // least a fourth.
            EXPECT_GT(colours.size(), 3u) << button << " of " << f.sheet << " is a flat box";
        }
    }
}

TEST_F(PackPictures, EveryPictureTheContentNamesExists)
{
    // Takes both Resource and ResourceIcon. Objects need a still picture, while the monsters below
    // may also have a run of frames starting at "_001".
    for (const std::string& name : Attributes("objects.data", "Resource(?:Icon)?=\"([^\"]+)\""))
        EXPECT_TRUE(Has(name + ".png")) << "object picture " << name;
    for (const std::string& name : Attributes("monsters.data", "(?:Movement)?Resource=\"([^\"]+)\""))
        EXPECT_TRUE(HasPicture(name)) << "monster picture " << name;
    // Empty tiles are included: they may be flat, but their frame must exist.
    for (const std::string& id : Attributes("tiles.data", "<Tile id=\"(\\d+)\""))
        EXPECT_TRUE(Has(id + ".png")) << "tile " << id;
}

TEST_F(PackPictures, EveryLayerTheAvatarAndTheVillagersWearExists)
{
    const char* directions[] = {"Arriere", "Droit", "Devant"};
    const char* actions[] = {"Arret", "Marche", "Attack", "Work", "Obtient", "Grapin"};
    // Order matters: the bodies, shirts, pants and hair come first, because the villagers' check
    // below uses them by index. Worn pieces are added after them.
    std::vector<std::string> looks;
    for (int body = 0; body < 5; ++body)
        looks.push_back("body_" + std::to_string(body));
    for (int colour = 0; colour < 5; ++colour)
        looks.push_back("shirt_0_" + std::to_string(colour));
    for (int colour = 0; colour < 6; ++colour)
        looks.push_back("pants_0_" + std::to_string(colour));
    // Eight styles in ten colours give 80 names, which brings the list to 5 + 5 + 6 + 80 = 96.
    for (int hair = 0; hair < 8; ++hair)
        for (int colour = 0; colour < 10; ++colour)
            looks.push_back("hair_" + std::to_string(hair) + "_" + std::to_string(colour));
    // The worn pieces by object Type, as the equipment slots take them.
    const std::map<std::string, std::string> pieces = {{"5", "armor"},    {"24", "helm"},  {"25", "armplate"},
                                                       {"23", "bracers"}, {"22", "belt"},  {"26", "greaves"},
                                                       {"27", "gloves"},  {"6", "boots"}};
    std::vector<std::string> weapons;
    std::string objects = Read(test_support::ContentPack() + "kvol_scenes/objects.data");
    // Expects id as the first attribute. The search for Type stays inside the tag, and the space
    // before it keeps out attributes whose names merely end in Type.
    std::regex object("<Object id=\"(\\d+)\"[^>]* Type=\"(\\d+)\"");
    for (auto it = std::sregex_iterator(objects.begin(), objects.end(), object); it != std::sregex_iterator(); ++it)
    {
        std::string id = (*it)[1].str(), type = (*it)[2].str();
        // An object of type 24 with id 7 adds "helm_7"; types without a slot in the map are passed
        // over.
        if (pieces.count(type))
            looks.push_back(pieces.at(type) + "_" + id);
        // Weapons are kept apart from the looks because they are asked for in the Attack action
        // only.
        if (type == "4")
            weapons.push_back(id);
    }
    for (const char* sex : {"m", "f"})
        for (const char* direction : directions)
        {
            // The full name runs sex, look, action, direction, half: "m_body_0_Arret_Devant" must
            // have a "_top" and a "_bottom". The first 96 looks alone make 2 * 3 * 96 * 6 = 3456
            // such pairs.
            for (const std::string& look : looks)
                for (const char* action : actions)
                    EXPECT_TRUE(HasHalves(std::string(sex) + "_" + look + "_" + action + "_" + direction))
                        << sex << "_" << look << "_" << action << "_" << direction;
            // Tools have no action in their name, only sex and direction.
            for (const char* tool : {"hammer", "pickaxe", "axe", "shovel"})
                EXPECT_TRUE(HasHalves(std::string(sex) + "_" + tool + "_" + direction)) << sex << tool << direction;
            for (const std::string& weapon : weapons)
                EXPECT_TRUE(HasHalves(std::string(sex) + "_weapon_" + weapon + "_Attack_" + direction))
                    << sex << " weapon " << weapon << " " << direction;
            // 96 is the number of looks before the worn pieces, so villagers are checked standing
            // and without equipment. A change to the looks above has to change this number too.
            for (size_t i = 0; i < 96; ++i)
                EXPECT_TRUE(HasHalves("npc_" + std::string(sex) + "_" + looks[i] + "_Arret_" + direction))
                    << "villager " << sex << " " << looks[i] << " " << direction;
        }
}

TEST_F(PackPictures, EveryPictureTheGameDrawsByNameExists)
{
    for (const char* name : {"night", "snow_filter", "black_big", "candleeffect", "rain", "snow", "black", "boom",
                             "show_entrance", "attack", "pour", "handarrow", "pet_glow", "boss_killed",
                             "boss_not_killed", "background_cave_item", "tiny_cage", "rare_glow", "boss_glow",
                             "sleep", "teleport_top", "teleport_bottom", "title", "balloon_shadow", "monster_life"})
        EXPECT_TRUE(HasPicture(name)) << name;
    // Both ends count, so each light has eleven steps, 0 to 10.
    for (const char* light : {"candle", "torch", "lamp"})
        for (int step = 0; step <= 10; ++step)
            EXPECT_TRUE(HasPicture(std::string("light_") + light + "_" + std::to_string(step))) << light << step;
    for (const char* vehicle : {"Canoe", "Ship", "Balloon"})
        for (const char* direction : {"Arriere", "Droit", "Devant"})
            EXPECT_TRUE(HasPicture(std::string("Marche_") + direction + "_" + vehicle)) << vehicle << direction;
}

// A few pictures whose change must be a decision: the default avatar of each
// sex standing and the grass. On a difference the new picture is written
// beside the test's folder; copy it over the golden one when the change is meant.
TEST_F(PackPictures, TheGoldenPicturesStayAsTheyAre)
{
    struct s_Golden
    {
        const char* file;
        // In drawing order, since later frames cover earlier ones: the bottom halves come first,
        // then the top halves.
        std::vector<std::string> frames;
    } goldens[] = {
        {"avatar_m.png", {"m_body_0_Arret_Devant_bottom.png", "m_pants_0_0_Arret_Devant_bottom.png",
                          "m_shirt_0_0_Arret_Devant_bottom.png", "m_body_0_Arret_Devant_top.png",
                          "m_shirt_0_0_Arret_Devant_top.png", "m_hair_0_0_Arret_Devant_top.png"}},
        {"avatar_f.png", {"f_body_0_Arret_Devant_bottom.png", "f_pants_0_0_Arret_Devant_bottom.png",
                          "f_shirt_0_0_Arret_Devant_bottom.png", "f_hair_0_0_Arret_Devant_bottom.png",
                          "f_body_0_Arret_Devant_top.png", "f_shirt_0_0_Arret_Devant_top.png",
                          "f_hair_0_0_Arret_Devant_top.png"}},
        {"grass.png", {"0.png"}},
    };
    std::string folder = test_support::FreshWritableFolder("pack-goldens");
    for (const s_Golden& golden : goldens)
    {
        eng::Image drawn, kept;
        // A frame that is absent or an atlas that does not load ends the test here, before
        // anything is compared.
        ASSERT_TRUE(Compose(golden.frames, drawn)) << golden.file;
        // A golden file that can't be read counts as a difference, so a new entry gets its first
        // picture written out. The sizes are compared before the pixels, which keeps the reads
        // below inside both images.
        bool same = kept.initWithImageFile(test_support::Fixture("pack") + golden.file) &&
                    kept.getWidth() == drawn.getWidth() && kept.getHeight() == drawn.getHeight();
        for (int y = 0; same && y < drawn.getHeight(); ++y)
            for (int x = 0; same && x < drawn.getWidth(); ++x)
            {
                eng::Color4B a = drawn.getPixel(x, y), b = kept.getPixel(x, y);
                // Where both pixels are fully transparent their colour is ignored, as it can't be
                // seen.
                same = a.a == b.a && (a.a == 0 || (a.r == b.r && a.g == b.g && a.b == b.b));
            }
        if (!same)
            drawn.saveToFile(folder + golden.file);
        EXPECT_TRUE(same) << golden.file << " changed: the new picture is " << folder << golden.file;
    }
}
