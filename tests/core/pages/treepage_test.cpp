// The tree pages: the register chart's boxes and lines, and the pedigree.

#include "core/pages/treepage.h"
#include "pagestest.h"

#include <QRegularExpression>

using namespace Gorvane;
using namespace Gorvane::Testing;
using F = Field;

namespace {

// The register chart's lines as the runs and arrowheads they are drawn with: "V(left,top,height)",
// "H(left,top,width)", "A(left|right,left,top)".
QStringList lineShapes(const QString &page)
{
    static const QRegularExpression piece(QStringLiteral(
        R"re(<table bordercolor=#00FF00 style="POSITION: absolute; LEFT: (-?\d+)px;TOP:(-?\d+)px;[^"]*;HEIGHT:(-?\d+)px">)re"
        R"re(|<table bordercolor=#00FF00 style="POSITION: absolute; LEFT: (-?\d+)px; TOP: (-?\d+)px; [^"]*; WIDTH: (-?\d+)px; HEIGHT: 0px">)re"
        R"re(|<img src="data:image/png;base64,([^"]*)" style="POSITION: absolute; LEFT: (-?\d+)px; TOP: (-?\d+)px"></div>)re"));
    QStringList shapes;
    for (const QRegularExpressionMatch &m : piece.globalMatch(page)) {
        if (m.hasCaptured(1))
            shapes << QStringLiteral("V(%1,%2,%3)").arg(m.captured(1), m.captured(2), m.captured(3));
        else if (m.hasCaptured(4))
            shapes << QStringLiteral("H(%1,%2,%3)").arg(m.captured(4), m.captured(5), m.captured(6));
        else
            shapes << QStringLiteral("A(%1,%2,%3)")
                          .arg(m.captured(7) == PagePictures::leftArrowPng() ? QStringLiteral("left") : QStringLiteral("right"),
                               m.captured(8), m.captured(9));
    }
    return shapes;
}

using TreePage = PagesTest;

TEST_F(TreePage, RegisterChartOfOneFamily)
{
    // A box of each sex class and each picture choice; names and paths are escaped.
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Sire"}, {F::SEX, "M"}, {F::BEG, "01.02.2015"}, {F::BRE, "Collie"}, {F::CLR, "sable"},
         {F::PNO, "P-1"}, {F::OWN, "Ann"}, {F::REG, "  "}},
        {{F::NAM, "Dam & \"Co\""}, {F::SEX, "F"}},
        {{F::NAM, "<img src=x onerror=alert(1)>"}, {F::FAT, "Sire"}, {F::MOT, "Dam & \"Co\""}},
    });
    writeFile("icon/Sire.bmp");
    writeFile("foto/Sire.jpg");
    writeFile("foto/Dam & \"Co\".jpg");
    expectSamePage(Pages::RegisterChartPage(reg).html, expectedPage("register_chart.html"));
}

TEST_F(TreePage, ConnectorCases)
{
    // The parent stands at (300, 310) with connector counter 2, so its lines turn D = 10 pixels
    // from the child; the arrowhead stands halfway between the boxes' centres, halves to even.
    const struct
    {
        const char *what;
        int cx, cy;
        const char *shapes;
    } cases[] = {
        {"left and above", 50, 10, "V(150,100,10) H(150,110,250) V(400,110,200) A(left,275,102)"},
        {"left and below", 50, 460, "V(150,450,10) H(150,450,250) V(400,400,50) A(left,275,442)"},
        {"left, same row", 50, 310, "V(150,400,12) H(150,412,250) V(400,400,12) A(left,275,402)"},
        {"right and above", 551, 10, "V(651,100,310) H(400,410,251) V(400,400,10) A(right,526,402)"},
        {"straight below", 300, 460, "V(400,450,10) H(400,450,0) V(400,400,50) A(right,400,442)"},
        {"right, same row", 553, 310, "V(653,400,10) H(400,410,253) V(400,400,10) A(right,526,402)"},
    };
    for (const auto &c : cases) {
        LayoutEntry parent{0, 0, -1, -1, 300, 310, 2};
        LayoutEntry child{1, 0, 0, -1, c.cx, c.cy, 4};
        QString out;
        Pages::Internal::appendConnector(out, parent, child);
        EXPECT_EQ(lineShapes(out).join(QLatin1Char(' ')), u8(c.shapes)) << c.what;
        EXPECT_EQ(parent.Level, 3) << c.what;
        EXPECT_EQ(child.Level, 5) << c.what;
    }

    // An animal that is not placed gets no line, and the counters stay.
    LayoutEntry parent{0, 0, -1, -1, 300, 310, 2};
    LayoutEntry unplaced{1, 0, 0, -1, 0, 0, 0};
    QString out;
    Pages::Internal::appendConnector(out, parent, unplaced);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(parent.Level, 2);
}

TEST_F(TreePage, SireLinesToThreePupsLieFivePixelsApart)
{
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Sire"}, {F::SEX, "M"}},
        {{F::NAM, "Dam"}, {F::SEX, "F"}},
        {{F::NAM, "One"}, {F::SEX, "M"}, {F::FAT, "Sire"}, {F::MOT, "Dam"}},
        {{F::NAM, "Two"}, {F::SEX, "M"}, {F::FAT, "Sire"}, {F::MOT, "Dam"}},
        {{F::NAM, "Three"}, {F::SEX, "M"}, {F::FAT, "Sire"}, {F::MOT, "Dam"}},
    });
    const QStringList shapes = lineShapes(Pages::RegisterChartPage(reg).html);
    ASSERT_EQ(shapes.size(), 6 * 4);
    // Each pup has its father's line, then its mother's; the sire at (50, 10) starts at counter
    // 1, and the pups stand at 100, 350 and 600 on the row at 160.
    EXPECT_EQ(shapes.at(1), u8("H(150,155,50)"));
    EXPECT_EQ(shapes.at(9), u8("H(150,150,300)"));
    EXPECT_EQ(shapes.at(17), u8("H(150,145,550)"));
}

TEST_F(TreePage, EmptyRegisterIsHeadAndExtentOnly)
{
    const TAnimalRegister reg;
    const QString page = Pages::RegisterChartPage(reg).html;
    EXPECT_EQ(page, Pages::TreePageHead() +
                        u8(R"(<table border=0 style="POSITION: absolute; LEFT: 0px; TOP: 310px; WIDTH: 0px; HEIGHT: 0px">)"
                           "<tr><td></td></tr></table></body></html>"));
}

TEST_F(TreePage, PedigreeWithUnknownAncestors)
{
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Rex"}, {F::SEX, "M"}, {F::FAT, "Max"}, {F::BEG, "2019"}, {F::BRE, "Collie"}, {F::CLR, "sable & tan"},
         {F::OWN, "Ann"}, {F::CTR, "NO"}},
        {{F::NAM, "Max"}, {F::SEX, "M"}, {F::FAT, "Ghost"}, {F::BEG, "2015"}, {F::END, "2024"}, {F::SIZ, "60"}},
    });
    writeFile("icon/Rex.bmp");
    writeFile("foto/Max.bmp");
    expectSamePage(Pages::PedigreePage(reg, 0).html, expectedPage("pedigree.html"));
}

TEST_F(TreePage, PedigreeEdges)
{
    const TAnimalRegister reg = makeAnimals({
        {{F::NAM, "Alone"}, {F::SEX, "M"}},
        {{F::NAM, "Bella"}, {F::SEX, "F"}},
        {{F::NAM, "Odd"}, {F::SEX, "M"}, {F::FAT, "Bella"}},
    });
    const QString table = u8(R"(<TABLE BORDER=0 BORDERCOLOR="#000000" CELLPADDING=0 CELLSPACING=0 STYLE="page-break-before: always">)");

    // No parents: the generation table has no cells.
    EXPECT_TRUE(Pages::PedigreePage(reg, 0).html.endsWith(table + u8("<TR></TR></TABLE></body></html>")));

    // A father whose sex is "F" is filed with the females, where the unknown mother then
    // replaces him: the male cell stays empty.
    const QString odd = Pages::PedigreePage(reg, 2).html;
    EXPECT_TRUE(odd.contains(u8(R"(BGCOLOR="#00ffff" VALIGN="TOP"><P></P>)")));
    EXPECT_TRUE(odd.contains(u8(R"(BGCOLOR="#ff66cc" VALIGN="TOP"><P><img src=")") + paths().exeFolder +
                             u8(R"(empty.gif" align=left><b></b><br></P>)")));
    EXPECT_FALSE(odd.contains(u8("<b>Bella</b>")));
}

} // namespace
