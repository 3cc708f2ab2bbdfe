#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// The number of marked cells in any rectangle of a window of the map, in
// constant time. The site searches ask the same question of every stamp
// position of a large window; counting once per cell keeps a scan linear.
class c_CellSum
{
public:
    // Marks the cells x0 … x1, y0 … y1 (inclusive, clipped to the map of
    // width × height) for which marked(x, y) holds.
    template <typename Marked>
    void Build(int width, int height, int x0, int y0, int x1, int y1, const Marked& marked)
    {
        Resize(width, height, x0, y0, x1, y1);
        Mark(m_X0, m_Y0, m_X0 + m_Width - 1, m_Y0 + m_Height - 1, marked);
    }
    // The whole map.
    template <typename Marked>
    void Build(int width, int height, const Marked& marked)
    {
        Build(width, height, 0, 0, width - 1, height - 1, marked);
    }
    // Asks marked again of the cells of the rectangle, after a change there.
    template <typename Marked>
    void Update(int x0, int y0, int x1, int y1, const Marked& marked)
    {
        Mark(x0, y0, x1, y1, marked);
    }
    // Marked cells of the rectangle (inclusive) that lie in the window. Asked
    // of every position of a search: kept here to be inlined.
    int Count(int x0, int y0, int x1, int y1) const
    {
        int left = std::max(x0, m_X0) - m_X0;
        int top = std::max(y0, m_Y0) - m_Y0;
        int right = std::min(x1, m_X0 + m_Width - 1) - m_X0;
        int bottom = std::min(y1, m_Y0 + m_Height - 1) - m_Y0;
        if (left > right || top > bottom)
            return 0;
        size_t stride = (size_t)m_Width + 1;
        const int* upper = &m_Sums[(size_t)top * stride];
        const int* lower = &m_Sums[(size_t)(bottom + 1) * stride];
        return lower[right + 1] - lower[left] - upper[right + 1] + upper[left];
    }

private:
    template <typename Marked>
    void Mark(int x0, int y0, int x1, int y1, const Marked& marked)
    {
        x0 = std::max(x0, m_X0);
        y0 = std::max(y0, m_Y0);
        x1 = std::min(x1, m_X0 + m_Width - 1);
        y1 = std::min(y1, m_Y0 + m_Height - 1);
        for (int y = y0; y <= y1; y++)
        {
            uint8_t* row = &m_Marks[(size_t)(y - m_Y0) * (size_t)m_Width + (size_t)(x0 - m_X0)];
            for (int x = x0; x <= x1; x++)
                row[x - x0] = marked(x, y) ? 1 : 0;
        }
        // The sums above the first changed row stay as they are.
        if (y0 <= y1 && x0 <= x1)
            Sum(y0 - m_Y0);
    }
    void Resize(int width, int height, int x0, int y0, int x1, int y1);
    // The running sums of the rows from the window's row `first` on.
    void Sum(int first);

    int m_X0 = 0;
    int m_Y0 = 0;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<uint8_t> m_Marks;
    // (m_Width + 1) × (m_Height + 1) running sums, the first row and column 0.
    std::vector<int> m_Sums;
};
