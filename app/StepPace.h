#pragma once
// How fast a walk or a replay plays out on the walk timer (a tick every 20 ms): a step every
// few ticks at the speed the player chose, and after the last push of a run a longer pause,
// so that each box's move reads as one before the man walks on.

#include <QString>

// Instant: the whole walk or the rest of the line at the next tick.
enum class EReplaySpeed { Slow, Normal, Fast, Instant };

constexpr int WALK_TIMER_MS = 20;

class CStepPace
{
public:
    explicit CStepPace(EReplaySpeed speed = EReplaySpeed::Normal) : m_speed(speed) {}

    EReplaySpeed Speed() const { return m_speed; }
    void SetSpeed(EReplaySpeed speed) { m_speed = speed; }

    // From the start of a walk or replay: its first step comes at the first tick.
    void Restart() { m_nWait = 0; }
    // One tick of the timer; true when a step is due at it.
    bool Tick();
    // After a step is made: whether it pushed, and whether the step after it pushes.
    void StepMade(bool bPush, bool bNextPushes);

    // Ticks between two steps, and the pause after a run of pushes, at a speed.
    static int TicksPerStep(EReplaySpeed speed);
    static int TicksAfterPushes(EReplaySpeed speed);

private:
    EReplaySpeed m_speed;
    int m_nWait = 0;   // ticks still to wait before the next step
};

// The speed's name in the settings, and back; an unknown name is Normal.
QString SpeedName(EReplaySpeed speed);
EReplaySpeed SpeedOfName(const QString& name);
