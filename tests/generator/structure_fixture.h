#pragma once
#include <string>
#include <vector>

#include "generator_fixture.h"

// Tests of the overworld structures on hand-made canvases: a plain ground of
// the chosen side with every flag clear, painted with the shapes a feature
// looks for (sea, islands, cliffs, desert), and draws that are scripted or
// seeded.
class StructureTest : public GeneratorTest
{
protected:
    // A fresh overworld canvas of plain ground 0; the world size sets the budget.
    void Canvas(int side = 168);
    void Paint(int32_t* layer, int x0, int y0, int x1, int y1, int value);
    void Paint(uint8_t* layer, int x0, int y0, int x1, int y1, uint8_t value = 1);
    // Ocean of that water id on the outer band of that width (all four sides).
    void OceanBand(int width, int water);
    // A cliff face three rows tall with open ground below: rows y − 1 … y + 1 of
    // the columns x0 … x1.
    void Cliff(int x0, int x1, int y);
    // The draws come from the list, then from a generator of that seed.
    void ScriptDraws(const std::vector<int>& first, unsigned seed = 1);
    // Counts the draws made from now on (drawn from a generator of that seed).
    void CountDraws(unsigned seed = 1);
    // Takes an object out of the content, as a pack without it would be.
    void DeleteObject(int id);
    // The values of the statistics events of that name sent since SetUp.
    std::vector<std::string> StatValues(const std::string& name);
    // "TemplateID_0_Size_<W>_Type<t>_<feature>" of this canvas.
    std::string Report(const std::string& feature);

    int Ground(int x, int y) { return m_Gen.m_Ground[m_Gen.Index(x, y)]; }
    int Wall(int x, int y) { return m_Gen.m_Wall[m_Gen.Index(x, y)]; }
    int Deco(int x, int y) { return m_Gen.m_Deco[m_Gen.Index(x, y)]; }
    int Upper(int x, int y) { return m_Gen.m_Layer2[m_Gen.Index(x, y)]; }
    bool Reserved(int x, int y) { return m_Gen.m_Reserved[m_Gen.Index(x, y)] != 0; }
    bool NoMonster(int x, int y) { return m_Gen.m_NoMonster[m_Gen.Index(x, y)] != 0; }
    bool NoObject(int x, int y) { return m_Gen.m_NoObject[m_Gen.Index(x, y)] != 0; }
    // A door tile (an entrance template) in the wall or deco layer of the cell.
    bool HoldsDoorTile(int x, int y);
    // The map template a record leads to.
    int TypeOf(const s_Entrances& entrance);
    int WallOf(const s_Entrances& entrance);

    static int Water(int kind);

    c_MapGenerator m_Gen;
    int m_Draws = 0;
};
