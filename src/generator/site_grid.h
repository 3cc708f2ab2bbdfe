#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "generator/map_generator.h"

// The passing positions of a site search's window, kept between searches of
// one feature: after a stamp only the positions whose test reads a changed
// cell are tested again, and the list comes out as a full scan gives it
// (column by column, rows ascending).
class c_SiteGrid
{
public:
    void Reset(int x0, int x1, int y0, int y1)
    {
        m_X0 = x0;
        m_Y0 = y0;
        m_Width = std::max(0, x1 - x0 + 1);
        m_Height = std::max(0, y1 - y0 + 1);
        m_Passes.assign((size_t)m_Width * (size_t)m_Height, 0);
    }
    // Tests again the positions x0 … x1, y0 … y1 of the window.
    template <typename Passes>
    void Test(int x0, int y0, int x1, int y1, const Passes& passes)
    {
        x0 = std::max(x0, m_X0);
        y0 = std::max(y0, m_Y0);
        x1 = std::min(x1, m_X0 + m_Width - 1);
        y1 = std::min(y1, m_Y0 + m_Height - 1);
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                m_Passes[(size_t)(x - m_X0) * (size_t)m_Height + (size_t)(y - m_Y0)] = passes(x, y) ? 1 : 0;
    }
    template <typename Passes>
    void TestAll(const Passes& passes)
    {
        Test(m_X0, m_Y0, m_X0 + m_Width - 1, m_Y0 + m_Height - 1, passes);
    }
    void Collect(std::vector<s_Site>& sites) const
    {
        sites.clear();
        for (int i = 0; i < m_Width; i++)
        {
            const uint8_t* column = &m_Passes[(size_t)i * (size_t)m_Height];
            for (int j = 0; j < m_Height; j++)
                if (column[j])
                    sites.push_back({m_X0 + i, m_Y0 + j});
        }
    }

private:
    int m_X0 = 0;
    int m_Y0 = 0;
    int m_Width = 0;
    int m_Height = 0;
    // Column by column, as the list is read.
    std::vector<uint8_t> m_Passes;
};
