// The screens a player meets first, pictured by the host at a compact, a wide
// and a large size: the title and its settings, the release notes, the help
// list and an answer, the language choice, the credits, the saved games, the
// character editor, and in
// the fixture game the settings, the backpack beside a chest, the book's
// achievements, crafting, quests, the full map and a tower floor's HUD, and the
// custom world options over the new-game screen. Each picture is checked on its
// own pixels (none in the missing-picture colour), and the listings' boxes for
// what must not cover what; the paths are printed for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "inventory/chest.h"
#include "missing_picture.h"
#include "program_run.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
const char* const k_Sizes[] = {"800x480", "1280x720", "1920x1080"};
const int k_StorageChest = 4100;
const int k_Torch = 4001;

// A storage chest beside the avatar (24, 24): the game's only chest, number 0;
// and a treasure map, a row of its list.
test_support::s_FixtureGameOptions WithChest()
{
    test_support::s_FixtureGameOptions options;
    options.player = [](c_GamePlayerData& player) {
        player.m_TreasureMaps.push_back(new s_TreasureMap{5, 30, 30, 4, 2});
    };
    options.world = [](c_GameData& world) {
        world.CreateNewChest(k_StorageChest, 24, 23, "worldmap", 1, 30)->AddItem(k_Torch, 5, -1, 0, true);
    };
    return options;
}

struct s_Size
{
    int width = 0, height = 0;
    // The interface scale the game chooses for the size.
    int scale = 1;
};

s_Size SizeOf(const std::string& size)
{
    s_Size s;
    sscanf(size.c_str(), "%dx%d", &s.width, &s.height);
    s.scale = s.height >= 1080 ? 2 : 1;
    return s;
}

// A box of a listing line, in screen pixels from the bottom-left corner.
struct s_Box
{
    int x = 0, y = 0, w = 0, h = 0;
    bool found = false, shown = false;
};

bool Overlap(const s_Box& a, const s_Box& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The lines of the listing of the menu that the script line's show-menu printed.
std::string Listing(const s_ProgramRun& run, const std::string& scriptLine)
{
    size_t at = run.At(scriptLine);
    if (at == std::string::npos)
        return "";
    size_t end = run.out.find("script line", at + scriptLine.size());
    return run.out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The box of "  KIND NAME x=.. y=.. w=.. h=..[ hidden]" in a listing.
s_Box BoxOf(const std::string& listing, const std::string& kind, const std::string& name)
{
    s_Box box;
    std::string key = "  " + kind + " " + name + " x=";
    size_t at = listing.find(key);
    if (at == std::string::npos)
        return box;
    std::string line = listing.substr(at, listing.find('\n', at) - at);
    box.found = sscanf(line.c_str() + key.size() - 2, "x=%d y=%d w=%d h=%d", &box.x, &box.y, &box.w, &box.h) == 4;
    box.shown = line.find(" hidden") == std::string::npos;
    return box;
}

struct s_Element
{
    const char* kind;
    std::string name;
};

// Each element of the listing is shown and inside the screen, and none covers another.
void ExpectInsideAndApart(const std::string& listing, const s_Size& screen, const std::string& what,
                          const std::vector<s_Element>& elements)
{
    std::vector<s_Box> boxes;
    for (const s_Element& element : elements)
    {
        s_Box box = BoxOf(listing, element.kind, element.name);
        EXPECT_TRUE(box.found && box.shown) << what << ": " << element.name << " is not shown\n" << listing;
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= screen.width && box.y + box.h <= screen.height)
            << what << ": " << element.name << " leaves the screen";
        for (size_t other = 0; other < boxes.size(); ++other)
            EXPECT_FALSE(Overlap(box, boxes[other]))
                << what << ": " << element.name << " covers " << elements[other].name;
        boxes.push_back(box);
    }
}

// The rows of a list, first to last.
std::vector<s_Element> Rows(const char* format, int first, int last)
{
    std::vector<s_Element> rows;
    for (int row = first; row <= last; ++row)
    {
        char name[64];
        snprintf(name, sizeof(name), format, row);
        rows.push_back({"button", name});
    }
    return rows;
}

std::vector<s_Element> operator+(std::vector<s_Element> a, const std::vector<s_Element>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A picture of the run; an empty image (width 0) when it is missing.
struct c_Picture
{
    eng::Image image;
    bool loaded = false;

    explicit c_Picture(const std::string& path) { loaded = image.initWithImageFile(path); }

    // From the bottom-left corner, as the listings count.
    eng::Color4B At(int x, int y) const { return image.getPixel(x, image.getHeight() - 1 - y); }
};

bool Dark(const eng::Color4B& c) { return c.r < 70 && c.g < 70 && c.b < 70; }

// Pixels of the box that differ between the two pictures; its outer pixels
// are left out, where the game drawn behind may show past a rounded edge.
int Changed(const c_Picture& a, const c_Picture& b, s_Box box)
{
    box = s_Box{box.x + 3, box.y + 3, box.w - 6, box.h - 6, box.found, box.shown};
    int changed = 0;
    for (int y = std::max(0, box.y); y < box.y + box.h && y < a.image.getHeight(); ++y)
        for (int x = std::max(0, box.x); x < box.x + box.w && x < a.image.getWidth(); ++x)
            changed += a.At(x, y) != b.At(x, y);
    return changed;
}

// Pixels that differ between the two pictures outside the box.
int ChangedOutside(const c_Picture& a, const c_Picture& b, const s_Box& box)
{
    int changed = 0;
    for (int y = 0; y < a.image.getHeight(); ++y)
        for (int x = 0; x < a.image.getWidth(); ++x)
        {
            bool inside = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            changed += !inside && a.At(x, y) != b.At(x, y);
        }
    return changed;
}

// Thin lines of light between dark pixels two to each side, running at least
// the side of a fog piece: the land seen through seams of a covering made of
// pieces. Shorter runs are the stripes of a map icon's own picture.
int SeamPixels(const c_Picture& picture)
{
    const int w = picture.image.getWidth(), h = picture.image.getHeight();
    int seams = 0;
    for (int x = 2; x + 2 < w; ++x)
    {
        int run = 0;
        for (int y = 0; y < h; ++y)
        {
            bool seam = !Dark(picture.At(x, y)) && Dark(picture.At(x - 2, y)) && Dark(picture.At(x + 2, y));
            run = seam ? run + 1 : 0;
            seams += run == 32;
        }
    }
    for (int y = 2; y + 2 < h; ++y)
    {
        int run = 0;
        for (int x = 0; x < w; ++x)
        {
            bool seam = !Dark(picture.At(x, y)) && Dark(picture.At(x, y - 2)) && Dark(picture.At(x, y + 2));
            run = seam ? run + 1 : 0;
            seams += run == 32;
        }
    }
    return seams;
}

std::string Shot(const std::string& folder, const char* name) { return "snapshot " + folder + name + ".png\n"; }

// A drag that scrolls a list up by a third of the screen, in its middle (or at x).
std::string DragUp(const s_Size& size, int x = -1)
{
    if (x < 0)
        x = size.width / 2;
    return "drag " + std::to_string(x) + " " + std::to_string(size.height / 3) + " " + std::to_string(x) + " " +
           std::to_string(size.height * 2 / 3) + " 10\nwait 5\n";
}

std::string Script(const std::string& folder, const s_Size& size)
{
    return "wait 200\nexpect-menu mainmenu\nshow-menu mainmenu\n" + Shot(folder, "title") +
           // The screens on the large panel, from the title.
           "open-menu releasenotes 0\nwait 5\nshow-menu releasenotes\n" + Shot(folder, "notes") +
           "tap menuback\nwait 5\nopen-menu menufaq 0\nwait 5\nshow-menu menufaq\n" + Shot(folder, "faq") +
           "tap menutextitem1\nwait 5\nshow-menu menufaqdetail\n" + Shot(folder, "faqdetail") +
           "tap menuback\nwait 5\ntap menuback\nwait 5\n" +
           "open-menu languageselection 0\nwait 5\nshow-menu languageselection\n" + Shot(folder, "language") +
           "tap menuback\nwait 5\nopen-menu credits 0\nwait 5\nshow-menu credits\n" + Shot(folder, "credits") +
           "tap menuclose\nwait 5\n" +
           "tap continue_background\nwait 2\nexpect-menu menumygames\nshow-menu menumygames\n" +
           Shot(folder, "mygames") + "tap menuback\nwait 5\nexpect-menu mainmenu\n" +
           "open-menu mainsettings 0\nwait 5\nshow-menu mainsettings\n" + Shot(folder, "mainsettings") + DragUp(size) +
           Shot(folder, "mainsettings-scrolled") + "tap menuback\nwait 5\n" +
           "open-menu charactercreation 0\nwait 5\nshow-menu charactercreation\n" + Shot(folder, "charactercreation") +
           "tap menuback\nwait 5\n" +
           // The rows are dragged by their captions, clear of the scales.
           "open-menu menunewgame 0\nwait 5\n" + Shot(folder, "newgame") +
           "tap CustomButton\nwait 5\nshow-menu menucustommap\n" +
           Shot(folder, "custommap") + DragUp(size, size.width / 2 - 150 * size.scale) +
           "show-menu menucustommap\n" + Shot(folder, "custommap-scrolled") + "tap menuback\nwait 5\n" +
           "tap menuback\nwait 5\n" + "enter-game " + test_support::k_FixtureGameID +
           "\nwait 80\nexpect-scene game\n" + Shot(folder, "world") +
           "open-menu gamesettings 0\nwait 5\nshow-menu gamesettings\n" + Shot(folder, "gamesettings") +
           DragUp(size) + Shot(folder, "gamesettings-scrolled") + "key back\nwait 5\n" +
           "open-menu backpack 0 equipment\nwait 5\n" + Shot(folder, "backpack") +
           "tap menu_tab_book\nwait 5\nexpect-menu menuachievement\nshow-menu menuachievement\n" +
           Shot(folder, "achievements") + "key back\nwait 5\n" +
           "open-menu menucreation 0\nwait 5\nshow-menu menucreation\n" + Shot(folder, "crafting") +
           "tap Craft_showall\nwait 3\nshow-menu menucreation\n" + Shot(folder, "crafting-all") + "key back\nwait 5\n" +
           "open-menu menuquest 0\nwait 5\nshow-menu menuquest\n" + Shot(folder, "quests") + "key back\nwait 5\n" +
           "open-menu menumap 0\nwait 5\nshow-menu menumap\n" + Shot(folder, "treasures") + "key back\nwait 5\n" +
           "key tab\nwait 5\nexpect-menu fullmap\n" + Shot(folder, "fullmap") + "key back\nwait 5\n" +
           "open-menu personalchest 0\nwait 5\nexpect-menu backpack\nshow-menu personalchest\n"
           "show-menu backpack\n" +
           Shot(folder, "chest") + "tap-in personalchest menuclose\nwait 5\n" +
           "enter-interior 300001 30 30 15 26 4\nwait 120\nshow-scene interface\n" + Shot(folder, "tower") + "quit\n";
}
}

TEST(ScreenLayoutProgram, EveryScreenIsLaidOutAtThreeSizes)
{
    for (const char* size : k_Sizes)
    {
        s_Size screen = SizeOf(size);
        std::string folder = test_support::FreshWritableFolder(std::string("screen-layout-") + size);
        ASSERT_TRUE(test_support::WriteFixtureGame(folder, WithChest()));
        s_ProgramRun run = PlayScript(folder, std::string("--keyboard --size ") + size, Script(folder, screen));
        ASSERT_EQ(0, run.status) << size << "\n" << run.out;
        auto picture = [&](const char* name) {
            std::string path = folder + name + ".png";
            EXPECT_TRUE(run.Has("snapshot " + path + " " + size)) << path;
            printf("%s %s: %s\n", name, size, path.c_str());
            auto shot = std::make_unique<c_Picture>(path);
            EXPECT_TRUE(shot->loaded && shot->image.getWidth() == screen.width &&
                        shot->image.getHeight() == screen.height)
                << path;
            EXPECT_EQ(0, MissingPicturePixels(shot->image)) << path << ": a frame without its art is drawn";
            return shot;
        };
        // A picture the game asks for by a name the pack lacks is not drawn at all, but reported.
        EXPECT_FALSE(run.Has("stat NoTexture=")) << size << "\n" << run.out.substr(run.At("stat NoTexture="), 200);

        // The title's background reaches every edge: no bare row at the bottom.
        auto title = picture("title");
        // With a keyboard the title keeps its quit button, inside the screen too.
        ExpectInsideAndApart(Listing(run, "show-menu mainmenu"), screen, std::string(size) + " title",
                             {{"button", "Title"}, {"button", "continue_background"}, {"button", "setting_background"},
                              {"button", "exit"}});
        for (int y = 0; title->loaded && y < 24; ++y)
        {
            int black = 0;
            for (int x = 0; x < screen.width; ++x)
                black += title->At(x, y) == eng::Color4B(0, 0, 0, 255);
            EXPECT_LT(black, screen.width / 2) << size << ": row " << y << " of the title is bare";
        }

        // Scrolled rows stay in their window: the title and the tab bar are
        // drawn as they were before the scroll.
        for (const char* settings : {"mainsettings", "gamesettings"})
        {
            std::string listing = Listing(run, "show-menu " + std::string(settings));
            auto rest = picture(settings);
            auto scrolled = picture((std::string(settings) + "-scrolled").c_str());
            s_Box heading = BoxOf(listing, "label", "menu_SettingsTitle");
            ASSERT_TRUE(heading.found) << listing;
            EXPECT_EQ(0, Changed(*rest, *scrolled, heading)) << size << " " << settings;
            s_Box language = BoxOf(listing, "label", "menu_language_text");
            for (const char* tab : {"tab_equipment", "tab_craft", "tab_quest", "tab_map", "tab_book"})
            {
                s_Box box = BoxOf(listing, "button", tab);
                if (!box.found)
                    continue;
                EXPECT_EQ(0, Changed(*rest, *scrolled, box)) << size << " " << tab;
                EXPECT_FALSE(Overlap(box, heading)) << size << " " << tab << " covers the title";
                EXPECT_FALSE(Overlap(box, language)) << size << " " << tab << " covers the Language row";
            }
        }

        // The custom world's rows scroll in their window, between the title and
        // Accept: nothing else of the screen changes.
        {
            std::string listing = Listing(run, "show-menu menucustommap");
            auto rest = picture("custommap");
            auto scrolled = picture("custommap-scrolled");
            s_Box title = BoxOf(listing, "label", "menu_CustomTitle");
            s_Box accept = BoxOf(listing, "button", "AcceptButton");
            s_Box panel = BoxOf(listing, "button", "popup_background");
            ASSERT_TRUE(title.found && accept.found && panel.found) << listing;
            s_Box rows{panel.x, accept.y + accept.h, panel.w, title.y - accept.y - accept.h, true, true};
            EXPECT_GT(rows.h, 0) << size << ": the title and Accept leave no room for the rows";
            EXPECT_GT(Changed(*rest, *scrolled, rows), 0) << size << ": the rows did not scroll";
            EXPECT_EQ(0, ChangedOutside(*rest, *scrolled, rows)) << size << ": a row is drawn outside its window";
            EXPECT_TRUE(accept.y >= 0 && accept.y + accept.h <= screen.height) << size << ": Accept is off the screen";
            size_t after = run.out.find("show-menu menucustommap", run.At("show-menu menucustommap") + 1);
            ASSERT_NE(std::string::npos, after);
            s_Box marker = BoxOf(Listing(s_ProgramRun{0, run.out.substr(after)}, "show-menu menucustommap"), "button",
                                 "ScaleMarkerMontains");
            EXPECT_EQ(BoxOf(listing, "button", "ScaleMarkerMontains").x, marker.x)
                << size << ": the marker stays on its scale";
        }

        // The large panel's screens: the panel, their titles and buttons inside
        // the screen, clear of one another.
        const s_Element panel{"button", "popup_background"}, back{"button", "menuback"};
        picture("notes");
        ExpectInsideAndApart(Listing(run, "show-menu releasenotes"), screen, std::string(size) + " notes",
                             {panel});
        ExpectInsideAndApart(Listing(run, "show-menu releasenotes"), screen, std::string(size) + " notes",
                             {{"label", "menu_ReleaseNotes"}, back, {"label", "Item_0"}});
        picture("faq");
        std::string faq = Listing(run, "show-menu menufaq");
        ExpectInsideAndApart(faq, screen, std::string(size) + " help", {panel});
        ExpectInsideAndApart(faq, screen, std::string(size) + " help", Rows("menutextitem%d", 0, 5) + std::vector<s_Element>{back});
        picture("faqdetail");
        std::string answer = Listing(run, "show-menu menufaqdetail");
        ExpectInsideAndApart(answer, screen, std::string(size) + " answer", {panel});
        ExpectInsideAndApart(answer, screen, std::string(size) + " answer",
                             {{"label", "menu_Title"}, {"label", "Desciption"}, back});
        picture("language");
        std::string language = Listing(run, "show-menu languageselection");
        ExpectInsideAndApart(language, screen, std::string(size) + " language", {panel});
        ExpectInsideAndApart(language, screen, std::string(size) + " language",
                             Rows("menutextitem%d", 0, 5) + std::vector<s_Element>{
                                 back, {"button", "Up"}, {"button", "Down"}, {"button", "AcceptButton"}});
        picture("credits");
        ExpectInsideAndApart(Listing(run, "show-menu credits"), screen, std::string(size) + " credits",
                             {back, {"button", "menuclose"}});
        // The saved games: the list's own buttons, then a game's row.
        picture("mygames");
        std::string games = Listing(run, "show-menu menumygames");
        ExpectInsideAndApart(games, screen, std::string(size) + " saved games", {panel});
        ExpectInsideAndApart(games, screen, std::string(size) + " saved games",
                             {{"label", "menu_MyGamesTitle"}, back, {"button", "CloudButton"},
                              {"button", "NewGameButton"}, {"button", "Box1"}, {"label", "Tip"}});
        ExpectInsideAndApart(games, screen, std::string(size) + " saved game",
                             {{"button", "Seal1"}, {"button", "ButtonPlay1"}, {"label", "Name1"}, {"button", "Clock1"},
                              {"label", "PlayTimeResult1"}, {"label", "Level1"}, {"button", "Difficulty1"},
                              {"button", "Size1"}, {"button", "Screenshot1"}, {"button", "TrashCan1"}});

        picture("newgame");
        picture("charactercreation");
        std::string character = Listing(run, "show-menu charactercreation");
        EXPECT_FALSE(Overlap(BoxOf(character, "button", "RandomButton"), BoxOf(character, "label", "menu_Man")))
            << size << ": Random covers Man";

        picture("world");
        picture("backpack");

        // The medals and the rewards beside the texts, the texts within their row.
        picture("achievements");
        std::string book = Listing(run, "show-menu menuachievement");
        for (const char* row : {"0", "14"})
        {
            s_Box box = BoxOf(book, "button", std::string("Box") + row);
            s_Box medal = BoxOf(book, "button", std::string("Rank") + row);
            for (const char* part : {"Name", "Step"})
            {
                s_Box text = BoxOf(book, "label", part + std::string(row));
                ASSERT_TRUE(box.found && medal.found && text.found) << book;
                EXPECT_FALSE(Overlap(medal, text)) << size << ": the medal covers " << part << row;
                EXPECT_TRUE(text.y >= box.y && text.y + text.h <= box.y + box.h)
                    << size << ": " << part << row << " leaves its row";
            }
            EXPECT_FALSE(Overlap(BoxOf(book, "button", std::string("Diamond") + row),
                                 BoxOf(book, "label", std::string("Step") + row)))
                << size << ": the reward covers the steps of row " << row;
        }

        // An empty list says why; the tip of "show all" leaves the title clear.
        picture("crafting");
        picture("quests");
        EXPECT_TRUE(BoxOf(Listing(run, "show-menu menucreation"), "label", "empty").shown) << size;
        EXPECT_TRUE(BoxOf(Listing(run, "show-menu menuquest"), "label", "empty").shown) << size;
        picture("crafting-all");
        size_t all = run.At("tap Craft_showall");
        std::string crafting = Listing(s_ProgramRun{0, run.out.substr(all)}, "show-menu menucreation");
        EXPECT_FALSE(BoxOf(crafting, "label", "empty").shown) << size;
        s_Box tip = BoxOf(crafting, "button", "Explanation_background");
        ASSERT_TRUE(tip.shown) << crafting;
        EXPECT_FALSE(Overlap(tip, BoxOf(crafting, "label", "Title"))) << size << ": the tip covers the title";

        // A treasure's row below the tab bar.
        picture("treasures");
        ExpectInsideAndApart(Listing(run, "show-menu menumap"), screen, std::string(size) + " treasures",
                             {{"button", "tab_equipment"}, {"button", "tab_map"}, {"button", "tab_book"}, back,
                              {"button", "menutextitem1"}, {"button", "menuinfoitem1"}, {"button", "cover1"}});

        // No seam of unexplored land shows between the fog's pieces.
        EXPECT_EQ(0, SeamPixels(*picture("fullmap"))) << size;

        // The chest's window beside the backpack, not over it.
        picture("chest");
        s_Box chest = BoxOf(Listing(run, "show-menu personalchest"), "button", "backpack_background");
        s_Box backpack = BoxOf(Listing(run, "show-menu backpack"), "button", "backpack_background");
        ASSERT_TRUE(chest.found && backpack.found) << run.out;
        EXPECT_FALSE(Overlap(chest, backpack)) << size << ": the chest window covers the backpack";

        // The tower floor's timer beside its icon.
        picture("tower");
        std::string hud = Listing(run, "show-scene interface");
        s_Box timer = BoxOf(hud, "label", "Timer");
        ASSERT_TRUE(timer.found) << hud;
        // On a floor the HUD draws the timer's icon half as large again, about its middle.
        s_Box icon = BoxOf(hud, "button", "tower_timer_icon");
        icon = s_Box{icon.x - icon.w / 4, icon.y - icon.h / 4, icon.w * 3 / 2, icon.h * 3 / 2, icon.found, icon.shown};
        EXPECT_FALSE(Overlap(icon, timer)) << size;
        EXPECT_FALSE(Overlap(BoxOf(hud, "button", "tower_monster"), timer)) << size;
    }
}
