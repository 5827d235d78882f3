#pragma once
// The two grid fills of the engine: the flood fill of the man's region and the breadth-first
// walking distances of the fewest-moves search.

#include <cstdint>
#include <vector>

// Marks start and every cell connected to it through cells without the wall bit with
// CELL_MARK, which carries the wall bit, so no cell is entered twice.
void FloodFill(uint8_t* grid, int cols, int start);

// Walking distances of the man from start over a grid whose boxes read exactly CELL_BOX and
// whose walls carry the wall bit. Marks the reached cells with CELL_MARK.
class CManDistances
{
public:
    explicit CManDistances(int cells);

    void Fill(uint8_t* grid, const int* dirOffset, int start);
    // The distance of a cell that the last fill reached.
    int At(int cell) const { return m_dist[cell]; }

private:
    std::vector<int> m_dist;
    std::vector<uint16_t> m_queue;
};
