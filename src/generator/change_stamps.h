#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Change stamps for the passes that repeat over the map until nothing
// changes. The map is cut into tiles; each change stamps its tile with a
// clock that runs on at every change. A piece of a pass (a run of cells of
// one column or row) that reads only a window of cells, and whose writes
// change a cell of that window whenever it writes at all, does again what
// it did at its last visit when nothing in the window has changed since:
// nothing. Such a piece can be passed over without changing any result.
class c_ChangeStamps
{
public:
    static const int k_TileSide = 8;
    // Off, every piece runs every time (tests compare the two).
    static inline bool s_PassOverUnchanged = true;

    // Pieces are numbered 0 … pieces-1 for each of the passes.
    c_ChangeStamps(int width, int height, int passes, int pieces)
        : m_Across((width + k_TileSide - 1) / k_TileSide), m_Down((height + k_TileSide - 1) / k_TileSide),
          m_Width(width), m_Height(height), m_Pieces(pieces), m_Lines(width > height ? width : height),
          m_Stamps((size_t)m_Across * (size_t)m_Down, 0), m_ColumnStamps((size_t)m_Across, 0),
          m_RowStamps((size_t)m_Down, 0), m_Visits((size_t)passes * (size_t)pieces, -1),
          m_LineVisits((size_t)passes * (size_t)m_Lines, -1)
    {
    }

    void Changed(int x, int y)
    {
        m_Clock++;
        m_Stamps[(size_t)(y / k_TileSide) * m_Across + (size_t)(x / k_TileSide)] = m_Clock;
        m_ColumnStamps[(size_t)(x / k_TileSide)] = m_Clock;
        m_RowStamps[(size_t)(y / k_TileSide)] = m_Clock;
    }

    // A whole line of pieces, a column whose pieces read columns x0 … x1 or a
    // row whose pieces read rows y0 … y1, must run when anything in that band
    // changed since the pass last ran the line. A line passed over is one
    // whose every piece would be passed over.
    bool VisitColumn(int pass, int column, int x0, int x1)
    {
        return VisitLine(pass, column, m_ColumnStamps, Clip(x0, m_Width) / k_TileSide, Clip(x1, m_Width) / k_TileSide);
    }
    bool VisitRow(int pass, int row, int y0, int y1)
    {
        return VisitLine(pass, row, m_RowStamps, Clip(y0, m_Height) / k_TileSide, Clip(y1, m_Height) / k_TileSide);
    }

    // True when the piece must run: a cell of the window (clipped to the map)
    // changed since the pass last ran it, or it never ran. Notes the visit.
    bool Visit(int pass, int piece, int x0, int y0, int x1, int y1)
    {
        int64_t& visit = m_Visits[(size_t)pass * (size_t)m_Pieces + (size_t)piece];
        bool run = !s_PassOverUnchanged || visit < 0 || ChangedSince(visit, x0, y0, x1, y1);
        visit = m_Clock;
        return run;
    }

private:
    bool VisitLine(int pass, int line, const std::vector<int64_t>& stamps, int t0, int t1)
    {
        int64_t& visit = m_LineVisits[(size_t)pass * (size_t)m_Lines + (size_t)line];
        bool run = !s_PassOverUnchanged || visit < 0;
        for (int t = t0; t <= t1 && !run; t++)
            run = stamps[(size_t)t] > visit;
        visit = m_Clock;
        return run;
    }
    bool ChangedSince(int64_t since, int x0, int y0, int x1, int y1) const
    {
        int tx0 = Clip(x0, m_Width) / k_TileSide, tx1 = Clip(x1, m_Width) / k_TileSide;
        int ty0 = Clip(y0, m_Height) / k_TileSide, ty1 = Clip(y1, m_Height) / k_TileSide;
        // Most windows lie in columns of tiles where nothing changed since.
        bool column = false;
        for (int tx = tx0; tx <= tx1; tx++)
            column = column || m_ColumnStamps[tx] > since;
        if (!column)
            return false;
        for (int ty = ty0; ty <= ty1; ty++)
            for (int tx = tx0; tx <= tx1; tx++)
                if (m_Stamps[(size_t)ty * m_Across + (size_t)tx] > since)
                    return true;
        return false;
    }
    static int Clip(int value, int size) { return value < 0 ? 0 : value >= size ? size - 1 : value; }

    int m_Across;
    int m_Down;
    int m_Width;
    int m_Height;
    int m_Pieces;
    int m_Lines;
    int64_t m_Clock = 0;
    std::vector<int64_t> m_Stamps;
    // The latest stamp of each column and of each row of tiles.
    std::vector<int64_t> m_ColumnStamps;
    std::vector<int64_t> m_RowStamps;
    std::vector<int64_t> m_Visits;
    std::vector<int64_t> m_LineVisits;
};
