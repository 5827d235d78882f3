#pragma once
// A platform without a window: it records every call, and answers file dialogs from a queue
// of scripted paths (an empty queue means the user cancelled).

#include <deque>
#include <string>
#include <vector>

#include "Platform.h"

// The next scripted answer of a question, or the fallback once the script has run out.
template <class TAnswer>
TAnswer NextAnswer(std::deque<TAnswer>& answers, TAnswer fallback)
{
    if (answers.empty())
        return fallback;
    const TAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

struct CCellRecord
{
    int row, column;
    bool operator==(const CCellRecord&) const = default;
};

class CHeadlessPlatform : public CPlatform
{
public:
    void MessageBox(const std::string& text) override;
    std::optional<CChosenFile> OpenFileDialog(const CFileDialogSpec& spec) override;
    std::optional<CChosenFile> SaveFileDialog(const CFileDialogSpec& spec) override;
    CWriteOutcome WriteFile(const std::string& path, std::span<const uint8_t> bytes) override;
    EChangedFileAnswer AskChangedFile(const std::string& path) override;
    void SetStatusText(const std::string& text) override { m_statusTexts.push_back(text); }
    void SetTitle(const std::string& title) override { m_titles.push_back(title); }
    void UpdateAllViews() override { ++m_nRepaints; }
    void InvalidateCell(int row, int column) override { m_invalidated.push_back({row, column}); }
    void SetModified(bool bModified) override { m_modifiedMarks.push_back(bModified); }
    void StartWalkTimer() override { m_bTimerRunning = true; ++m_nTimerStarts; }
    void KillWalkTimer() override { m_bTimerRunning = false; }

    // Queues the answer of the next file dialog.
    void QueueDialogPath(const std::string& path) { m_dialogPaths.push_back(path); }
    // The next file write fails so and leaves the disk as it was: a full disk, say, without
    // filling one.
    void FailNextWrite(CWriteOutcome failure) { m_nextWriteFailure = std::move(failure); }
    // Forgets every record (not the queued dialog answers).
    void ClearRecords();

    std::vector<std::string> m_messages;
    std::vector<std::string> m_statusTexts;
    std::vector<std::string> m_titles;
    std::vector<CCellRecord> m_invalidated;
    std::vector<bool> m_modifiedMarks;
    std::vector<CFileDialogSpec> m_dialogs;
    // The files asked about, and the answers to give, in turn; none left: Cancel.
    std::vector<std::string> m_changedFileQuestions;
    std::deque<EChangedFileAnswer> m_changedFileAnswers;
    int m_nRepaints = 0;
    int m_nTimerStarts = 0;
    bool m_bTimerRunning = false;

private:
    std::optional<CChosenFile> AnswerDialog(const CFileDialogSpec& spec);

    std::deque<std::string> m_dialogPaths;
    std::optional<CWriteOutcome> m_nextWriteFailure;
};
