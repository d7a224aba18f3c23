/*
 * Writes the two HTML tree pages. The register chart lays out the register, then writes every
 * placed box and after that every parent-to-child line. It writes through a PageWriter into a
 * PageStream, so the same code can fill a string or a file piece by piece. Lines are empty tables
 * with one visible border plus an arrowhead, placed from the fixed 200 x 90 box size and a
 * per-entry Level counter. The pedigree page is built whole: a card, then ancestor cells gathered
 * per generation and laid out as columns.
 */
#include "core/pages/treepage.h"

#include "core/pages/pagefiles.h"
#include "core/pages/pagepictures.h"
#include "core/pages/pagewriter.h"
#include "core/prefs/texts.h"
#include "core/text/textutil.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Gorvane::Pages {

namespace {

// About what one box and one line take, to size the buffer once.
constexpr qsizetype BoxLength = 420;
// Used only to reserve the buffer of a stream that keeps its text whole; a wrong guess costs a
// reallocation, not wrong output.
constexpr qsizetype ConnectorLength = 1500;

QString dataUri(QLatin1StringView base64)
{
    return PagePictures::DataUriPrefix + base64;
}

// One box of the register chart.
void appendBox(PageWriter &w, const TAnimalRegister &reg, const AnimalPageFiles &files, const LayoutEntry &e)
{
    // An entry at 0,0 was not placed by the layout and gets no box.
    if (e.Left == 0 && e.Top == 0)
        return;
    const int row = e.Row;
    const QStringView name = reg.FieldOf(row, Field::NAM);
    // SexCode 0 picks the male style and 1 the female style; any other value picks the third style
    // defined in TreePageHead.
    const char *cls = e.SexCode == 0 ? "blockm" : e.SexCode == 1 ? "blockw" : "blockr";
    // Every box is 200 x 90 pixels. appendConnector relies on this, taking +100 as a box's
    // horizontal centre and +90 as its bottom edge.
    w << R"(<div class=")" << QLatin1StringView(cls) << R"(" style="POSITION: absolute; LEFT: )" << e.Left
      << R"(px; TOP: )" << e.Top << R"(px; WIDTH: 200px; HEIGHT: 90px">)";

    // Unlike the pedigree picture, no bitmap portrait is tried here, and the empty picture is also
    // drawn at 48 x 48.
    QString picture = files.iconBmp(name);
    if (picture.isEmpty())
        picture = files.portraitJpg(name);
    if (picture.isEmpty())
        picture = files.emptyPicture();
    w << R"(<img src=")" << picture << R"(" align=left width="48" height="48" alt=")" << R"(">)";

    w << "<font size=-2>" << name << "</font><br>";
    w << "<font size=-4><i>" << reg.LifeSpan(row) << "</i></font><br>";
    for (Field f : {Field::BRE, Field::CLR, Field::REG, Field::PNO, Field::OWN}) {
        const QStringView value = reg.FieldOf(row, f);
        if (!Text::IsBlank(value))
            w << "<font size=-3>" << value << "</font><br>";
    }
    w << "</div>";
}

// The three pieces of a line: a vertical and a horizontal run, each an empty table with one
// green border, and the arrowhead.
void vertical(PageWriter &w, qint64 left, qint64 top, qint64 height)
{
    // Only the left border has width, so the table shows as a 2pt vertical stroke of the given
    // height; horizontal does the same with its top border.
    w << R"(<table bordercolor=#00FF00 style="POSITION: absolute; LEFT: )" << left << R"(px;TOP:)" << top
      << R"(px;BORDER-TOP:0pt solid;BORDER-BOTTOM:0pt solid;BORDER-RIGHT:0pt solid;BORDER-LEFT:2pt solid;WIDTH:0px;HEIGHT:)"
      << height << R"(px"><tr><td></td></tr></table>)";
}

void horizontal(PageWriter &w, qint64 left, qint64 top, qint64 width)
{
    w << R"(<table bordercolor=#00FF00 style="POSITION: absolute; LEFT: )" << left << R"(px; TOP: )" << top
      << R"(px; BORDER-TOP: 2pt solid; BORDER-BOTTOM: 0pt solid; BORDER-RIGHT: 0pt solid; BORDER-LEFT: 0pt solid; WIDTH: )"
      << width << R"(px; HEIGHT: 0px"><tr><td></td></tr></table>)";
}

void arrow(PageWriter &w, const QString &image, qint64 left, qint64 top)
{
    // The image address is a data URI made by the program, so it goes in as Markup, unescaped.
    w << R"(<img src=")" << Markup{image} << R"(" style="POSITION: absolute; LEFT: )" << left << R"(px; TOP: )" << top
      << R"(px"></div>)";
}

const QString &leftArrow()
{
    // Built once per run, on first use, and shared by every line of every chart.
    static const QString uri = dataUri(PagePictures::leftArrowPng());
    return uri;
}

const QString &rightArrow()
{
    static const QString uri = dataUri(PagePictures::rightArrowPng());
    return uri;
}

// A line of the pedigree card: the label in italics and the value in bold.
void cardLine(PageWriter &w, const char *key, QStringView value)
{
    // The label comes from the language texts and is written unescaped; the value comes from the
    // register and is escaped.
    w << "<i>" << Markup{tx(key)} << " " << "</i><b>" << value << "</b><br>";
}

// The same, only for a value that is not blank.
void cardLineIfAny(PageWriter &w, const char *key, QStringView value)
{
    if (!Text::IsBlank(value))
        cardLine(w, key, value);
}

// The 64-pixel picture of the pedigree page.
void appendImage64(PageWriter &w, const AnimalPageFiles &files, QStringView name)
{
    QString picture = files.iconBmp(name);
    if (picture.isEmpty())
        picture = files.portraitJpg(name);
    if (picture.isEmpty())
        picture = files.portraitBmp(name);
    if (picture.isEmpty())
        w << R"(<img src=")" << files.emptyPicture() << R"(" align=left>)";
    else
        w << R"(<img src=")" << picture << R"(" width="64" height="64" align=left>)";
}

void appendCard(PageWriter &w, const TAnimalRegister &reg, const AnimalPageFiles &files, int row,
                const QString &inbreeding)
{
    auto v = [&](Field f) -> QStringView { return reg.FieldOf(row, f); };
    // page-break-before makes the card start on a new printed page.
    w << R"(<TABLE BORDER=0 BORDERCOLOR="#000000" CELLPADDING=0 CELLSPACING=0 STYLE="page-break-before: always">)"
      << "<TR>" << "<TD WIDTH=100px>";
    appendImage64(w, files, v(Field::NAM));
    w << "</TD><TD WIDTH=600px>";
    // Name, breed, birth and gender are written even when blank; every other line of the card
    // appears only when filled in.
    cardLine(w, "field_name", v(Field::NAM));
    cardLine(w, "field_breed", v(Field::BRE));
    if (!inbreeding.isEmpty())
        w << "<b>" << QStringView(inbreeding) << "</b><br>";
    w << "</TD>" << "</TR><TR>" << "<TD WIDTH=500px>";
    cardLine(w, "field_birth", v(Field::BEG));
    w << "</TD><TD WIDTH=400px>";
    cardLine(w, "field_gender", v(Field::SEX));
    w << "</TD>" << "</TR><TR>" << "<TD WIDTH=500px>";
    cardLineIfAny(w, "field_color", v(Field::CLR));
    cardLineIfAny(w, "field_sizes", v(Field::SIZ));
    cardLineIfAny(w, "field_weight", v(Field::WGT));
    w << "</TD><TD WIDTH=400px>";
    cardLineIfAny(w, "field_stamp", v(Field::STM));
    w << "</TD>" << "</TR><TR>" << "<TD WIDTH=450px>";
    cardLineIfAny(w, "field_pedigreeno", v(Field::PNO));
    w << "</TD><TD WIDTH=450px>";
    cardLineIfAny(w, "field_regis", v(Field::REG));
    w << "</TD>" << "</TR><TR>" << "<TD WIDTH=450px>";
    cardLineIfAny(w, "field_breeder", v(Field::BRR));
    w << "</TD><TD WIDTH=450px>";
    cardLineIfAny(w, "field_placeb", v(Field::PLB));
    w << "</TD>" << "</TR><TR>" << "<TD WIDTH=450px>";
    cardLineIfAny(w, "field_owner", v(Field::OWN));
    w << "</TD><TD WIDTH=450px>";
    cardLineIfAny(w, "field_placel", v(Field::PLL));
    w << "</TD>" << "</TR><TR>" << "<TD WIDTH=400px>";
    cardLineIfAny(w, "field_exter", v(Field::EXT));
    cardLineIfAny(w, "field_class", v(Field::CLS));
    w << "</TD><TD WIDTH=400px>";
    cardLineIfAny(w, "field_award", v(Field::AWA));
    cardLineIfAny(w, "field_test", v(Field::TST));
    cardLineIfAny(w, "field_country", v(Field::CTR));
    w << "</TD></TR>" << "</TABLE>";
}

// An ancestor's cell: picture, name in bold, and the dates, breed, colour, size and owner that
// are filled in. An unknown ancestor is written from an empty name and empty fields.
QString ancestorFragment(const TAnimalRegister &reg, const AnimalPageFiles &files, int row)
{
    QString out;
    // Written into a string of its own. PedigreePage later inserts it as Markup, so the values
    // escaped here are not escaped a second time.
    PageWriter w(out);
    const QStringView name = reg.FieldOf(row, Field::NAM);
    appendImage64(w, files, name);
    w << "<b>" << name << "</b><br>";
    static const std::array<std::pair<Field, const char *>, 6> lines{{{Field::BEG, "field_birth"},
                                                                       {Field::END, "field_death"},
                                                                       {Field::BRE, "field_breed"},
                                                                       {Field::CLR, "field_color"},
                                                                       {Field::SIZ, "field_sizes"},
                                                                       {Field::OWN, "field_owner"}}};
    for (const auto &[field, key] : lines) {
        const QStringView value = reg.FieldOf(row, field);
        if (!Text::IsBlank(value))
            w << Markup{tx(key)} << " " << value << "<br>";
    }
    return out;
}

} // namespace

QString TreePageHead()
{
    return QStringLiteral(
        R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"></head>)"
        R"(<style type="text/css">)"
        R"(.blockm {background:#00ffff;border:1px solid #6b6b6b;position:relative;})"
        R"(.blockw {background:#ffc0cb;border:1px solid #6b6b6b;position:relative;})"
        R"(.blockr {background:#0fc;border:1px solid #6b6b6b;position:relative;})"
        R"(</style><body>)");
}

namespace Internal {

qint64 halfRoundedToEven(qint64 difference)
{
    // The sign is dropped first, so -75 and 75 both give 38; an even difference such as 10 gives
    // exactly 5.
    const qint64 d = std::abs(difference);
    const qint64 half = d / 2;
    // An odd difference ends in a half, which goes to the even neighbour.
    return (d % 2 == 1 && half % 2 == 1) ? half + 1 : half;
}

void appendConnector(QString &out, LayoutEntry &parent, LayoutEntry &child)
{
    // A line needs all four coordinates to be non-zero; otherwise nothing is written and neither
    // Level moves.
    if (child.Left == 0 || child.Top == 0 || parent.Left == 0 || parent.Top == 0)
        return;
    PageWriter w(out);
    const qint64 cx = child.Left;
    const qint64 cy = child.Top;
    const qint64 px = parent.Left;
    const qint64 py = parent.Top;
    // D grows by 5 pixels for each line the parent already has: Level 0 gives 0 and Level 2 gives
    // 10. Only the parent's Level sets this offset.
    const qint64 d = 5 * qint64(parent.Level);
    // The arrowhead's left edge, halfway between the two box centres. For example, cx 100 and px
    // 400 give 150 + 100 + 100 = 350, midway between the centres at 200 and 500.
    const qint64 mid = halfRoundedToEven(px - cx) + std::min(cx, px) + 100;

    // In the usual case, a child one row below its parent, the line leaves the parent's bottom
    // centre, runs down to D pixels above the child's top, across, and down into the child.
    if (cx < px) {
        // The child is left of its parent, so the left-pointing arrowhead is used. Here the child
        // is also above, so the line leaves the child's bottom, runs across D below it and goes
        // down into the parent's top.
        if (cy < py) {
            vertical(w, cx + 100, cy + 90, d);
            horizontal(w, cx + 100, cy + d + 90, px - cx);
            vertical(w, px + 100, cy + d + 90, py - cy - d - 90);
            // The arrowhead's top sits 8 pixels above the horizontal run it marks.
            arrow(w, leftArrow(), mid, cy + d + 82);
        } else if (cy > py) {
            vertical(w, cx + 100, cy - d, d);
            horizontal(w, cx + 100, cy - d, px - cx);
            vertical(w, px + 100, py + 90, cy - py - d - 90);
            arrow(w, leftArrow(), mid, cy - d - 8);
        } else {
            vertical(w, cx + 100, cy + 90, d + 2);
            horizontal(w, cx + 100, cy + d + 92, px - cx);
            vertical(w, px + 100, py + 90, d + 2);
            arrow(w, leftArrow(), mid, cy + d + 82);
        }
    } else {
        // The child is right of its parent or level with it, so the right-pointing arrowhead is
        // used. Here the child is above, so the horizontal runs D below the parent's bottom and
        // the child's vertical reaches down to it.
        if (cy < py) {
            vertical(w, cx + 100, cy + 90, py + d - cy);
            horizontal(w, px + 100, py + d + 90, cx - px);
            vertical(w, px + 100, py + 90, d);
            arrow(w, rightArrow(), mid, py + d + 82);
        } else if (cy > py) {
            vertical(w, cx + 100, cy - d, d);
            horizontal(w, px + 100, cy - d, cx - px);
            vertical(w, px + 100, py + 90, cy - py - d - 90);
            arrow(w, rightArrow(), mid, cy - d - 8);
        } else {
            vertical(w, cx + 100, cy + 90, d);
            horizontal(w, px + 100, py + d + 90, cx - px);
            vertical(w, px + 100, py + 90, d);
            arrow(w, rightArrow(), mid, cy + d + 82);
        }
    }
    // The next line of either animal runs 5 pixels further from its box.
    ++parent.Level;
    ++child.Level;
}

} // namespace Internal

HtmlPage RegisterChartPage(const TAnimalRegister &reg, ProgressSink &progress)
{
    PageStream stream;
    RegisterChartPage(reg, stream, progress);
    return HtmlPage{stream.takeText()};
}

Status WriteRegisterChartPage(const TAnimalRegister &reg, const QString &path, ProgressSink &progress)
{
    // No declareUtf8 here, because TreePageHead already declares UTF-8; and since UTF-8 can hold
    // any page, the file is never lost to its encoding.
    PageStream stream(path, PageEncoding::Utf8);
    RegisterChartPage(reg, stream, progress);
    return stream.finish();
}

void RegisterChartPage(const TAnimalRegister &reg, PageStream &stream, ProgressSink &progress)
{
    QString &out = stream.buffer();
    // Assigned, not appended, so the page starts with the head whatever the buffer held. OUT stays
    // the stream's buffer after each flush, which only clears it, so appendConnector can write
    // into it directly.
    out = TreePageHead();
    // There are five passes over the animals. The two loops below each advance the gauge once per
    // entry, and the layout calls are given the same gauge.
    const qint64 passes = 5 * qint64(reg.count());
    ProgressScope scope(progress, tx("task_growing"), passes);
    LayoutGauge gauge(progress, passes);

    LayoutList list = BuildLayoutList(reg, &gauge);
    SortBySex(list, &gauge);
    const LayoutConstants &constants = LayoutConstants::page();
    const LayoutBounds bounds = LayoutRegisterChart(list, constants, &gauge);
    const QSize extent = ChartExtent(bounds, constants);

    qsizetype links = 0;
    for (const LayoutEntry &e : std::as_const(list))
        links += (e.FatherRow >= 0) + (e.MotherRow >= 0);
    // A file stream writes out as it goes, so reserving room for the whole page would defeat that.
    if (stream.keepsWhole())
        out.reserve(out.size() + list.size() * BoxLength + links * ConnectorLength + 200);

    PageWriter w(stream);
    const AnimalPageFiles files;
    for (const LayoutEntry &e : std::as_const(list)) {
        appendBox(w, reg, files, e);
        w.flushIfLarge();
        gauge.advance();
    }

    // Indexed by register row and giving an entry's place in LIST. position.value returns -1 for a
    // row past its end, so such a parent gets no line, the same as an absent parent.
    const QList<int> position = EntryPositions(list, reg.count());
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Read the parents before drawing: a line changes only the Level of the two ends.
        const int fatherRow = list.at(i).FatherRow;
        const int motherRow = list.at(i).MotherRow;
        // Each line moves the Level of both its entries, so the list order, and the father before
        // the mother, decide how far out each line runs.
        for (int parentRow : {fatherRow, motherRow}) {
            const int p = parentRow >= 0 ? position.value(parentRow, -1) : -1;
            if (p >= 0)
                Internal::appendConnector(out, list[p], list[i]);
        }
        w.flushIfLarge();
        gauge.advance();
    }

    // Absolutely positioned boxes give the body no height, so this empty table at the chart's
    // bottom makes the page as tall as the chart.
    w << R"(<table border=0 style="POSITION: absolute; LEFT: 0px; TOP: )" << extent.height()
      << R"(px; WIDTH: 0px; HEIGHT: 0px">)" << "<tr><td></td></tr></table>" << "</body></html>";
}

HtmlPage PedigreePage(const TAnimalRegister &reg, int row, const QString &inbreeding, int generations)
{
    HtmlPage page;
    page.html = TreePageHead();
    PageWriter w(page.html);
    const AnimalPageFiles files;
    appendCard(w, reg, files, row, inbreeding);

    // The ancestor table: every entry starts empty; a couple whose two members are filed into
    // the same series leaves the other series' entry empty, an empty cell.
    std::array<QStringList, PedigreeGenerations> male;
    std::array<QStringList, PedigreeGenerations> female;
    for (int g = 1; g <= PedigreeGenerations; ++g) {
        // Generation g has 2^(g-1) entries per series: 1, 2, 4 and so on. Each entry starts empty
        // and becomes an empty cell unless filled.
        male[g - 1] = QStringList(1 << (g - 1));
        female[g - 1] = QStringList(1 << (g - 1));
    }
    int maxHor = 0;
    // An invalid row leaves maxHor at 0, so the page holds the card and an empty ancestor table.
    if (reg.isValidRow(row)) {
        maxHor = CollectAncestors(reg, reg.FieldOf(row, Field::FAT), reg.FieldOf(row, Field::MOT),
                                  [&](int g, int slot, AncestorSeries series, int found) {
                                      QStringList &entries =
                                          series == AncestorSeries::Male ? male[g - 1] : female[g - 1];
                                      entries[slot] = ancestorFragment(reg, files, found);
                                  },
                                  generations);
    }

    w << R"(<TABLE BORDER=0 BORDERCOLOR="#000000" CELLPADDING=0 CELLSPACING=0 STYLE="page-break-before: always">)"
      << "<TR>";
    for (int g = 1; g <= maxHor; ++g) {
        // Cells halve in height with each generation so that the columns line up. With maxHor 3,
        // generation 1 gets 1024, generation 2 gets 512 and generation 3 gets 256, and each
        // column's 2^g cells add up to 2048 pixels.
        const qint64 h = qint64(256) << (maxHor - g);
        w << "<TD>"
          << R"(<TABLE WIDTH=256px BORDER=2 BORDERCOLOR="#000000" CELLPADDING=5 CELLSPACING=0 STYLE="page-break-before: always">)";
        for (int k = 0; k < (1 << (g - 1)); ++k) {
            w << "<TR>" << "<TD HEIGHT=" << h << "px WIDTH:" << "256" << R"(px BGCOLOR="#00ffff" VALIGN="TOP">)"
              << "<P>" << Markup{male[g - 1].at(k)} << "</P>" << "</TD>" << "</TR>";
            w << "<TR>" << "<TD HEIGHT=" << h << "px WIDTH:" << "256" << R"(px BGCOLOR="#ff66cc" VALIGN="TOP">)"
              << "<P>" << Markup{female[g - 1].at(k)} << "</P>" << "</TD>" << "</TR>";
        }
        w << "</TABLE>" << "</TD>";
    }
    w << "</TR>" << "</TABLE>" << "</body></html>";
    return page;
}

} // namespace Gorvane::Pages
