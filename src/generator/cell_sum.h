#pragma once
#include <algorithm>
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
        size_t stride = (size_t)m_Width + 1;
        for (int j = 0; j < m_Height; j++)
        {
            int row = 0;
            int* above = &m_Sums[(size_t)j * stride + 1];
            int* here = &m_Sums[(size_t)(j + 1) * stride + 1];
            for (int i = 0; i < m_Width; i++)
            {
                row += marked(m_X0 + i, m_Y0 + j) ? 1 : 0;
                here[i] = above[i] + row;
            }
        }
    }
    // The whole map.
    template <typename Marked>
    void Build(int width, int height, const Marked& marked)
    {
        Build(width, height, 0, 0, width - 1, height - 1, marked);
    }
    // Marked cells of the rectangle (inclusive) that lie in the window.
    int Count(int x0, int y0, int x1, int y1) const;

private:
    void Resize(int width, int height, int x0, int y0, int x1, int y1);

    int m_X0 = 0;
    int m_Y0 = 0;
    int m_Width = 0;
    int m_Height = 0;
    // (m_Width + 1) × (m_Height + 1) running sums, the first row and column 0.
    std::vector<int> m_Sums;
};
