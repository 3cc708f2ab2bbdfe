// The wall pieces of the overworld's mountains and of the caves: the cell's
// own wall and the walls around it, compared with the map template's cliff
// face (Wall), upper surface or rock mass (Empty) and door (Door), choose one
// piece for the wall slot by the first rule row that holds.
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "world/map.h"
#include "world/tile.h"

using namespace draw_rules;

namespace
{
// Overworld: read from the neighbour cells' Wall-kind walls; beyond the map
// edge a near probe reads a cell on the map instead.
const s_WallRule k_MountainRules[] = {
    {DoorPiece(1), {{N, Door}}},
    {DoorPiece(0), {{NE, Door}}},
    {DoorPiece(3), {{E, Door}}},
    {DoorPiece(8), {{SE, Door}, {N, NotEmpty}}},
    {DoorPiece(5), {{SE, Door}}},
    {DoorPiece(9), {{S, Door}, {N, NotEmpty}}},
    {DoorPiece(6), {{S, Door}}},
    {DoorPiece(10), {{SW, Door}, {N, NotEmpty}}},
    {DoorPiece(7), {{SW, Door}}},
    {DoorPiece(4), {{W, Door}}},
    {DoorPiece(2), {{NW, Door}}},
    {k_PlainDoor, {{Own, Door}}},
    {DoorPiece(901), {{N, DeepDoor}}},
    {k_PlainDoor, {{S, DeepDoor}, {N, NotEmpty}}},
    {WallPiece(6), {{S, DeepDoor}}},
    {DoorPiece(900), {{Own, DeepDoor}}},
    {WallPiece(12), {{Own, Wall}, {N, EmptyOrNone}, {E, Wall}, {S, Wall}, {W, Empty}, {SW, Empty}}},
    {WallPiece(12), {{Own, Wall}, {N, EmptyOrNone}, {E, Wall}, {S, Wall}, {W, Empty}, {NW, EmptyOrNone}}},
    {WallPiece(12), {{Own, Wall}, {N, EmptyOrNone}, {E, Wall}, {S, Wall}, {W, Empty}, {W2, None}}},
    {WallPiece(12), {{Own, Wall}, {N, EmptyOrNone}, {E, Wall}, {S, Wall}, {SW, Empty}, {NW, Wall}}},
    {WallPiece(13), {{Own, Wall}, {N, EmptyOrNone}, {E, Empty}, {S, Wall}, {W, Wall}, {SE, Empty}}},
    {WallPiece(13), {{Own, Wall}, {N, EmptyOrNone}, {E, Empty}, {S, Wall}, {W, Wall}, {NE, EmptyOrNone}}},
    {WallPiece(13), {{Own, Wall}, {N, EmptyOrNone}, {E, Empty}, {S, Wall}, {W, Wall}, {E2, None}}},
    {WallPiece(13), {{Own, Wall}, {N, EmptyOrNone}, {E, NotEmpty}, {NE, Wall}, {SE, Empty}, {W, Wall}, {S, Wall}}},
    {WallPiece(9), {{E, Wall}, {N, Wall}, {S, Wall}, {SE, Wall}, {W, Empty}}},
    {WallPiece(8), {{W, Wall}, {S, Wall}, {N, Wall}, {E, Empty}, {SW, Wall}}},
    {WallPiece(10), {{E, Wall}, {N, Wall}, {S, NotNone}, {SE, None}, {NW, Empty}, {S2, NotNone}, {S3, NotNone},
                     {SW3, NotNone}}},
    {WallPiece(11), {{N, Wall}, {NE, Empty}, {W, Wall}, {S, NotNone}, {SW, None}, {S2, NotNone}, {S3, NotNone},
                     {SE3, NotNone}}},
    {WallPiece(16), {{E, Wall}, {N, Wall}, {W, Wall}, {SE, None}, {S, NotNone}, {S2, NotNone}}},
    {WallPiece(17), {{E, Wall}, {N, Wall}, {W, Wall}, {SW, None}, {S, NotNone}, {S2, NotNone}}},
    {WallPiece(14), {{E, Wall}, {N, Wall}, {W, Wall}, {SE, None}, {S, NotNone}}},
    {WallPiece(15), {{E, Wall}, {N, Wall}, {W, Wall}, {SW, None}, {S, NotNone}}},
    {WallPiece(0), {{N, Wall}, {E, Wall}, {S, None}, {W, None}}},
    {WallPiece(0), {{N, Wall}, {SW, Empty}, {NW, None}, {W, None}, {E, Wall}, {SE, None}, {S, Empty}}},
    {WallPiece(2), {{N, Wall}, {S, None}, {E, None}, {W, Wall}}},
    {WallPiece(2), {{N, Wall}, {NE, None}, {E, None}, {SE, Empty}, {S, Empty}, {SW, None}, {W, Wall}}},
    {WallPiece(1), {{N, Wall}, {E, Wall}, {S, None}, {W, Wall}}},
    {WallPiece(3), {{N, Wall}, {S, Wall}, {W, None}, {NE, Wall}, {E, Wall}}},
    {WallPiece(4), {{N, Wall}, {W, Wall}, {E, None}, {S, Wall}, {NW, Wall}}},
    {WallPiece(5), {{E, Wall}, {S, Wall}, {W, None}}},
    {WallPiece(7), {{W, Wall}, {S, Wall}, {E, None}}},
    {WallPiece(6), {{N, Empty}, {E, Wall}, {S, Wall}, {W, Wall}, {S3, None}}},
    {WallPiece(19), {{N, NotEmpty}, {E, Wall}, {S, Wall}, {W, Wall}, {NW, Empty}, {S3, None}}},
    {WallPiece(18), {{N, NotEmpty}, {E, Wall}, {S, Wall}, {W, Wall}, {NE, Empty}, {S3, None}}},
    {k_PlainWall, {{Own, Wall}}},
    {EmptyPiece(0), {{W, None}}},
    {EmptyPiece(1), {{E, None}}},
    {EmptyPiece(5), {{N, None}}},
    {k_PlainEmpty, {{Own, Empty}}},
};

// Caves: a probe is only ever the rock mass (Empty), a door or none.
const s_WallRule k_CaveRules[] = {
    {DoorPiece(0), {{E, Door}}},
    {DoorPiece(1), {{W, Door}}},
    {WallPiece(15), {{SE, Door}}},
    {WallPiece(14), {{SW, Door}}},
    {k_PlainDoor, {{Own, Door}}},
    {WallPiece(21), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SW2, Empty}, {SE, Empty},
                     {SE2, None}, {SW3, None}}},
    {WallPiece(20), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SE2, Empty}, {SW, Empty},
                     {SW2, None}, {SE3, None}}},
    {WallPiece(16), {{N, Empty}, {E, Empty}, {S, Empty}, {SE, None}, {W, Empty}, {SW, Empty}, {SW2, None},
                     {N2, Empty}}},
    {WallPiece(17), {{N, Empty}, {E, Empty}, {S, Empty}, {SW, None}, {W, Empty}, {SE, Empty}, {SE2, None},
                     {N2, Empty}}},
    {WallPiece(5), {{W, Empty}, {E, Empty}, {S, Empty}, {SE, Empty}, {S3, Empty}, {S2, Empty}, {SW, Empty},
                    {SW2, None}, {SE2, Empty}, {SE3, None}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NE, Empty}, {SE, Empty}, {SW, None},
                    {NW, Empty}, {S2, Empty}, {SE2, None}}},
    {WallPiece(7), {{W, Empty}, {E, Empty}, {S, Empty}, {SE, Empty}, {S3, Empty}, {S2, Empty}, {SW, Empty},
                    {SE2, None}, {SW2, Empty}, {SW3, None}}},
    {WallPiece(4), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SW, Empty}, {SE, None}, {NE, Empty},
                    {S2, Empty}, {SW2, None}}},
    {WallPiece(5), {{E, Empty}, {SE, Empty}, {S, Empty}, {S3, Empty}, {S2, Empty}, {W, None}, {SW2, Empty},
                    {SE2, Empty}, {SE3, None}}},
    {WallPiece(7), {{S3, Empty}, {S2, Empty}, {SW, Empty}, {W, Empty}, {S, Empty}, {E, None}, {SE2, Empty},
                    {SW2, Empty}, {SW3, None}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {SE, Empty}, {S, Empty}, {W, None}, {SW, Empty}, {SW2, Empty},
                    {S2, Empty}, {SE2, None}}},
    {WallPiece(4), {{SW, Empty}, {S, Empty}, {N, Empty}, {E, None}, {W, Empty}, {SE, Empty}, {SE2, Empty},
                    {S2, Empty}, {SW2, None}}},
    {WallPiece(23), {{N, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {S3, Empty}, {W, Empty}, {SE, None},
                     {NW, None}, {SW3, Empty}}},
    {WallPiece(22), {{N, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {S3, Empty}, {W, Empty}, {SW, None},
                     {NE, None}, {SE3, Empty}}},
    {WallPiece(19), {{E, Empty}, {S, Empty}, {NE, Empty}, {SW, None}, {W, Empty}, {S2, Empty}, {S3, Empty},
                     {SE2, Empty}, {SE3, None}}},
    {WallPiece(18), {{E, Empty}, {S, Empty}, {W, Empty}, {SE, None}, {NW, Empty}, {S2, Empty}, {S3, Empty},
                     {SW2, Empty}, {SW3, None}}},
    {WallPiece(24), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SE, None}, {NW, None}, {S2, Empty}}},
    {WallPiece(25), {{N, Empty}, {E, Empty}, {S, Empty}, {SW, None}, {NE, None}, {W, Empty}, {S2, Empty}}},
    {WallPiece(26), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NW, None}, {S2, Empty}, {S3, Empty},
                     {SE2, None}}},
    {WallPiece(27), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NE, None}, {S2, Empty}, {S3, Empty},
                     {SW2, None}}},
    {WallPiece(23), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NW2, None}, {S3, Empty}, {S2, Empty},
                     {SE, None}, {N2, Empty}}},
    {WallPiece(22), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NE2, None}, {S3, Empty}, {S2, Empty},
                     {SW, None}, {N2, Empty}}},
    {WallPiece(24), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {N2, Empty}, {NW2, None}, {S2, Empty},
                     {SE, None}}},
    {WallPiece(25), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {N2, Empty}, {NE2, None}, {S2, Empty},
                     {SW, None}}},
    {WallPiece(29), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NE, None}, {SW2, None}, {S2, Empty},
                     {S3, None}}},
    {WallPiece(28), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NW, None}, {SE2, None}, {S2, Empty},
                     {S3, None}}},
    {WallPiece(30), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {N2, Empty}, {SW, None}, {S2, None},
                     {NE2, None}}},
    {WallPiece(31), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {N2, Empty}, {SE, None}, {S2, None},
                     {NW2, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {W, None}, {S3, Empty}, {S2, Empty}, {SE, Empty}, {SW2, None},
                    {SW, None}, {SE2, Empty}, {SE3, None}}},
    {WallPiece(7), {{W, Empty}, {S, Empty}, {E, None}, {S3, Empty}, {S2, Empty}, {SW, Empty}, {SE, None},
                    {SE2, None}, {SW2, Empty}, {SW3, None}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, None}, {SW, None}, {SW2, Empty}, {S2, Empty},
                    {SE2, None}}},
    {WallPiece(4), {{N, Empty}, {S, Empty}, {E, None}, {W, Empty}, {S2, Empty}, {SE2, Empty}, {SW2, None},
                    {SE, None}}},
    {WallPiece(0), {{N, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {SE, None}, {W, None}, {S3, Empty}}},
    {WallPiece(2), {{N, Empty}, {S, Empty}, {E, None}, {S2, Empty}, {SW, None}, {W, Empty}, {S3, Empty}}},
    {WallPiece(0), {{N, Empty}, {E, Empty}, {S, Empty}, {SW, Empty}, {SE, None}, {W, None}, {NW, None}}},
    {WallPiece(2), {{N, Empty}, {S, Empty}, {E, None}, {SE, Empty}, {SW, None}, {NE, None}, {W, Empty}}},
    {WallPiece(15), {{E, Empty}, {S, Empty}, {N, None}, {SE, None}, {W, Empty}, {S3, Empty}}},
    {WallPiece(14), {{E, Empty}, {S, Empty}, {N, None}, {SW, None}, {W, Empty}, {S3, Empty}}},
    {WallPiece(0), {{N, Empty}, {E, Empty}, {S, None}, {W, Empty}, {NW, None}}},
    {WallPiece(2), {{N, Empty}, {E, Empty}, {S, None}, {NE, None}, {W, Empty}}},
    {WallPiece(15), {{E, Empty}, {S, Empty}, {N, None}, {S3, Empty}, {W, Empty}, {SE2, None}}},
    {WallPiece(14), {{E, Empty}, {S, Empty}, {N, None}, {S3, Empty}, {W, Empty}, {SW2, None}}},
    {WallPiece(15), {{N, Empty}, {E, Empty}, {S, Empty}, {SE, None}, {W, Empty}, {S3, Empty}, {S2, Empty},
                     {N2, None}}},
    {WallPiece(14), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SW, None}, {S3, Empty},
                     {N2, None}}},
    {WallPiece(4), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NE, None}, {S2, None}, {SW, Empty}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {NW, None}, {S2, None}, {SW, Empty}}},
    {WallPiece(0), {{N, Empty}, {E, Empty}, {S, None}, {W, Empty}, {NW2, None}}},
    {WallPiece(2), {{N, Empty}, {E, Empty}, {S, None}, {W, Empty}, {NE2, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SW, None}, {SW2, None}, {N2, None}}},
    {WallPiece(7), {{E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SE, None}, {SE2, None}, {N2, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {N, None}, {W, Empty}, {SW2, None}}},
    {WallPiece(7), {{E, Empty}, {S, Empty}, {N, None}, {W, Empty}, {SE2, None}}},
    {WallPiece(4), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SE, None}, {S2, None}, {N2, None}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SW, None}, {S2, None}, {N2, None}}},
    {WallPiece(21), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SE, Empty}, {SW2, Empty},
                     {SE2, None}, {SW3, None}}},
    {WallPiece(20), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SE2, Empty}, {SW, Empty},
                     {SW2, None}, {SE3, None}}},
    {WallPiece(0), {{N, Empty}, {E, Empty}, {W, None}, {S, None}}},
    {WallPiece(1), {{N, Empty}, {W, Empty}, {E, Empty}, {S, None}}},
    {WallPiece(2), {{N, Empty}, {E, None}, {S, None}, {W, Empty}}},
    {WallPiece(3), {{N, Empty}, {E, Empty}, {S, Empty}, {W, None}, {S2, None}}},
    {WallPiece(4), {{W, Empty}, {S, Empty}, {N, Empty}, {E, None}, {S2, None}}},
    {WallPiece(5), {{E, Empty}, {S, Empty}, {S2, Empty}, {W, None}, {S3, None}}},
    {WallPiece(6), {{E, Empty}, {SW, Empty}, {SE, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {S3, None},
                    {SW2, Empty}, {SE2, Empty}}},
    {WallPiece(7), {{W, Empty}, {S, Empty}, {S2, Empty}, {E, None}, {S3, None}}},
    {WallPiece(8), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SW, Empty}, {NE, Empty}, {S3, Empty},
                    {S2, Empty}, {SE, Empty}, {SW2, None}}},
    {WallPiece(9), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SE, Empty}, {NW, Empty}, {S3, Empty},
                    {S2, Empty}, {SW, Empty}, {SE2, None}}},
    {WallPiece(10), {{N, Empty}, {E, Empty}, {S, Empty}, {S3, Empty}, {S2, Empty}, {W, Empty}, {SW3, Empty},
                     {SW2, Empty}, {SW, Empty}, {SE, None}}},
    {WallPiece(11), {{N, Empty}, {E, Empty}, {S, Empty}, {S3, Empty}, {W, Empty}, {S2, Empty}, {SE2, Empty},
                     {SE, Empty}, {SW, None}}},
    {WallPiece(18), {{N, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SW2, Empty}, {SW, Empty},
                     {SE, None}}},
    {WallPiece(19), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, Empty}, {SE2, Empty}, {SE, Empty},
                     {SW, None}}},
    {WallPiece(16), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SE, None}}},
    {WallPiece(17), {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {SW, None}}},
    {WallPiece(20), {{N, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SW2, None}}},
    {WallPiece(21), {{N, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {W, Empty}, {SE2, None}}},
    {WallPiece(12), {{W, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {S3, Empty}, {SE3, None}}},
    {WallPiece(13), {{W, Empty}, {E, Empty}, {S, Empty}, {S2, Empty}, {S3, Empty}, {SW3, None}}},
    {WallPiece(14), {{E, Empty}, {W, None}}},
    {WallPiece(15), {{E, None}, {W, Empty}}},
    {k_PlainWall, {{N, Empty}, {E, Empty}, {S, Empty}, {W, Empty}, {S2, None}}},
    {k_PlainEmpty, {{Own, Empty}}},
};

// The cell a near probe (N to NW) reads in place of its own beyond the map
// edge: an edge probe the opposite neighbour; a corner probe beyond one edge
// the neighbour along that edge, beyond both the opposite corner.
c_Tile* MirroredCell(c_Map* map, int x, int y, int probe)
{
    // The offsets of a near probe are -1, 0 or 1. The function is meant for probes that already
    // lie beyond the edge: for a straight probe still on the map it would return the opposite
    // neighbour, and for such a corner probe the cell beside it.
    int dx = k_ProbeX[probe];
    int dy = k_ProbeY[probe];
    // Each axis is tested by itself, because a corner probe can leave the map on one axis or on
    // both, and the two cases read different cells.
    bool offX = x + dx < 0 || x + dx >= map->m_SizeX;
    bool offY = y + dy < 0 || y + dy >= map->m_SizeY;
    // A straight probe has one zero offset, so the axis it moves on is the one that left the map,
    // and turning the sign round leads back inside. From cell (0, 10) the offset (-1, 0) reads (1,
    // 10). A corner beyond both edges is turned on both axes: from (0, 0) the offset (-1, -1)
    // reads (1, 1).
    if (dx == 0 || dy == 0 || (offX && offY))
        return CellAt(map, x - dx, y - dy);
    // Only the offset that left the map is dropped and the other is kept. From (10, 0) the offset
    // (1, -1) leaves by its row and reads (11, 0); from (0, 10) the offset (-1, -1) leaves by its
    // column and reads (0, 9).
    return offY ? CellAt(map, x + dx, y) : CellAt(map, x, y + dy);
}

// The far probes stay none beyond the edge.
void MountainClasses(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes, int first, int end)
{
    // The ordinary reading comes first and fills the whole batch. The loop below then overwrites
    // the near probes beyond the edge, so the two steps cannot change places.
    ReadWallKindProbes(map, x, y, ids, classes, first, end);
    // Nothing needs replacing when the batch starts at the far probes or when the whole
    // neighbourhood lies on the map, which spares cells away from the edge the second pass.
    // Without the first test a batch of far probes would work out the near ones again.
    if (first >= k_FirstFar || ProbesInside(map, x, y))
        return;
    // This runs over the near probes as one block and not from first to end, so classes must reach
    // at least to NW whenever first is below k_FirstFar. It also relies on N to NW being
    // consecutive numbers.
    for (int probe = N; probe <= NW; ++probe)
    {
        // The probe's real position is worked out again to see whether it left the map, since the
        // class from the first reading does not tell a missing cell from a cell on the map without
        // a matching wall.
        int px = x + k_ProbeX[probe];
        int py = y + k_ProbeY[probe];
        // Only probes that really left the map are replaced. On a map at least two cells each way,
        // a cell on one edge has three of them and a corner cell five; the other near probes keep
        // their Wall-kind reading.
        if (px < 0 || py < 0 || px >= map->m_SizeX || py >= map->m_SizeY)
            // Read as stored, whatever its kind.
            classes[probe] = ClassOf(KnownWall(MirroredCell(map, x, y, probe)), ids);
    }
}

// Reads like the temples and then folds the classes, because the cave rows know only Empty, Door
// and None. A neighbour with a cliff face arrives as Wall, which would satisfy neither an Empty
// nor a None condition, so rows that look for open ground there would fail. Turned into None, the
// same neighbour counts as not being rock.
void CaveClasses(c_Map* map, int x, int y, const s_WallIds& ids, e_Class* classes, int first, int end)
{
    ReadWallKindProbes(map, x, y, ids, classes, first, end);
    // The loop starts after Own, so the cell's own class keeps its full value and only the
    // neighbours are folded. For a batch that begins later it starts at first, which leaves
    // classes outside the batch alone. Door has to be spared together with Empty, or the door rows
    // at the top of the cave table could not match a neighbour.
    for (int probe = first > Own ? first : Own + 1; probe < end; ++probe)
        if (classes[probe] != k_ClassEmpty && classes[probe] != k_ClassDoor)
            classes[probe] = k_ClassNone;
}

// The conditions of a row must all hold, so alternatives are written as several rows with the same
// piece: WallPiece(12) has four. Order separates rows that overlap. With SE a door, DoorPiece(8)
// also wants N not Empty and stands before DoorPiece(5), which takes the remaining cases. The
// EmptyPiece rows near the end do not look at Own; they depend on the row for k_PlainWall above
// them having taken the cells that are walls themselves.
const c_RuleIndex k_MountainIndex(k_MountainRules, sizeof(k_MountainRules) / sizeof(k_MountainRules[0]));
// Order carries much of the meaning here. A cell that fits the first row for WallPiece(23) also
// fits the first one for WallPiece(24), which leaves out S3 and SW3, and the five-condition row
// for WallPiece(16), which leaves out NW and S2 too. Moving a short row up would take cells from
// the detailed ones. Many rows come in left and right pairs, such as 24 and 25, so a change to one
// usually needs its mirror image in the other.
const c_RuleIndex k_CaveIndex(k_CaveRules, sizeof(k_CaveRules) / sizeof(k_CaveRules[0]));
// The overworld passes no border test. Its edge cells are covered by MountainClasses instead,
// which gives their near probes a cell on the map to read, so that cliffs can run on to the edge.
const s_WallDrawer k_Mountain = {nullptr, MountainClasses, &k_MountainIndex};
// Caves share the border test with the temples but not the reader or the table. CaveClasses and
// k_CaveRules belong together: a row added there that asks a neighbour for Wall could not hold,
// because the reader has turned that class into None.
const s_WallDrawer k_Cave = {NearInteriorBorder, CaveClasses, &k_CaveIndex};
}

// Neighbouring doors are looked at before the cell itself: the plain door piece for Own is reached
// only when none of the eight near probes is a Door. A cell with a door both on itself and at N
// therefore gets DoorPiece(1). Cells without doors around them go on to the cliff rows and finally
// to the plain wall or the upper surface.
void c_DrawTiles::DrawMountain(c_Map* map, int x, int y, ListOfChilds* childs)
{
    // The position is handed on unchanged, edge cells included; the replacement of neighbours
    // beyond the edge happens inside the reader of k_Mountain while the piece is being chosen.
    DrawWallPiece(map, x, y, childs, ChooseWallPiece(k_Mountain, map, x, y));
}

// The wall rows ask only about the neighbours. If SE is None and the other probes are Empty, the
// search passes the rows that want a second gap and stops at WallPiece(10). If SW3 is None as
// well, the row for WallPiece(18) higher up holds first. One changed cell three steps away can
// thus alter the piece here, so cells around a change need drawing again too.
void c_DrawTiles::DrawCave(c_Map* map, int x, int y, ListOfChilds* childs)
{
    // The folded classes live only while the piece is chosen; the walls stored in the map are not
    // altered by CaveClasses.
    DrawWallPiece(map, x, y, childs, ChooseWallPiece(k_Cave, map, x, y));
}
