/*
 * Checks the title widget's colours, frame, text composition and height. Each test builds a title,
 * applies settings read from an ini file in a temporary folder and grabs the widget into an image
 * to read single pixels. TitleSettings writes the file and hands out a CSettings for it; Title
 * builds a 200 by 40 title and applies those settings before any pixel is read.
 */
#include "controls/CMyStaticTitel.h"
#include "controls/CPinsel.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "support/gui/GuiTestApp.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The middle of a title without settings shows this colour.
const QColor kDefaultViolet(210, 210, 255);

// A settings file in a temporary folder with the given lines.
class TitleSettings {
public:
    explicit TitleSettings(const QByteArray &content)
        : m_path(m_dir.filePath(QStringLiteral("zelvaron.ini")))
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    model::CSettings Settings() const { return model::CSettings(m_path); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QImage render(QWidget &widget)
{
    // grab renders the widget and its children into a pixmap, which is turned into an image for
    // pixel reads.
    return widget.grab().toImage();
}

class CMyStaticTitelTest : public ::testing::Test {
protected:
    CMyStaticTitelTest() { GuiTestApp(); }

    // A title of 200 x 40 pixels without text, coloured by `settings`.
    std::unique_ptr<CMyStaticTitel> Title(const QByteArray &settings)
    {
        auto title = std::make_unique<CMyStaticTitel>();
        // The TitleSettings temporary and its folder are gone when this statement ends, so the
        // title must take its colours during ApplySettings.
        title->ApplySettings(TitleSettings(settings).Settings());
        title->resize(200, 40);
        return title;
    }
};

TEST_F(CMyStaticTitelTest, WithoutSettingsTheTitleIsLightVioletWithBlackText)
{
    const auto title = Title(QByteArray());
    // Without settings the brush stays a default-constructed BRUSHDATEN and the text black.
    EXPECT_EQ(title->Brush(), CPinsel::BRUSHDATEN{});
    EXPECT_EQ(title->TextColour(), QColor(Qt::black));
    const QImage image = render(*title);
    EXPECT_EQ(image.pixelColor(100, 20), kDefaultViolet);
}

TEST_F(CMyStaticTitelTest, TheFrameIsBlackTopLeftAndWhiteBottomRight)
{
    const QImage image = render(*Title(QByteArray()));
    // Row 0 and column 0 are the top and left frame, row 39 and column 199 the bottom and right,
    // for the 200 by 40 size.
    EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 39), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(199, 20), QColor(Qt::white));
}

TEST_F(CMyStaticTitelTest, SettingsGiveBrushAndTextColour)
{
    // BrushBk holds the two colours, the kind and an extra value in that order; kind 1 is
    // Horizontal, and Schrift=255 reads as red because settings colours keep red in the low byte.
    const auto title = Title("[StaticTitelFarben]\nBrushBk=-65536,-16776961,1,17\nSchrift=255\n");
    EXPECT_EQ(title->Brush().Colour1, -65536);
    EXPECT_EQ(title->Brush().Colour2, -16776961);
    EXPECT_EQ(title->Brush().Kind, CPinsel::Horizontal);
    EXPECT_EQ(title->Brush().Extra, 17);
    EXPECT_EQ(title->TextColour(), QColor(255, 0, 0));
    const QImage image = render(*title);
    // Pixels 2 and 197 lie just inside the frame, at the two ends of the gradient.
    const QColor left = image.pixelColor(2, 20);
    const QColor right = image.pixelColor(197, 20);
    EXPECT_GT(left.red(), 240);
    EXPECT_LT(left.blue(), 15);
    EXPECT_GT(right.blue(), 240);
    EXPECT_LT(right.red(), 15);
}

TEST_F(CMyStaticTitelTest, AnEmptyBrushEntryKeepsTheDefault)
{
    // An empty value is not read as zeros; the default brush stays.
    EXPECT_EQ(Title("[StaticTitelFarben]\nBrushBk=\n")->Brush(), CPinsel::BRUSHDATEN{});
}

TEST_F(CMyStaticTitelTest, KindNineLeavesTheBackgroundOfTheParent)
{
    QWidget parent;
    parent.resize(200, 40);
    // The parent fills itself with a colour no title would paint, so anything showing through is
    // plain to see.
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(12, 34, 56));
    parent.setPalette(palette);
    // The parent owns the title and deletes it with itself.
    auto *title = new CMyStaticTitel(&parent);
    // Kind 9 paints no background, so the parent's colour stays visible under the title.
    title->ApplySettings(TitleSettings("[StaticTitelFarben]\nBrushBk=-1,-1,9,0\n").Settings());
    title->resize(200, 40);
    EXPECT_EQ(render(parent).pixelColor(100, 20), QColor(12, 34, 56));
}

TEST_F(CMyStaticTitelTest, AHashTextIsComposedFromStrings)
{
    const struct {
        const char16_t *text;
        QString composed;
    } rows[] = {
        {u"#205;206", LoadStr(TextId::ActionDone) + LoadStr(TextId::CaptionCopyJob)},
        {u"#205;99999;206", LoadStr(TextId::ActionDone) + LoadStr(TextId::CaptionCopyJob)},
        {u"#0;206;", LoadStr(TextId::CaptionCopyJob)},
        {u"#", QString()},
        {u"Alle Optionen", QStringLiteral("Alle Optionen")},
        {u"Nummer #205", QStringLiteral("Nummer #205")},
    };
    // A leading # makes the rest a list of text ids split at semicolons, each replaced by its
    // string; an id without text, 0 and an empty last part add nothing, a lone # gives empty text,
    // and a # that does not start the text is kept as written.
    for (const auto &row : rows)
        EXPECT_EQ(CMyStaticTitel::ComposeText(QString::fromUtf16(row.text)), row.composed)
            << QString::fromUtf16(row.text).toStdString();
    CMyStaticTitel title;
    title.SetText(QStringLiteral("#205;206"));
    // Text returns the composed string, not the list of ids.
    EXPECT_EQ(title.Text(), LoadStr(TextId::ActionDone) + LoadStr(TextId::CaptionCopyJob));
}

TEST_F(CMyStaticTitelTest, ALongTextWrapsAndTheTitleGrows)
{
    CMyStaticTitel title;
    title.SetText(QStringLiteral("Wort "));
    // The height of one word at 300 pixels is the one-line reference.
    const int oneLine = title.heightForWidth(300);
    title.SetText(QStringLiteral("Wort ").repeated(60));
    // Sixty words at 300 pixels must be taller than two one-line titles less two insets; at 3000
    // pixels fewer lines are needed, so the height drops.
    EXPECT_GT(title.heightForWidth(300), 2 * oneLine - 2 * CMyStaticTitel::TextInset);
    EXPECT_LT(title.heightForWidth(3000), title.heightForWidth(300));
}

TEST(CMyStaticTitelColours, SettingsColoursAreBlueGreenRed)
{
    // Settings colours keep red in the lowest byte, then green, then blue: 0x804020 gives red
    // 0x20, green 0x40 and blue 0x80.
    EXPECT_EQ(CMyStaticTitel::FromColorRef(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(CMyStaticTitel::FromColorRef(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(CMyStaticTitel::FromColorRef(0x804020), QColor(0x20, 0x40, 0x80));
}

} // namespace
