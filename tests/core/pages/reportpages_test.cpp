// The generation list and the book.

#include "core/notes/notefile.h"
#include "core/pages/bookpage.h"
#include "core/pages/generationpage.h"
#include "pagestest.h"

#include <QFile>

using namespace Gorvane;
using namespace Gorvane::Testing;
using F = Field;

namespace {

using ReportPages = PagesTest;

// The rows of a generation list as "number generation name".
QStringList listedRows(const QString &page)
{
    // Captures the row number, the generation numeral and the animal's name from each list row,
    // skipping the picture in front of the name.
    static const QRegularExpression row(QStringLiteral(
        R"re(<tr><td align="center">(\d+)</td><td align="center"><b>([^<]*)</b></td><td><img [^>]*><b>([^<]*)</b>)re"));
    QStringList rows;
    for (const QRegularExpressionMatch &m : row.globalMatch(page))
        rows << m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3);
    return rows;
}

TEST_F(ReportPages, GenerationListOfOneFounder)
{
    // Max is the only male founder, and Dam is a female founder. Pup has both parents, and his
    // mother Bella is a daughter of Max.
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Max"}, {F::SEX, "M"}, {F::BEG, "2010"}, {F::PNO, "P-7"}, {F::OWN, "Ann"}},
        {{F::NAM, "Rex"}, {F::SEX, "M"}, {F::FAT, "Max"}},
        {{F::NAM, "Pup"}, {F::SEX, "M"}, {F::FAT, "Rex"}, {F::MOT, "Bella"}},
        {{F::NAM, "Bella"}, {F::SEX, "F"}, {F::FAT, "Max"}, {F::PLB, "Oslo"}, {F::CTR, "NO"}},
        {{F::NAM, "Dam"}, {F::SEX, "F"}},
        {{F::NAM, "Stray"}, {F::SEX, "M"}, {F::FAT, "Max "}},
    });
    // Adds an icon and pictures for some animals, a rich note for Rex with markup that must be
    // escaped, and a plain note for Bella with an ampersand; the expected page fixes how each one
    // is used.
    writeFile("icon/Max.bmp");
    writeFile("foto/Max.jpg");
    writeFile("foto/Rex.bmp");
    writeFile("foto/Bella.jpg");
    ASSERT_TRUE(Notes::writeRichNote(paths().textFolder + u8("Rex.txt"), {u8("Won the <Cup>"), u8("Second line")}));
    writeFile("text/Bella.txt", "Calm & kind\r\n");

    const Result<HtmlPage> page = Pages::GenerationAll(reg);
    ASSERT_TRUE(page) << page.message().toStdString();
    expectSamePage(page->html, expectedPage("generations.html"));
}

TEST_F(ReportPages, GenerationListEndsOnLoopsAndSkipsFemaleFounders)
{
    // Ann is Bo's mother and Bo's daughter: the line Al, Bo, Ann does not go on into Bo again.
    const TAnimalRegister loop = makeAnimals({
        {{F::NAM, "Al"}, {F::SEX, "M"}},
        {{F::NAM, "Bo"}, {F::SEX, "M"}, {F::FAT, "Al"}, {F::MOT, "Ann"}},
        {{F::NAM, "Ann"}, {F::SEX, "F"}, {F::FAT, "Bo"}},
        {{F::NAM, "Cy"}, {F::SEX, "M"}, {F::FAT, "Bo"}},
    });
    const Result<HtmlPage> page = Pages::GenerationAll(loop);
    ASSERT_TRUE(page);
    // Ann is listed once, under Bo, her father; going on from her would reach Bo again, so her
    // line ends there. Cy is Bo's second child, in the same generation.
    EXPECT_EQ(listedRows(page->html), texts({"1 I Al", "2 II Bo", "3 III Ann", "4 III Cy"}));

    // Dam is female, Kit has no sex, and Pup's only parent is a mother, so no founder starts a
    // list and the page has an empty body.
    const TAnimalRegister females = makeAnimals({
        {{F::NAM, "Dam"}, {F::SEX, "F"}},
        {{F::NAM, "Kit"}, {F::SEX, ""}},
        {{F::NAM, "Pup"}, {F::SEX, "M"}, {F::MOT, "Dam"}},
    });
    EXPECT_EQ(Pages::GenerationAll(females)->html, u8("<html><head></head><body></body></html>"));
}

TEST_F(ReportPages, GenerationListStopsWhenTheLinesMultiplyBeyondAPage)
{
    // Each pair is bred from the pair before: the lines from the founder double at each of 40
    // generations, a trillion rows.
    TAnimalRegister reg = makeAnimals({{{F::NAM, "Founder"}, {F::SEX, "M"}}});
    QString sire = u8("Founder");
    QString dam;
    for (int g = 1; g <= 40; ++g) {
        const QString son = QStringLiteral("Son %1").arg(g);
        const QString daughter = QStringLiteral("Daughter %1").arg(g);
        for (const auto &[name, sex] : {std::pair{son, u8("M")}, std::pair{daughter, u8("F")}}) {
            AnimalValues v;
            v[size_t(F::NAM)] = name;
            v[size_t(F::SEX)] = sex;
            v[size_t(F::FAT)] = sire;
            v[size_t(F::MOT)] = dam;
            reg.AppendAnimal(v);
        }
        sire = son;
        dam = daughter;
    }
    // The third argument limits the list. About 2^40 (roughly 1.1 trillion) lines far exceed 200
    // 000, so the page is refused instead of being built.
    const Result<HtmlPage> page = Pages::GenerationAll(reg, silentProgress(), 200'000);
    ASSERT_FALSE(page);
    EXPECT_TRUE(page.message().contains(u8("too long"))) << page.message().toStdString();
}

TEST_F(ReportPages, BookOfADam)
{
    // Bella names her father as "Max " with a trailing blank, and she has three foals: one by Max
    // and two with no father given.
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Max"}, {F::SEX, "M"}},
        {{F::NAM, "Bella"}, {F::SEX, "F"}, {F::FAT, "Max "}, {F::MOT, "Dam"}, {F::BEG, "03.04.2016"}, {F::PLB, "Oslo"},
         {F::CTR, "NO"}},
        {{F::NAM, "Foal One"}, {F::SEX, "M"}, {F::FAT, "Max"}, {F::MOT, "Bella"}, {F::BEG, "01.05.2019"}},
        {{F::NAM, "Other"}, {F::SEX, "M"}, {F::MOT, "Dam"}},
        {{F::NAM, "Foal Two"}, {F::SEX, "F"}, {F::MOT, "Bella"}},
        {{F::NAM, "Foal Three"}, {F::SEX, "F"}, {F::MOT, "Bella"}, {F::BEG, "02.06.2020"}},
        {{F::NAM, "Dam"}, {F::SEX, "F"}},
    });
    writeFile("foto/Bella.jpg");
    // Bella has both a JPEG and a BMP picture; the expected page shows which one the book uses.
    writeFile("foto/Bella.bmp");
    // The note has an empty middle line and markup characters, and the expected page fixes how
    // both come out.
    writeFile("text/Bella.txt", "Calm & kind\n\nLikes <water>\n");
    // Row 1 is Bella, so this builds her book.
    const Result<HtmlPage> page = Pages::GenerationPerson(reg, 1);
    ASSERT_TRUE(page) << page.message().toStdString();
    expectSamePage(page->html, expectedPage("book.html"));
}

TEST_F(ReportPages, BookChildrenFollowTheSex)
{
    // A male's children name him as father; an animal of unknown sex is looked for as mother.
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Sam"}, {F::SEX, "M"}},
        {{F::NAM, "Kit"}, {F::SEX, ""}},
        {{F::NAM, "By Sam"}, {F::SEX, "M"}, {F::FAT, "Sam"}},
        {{F::NAM, "Sam as dam"}, {F::SEX, "M"}, {F::MOT, "Sam"}},
        {{F::NAM, "Kit as dam"}, {F::SEX, "F"}, {F::MOT, "Kit"}},
        {{F::NAM, "Kit as sire"}, {F::SEX, "F"}, {F::FAT, "Kit"}},
    });
    // Row 0 is the male Sam, row 1 is Kit of unknown sex, and row 2 has no children. "Sam as dam"
    // and "Kit as sire" must not be listed, since a male is looked for only as father and Kit only
    // as mother.
    const struct
    {
        int row;
        const char *children;
    } cases[] = {{0, "<br>Child:<br>By Sam<br>"}, {1, "<br>Child:<br>Kit as dam<br>"}, {2, nullptr}};
    for (const auto &c : cases) {
        const Result<HtmlPage> page = Pages::GenerationPerson(reg, c.row);
        ASSERT_TRUE(page);
        const QString &html = page->html;
        const QString name = reg.FieldOf(c.row, F::NAM).toString();
        // No picture: the empty one at its own size. No notes: no rule.
        EXPECT_TRUE(html.contains(u8("</center></H2><img src=\"") + paths().exeFolder + u8("empty.gif\" align=left alt=\"\"><br>")))
            << c.row;
        EXPECT_FALSE(html.contains(u8("<hr>"))) << c.row;
        if (c.children)
            EXPECT_TRUE(html.contains(u8(c.children) + u8("</tr></table>"))) << c.row;
        else
            EXPECT_FALSE(html.contains(u8("Child:"))) << c.row;
    }
}

TEST_F(ReportPages, NoteThatCannotBeReadStopsThePage)
{
    const TAnimalRegister reg = makeAnimals({{{F::NAM, "Max"}, {F::SEX, "M"}}});
    // A note file that opens but fails on reading.
    ASSERT_TRUE(QFile::link(u8("/proc/self/mem"), paths().textFolder + u8("Max.txt")));
    // Both the list and the book fail, and the list's message names the note file.
    const Result<HtmlPage> list = Pages::GenerationAll(reg);
    ASSERT_FALSE(list);
    EXPECT_TRUE(list.message().contains(u8("Max.txt"))) << list.message().toStdString();
    EXPECT_FALSE(Pages::GenerationPerson(reg, 0));
}

TEST_F(ReportPages, BlankNotesGiveNoLines)
{
    const TAnimalRegister reg = makeAnimals({{{F::NAM, "Max"}, {F::SEX, "M"}}});
    // A note of only blanks, tabs and line ends gives an empty italic note in the list and no rule
    // in the book.
    writeFile("text/Max.txt", " \r\n\t\r\n");
    EXPECT_TRUE(Pages::GenerationAll(reg)->html.contains(u8("<b>Max</b><br><i></i></td></tr>")));
    EXPECT_FALSE(Pages::GenerationPerson(reg, 0)->html.contains(u8("<hr>")));
}

} // namespace
