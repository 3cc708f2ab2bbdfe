// The wall pieces of the built interiors (temples, crypts, towers, castles
// and the other interiors with walls), and the house rule that nothing calls.
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "world/map.h"
#include "world/tile.h"

using namespace draw_rules;

namespace
{
// A probe is its cell's Wall-kind wall; only Empty, Door and none matter.
const s_WallRule k_TempleRules[] = {
    {DoorPiece(0), {{E, Door}}},
    {DoorPiece(1), {{W, Door}}},
    {WallPiece(15), {{SE, Door}}},
    {WallPiece(14), {{SW, Door}}},
    {k_PlainDoor, {{Own, Door}}},
    {WallPiece(5), {{E, Empty}, {S3, Empty}, {S2, Empty}, {SE, Empty}, {S, Empty}, {W, None}, {SW2, Empty},
                    {SE2, Empty}, {SE3, None}}},
    {WallPiece(7), {{S3, Empty}, {S2, Empty}, {SW, Empty}, {S, Empty}, {E, None}, {W, Empty}, {SE2, Empty},
                    {SW2, Empty}, {SW3, None}}},
    {WallPiece(3), {{E, Empty}, {N, Empty}, {S, Empty}, {SE, Empty}, {W, None}, {SW, Empty}, {SW2, Empty},
                    {S2, Empty}, {SE2, None}}},
    {WallPiece(4), {{SW, Empty}, {S, Empty}, {E, None}, {N, Empty}, {W, Empty}, {SE, Empty}, {SE2, Empty},
                    {S2, Empty}, {SW2, None}}},
    {WallPiece(19), {{E, Empty}, {S, Empty}, {NE, Empty}, {SW, None}, {W, Empty}, {S2, Empty}, {S3, Empty},
                     {SE2, Empty}, {SE3, None}}},
    {WallPiece(18), {{E, Empty}, {S, Empty}, {W, Empty}, {SE, None}, {NW, Empty}, {S2, Empty}, {S3, Empty},
                     {SW2, Empty}, {SW3, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {W, None}, {S3, Empty}, {S2, Empty}, {SE, Empty}, {SW2, None},
                    {SW, None}, {SE2, Empty}, {SE3, None}}},
    {WallPiece(7), {{S, Empty}, {E, None}, {W, Empty}, {S3, Empty}, {S2, Empty}, {SW, Empty}, {SE2, None},
                    {SE, None}, {SW2, Empty}, {SW3, None}}},
    {WallPiece(3), {{E, Empty}, {N, Empty}, {S, Empty}, {W, None}, {SW, None}, {SW2, Empty}, {S2, Empty},
                    {SE2, None}}},
    {WallPiece(4), {{S, Empty}, {E, None}, {N, Empty}, {S2, Empty}, {SE2, Empty}, {W, Empty}, {SW2, None},
                    {SE, None}}},
    {WallPiece(0), {{E, Empty}, {N, Empty}, {S2, Empty}, {S, Empty}, {W, None}, {SE, None}, {S3, Empty}}},
    {WallPiece(2), {{S, Empty}, {E, None}, {N, Empty}, {S2, Empty}, {SW, None}, {W, Empty}, {S3, Empty}}},
    {WallPiece(0), {{E, Empty}, {N, Empty}, {SW, Empty}, {S, Empty}, {W, None}, {SE, None}, {NW, None}}},
    {WallPiece(2), {{S, Empty}, {E, None}, {N, Empty}, {SE, Empty}, {SW, None}, {NE, None}, {W, Empty}}},
    {WallPiece(15), {{E, Empty}, {S, Empty}, {N, None}, {SE, None}, {W, Empty}, {S3, Empty}}},
    {WallPiece(14), {{E, Empty}, {S, Empty}, {N, None}, {SW, None}, {W, Empty}, {S3, Empty}}},
    {WallPiece(0), {{E, Empty}, {N, Empty}, {S, None}, {W, Empty}, {NW, None}}},
    {WallPiece(2), {{E, Empty}, {N, Empty}, {S, None}, {NE, None}, {W, Empty}}},
    {WallPiece(15), {{E, Empty}, {S, Empty}, {N, None}, {S3, Empty}, {W, Empty}, {SE2, None}}},
    {WallPiece(14), {{E, Empty}, {S, Empty}, {N, None}, {S3, Empty}, {W, Empty}, {SW2, None}}},
    {WallPiece(15), {{E, Empty}, {S, Empty}, {N, Empty}, {SE, None}, {W, Empty}, {S3, Empty}, {S2, Empty},
                     {N2, None}}},
    {WallPiece(14), {{E, Empty}, {S, Empty}, {N, Empty}, {S3, Empty}, {S2, Empty}, {W, Empty}, {SW, None},
                     {N2, None}}},
    {WallPiece(4), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NE, None}, {S2, None}, {SW, Empty}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NW, None}, {S2, None}, {SW, Empty}}},
    {WallPiece(0), {{E, Empty}, {N, Empty}, {S, None}, {W, Empty}, {NW2, None}}},
    {WallPiece(2), {{E, Empty}, {N, Empty}, {S, None}, {W, Empty}, {NE2, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SW, None}, {SW2, None}, {N2, None}}},
    {WallPiece(7), {{E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SE, None}, {SE2, None}, {N2, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {N, None}, {W, Empty}, {SW2, None}}},
    {WallPiece(7), {{E, Empty}, {S, Empty}, {N, None}, {W, Empty}, {SE2, None}}},
    {WallPiece(4), {{E, Empty}, {S, Empty}, {N, Empty}, {W, Empty}, {SE, None}, {S2, None}, {N2, None}}},
    {WallPiece(3), {{E, Empty}, {S, Empty}, {N, Empty}, {W, Empty}, {SW, None}, {S2, None}, {N2, None}}},
    {WallPiece(21), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SE, Empty}, {SW2, Empty},
                     {SW3, None}, {SE2, None}}},
    {WallPiece(20), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SE2, Empty}, {SW, Empty},
                     {SE3, None}, {SW2, None}}},
    {WallPiece(0), {{N, Empty}, {E, Empty}, {W, None}, {S, None}}},
    {WallPiece(1), {{N, Empty}, {E, Empty}, {W, Empty}, {S, None}}},
    {WallPiece(2), {{N, Empty}, {E, None}, {S, None}, {W, Empty}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, None}, {S2, None}}},
    {WallPiece(4), {{S, Empty}, {E, None}, {W, Empty}, {N, Empty}, {S2, None}}},
    {WallPiece(5), {{E, Empty}, {S2, Empty}, {S, Empty}, {W, None}, {S3, None}}},
    {WallPiece(6), {{E, Empty}, {SW, Empty}, {S, Empty}, {SE, Empty}, {W, Empty}, {S2, Empty}, {S3, None},
                    {SW2, Empty}, {SE2, Empty}}},
    {WallPiece(7), {{S2, Empty}, {S, Empty}, {E, None}, {W, Empty}, {S3, None}}},
    {WallPiece(8), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SW, Empty}, {NE, Empty}, {S3, Empty},
                    {S2, Empty}, {SE, Empty}, {SW2, None}}},
    {WallPiece(9), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SE, Empty}, {NW, Empty}, {S3, Empty},
                    {S2, Empty}, {SW, Empty}, {SE2, None}}},
    {WallPiece(10), {{E, Empty}, {S, Empty}, {N, Empty}, {S3, Empty}, {S2, Empty}, {W, Empty}, {SW3, Empty},
                     {SW2, Empty}, {SW, Empty}, {SE, None}}},
    {WallPiece(11), {{E, Empty}, {S, Empty}, {N, Empty}, {S3, Empty}, {S2, Empty}, {SE2, Empty}, {W, Empty},
                     {SE, Empty}, {SW, None}}},
    {WallPiece(18), {{E, Empty}, {S, Empty}, {N, Empty}, {S2, Empty}, {W, Empty}, {SW2, Empty}, {SW, Empty},
                     {SE, None}}},
    {WallPiece(19), {{E, Empty}, {S, Empty}, {N, Empty}, {S2, Empty}, {SE2, Empty}, {W, Empty}, {SE, Empty},
                     {SW, None}}},
    {WallPiece(16), {{E, Empty}, {S, Empty}, {N, Empty}, {W, Empty}, {SE, None}}},
    {WallPiece(17), {{E, Empty}, {S, Empty}, {N, Empty}, {W, Empty}, {SW, None}}},
    {WallPiece(20), {{E, Empty}, {S, Empty}, {N, Empty}, {S2, Empty}, {W, Empty}, {SW2, None}}},
    {WallPiece(21), {{E, Empty}, {S, Empty}, {N, Empty}, {S2, Empty}, {W, Empty}, {SE2, None}}},
    {WallPiece(12), {{E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {S3, Empty}, {SE3, None}}},
    {WallPiece(13), {{E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {S3, Empty}, {SW3, None}}},
    {WallPiece(14), {{E, Empty}, {W, None}}},
    {WallPiece(15), {{E, None}, {W, Empty}}},
    {k_PlainWall, {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, None}}},
    {k_PlainEmpty, {{Own, Empty}}},
};

// Houses: the neighbours' walls as stored, whatever their kind.
const s_WallRule k_HouseRules[] = {
    {DoorPiece(0), {{E, Door}}},
    {DoorPiece(1), {{W, Door}}},
    {WallPiece(1), {{N, Empty}, {E, Wall}, {S, Wall}, {W, Empty}}},
    {WallPiece(2), {{W, Empty}, {E, Wall}, {N, Wall}, {S, NeitherWallNorEmpty}}},
    {WallPiece(3), {{N, Empty}, {S, Wall}, {E, Empty}, {W, Wall}}},
    {WallPiece(4), {{W, Wall}, {S, NeitherWallNorEmpty}, {N, Wall}, {E, Empty}}},
    {k_PlainWall, {{N, Empty}, {E, Wall}, {S, Wall}, {W, Wall}}},
    {WallPiece(0), {{W, Wall}, {E, Wall}, {N, Wall}, {S, NeitherWallNorEmpty}}},
    {EmptyPiece(1), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SE, Wall}}},
    {EmptyPiece(2), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SW, Wall}}},
    {EmptyPiece(0), {{N, Empty}, {S, Wall}, {W, Empty}, {E, Empty}}},
    {DoorPiece(0), {{SE, Empty}, {E, NeitherWallNorEmpty}, {N, Empty}, {S, Empty}, {W, Empty}}},
    {DoorPiece(1), {{W, NeitherWallNorEmpty}, {SW, Empty}, {N, Empty}, {S, Empty}, {E, Empty}}},
    {EmptyPiece(4), {{N, Empty}, {E, NotEmpty}, {S, Empty}, {W, Empty}}},
    {EmptyPiece(3), {{N, Empty}, {W, NotEmpty}, {S, Empty}, {E, Empty}}},
    {k_PlainEmpty, {}},
};

// The walls as stored, whatever their kind.
void HouseClasses(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes, int first, int end)
{
    // The range is half open and classes is indexed by probe number, not by distance from first:
    // with first 3 and end 5 only classes[3] and classes[4] are written and the rest keep what an
    // earlier batch left there. A caller may therefore read the probes in several batches into the
    // same array. KnownWall is applied here without asking for the wall's kind, which is the
    // difference from ReadWallKindProbes.
    for (int probe = first; probe < end; ++probe)
        classes[probe] = ClassOf(KnownWall(CellAt(map, x + k_ProbeX[probe], y + k_ProbeY[probe])), ids);
}

// True for the outermost ring of cells only: on a map 40 wide and 30 high that is x 0 or 39 and y
// 0 or 29. The last column and row are the size minus one, so comparing with the size itself would
// miss two sides of the ring.
bool OnBorder(c_Map* map, int x, int y) { return x == 0 || y == 0 || x == map->m_SizeX - 1 || y == map->m_SizeY - 1; }

// Both indexes must stay below their tables, as objects of one source file are initialised from
// top to bottom. The row count comes from sizeof, so a new row needs no other change, but its
// place matters. A cell that fits the row of ten conditions for WallPiece(10) also fits the later
// row of eight for WallPiece(18) and the one of five for WallPiece(16). With the short row first,
// the two longer ones could not be chosen for such a cell, so longer rows go above the shorter
// rows they contain.
const c_RuleIndex k_TempleIndex(k_TempleRules, sizeof(k_TempleRules) / sizeof(k_TempleRules[0]));
// No row of the house table asks for Own, so the neighbours alone tell its rows apart. The last
// row has no condition and serves as the fallback, so a new row has to go above it. The temple
// table differs there: its last row still wants the cell itself to be Empty.
const c_RuleIndex k_HouseIndex(k_HouseRules, sizeof(k_HouseRules) / sizeof(k_HouseRules[0]));
// A drawer ties together a border test, a probe reader and a rule index, and the three have to
// suit each other. The temple rows are written for ReadWallKindProbes; fed by HouseClasses they
// would also see walls of other kinds and could pick other pieces. The drawer keeps only the
// address of the index, which lives as long as the program.
const s_WallDrawer k_Temple = {NearInteriorBorder, ReadWallKindProbes, &k_TempleIndex};
// Houses use the plain one-cell ring of OnBorder where temples and caves use NearInteriorBorder,
// and HouseClasses as the reader that suits their table.
const s_WallDrawer k_House = {OnBorder, HouseClasses, &k_HouseIndex};
}

// Chooses from the surroundings alone and remembers nothing between calls, so a changed neighbour
// can change this cell's piece at the next draw. For example, when S is None and the other probes
// are Empty, the rows that want S Empty fail and WallPiece(1) is taken. If NW is None as well, an
// earlier row already gives WallPiece(0).
void c_DrawTiles::DrawTemple(c_Map* map, int x, int y, ListOfChilds* childs)
{
    // The choice is an argument, so it is complete before DrawWallPiece starts and cannot depend
    // on what that call adds to childs.
    DrawWallPiece(map, x, y, childs, ChooseWallPiece(k_Temple, map, x, y));
}

// Takes the same path as DrawTemple with another drawer. With N Empty, E and S Wall and W Empty
// the table gives WallPiece(1); with W a Wall too, that row fails and the later row for
// k_PlainWall holds.
void c_DrawTiles::DrawHouse(c_Map* map, int x, int y, ListOfChilds* childs)
{
    // Only the drawer differs between the two methods, so a change to how pieces are placed
    // belongs in DrawWallPiece and a change of shape in the rule table.
    DrawWallPiece(map, x, y, childs, ChooseWallPiece(k_House, map, x, y));
}
