/*
 * Tests the stream viewer on a small tree whose files carry extended attributes. A scan lists each
 * file's data and each attribute as rows, a checkbox filters the rows already read, header clicks
 * sort, a close during a scan asks before cancelling, and closing stores the path and both
 * checkboxes. The fixture writes the tree and the viewer settings before each test, so every
 * dialog opens on the folder "d".
 */
#include "ToolDialogFixture.h"

#include "controls/CMyListCtrl.h"
#include "model/CSettings.h"
#include "platform/TestFiles.h"
#include "tools/CDlgStreams.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

class StreamViewer : public ToolDialogTest {
protected:
    void SetUp() override
    {
        ToolDialogTest::SetUp();
        // The tree: "d/a" with 3 bytes and a 2-byte attribute, "d/b" with 100 bytes and a 1-byte
        // attribute, and "d/sub/c" with 1 byte and none; with subfolders included that is three
        // files and five rows.
        ASSERT_EQ(::mkdir(testfiles::Bytes(Path(u"d"_s)).constData(), 0755), 0);
        ASSERT_EQ(::mkdir(testfiles::Bytes(Path(u"d/sub"_s)).constData(), 0755), 0);
        ASSERT_TRUE(testfiles::WriteFile(Path(u"d/a"_s), "abc"));
        ASSERT_TRUE(testfiles::SetXattr(Path(u"d/a"_s), "user.zwei", "22"));
        ASSERT_TRUE(testfiles::WriteFile(Path(u"d/b"_s), QByteArray(100, 'b')));
        ASSERT_TRUE(testfiles::SetXattr(Path(u"d/b"_s), "user.eins", "1"));
        ASSERT_TRUE(testfiles::WriteFile(Path(u"d/sub/c"_s), "c"));
        ASSERT_TRUE(model::AppSettings().WriteStreamViewer({Path(u"d"_s), 1, 0}));
    }

    QStringList Column(const CMyListCtrl &list, int column) const
    {
        QStringList cells;
        for (int row = 0; row < list.rowCount(); ++row)
            cells.append(list.CellText(row, column));
        return cells;
    }
};

TEST_F(StreamViewer, ScanShowsEveryStreamAndRefiltersWithoutRescanning)
{
    CDlgStreams dialog(m_prompts);
    auto *list = &test::Child<CMyListCtrl>(dialog, "StreamList");
    auto *close = &test::Child<QPushButton>(dialog, "CloseButton");
    EXPECT_EQ(close->text(), u"Schließen"_s);
    EXPECT_EQ(test::Child<QLineEdit>(dialog, "PathEdit").text(), Path(u"d"_s));
    EXPECT_FALSE(test::Child<QCheckBox>(dialog, "OnlyStreamsCheck").isChecked());

    test::Child<QPushButton>(dialog, "StartButton").click();
    EXPECT_FALSE(dialog.IsScanning());
    EXPECT_EQ(list->rowCount(), 5);
    // The status counts files, three of three, while the list holds one row per stream.
    EXPECT_EQ(test::Child<QLabel>(dialog, "StatusText").text(), u"3 / 3"_s);
    EXPECT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->horizontalHeaderItem(3)->text(), u"Streamgröße (Byte)"_s);

    // Removing the files shows that the refilter works on the rows already read.
    ASSERT_EQ(::unlink(testfiles::Bytes(Path(u"d/a"_s)).constData()), 0);
    test::Child<QCheckBox>(dialog, "OnlyStreamsCheck").click();
    EXPECT_EQ(Column(*list, 2), (QStringList{u"4  (ALTERNATE_DATA)"_s, u"4  (ALTERNATE_DATA)"_s}));
    test::Child<QCheckBox>(dialog, "OnlyStreamsCheck").click();
    EXPECT_EQ(list->rowCount(), 5);
}

TEST_F(StreamViewer, FirstClickSortsDescendingTheNextAscending)
{
    CDlgStreams dialog(m_prompts);
    auto *list = &test::Child<CMyListCtrl>(dialog, "StreamList");
    test::Child<QPushButton>(dialog, "StartButton").click();
    QHeaderView *header = list->horizontalHeader();
    // The first click on the size column sorts descending, 100 down to 1, and the second reverses
    // it; a first click on the name column also sorts descending, putting "user.zwei" before
    // "user.eins".
    emit header->sectionClicked(3);
    EXPECT_EQ(Column(*list, 3), (QStringList{u"100"_s, u"3"_s, u"2"_s, u"1"_s, u"1"_s}));
    emit header->sectionClicked(3);
    EXPECT_EQ(Column(*list, 3), (QStringList{u"1"_s, u"1"_s, u"2"_s, u"3"_s, u"100"_s}));
    emit header->sectionClicked(1);
    EXPECT_EQ(Column(*list, 1).mid(0, 2), (QStringList{u"user.zwei"_s, u"user.eins"_s}));
}

TEST_F(StreamViewer, CancelKeepsTheRowsReadSoFar)
{
    CDlgStreams dialog(m_prompts);
    auto *close = &test::Child<QPushButton>(dialog, "CloseButton");
    m_prompts.yesNo = YesNo::Yes;
    QStringList buttonTexts;
    // Runs inside the scan whenever the window handles its events, until the first file is done.
    std::function<void()> cancelAfterFirstFile = [&] {
        // While the status still reads "Einlesen ..." the first file is not done, so the lambda
        // re-arms itself for the next event round instead of cancelling.
        if (test::Child<QLabel>(dialog, "StatusText").text() == u"Einlesen ..."_s) {
            QTimer::singleShot(0, &dialog, cancelAfterFirstFile);
            return;
        }
        // Records the close button's text and whether Start is enabled at that moment, expected
        // "Abbrechen" and disabled.
        buttonTexts.append(close->text());
        buttonTexts.append(QString::number(test::Child<QPushButton>(dialog, "StartButton").isEnabled()));
        close->click();
    };
    QTimer::singleShot(0, &dialog, cancelAfterFirstFile);
    test::Child<QPushButton>(dialog, "StartButton").click();
    EXPECT_EQ(buttonTexts, (QStringList{u"Abbrechen"_s, u"0"_s}));
    EXPECT_EQ(m_prompts.questions, QStringList{u"Soll die Aktion abgebrochen werden ?"_s});
    // Every record kept belongs to the same file, so the cancel took effect before a second file
    // was read.
    ASSERT_FALSE(dialog.Records().isEmpty());
    const QString first = dialog.Records().first().FileName;
    for (const auto &record : dialog.Records())
        EXPECT_EQ(record.FileName, first);
    EXPECT_EQ(close->text(), u"Schließen"_s);
}

TEST_F(StreamViewer, EscapeDuringAScanAsksAndNoLetsTheScanFinish)
{
    CDlgStreams dialog(m_prompts);
    dialog.show();
    m_prompts.yesNo = YesNo::No;
    bool asked = false;
    // The timer fires while the scan handles events; Escape there asks the question, and the No
    // answer lets the scan go on to all five rows.
    QTimer::singleShot(0, &dialog, [&] {
        asked = true;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    test::Child<QPushButton>(dialog, "StartButton").click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_prompts.questions, QStringList{u"Soll die Aktion abgebrochen werden ?"_s});
    EXPECT_EQ(dialog.Records().size(), 5);
    EXPECT_TRUE(dialog.isVisible()) << "Escape during a scan never closes the window";
}

TEST_F(StreamViewer, ClosingSavesTheValuesTakenLast)
{
    {
        CDlgStreams dialog(m_prompts);
        test::Child<QLineEdit>(dialog, "PathEdit").setText(Path(u"d/sub"_s));
        test::Child<QCheckBox>(dialog, "SubDirsCheck").setChecked(false);
        test::Child<QCheckBox>(dialog, "OnlyStreamsCheck").click();
        // reject closes the dialog, which is expected to save the edited path, the unticked
        // subfolder box, the ticked filter box and the window placement.
        dialog.reject();
    }
    const model::StreamViewerSettings saved = model::AppSettings().ReadStreamViewer();
    EXPECT_EQ(saved.Path, Path(u"d/sub"_s));
    EXPECT_EQ(saved.SubVerz, 0);
    EXPECT_EQ(saved.OnlyStreams, 1);
    EXPECT_TRUE(model::AppSettings().ReadPlacement(model::PlacementWindow::StreamViewer).has_value());
}

} // namespace
