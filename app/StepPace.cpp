#include "StepPace.h"

bool CStepPace::Tick()
{
    if (m_nWait > 0)
    {
        --m_nWait;
        return false;
    }
    return true;
}

void CStepPace::StepMade(bool bPush, bool bNextPushes)
{
    // The tick that made the step counts as the first of the wait.
    m_nWait = (bPush && !bNextPushes ? TicksAfterPushes(m_speed) : TicksPerStep(m_speed)) - 1;
}

int CStepPace::TicksPerStep(EReplaySpeed speed)
{
    switch (speed)
    {
    case EReplaySpeed::Slow: return 15;   // 300 ms
    case EReplaySpeed::Normal: return 6;  // 120 ms
    case EReplaySpeed::Fast: return 2;    // 40 ms
    case EReplaySpeed::Instant: return 1;
    }
    return 6;
}

int CStepPace::TicksAfterPushes(EReplaySpeed speed)
{
    return 4 * TicksPerStep(speed);
}

QString SpeedName(EReplaySpeed speed)
{
    switch (speed)
    {
    case EReplaySpeed::Slow: return QStringLiteral("slow");
    case EReplaySpeed::Normal: return QStringLiteral("normal");
    case EReplaySpeed::Fast: return QStringLiteral("fast");
    case EReplaySpeed::Instant: return QStringLiteral("instant");
    }
    return QStringLiteral("normal");
}

EReplaySpeed SpeedOfName(const QString& name)
{
    if (name == QLatin1String("slow"))
        return EReplaySpeed::Slow;
    if (name == QLatin1String("fast"))
        return EReplaySpeed::Fast;
    if (name == QLatin1String("instant"))
        return EReplaySpeed::Instant;
    return EReplaySpeed::Normal;
}
