#include "exact/Grid.h"

CGrid::CGrid(const uint8_t* board, int8_t rows, int8_t cols)
    : m_nRows(rows), m_nCols(cols), m_dirOffset{-cols, 1, cols, -1},
      m_cells(board, board + rows * cols)
{
    int boxes = 0;
    int goals = 0;
    for (uint8_t code : m_cells)
    {
        boxes += (code & CELL_BOX) != 0;
        goals += (code & CELL_GOAL) != 0;
    }
    // Box indices, goal indices and counts are signed bytes in the search.
    m_bDeclined = boxes > 127 || goals != boxes;

    for (int cell = 0; cell < CellCount(); ++cell)
    {
        uint8_t& code = m_cells[cell];
        if ((code & CELL_BOX) && !m_bDeclined)
        {
            m_boxStart.push_back(uint16_t(cell));
            code &= ~CELL_BOX;
        }
        if (code & CELL_MAN)
        {
            m_nManStart = cell;
            code &= ~CELL_MAN;
        }
        if ((code & CELL_GOAL) && !m_bDeclined)
            m_goals.push_back(uint16_t(cell));
    }
}

void CGrid::FlipBoxes(const uint16_t* boxes, int count)
{
    for (int i = 0; i < count; ++i)
        m_cells[boxes[i]] ^= CELL_BOX;
}
