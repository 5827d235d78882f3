#include "HeadlessPlatform.h"

void CHeadlessPlatform::MessageBox(const std::string& text)
{
    m_messages.push_back(text);
}

std::optional<CChosenFile> CHeadlessPlatform::OpenFileDialog(const CFileDialogSpec& spec)
{
    return AnswerDialog(spec);
}

std::optional<CChosenFile> CHeadlessPlatform::SaveFileDialog(const CFileDialogSpec& spec)
{
    return AnswerDialog(spec);
}

CWriteOutcome CHeadlessPlatform::WriteFile(const std::string& path, std::span<const uint8_t> bytes)
{
    if (!m_nextWriteFailure)
        return CPlatform::WriteFile(path, bytes);
    CWriteOutcome failure = std::move(*m_nextWriteFailure);
    m_nextWriteFailure.reset();
    return failure;
}

EChangedFileAnswer CHeadlessPlatform::AskChangedFile(const std::string& path)
{
    m_changedFileQuestions.push_back(path);
    return NextAnswer(m_changedFileAnswers, EChangedFileAnswer::Cancel);
}

std::optional<CChosenFile> CHeadlessPlatform::AnswerDialog(const CFileDialogSpec& spec)
{
    m_dialogs.push_back(spec);
    if (m_dialogPaths.empty())
        return std::nullopt;
    std::string path = m_dialogPaths.front();
    m_dialogPaths.pop_front();
    return CChosenFile{path, FileNameOfPath(path)};
}

void CHeadlessPlatform::ClearRecords()
{
    m_messages.clear();
    m_statusTexts.clear();
    m_titles.clear();
    m_invalidated.clear();
    m_modifiedMarks.clear();
    m_dialogs.clear();
    m_changedFileQuestions.clear();
    m_nRepaints = 0;
    m_nTimerStarts = 0;
}
