// Saving pages: the tree pages in UTF-8, the reports in the ANSI code page, telling which animals
// the code page could not hold.

#include "core/pages/generationpage.h"
#include "core/pages/pagefile.h"
#include "core/pages/treepage.h"
#include "core/util/codepage.h"
#include "pagestest.h"

using namespace Gorvane;
using namespace Gorvane::Testing;
using F = Field;

namespace {

class PageFile : public PagesTest
{
protected:
    ~PageFile() override { CodePages::setAnsiNumber(CodePages::ansiNumber()); }

    QString path(const char *name) const { return paths().tempFolder + u8(name); }
};

TEST_F(PageFile, TreePageIsOneLineOfUtf8)
{
    const TAnimalRegister reg = makeAnimals({{{F::NAM, "Рекс"}, {F::SEX, "M"}, {F::BRE, "Лайка & co"}}});
    const HtmlPage page = Pages::RegisterChartPage(reg);
    const PageSaveReport report = SavePageFile(path("Gorvane.html"), page, PageEncoding::Utf8, reg);
    ASSERT_TRUE(report.status) << report.status.message().toStdString();
    EXPECT_FALSE(report.lossy);
    const QByteArray bytes = m_folder.readFile(u8("tmp/Gorvane.html"));
    EXPECT_EQ(bytes, page.html.toUtf8() + "\r\n");
    EXPECT_TRUE(bytes.contains("<font size=-2>\xD0\xA0\xD0\xB5\xD0\xBA\xD1\x81</font>"));
    EXPECT_TRUE(bytes.contains("\xD0\x9B\xD0\xB0\xD0\xB9\xD0\xBA\xD0\xB0 &amp; co"));
}

TEST_F(PageFile, ReportsAreSavedInTheAnsiCodePage)
{
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Рекс"}, {F::SEX, "M"}},
        {{F::NAM, "Ægir"}, {F::SEX, "M"}, {F::FAT, "Рекс"}},
        {{F::NAM, "Plain"}, {F::SEX, "M"}, {F::FAT, "Рекс"}, {F::CTR, "Čechy"}},
        {{F::NAM, "Unlisted Ω"}, {F::SEX, "F"}, {F::FAT, "Someone"}},
    });
    const struct
    {
        int codePage;
        QStringList lossy;
        int questionMarks; // Рекс stands in the heading and in the first row
    } cases[] = {
        {1251, texts({"Ægir", "Plain"}), 2},
        {1252, texts({"Рекс", "Plain"}), 9},
        {1250, texts({"Рекс", "Ægir"}), 9},
    };
    for (const auto &c : cases) {
        CodePages::setAnsiNumber(c.codePage);
        const Result<HtmlPage> page = Pages::GenerationAll(reg);
        ASSERT_TRUE(page);
        const PageSaveReport report = SavePageFile(path("Generation.html"), *page, PageEncoding::Ansi, reg);
        ASSERT_TRUE(report.status);
        EXPECT_TRUE(report.lossy) << c.codePage;
        EXPECT_EQ(report.lossyAnimals, c.lossy) << c.codePage;
        const QByteArray bytes = m_folder.readFile(u8("tmp/Generation.html"));
        EXPECT_TRUE(bytes.endsWith("</body></html>\r\n"));
        EXPECT_EQ(CodePages::ansi().decode(bytes).count(QLatin1Char('?')), c.questionMarks) << c.codePage;
    }

    // A page the code page holds whole.
    CodePages::setAnsiNumber(1251);
    const TAnimalRegister cyrillic = makeAnimals({{{F::NAM, "Рекс"}, {F::SEX, "M"}}});
    const PageSaveReport report =
        SavePageFile(path("Generation.html"), *Pages::GenerationAll(cyrillic), PageEncoding::Ansi, cyrillic);
    EXPECT_FALSE(report.lossy);
    EXPECT_TRUE(m_folder.readFile(u8("tmp/Generation.html")).contains("<h2>\xD0\xE5\xEA\xF1</h2>"));
}

TEST_F(PageFile, WriteFailureIsReported)
{
    const TAnimalRegister reg = makeAnimals({{{F::NAM, "Max"}, {F::SEX, "M"}}});
    const PageSaveReport report =
        SavePageFile(path("no such folder/Gorvane.html"), Pages::RegisterChartPage(reg), PageEncoding::Utf8, reg);
    EXPECT_FALSE(report.status);
    EXPECT_TRUE(report.status.message().contains(u8("no such folder"))) << report.status.message().toStdString();
}

} // namespace
