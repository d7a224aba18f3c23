/*
 * Holds the pieces the two reports share: a fixed list of detail fields with their label keys, the
 * labels looked up from that list, and writers for an animal's details, picture and note lines.
 * appendDetails relies on labels made by reportDetailLabels, which follow reportDetails index for
 * index.
 */
#include "core/pages/pagepieces.h"

#include "core/notes/notefile.h"
#include "core/pages/htmlpage.h"
#include "core/prefs/texts.h"
#include "core/text/textutil.h"

namespace Gorvane::Pages::Internal {

const QList<Detail> &reportDetails()
{
    // Built once, on the first call, and returned by reference; its order is the order in which
    // the details appear on a page.
    static const QList<Detail> details{
        {Field::PLB, "field_placeb"},  {Field::PLL, "field_placel"},     {Field::PLD, "field_placed"},
        {Field::PNO, "field_pedigreeno"}, {Field::BRR, "field_breeder"}, {Field::OWN, "field_owner"},
        {Field::BRE, "field_breed"},   {Field::CLR, "field_color"},      {Field::SIZ, "field_sizes"},
        {Field::WGT, "field_weight"},  {Field::EXT, "field_exter"},      {Field::STM, "field_stamp"},
        {Field::REG, "field_regis"},   {Field::CLS, "field_class"},      {Field::AWA, "field_award"},
        {Field::TST, "field_test"},    {Field::CTR, "field_country"},
    };
    return details;
}

QStringList reportDetailLabels()
{
    QStringList labels;
    for (const Detail &d : reportDetails())
        labels.append(tx(d.labelKey));
    return labels;
}

void appendDetails(PageWriter &w, const TAnimalRegister &reg, int row, const QStringList &labels)
{
    const QList<Detail> &details = reportDetails();
    for (qsizetype i = 0; i < details.size(); ++i) {
        // labels.at(i) pairs with details.at(i), so LABELS needs at least as many entries as
        // reportDetails. A blank value skips both its label and the value.
        const QStringView value = reg.FieldOf(row, details.at(i).field);
        if (!Text::IsBlank(value))
            w << Markup{labels.at(i)} << " " << value << "<br>";
    }
}

void appendPicture(PageWriter &w, const AnimalPageFiles &files, QStringView name, int size)
{
    QString picture = files.iconBmp(name);
    if (picture.isEmpty())
        picture = files.portraitJpg(name);
    if (picture.isEmpty())
        picture = files.portraitBmp(name);
    if (picture.isEmpty()) {
        w << R"(<img src=")" << files.emptyPicture() << R"(" align=left alt=")" << R"(">)";
        return;
    }
    w << R"(<img src=")" << picture << R"(" width=")" << size << R"(" height=")" << size << R"(" align=left alt=")"
      << R"(">)";
}

Result<QStringList> noteLines(const AnimalPageFiles &files, const QString &name)
{
    const QString path = files.note(name);
    if (path.isEmpty())
        return QStringList();
    return Notes::notePlainLines(path);
}

bool allBlank(const QStringList &lines)
{
    // An empty list counts as all blank and gives true.
    for (const QString &line : lines) {
        if (!Text::IsBlank(line))
            return false;
    }
    return true;
}

} // namespace Gorvane::Pages::Internal
