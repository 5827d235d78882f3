#include "ProgressKeeper.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cctype>

#include "AppSettings.h"
#include "Collection.h"
#include "LevelProgress.h"
#include "Platform.h"
#include "QuovixDoc.h"

namespace
{

constexpr int SAVE_PERIOD_MS = 30000;
const QString KEY_RESUME_ALWAYS = QStringLiteral("Progress/ResumeAlways");

CStoredSolution SolutionOf(const std::string& lurd, ESolutionSource source, const std::string& label)
{
    const int nPushes = static_cast<int>(
        std::count_if(lurd.begin(), lurd.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }));
    return {lurd, static_cast<int>(lurd.size()), nPushes, source, label, ""};
}

} // namespace

CProgressKeeper::CProgressKeeper(CQuovixDoc& doc, CPlatform& platform, QStatusBar* pStatusBar, QObject* pParent)
    : QObject(pParent)
    , m_doc(doc)
    , m_platform(platform)
    , m_pStatusBar(pStatusBar)
    , m_pBestPane(new QLabel(pStatusBar))
    , m_pSaveTimer(new QTimer(this))
{
    pStatusBar->addPermanentWidget(m_pBestPane);
    m_pSaveTimer->setInterval(SAVE_PERIOD_MS);
    connect(m_pSaveTimer, &QTimer::timeout, this, &CProgressKeeper::SaveLine);
    m_pSaveTimer->start();
}

void CProgressKeeper::OpenStore()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    m_store.Open(QDir(folder).filePath(QStringLiteral("progress.db")).toStdString());
    if (!m_store.Problem().empty())
        m_platform.MessageBox(m_store.Problem());
    m_bProblemSaid = !m_store.IsOpen();
}

void CProgressKeeper::SayProblem()
{
    if (m_bProblemSaid || m_store.Problem().empty())
        return;
    m_bProblemSaid = true;
    m_platform.MessageBox("进度没能存入数据库（" + m_store.Problem() + "）。");
}

void CProgressKeeper::Notice()
{
    const std::string key = LevelKeyOf(m_doc);
    if (key != m_strKey)
        EnterLevel(key);
    if (m_strKey.empty() || !IsLineSolved(m_doc))
        return;
    const std::string lurd = LineLurdOf(m_doc).substr(0, static_cast<size_t>(m_doc.Moves()));
    if (lurd == m_strNotedSolution)
        return;
    m_strNotedSolution = lurd;
    if (!IsKnownOtherSolution(lurd) && !m_store.AddSolution(m_strKey, SolutionOf(lurd, ESolutionSource::Player, "")))
        SayProblem();
    ReadRecord();
}

bool CProgressKeeper::IsKnownOtherSolution(const std::string& lurd) const
{
    return std::any_of(m_record.m_others.begin(), m_record.m_others.end(),
                       [&lurd](const CStoredSolution& solution) { return solution.m_strLurd == lurd; });
}

void CProgressKeeper::EnterLevel(const std::string& key)
{
    m_strKey = key;
    m_strSavedLine.clear();
    m_nSavedCursor = -1;
    m_strNotedSolution.clear();
    ReadRecord();
    if (!CanResume())
        return;
    if (ResumesAlways())
        Resume();
    else
        m_pStatusBar->showMessage(QStringLiteral("上次的推导还没走完（%1步），“继续上次的推导”(Ctrl+R)可以接着走")
                                      .arg(m_record.m_unfinished->m_nCursor));
}

void CProgressKeeper::ReadRecord()
{
    m_record = m_strKey.empty() ? CLevelRecord{} : m_store.Record(m_strKey);
    m_pBestPane->setText(BestText());
    emit RecordChanged();
}

QString CProgressKeeper::BestText() const
{
    const CStoredSolution* pByMoves = m_record.Best(false);
    if (!pByMoves)
        return {};
    const CStoredSolution* pByPushes = m_record.Best(true);
    QString text = QStringLiteral("最佳：移动 %1,推动 %2").arg(pByMoves->m_nMoves).arg(pByMoves->m_nPushes);
    if (pByPushes != pByMoves && pByPushes->m_nPushes < pByMoves->m_nPushes)
        text += QStringLiteral("；推动 %1,移动 %2").arg(pByPushes->m_nPushes).arg(pByPushes->m_nMoves);
    if (!m_record.SolvedByPlayer())
        text += QStringLiteral("（程序的解）");
    return text;
}

void CProgressKeeper::SaveLine()
{
    if (m_strKey.empty() || LevelKeyOf(m_doc) != m_strKey || m_doc.Steps().IsEmpty() || IsLineSolved(m_doc))
        return;
    const std::string lurd = LineLurdOf(m_doc);
    if (lurd == m_strSavedLine && m_doc.Moves() == m_nSavedCursor)
        return;
    if (!m_store.SaveUnfinished(m_strKey, lurd, m_doc.Moves()))
    {
        SayProblem();
        return;
    }
    m_strSavedLine = lurd;
    m_nSavedCursor = m_doc.Moves();
    m_record.m_unfinished = CUnfinishedLine{lurd, m_doc.Moves(), ""};
}

void CProgressKeeper::NoteSolverSolution(ESolveMode mode)
{
    if (m_strKey.empty())
        return;
    const std::string lurd = LineLurdOf(m_doc);
    if (!m_store.AddSolution(m_strKey, SolutionOf(lurd, ESolutionSource::Solver, SolveModeName(mode))))
        SayProblem();
    ReadRecord();
}

bool CProgressKeeper::CanResume() const
{
    // Only over a line not yet begun, so that nothing the player did is thrown away.
    return m_record.m_unfinished && !m_strKey.empty() && m_doc.Steps().IsEmpty();
}

void CProgressKeeper::Resume()
{
    if (!CanResume())
        return;
    m_pStatusBar->clearMessage();   // the offer is taken
    if (!ResumeLine(m_doc, *m_record.m_unfinished))
        m_platform.MessageBox("上次的推导在这一关走不通!");
}

bool CProgressKeeper::ResumesAlways()
{
    return QSettings().value(KEY_RESUME_ALWAYS, false).toBool();
}

void CProgressKeeper::SetResumesAlways(bool bAlways)
{
    QSettings().setValue(KEY_RESUME_ALWAYS, bAlways);
}

void CProgressKeeper::TakeFileSolutions(const std::vector<CFileSolution>& solutions)
{
    const std::string key = LevelKeyOf(m_doc);
    if (key.empty() || solutions.empty())
        return;
    const CLevelRecord record = m_store.Record(key);
    std::string refused;
    for (const CFileSolution& inFile : solutions)
    {
        CStoredSolution solution{"", 0, 0, ESolutionSource::File, inFile.m_strName, ""};
        if (!ReplaySolution(m_doc, inFile.m_strLurd, solution))
        {
            refused += inFile.m_strName.empty() ? std::string("“Solution”") : "“Solution (" + inFile.m_strName + ")”";
            continue;
        }
        // One written there from the record is known already.
        if (!record.Holds(solution.m_strLurd) && !m_store.AddSolution(key, solution))
            SayProblem();
    }
    // Said once a session for a level, not at every visit.
    if (!refused.empty() && m_refusedSaid.insert(key + refused).second)
        m_platform.MessageBox("关卡文件里的解答" + refused + "在这一关走不通，没有记下。");
    if (key == m_strKey)
        ReadRecord();
}

std::vector<CFileSolution> CProgressKeeper::SolutionsMissingFrom(const std::vector<CFileSolution>& inFile) const
{
    std::vector<std::string> present;
    for (const CFileSolution& solution : inFile)
        if (CStoredSolution replayed; ReplaySolution(m_doc, solution.m_strLurd, replayed))
            present.push_back(replayed.m_strLurd);
    const CStoredSolution* pByMoves = m_record.Best(false);
    const CStoredSolution* pByPushes = m_record.Best(true);
    std::vector<CFileSolution> missing;
    auto add = [&](const CStoredSolution* pSolution, const char* pszName) {
        if (pSolution && std::find(present.begin(), present.end(), pSolution->m_strLurd) == present.end())
            missing.push_back({pszName, pSolution->m_strLurd});
    };
    if (pByMoves == pByPushes)
        add(pByMoves, "");
    else
    {
        add(pByMoves, "moves");
        add(pByPushes, "pushes");
    }
    return missing;
}

void CProgressKeeper::TakeOverSolvedMarks()
{
    if (!m_store.IsOpen() || CAppSettings::SolvedMarksTakenOver())
        return;
    for (const auto& [strPath, levels] : CAppSettings::SolvedMarks())
    {
        QFile file(strPath);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const std::vector<CCollectionLevel> collection =
            SplitCollection(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
        for (const int nLevel : levels)
            if (nLevel >= 1 && nLevel <= static_cast<int>(collection.size()))
                if (const std::string key = LevelKeyOfText(collection[nLevel - 1].m_strText); !key.empty())
                    m_store.MarkSolvedByPlayer(key);
    }
    CAppSettings::SetSolvedMarksTakenOver();
}

bool CProgressKeeper::LoadSolution(const CStoredSolution& solution)
{
    return ::LoadSolution(m_doc, solution.m_strLurd);
}
