#include "core/pages/bookpage.h"

#include "core/pages/pagepictures.h"
#include "core/pages/pagepieces.h"
#include "core/prefs/texts.h"
#include "core/text/textutil.h"

namespace Gorvane::Pages {

using namespace Internal;

QString BeginList()
{
    QString out;
    PageWriter w(out);
    w << R"x(<html><head></head><style type="text/css">)x";
    w << R"x(.table_list {background: url(data:image/png;base64,)x" << PagePictures::paperTilePng()
      << R"x();  border-collapse: collapse;  border-left: 3px solid #F79361;  border-right: 3px solid #F79361;  border-bottom: 3px solid #F79361;  font-family: "Lucida Grande", sans-serif; })x";
    w << R"x(.table_list caption {  background: #F79361;   border-top-left-radius: 10px;  border-top-right-radius: 10px;  padding: 10px;  box-shadow: 0 2px  4px 0 rgba(0,0,0,.3);  color: white;  font-family: "Roboto Slab",serif;  font-style: normal;  font-size: 26px;  text-align: center;  margin: 0;})x";
    // A long word wraps inside its cell rather than pushing the box out of its frame.
    w << R"x(.table_list td, .table_list th {  padding: 10px;  overflow-wrap: anywhere;}.table_list th {  text-align: left;  font-size: 18px;}.table_list tr:nth-child(2n) {  background: #E5E5E5;}.table_list td:last-of-type {  text-align: left;})x";
    w << R"x(.table_list a {  display: inline-block;  padding: 5px 10px;  background: #F79361;  box-shadow: 2px 2px 0 0 #a22800;  position: relative;}.table_list a:hover {  box-shadow: none;  top: 2px;  left: 2px;})x";
    w << R"x(.div {background: url(data:image/png;base64,)x" << PagePictures::paperTilePng()
      << R"x(); width: 877px; max-width: calc(100% - 6px); border-style: solid; border-image-width: 32px; border-image-source: url()x"
      << PagePictures::DataUriPrefix << PagePictures::frameOrnamentPng()
      << R"x(); border-image-slice: 30; border-image-repeat: round;})x";
    w << R"x(</style><body>)x";
    return out;
}

Result<HtmlPage> GenerationPerson(const TAnimalRegister &reg, int row, ProgressSink &progress,
                                  const QString &inbreeding)
{
    HtmlPage page;
    page.html = BeginList();
    PageWriter w(page.html);
    auto v = [&](Field f) -> QStringView { return reg.FieldOf(row, f); };
    const QString name = v(Field::NAM).toString();
    const AnimalPageFiles files;

    // The text box stays inside the ornamented frame at any window width: the frame shrinks with
    // a narrow window, and the box takes what the frame leaves after the space on its left and
    // the frame's 32-pixel border on its right.
    w << R"(<div class="div">)" << "<p>&nbsp;</p>" << "<table width=100%>" << "<tr valign=top>"
      << "<td width=90px></td>" << R"(<td style="padding-right: 32px">)" << "<table width=100% class=table_list>"
      << "<tr valign=top>"
      << "<td width=80%><H2><center>" << name << "</center></H2>";
    appendPicture(w, files, name, 128);
    w << "<br>";

    for (const Detail &d : {Detail{Field::BEG, "field_birth"}, Detail{Field::PLB, "field_placeb"},
                            Detail{Field::PLL, "field_placel"}, Detail{Field::END, "field_death"},
                            Detail{Field::PLD, "field_placed"}}) {
        if (!Text::IsBlank(v(d.field)))
            w << Markup{tx(d.labelKey)} << " " << v(d.field) << "<br>";
    }
    // No blank between these labels and the names.
    if (!Text::IsBlank(v(Field::FAT)))
        w << Markup{tx("field_father")} << v(Field::FAT) << "<br>";
    if (!Text::IsBlank(v(Field::MOT)))
        w << Markup{tx("field_mother")} << v(Field::MOT) << "<br>";
    if (!inbreeding.isEmpty())
        w << QStringView(inbreeding) << "<br>";

    {
        ProgressScope scope(progress, tx("task_growing"), reg.count());
        // A male's children name him as father; any other animal's name it as mother.
        const Field parentField = v(Field::SEX) == QLatin1String(SexMale) ? Field::FAT : Field::MOT;
        bool first = true;
        for (int i = 0; i < reg.count(); ++i) {
            scope.step(i);
            if (i == row || reg.FieldOf(i, parentField) != name)
                continue;
            if (first)
                w << "<br>" << Markup{tx("field_child")} << "<br>";
            first = false;
            const QStringView birth = reg.FieldOf(i, Field::BEG);
            if (Text::IsBlank(birth))
                w << reg.FieldOf(i, Field::NAM) << "<br>";
            else
                w << reg.FieldOf(i, Field::NAM) << " (" << birth << ")" << "<br>";
        }
    }

    appendDetails(w, reg, row, reportDetailLabels());

    // The notes are looked for under the name as it is stored.
    const Result<QStringList> notes = noteLines(files, name);
    if (!notes)
        return notes.status();
    if (!allBlank(*notes)) {
        w << "<hr>";
        for (const QString &line : *notes)
            w << line << "<br>";
    }

    w << "</tr></table>" << "</b></td></tr></table>" << "<p>&nbsp;</p>" << "</div>" << "</body></html>";
    return page;
}

} // namespace Gorvane::Pages
