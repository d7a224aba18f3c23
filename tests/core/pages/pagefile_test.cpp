// Saving pages: the tree pages in UTF-8, the reports in the ANSI code page, or in UTF-8 when the
// code page cannot hold them.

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
    const PageSaveReport report = SavePageFile(path("Gorvane.html"), page, PageEncoding::Utf8);
    ASSERT_TRUE(report.status) << report.status.message().toStdString();
    EXPECT_EQ(report.written, PageEncoding::Utf8);
    const QByteArray bytes = m_folder.readFile(u8("tmp/Gorvane.html"));
    EXPECT_EQ(bytes, page.html.toUtf8() + "\r\n");
    EXPECT_TRUE(bytes.contains("<font size=-2>\xD0\xA0\xD0\xB5\xD0\xBA\xD1\x81</font>"));
    EXPECT_TRUE(bytes.contains("\xD0\x9B\xD0\xB0\xD0\xB9\xD0\xBA\xD0\xB0 &amp; co"));
}

TEST_F(PageFile, ReportsTheCodePageCannotHoldAreSavedWholeInUtf8)
{
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Рекс"}, {F::SEX, "M"}},
        {{F::NAM, "Ægir"}, {F::SEX, "M"}, {F::FAT, "Рекс"}},
        {{F::NAM, "Plain"}, {F::SEX, "M"}, {F::FAT, "Рекс"}, {F::CTR, "Čechy"}},
    });
    // Each of these code pages lacks a letter of the page: Cyrillic (1252, 1250), Æ (1250,
    // 1251), Č (1251, 1252).
    for (const int codePage : {1251, 1252, 1250}) {
        CodePages::setAnsiNumber(codePage);
        const Result<HtmlPage> page = Pages::GenerationAll(reg);
        ASSERT_TRUE(page);
        const PageSaveReport report = SavePageFile(path("Generation.html"), *page, PageEncoding::Ansi);
        ASSERT_TRUE(report.status);
        EXPECT_EQ(report.written, PageEncoding::Utf8) << codePage;
        const QByteArray bytes = m_folder.readFile(u8("tmp/Generation.html"));
        EXPECT_TRUE(bytes.startsWith(R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>)"))
            << bytes.left(120).toStdString();
        EXPECT_TRUE(bytes.endsWith("</body></html>\r\n"));
        const QString text = QString::fromUtf8(bytes);
        for (const char *kept : {"<h2>Рекс</h2>", "<b>Ægir</b>", "Čechy"})
            EXPECT_TRUE(text.contains(u8(kept))) << codePage << " " << kept;
        EXPECT_FALSE(text.contains(QLatin1Char('?'))) << codePage;
    }

    // A page the code page holds whole is written in it, as ever, and declares nothing.
    CodePages::setAnsiNumber(1251);
    const TAnimalRegister cyrillic = makeAnimals({{{F::NAM, "Рекс"}, {F::SEX, "M"}}});
    const PageSaveReport report =
        SavePageFile(path("Generation.html"), *Pages::GenerationAll(cyrillic), PageEncoding::Ansi);
    EXPECT_EQ(report.written, PageEncoding::Ansi);
    const QByteArray bytes = m_folder.readFile(u8("tmp/Generation.html"));
    EXPECT_TRUE(bytes.contains("<h2>\xD0\xE5\xEA\xF1</h2>"));
    EXPECT_FALSE(bytes.contains("charset"));
}

// A large register's pages are written to their files as they are built: the files hold the
// bytes Save writes of the whole page, in UTF-8 for the chart, in the code page for the list
// while it holds every letter, else in declared UTF-8.
TEST_F(PageFile, PagesWrittenAsTheyAreBuiltEqualTheWholePageSaved)
{
    TAnimalRegister reg;
    for (int i = 0; i < 3000; ++i) {
        AnimalValues values;
        values[size_t(F::NAM)] = u8(i % 7 == 0 ? "Рекс %1" : "Rex %1").arg(i);
        values[size_t(F::SEX)] = i % 2 ? u8("F") : u8("M");
        if (i >= 2)
            values[size_t(F::FAT)] = reg.FieldOf((i / 2) & ~1, F::NAM).toString();
        values[size_t(F::BRE)] = u8("Labrador & co");
        reg.AppendAnimal(values);
    }
    const auto savedBytes = [&](const char *name, const HtmlPage &page, PageEncoding encoding) {
        EXPECT_TRUE(SavePageFile(path(name), page, encoding).status);
        return m_folder.readFile(u8("tmp/") + u8(name));
    };

    const HtmlPage chart = Pages::RegisterChartPage(reg);
    ASSERT_GT(chart.html.size(), 1'000'000) << "the page is written in several pieces";
    ASSERT_TRUE(Pages::WriteRegisterChartPage(reg, path("Streamed.html")));
    EXPECT_EQ(m_folder.readFile(u8("tmp/Streamed.html")), savedBytes("Whole.html", chart, PageEncoding::Utf8));

    for (const int codePage : {1251, 1252}) {
        CodePages::setAnsiNumber(codePage);
        const Result<HtmlPage> list = Pages::GenerationAll(reg);
        ASSERT_TRUE(list);
        ASSERT_TRUE(Pages::WriteGenerationList(reg, path("StreamedList.html")));
        const QByteArray streamed = m_folder.readFile(u8("tmp/StreamedList.html"));
        EXPECT_EQ(streamed, savedBytes("WholeList.html", *list, PageEncoding::Ansi)) << codePage;
        EXPECT_EQ(streamed.contains("charset=utf-8"), codePage == 1252);
    }

    // A folder that is not there: the failure is told and no file is left.
    EXPECT_FALSE(Pages::WriteRegisterChartPage(reg, path("no such folder/Streamed.html")));
    EXPECT_FALSE(Pages::WriteGenerationList(reg, path("no such folder/StreamedList.html")));
}

TEST(PageDeclaration, GoesAtTheStartOfTheHead)
{
    const QString meta = u8(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)");
    EXPECT_EQ(DeclaringUtf8(u8("<html><head></head><body>x</body></html>")),
              u8("<html><head>") + meta + u8("</head><body>x</body></html>"));
    EXPECT_EQ(DeclaringUtf8(u8("<HTML><HEAD><style></style>")), u8("<HTML><HEAD>") + meta + u8("<style></style>"));
    EXPECT_EQ(DeclaringUtf8(u8("<p>no head</p>")), meta + u8("<p>no head</p>"));
}

TEST_F(PageFile, WriteFailureIsReported)
{
    const TAnimalRegister reg = makeAnimals({{{F::NAM, "Max"}, {F::SEX, "M"}}});
    const PageSaveReport report =
        SavePageFile(path("no such folder/Gorvane.html"), Pages::RegisterChartPage(reg), PageEncoding::Utf8);
    EXPECT_FALSE(report.status);
    EXPECT_TRUE(report.status.message().contains(u8("no such folder"))) << report.status.message().toStdString();
}

} // namespace
