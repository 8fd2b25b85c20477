/*
 * Builds the shared fixture for the run-window tests: a fake host that logs every call, a sound
 * log guarded by a lock, a fake taskbar and a question hook that answers from a test field. SetUp
 * wires these into a new window; AddJob builds a separate source and target tree for each job;
 * Start creates the window and starts the run; WaitForRunEnd pumps events until the run's
 * controller thread is gone. The window owns the sound player and the taskbar, while the test
 * keeps the log and a raw taskbar pointer, so those stay readable until the window is destroyed.
 */
#include "RunWindowFixture.h"

#include "GuiTestApp.h"
#include "progress/CMessageEdit.h"
#include "support/Child.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

void FakeHost::MinimizeMainWindow()
{
    // The flag is what IsMainWindowMinimized reports, so minimising and restoring change what the
    // window sees later.
    minimized = true;
    log << QStringLiteral("MinimizeMainWindow");
}

void FakeHost::RestoreMainWindow()
{
    minimized = false;
    log << QStringLiteral("RestoreMainWindow");
}

void FakeHost::SetMinimizedTitle(const QString &title) { log << QStringLiteral("Title ") + title; }
void FakeHost::ShowJobStatus(int jobIndex, const QString &text) { log << QStringLiteral("Status %1 %2").arg(jobIndex).arg(text); }
void FakeHost::EnableView() { log << QStringLiteral("EnableView"); }
void FakeHost::ClearDocumentModified() { log << QStringLiteral("ClearDocumentModified"); }
void FakeHost::CloseMainWindow() { log << QStringLiteral("CloseMainWindow"); }
void FakeHost::RegisterStatusMessage(int errorCount) { log << QStringLiteral("RegisterStatusMessage %1").arg(errorCount); }

void FakeHost::StartShutdown(ShutdownKind kind, const QString &message)
{
    // Writes the kind as a plain word so that tests can compare whole log lines.
    log << QStringLiteral("StartShutdown %1 %2").arg(kind == ShutdownKind::Reboot ? u"reboot" : u"poweroff", message);
}

void FakeHost::NotifyRunEnded(int errorCount) { log << QStringLiteral("NotifyRunEnded %1").arg(errorCount); }

void SoundLog::Add(RunSound sound)
{
    // Sounds may be added from a thread other than the one that reads them, so both sides take the
    // same lock; Played returns a copy taken under the lock.
    std::lock_guard<std::mutex> guard(m_lock);
    m_played.push_back(sound);
}

std::vector<RunSound> SoundLog::Played() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_played;
}

void RunWindowTest::SetUp()
{
    GuiTestApp();
    ASSERT_TRUE(tree.isValid());
    dialog = std::make_unique<CDlgSichProgress>(host);
    dialog->SetSoundPlayer(std::make_unique<FakeSound>(sounds));
    auto fakeTaskbar = std::make_unique<FakeTaskbar>();
    // Kept as a raw pointer before ownership moves to the window; it stays valid only while
    // `dialog` lives.
    taskbar = fakeTaskbar.get();
    dialog->SetTaskbar(std::move(fakeTaskbar));
    dialog->SetEndOfRunActions(&host);
    // The login manager's lock is tried by the tests that start a bus of their own.
    dialog->SetSleepInhibitor({});
    // Each question counts and records its text, runs an optional hook, then returns the answer
    // the test set in advance.
    dialog->SetQuestion([this](QWidget *, const QString &text) {
        ++questions;
        questionTexts << text;
        if (whileAsking)
            whileAsking();
        return answer;
    });
}

void RunWindowTest::TearDown()
{
    // The window is reset only after its run has ended, so a test that failed early does not
    // destroy the window while its threads still run.
    if (dialog && dialog->IsRunThreadAlive())
        WaitForRunEnd();
    dialog.reset();
}

void RunWindowTest::AddJob()
{
    // Each job gets its own numbered source and target directories, so jobs never share files.
    const QString source = tree.filePath(QStringLiteral("quelle%1").arg(jobCount));
    const QString target = tree.filePath(QStringLiteral("ziel%1").arg(jobCount));
    ++jobCount;
    // Creating the subdirectory also creates the source directory, which then holds two files at
    // the top and one below it.
    QDir().mkpath(source + QStringLiteral("/unter"));
    QDir().mkpath(target);
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("unter/c.txt")}) {
        QFile file(source + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Inhalt von " + name.toUtf8());
    }
    auto job = std::make_unique<CListData>();
    job->SourceDir = source;
    job->TargetDir = target;
    dialog->Params().Jobs.push_back(std::move(job));
}

void RunWindowTest::Start()
{
    ASSERT_EQ(dialog->Create(), CDlgSichProgress::CreateResult::Started);
}

void RunWindowTest::WaitForRunEnd()
{
    // Waits up to 100 seconds, then handles the events the ending run has already posted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsRunThreadAlive(); }, 100000));
    QCoreApplication::processEvents();
}

void RunWindowTest::AtMessage(const QString &line, std::function<void()> action)
{
    // Shared with the lambda copies, so that the action runs only once, though the connection
    // stays for the rest of the window's life.
    auto done = std::make_shared<bool>(false);
    CMessageEdit *box = dialog->Controls().MessageBox;
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, line, action, done] {
        // Compares whole lines, so a line that only contains `line` as a substring does not
        // trigger.
        if (*done || !box->toPlainText().split(u'\n').contains(line))
            return;
        *done = true;
        action();
    });
}

QStringList RunWindowTest::BoxLines() const
{
    // A closed window gives an empty list.
    if (!dialog->IsWindowOpen())
        return {};
    QStringList lines = dialog->Controls().MessageBox->toPlainText().split(u'\n');
    // A trailing line break leaves an empty last entry after the split; removing it lets tests use
    // last() for the last real line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString RunWindowTest::FieldText(const char *name) const
{
    const auto *field = &test::Child<QLineEdit>(*dialog, name);
    return field ? field->text() : QStringLiteral("<missing>");
}

QString StartLine(int job)
{
    // Must match the engine's start and end lines exactly, including the two spaces before the
    // error count.
    return QStringLiteral("Starte Job %1").arg(job);
}

QString EndLine(int job, int errors)
{
    return QStringLiteral("Beende Job %1  (%2 Fehler)").arg(job).arg(errors);
}
