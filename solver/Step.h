#pragma once
// One move of the man. Step lists hang behind a sentinel step whose deltas mean nothing.

#include <cstdint>

struct CStep
{
    int8_t m_dy = 0;      // -1 up, 0, +1 down
    int8_t m_dx = 0;      // -1 left, 0, +1 right
    uint8_t m_push = 0;   // 1: a push; anything else: a walk
    CStep* m_pNext = nullptr;
};
