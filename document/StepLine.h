#pragma once
// The recorded line of steps: the steps made from the start position up to the cursor (the
// past) and the steps that can be made again after it (the future: steps taken back, a
// solution, a walk that the mouse ordered). One byte a step, so that a long line costs little,
// and the step before the cursor is at hand without a walk from the start.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Cell.h"
#include "Step.h"

// One move of the man: the direction he goes and whether he pushes the box in front of him.
// Every step of the line is made here: keys and letters name a direction; a walk, a solution
// and a step file give a row and column change.
class CLineStep
{
public:
    constexpr CLineStep(int direction, bool bPush)
        : m_code(static_cast<uint8_t>((direction & DIRECTION_BITS) | (bPush ? PUSH_BIT : 0)))
    {
    }
    // A one-cell move by its row and column change; none for any other change.
    static std::optional<CLineStep> OfDelta(int dy, int dx, bool bPush);

    constexpr int Direction() const { return m_code & DIRECTION_BITS; }
    constexpr bool IsPush() const { return (m_code & PUSH_BIT) != 0; }
    constexpr CCell Delta() const { return DIRECTION_DELTAS[Direction()]; }
    constexpr bool operator==(const CLineStep&) const = default;

private:
    static constexpr uint8_t DIRECTION_BITS = 3;
    static constexpr uint8_t PUSH_BIT = 4;
    uint8_t m_code;
};

// Steps in the order they are made, as a walk, a solution, letters or a step file give them.
using CSteps = std::vector<CLineStep>;

// The solver's chain of steps as the document keeps them, and back, for a solver that takes
// a line in.
CSteps StepsOfChain(const CStep* pFirst);
CStepChain ChainOfSteps(std::span<const CLineStep> steps);

class CStepLine
{
public:
    // Every step, the past and then the future.
    std::span<const CLineStep> All() const { return m_steps; }
    std::span<const CLineStep> Future() const { return All().subspan(m_nMade); }
    bool IsEmpty() const { return m_steps.empty(); }
    // The steps made: 0 at the start position.
    size_t Made() const { return m_nMade; }
    bool CanUndo() const { return m_nMade > 0; }
    bool CanRedo() const { return m_nMade < m_steps.size(); }
    // The step at the cursor, which Undo takes back: none at the start.
    std::optional<CLineStep> Last() const;
    // The step after the cursor, which Redo makes: none at the end.
    std::optional<CLineStep> Next() const;

    // Every new step comes in here, a move by key or click as a walk or a solution does: the
    // future is dropped and the steps follow the cursor, to be made one by one by Redo.
    void ReplaceFuture(CSteps steps);
    // The cursor moves back over its step, or on over the next one; at the start (or the end)
    // nothing moves and the answer is false.
    bool Undo();
    bool Redo();
    // Back to the start position; every step stays, to be made again.
    void Rewind() { m_nMade = 0; }
    void Clear();

private:
    CSteps m_steps;
    size_t m_nMade = 0;
};
