#pragma once
// Board geometry and cell codes shared by the solver, the document and the view.

#include <cstdint>

constexpr int BOARD_ROWS = 25;
constexpr int BOARD_COLS = 30;
constexpr int BOARD_CELLS = BOARD_ROWS * BOARD_COLS;

// A cell code is a set of bits: wall 1, box 2, man 4, goal 8.
constexpr uint8_t CELL_FLOOR = 0;
constexpr uint8_t CELL_WALL = 1;
constexpr uint8_t CELL_BOX = 2;
constexpr uint8_t CELL_MAN = 4;
constexpr uint8_t CELL_GOAL = 8;
constexpr uint8_t CELL_BOX_ON_GOAL = CELL_BOX | CELL_GOAL;
constexpr uint8_t CELL_MAN_ON_GOAL = CELL_MAN | CELL_GOAL;
// Written by flood fills into reach maps and scratch grids, never into a board.
// It carries the wall bit so that a fill never enters a cell twice.
constexpr uint8_t CELL_MARK = 0x11;

constexpr bool IsValidCellCode(uint8_t code)
{
    return code == CELL_FLOOR || code == CELL_WALL || code == CELL_BOX || code == CELL_MAN ||
           code == CELL_GOAL || code == CELL_BOX_ON_GOAL || code == CELL_MAN_ON_GOAL;
}

// Distance of an unreachable target in the grid searches and the push-distance table.
constexpr int DIST_INFINITE = 0x6FFFFFFF;

// Buckets of the box search; also the estimate of a position that cannot be solved.
constexpr int BUCKET_COUNT = 20480;
