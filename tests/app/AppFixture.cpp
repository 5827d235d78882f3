#include "AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "HeadlessPlatform.h"
#include "Resource.h"

#include "SolveProgressDlg.h"

ESaveAnswer CScriptedPlatform::AskSaveChanges(const std::string& title)
{
    m_saveQuestions.push_back(title);
    return NextAnswer(m_saveAnswers, ESaveAnswer::Cancel);
}

EChangedFileAnswer CScriptedPlatform::AskChangedFile(const std::string& path)
{
    m_changedFileQuestions.push_back(path);
    return NextAnswer(m_changedFileAnswers, EChangedFileAnswer::Cancel);
}

std::optional<CChosenFile> CScriptedPlatform::RunFileDialog(const CFileDialogSpec& spec, bool)
{
    m_dialogSpecs.push_back(spec);
    if (m_dialogPaths.empty())
        return std::nullopt;
    const std::string path = m_dialogPaths.front();
    m_dialogPaths.pop_front();
    return CChosenFile{path, FileNameOfPath(path)};
}

CAppUnderTest::CAppUnderTest(const QStringList& arguments, ESettings settings)
    : m_pPlatform(new CScriptedPlatform)
    , m_app(std::unique_ptr<CQtPlatform>(m_pPlatform))
{
    static const QTemporaryDir s_settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, s_settingsFolder.path());
    // The progress database too, in the user's data folder.
    qputenv("XDG_DATA_HOME", s_settingsFolder.path().toLocal8Bit());
    if (settings == ESettings::Fresh)
    {
        QSettings().clear();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }
    if (!m_app.InitInstance(arguments))
        qFatal("start-up failed");
    Frame().activateWindow();
    View().setFocus();
    if (!QTest::qWaitForWindowExposed(&Frame()))
        qWarning("the main window was not exposed");
}

CAppUnderTest::~CAppUnderTest() = default;

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

void CAppUnderTest::LoadLevel(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    Doc().LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                    LevelPath().toStdString());
    Frame().UpdateCommandUI();
}

void CAppUnderTest::LoadRealLevel(const std::string& fileName)
{
    QFile file(QStringLiteral(QUOVIX_MAPS_DIR "/") + QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    const std::string text = WithCrLf(file.readAll().toStdString());
    Doc().LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, fileName);
    Frame().UpdateCommandUI();
}

std::pair<int, int> CAppUnderTest::ManCell()
{
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (Doc().Board()[cell] & CELL_MAN)
            return {cell / BOARD_COLS, cell % BOARD_COLS};
    return {-1, -1};
}

int CAppUnderTest::StepsAhead()
{
    return static_cast<int>(Doc().Steps().Future().size());
}

std::string CAppUnderTest::MessageText()
{
    return Frame().GetMessageText().toStdString();
}

std::string CAppUnderTest::PaneText()
{
    return Frame().GetPaneText().toStdString();
}

void CAppUnderTest::Key(int nKey, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(&View(), static_cast<Qt::Key>(nKey), modifiers);
}

namespace
{

QPoint ClientPointOf(CQuovixView& view, int x, int y)
{
    return view.ClientPointOf(QPoint(x, y));
}

} // namespace

void CAppUnderTest::Click(Qt::MouseButton button, int x, int y)
{
    QTest::mouseClick(View().viewport(), button, Qt::NoModifier, ClientPointOf(View(), x, y));
}

void CAppUnderTest::Move(int x, int y)
{
    const QPoint client = ClientPointOf(View(), x, y);
    QMouseEvent event(QEvent::MouseMove, client, View().viewport()->mapToGlobal(client), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(View().viewport(), &event);
}

CSolveProgressDlg* ShownSolveDialog()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (CSolveProgressDlg* pDialog = qobject_cast<CSolveProgressDlg*>(pWidget); pDialog && pDialog->isVisible())
            return pDialog;
    return nullptr;
}

CLevelsFile::CLevelsFile(const QByteArray& bytes, const QString& strName) : m_path(m_folder.filePath(strName))
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(m_path));
}

QByteArray CLevelsFile::Bytes() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void OpenFile(CAppUnderTest& app, const QString& path)
{
    app.Platform().m_dialogPaths.push_back(path.toStdString());
    app.Frame().OnCommand(ID_FILE_OPEN);
}
