#pragma once
// One move of the man, and the owner of a chain of them. Step lists hang behind a sentinel step
// whose deltas mean nothing.

#include <cstdint>
#include <utility>

struct CStep
{
    int8_t m_dy = 0;      // -1 up, 0, +1 down
    int8_t m_dx = 0;      // -1 left, 0, +1 right
    uint8_t m_push = 0;   // 1: a push; anything else: a walk
    CStep* m_pNext = nullptr;
};

// Owns a chain of steps linked by m_pNext, from its first step on, and frees each one once.
class CStepChain
{
public:
    CStepChain() = default;
    explicit CStepChain(CStep* pFirst) : m_pFirst(pFirst) {}
    CStepChain(CStepChain&& other) noexcept : m_pFirst(other.Release()) {}
    CStepChain& operator=(CStepChain&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~CStepChain() { Reset(); }

    CStep* First() const { return m_pFirst; }
    explicit operator bool() const { return m_pFirst != nullptr; }
    // Hands the chain over to a caller that links it elsewhere.
    CStep* Release() { return std::exchange(m_pFirst, nullptr); }
    // Frees the chain held so far and takes pFirst's.
    void Reset(CStep* pFirst = nullptr)
    {
        for (CStep* pStep = std::exchange(m_pFirst, pFirst); pStep;)
            delete std::exchange(pStep, pStep->m_pNext);
    }

private:
    CStep* m_pFirst = nullptr;
};
