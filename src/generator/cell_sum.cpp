/*
 * Sizes a window clipped to the map and fills its running sums, from which rectangle counts are
 * read. Resizing clears everything, so marking and summing must follow.
 */
#include "generator/cell_sum.h"

void c_CellSum::Resize(int width, int height, int x0, int y0, int x1, int y1)
{
    m_X0 = std::max(0, x0);
    m_Y0 = std::max(0, y0);
    m_Width = std::max(0, std::min(x1, width - 1) - m_X0 + 1);
    m_Height = std::max(0, std::min(y1, height - 1) - m_Y0 + 1);
    m_Marks.assign((size_t)m_Width * (size_t)m_Height, 0);
    m_Sums.assign(((size_t)m_Width + 1) * ((size_t)m_Height + 1), 0);
}

// Rows before first must already be summed. Marks 1, 0, 1 under sums 2, 2, 3 give 3, 3, 5.
void c_CellSum::Sum(int first)
{
    size_t stride = (size_t)m_Width + 1;
    for (int j = first; j < m_Height; j++)
    {
        int row = 0;
        const uint8_t* marks = &m_Marks[(size_t)j * (size_t)m_Width];
        const int* above = &m_Sums[(size_t)j * stride + 1];
        int* here = &m_Sums[(size_t)(j + 1) * stride + 1];
        for (int i = 0; i < m_Width; i++)
        {
            row += marks[i];
            here[i] = above[i] + row;
        }
    }
}
