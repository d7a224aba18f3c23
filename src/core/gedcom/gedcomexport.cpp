#include "core/gedcom/gedcomexport.h"

#include "core/notes/notefile.h"
#include "core/prefs/texts.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"
#include "core/util/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <vector>

namespace Gorvane::Gedcom {

namespace {

struct CustomTag
{
    QLatin1StringView tag;
    Field field;
};
// The program's own tags for the fourteen animal fields, in the order they are written.
const CustomTag customTags[] = {
    {QLatin1StringView("ABRE"), Field::BRE}, {QLatin1StringView("ACLR"), Field::CLR},
    {QLatin1StringView("ASIZ"), Field::SIZ}, {QLatin1StringView("AOWN"), Field::OWN},
    {QLatin1StringView("AREG"), Field::REG}, {QLatin1StringView("AAWA"), Field::AWA},
    {QLatin1StringView("ACTR"), Field::CTR}, {QLatin1StringView("AWGT"), Field::WGT},
    {QLatin1StringView("ABRR"), Field::BRR}, {QLatin1StringView("ASTM"), Field::STM},
    {QLatin1StringView("AEXT"), Field::EXT}, {QLatin1StringView("ACLS"), Field::CLS},
    {QLatin1StringView("ATST"), Field::TST}, {QLatin1StringView("APNO"), Field::PNO},
};

const char *const monthCodes[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "07 MAR 2024"
QString gedcomDay(const QDate &date)
{
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1StringView(monthCodes[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString xref(int id)
{
    return u'@' + QString::number(id) + u'@';
}

// The file names of a folder, read once, so that a hundred thousand animals do not each ask the
// file system whether their note or portrait is there.
class FolderFiles
{
public:
    explicit FolderFiles(const QString &folder) : m_folder(folder)
    {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        m_names = QSet<QString>(names.begin(), names.end());
    }
    bool contains(const QString &fileName) const
    {
        // A name holding "/" points into a sub-folder, which the listing does not show.
        if (fileName.contains(u'/'))
            return QFileInfo(m_folder + fileName).isFile();
        return m_names.contains(fileName);
    }

private:
    QString m_folder;
    QSet<QString> m_names;
};

class Builder
{
public:
    Builder(ExportText &out) : m_out(out) {}
    void add(const QString &line, int row = -1)
    {
        m_out.lines.append(line);
        m_out.rows.append(row);
    }

private:
    ExportText &m_out;
};

struct Family
{
    int father = -1;
    int mother = -1;
    QList<int> children;
};

} // namespace

ExportText exportGedcomText(const TAnimalRegister &reg, const AppPaths &p, TextEncoding charset, const QDate &today,
                            ProgressSink &progress)
{
    ExportText out;
    Builder b(out);
    const int n = reg.isPlaceholderOnly() ? 0 : reg.count();
    ProgressScope scope(progress, tx("task_runing"), 6 * qint64(n));
    qint64 position = 0;
    const int stride = std::max(1, n / 100);
    auto step = [&](qint64 by) {
        const qint64 before = position;
        position += by;
        if (position / stride != before / stride)
            scope.step(position);
    };

    b.add(QStringLiteral("0 HEAD"));
    b.add(QStringLiteral("1 SOUR Gorvane"));
    b.add(QStringLiteral("2 VERS 1.0.0"));
    b.add(QStringLiteral("1 DEST Gorvane"));
    b.add(QStringLiteral("1 DATE ") + gedcomDay(today));
    b.add(charset == TextEncoding::Utf8 ? QStringLiteral("1 CHAR UTF8") : QStringLiteral("1 CHAR ANSI"));
    b.add(QStringLiteral("1 GEDC"));
    b.add(QStringLiteral("2 VERS 5.5"));

    // Families: one per distinct pair of parents found in the register, in order of first
    // appearance among the named animals.
    std::vector<int> fathers(size_t(n), -1), mothers(size_t(n), -1);
    QList<Family> families;
    QHash<qint64, int> familyOfPair;
    auto pairKey = [](int father, int mother) { return (qint64(father + 1) << 32) | qint64(mother + 1); };
    for (int row = 0; row < n; ++row) {
        fathers[size_t(row)] = reg.FindAnimal(reg.FieldOf(row, Field::FAT));
        mothers[size_t(row)] = reg.FindAnimal(reg.FieldOf(row, Field::MOT));
        const int father = fathers[size_t(row)];
        const int mother = mothers[size_t(row)];
        if (!Text::IsBlank(reg.FieldOf(row, Field::NAM)) && (father >= 0 || mother >= 0)) {
            const qint64 key = pairKey(father, mother);
            if (!familyOfPair.contains(key)) {
                familyOfPair.insert(key, int(families.size()));
                families.append({father, mother, {}});
            }
        }
        step(1);
    }

    // The families each animal is a parent in, in list order.
    std::vector<int> spouseStart(size_t(n) + 1, 0);
    for (const Family &f : std::as_const(families)) {
        if (f.father >= 0)
            ++spouseStart[size_t(f.father) + 1];
        if (f.mother >= 0 && f.mother != f.father)
            ++spouseStart[size_t(f.mother) + 1];
    }
    for (int row = 0; row < n; ++row)
        spouseStart[size_t(row) + 1] += spouseStart[size_t(row)];
    std::vector<int> spouseFamilies(spouseStart.back());
    {
        std::vector<int> fill(spouseStart.begin(), spouseStart.end() - 1);
        for (int i = 0; i < families.size(); ++i) {
            const Family &f = families.at(i);
            if (f.father >= 0)
                spouseFamilies[size_t(fill[size_t(f.father)]++)] = i;
            if (f.mother >= 0 && f.mother != f.father)
                spouseFamilies[size_t(fill[size_t(f.mother)]++)] = i;
        }
    }

    const FolderFiles notes(p.textFolder);
    const FolderFiles portraits(p.portraitFolder);
    std::vector<bool> hasNote(size_t(n), false);
    for (int row = 0; row < n; ++row) {
        const QString &name = reg.FieldOf(row, Field::NAM);
        const QString trimmed = name.trimmed();
        b.add(QStringLiteral("0 ") + xref(row) + QStringLiteral(" INDI"), row);
        b.add(QStringLiteral("1 NAME ") + Text::AfterFirstWord(name) + QStringLiteral(" /") + Text::FirstWord(name)
                  + u'/',
              row);
        const QString &sex = reg.FieldOf(row, Field::SEX);
        if (sex == QLatin1String(SexMale) || sex == QLatin1String(SexFemale))
            b.add(QStringLiteral("1 SEX ") + sex, row);
        for (const CustomTag &custom : customTags) {
            const QString &value = reg.FieldOf(row, custom.field);
            if (!Text::IsBlank(value))
                b.add(QStringLiteral("1 ") + custom.tag + u' ' + value, row);
        }
        const QString &birth = reg.FieldOf(row, Field::BEG);
        if (!Text::IsBlank(birth)) {
            b.add(QStringLiteral("1 BIRT"), row);
            b.add(QStringLiteral("2 DATE ") + Dates::QualifiedDateToGedcom(birth), row);
            if (!Text::IsBlank(reg.FieldOf(row, Field::PLB)))
                b.add(QStringLiteral("2 PLAC ") + reg.FieldOf(row, Field::PLB), row);
        }
        const QString &death = reg.FieldOf(row, Field::END);
        if (!Text::IsBlank(death)) {
            b.add(QStringLiteral("1 DEAT "), row);
            b.add(QStringLiteral("2 DATE ") + Dates::QualifiedDateToGedcom(death), row);
            if (!Text::IsBlank(reg.FieldOf(row, Field::PLD)))
                b.add(QStringLiteral("2 PLAC ") + reg.FieldOf(row, Field::PLD), row);
        }
        const int father = fathers[size_t(row)];
        const int mother = mothers[size_t(row)];
        if (father >= 0 || mother >= 0) {
            // Rows with a blank name made no family, but join one their parents' pair has.
            const auto it = familyOfPair.constFind(pairKey(father, mother));
            if (it != familyOfPair.constEnd()) {
                b.add(QStringLiteral("1 FAMC ") + xref(n + *it), row);
                families[*it].children.append(row);
            }
        }
        for (int k = spouseStart[size_t(row)]; k < spouseStart[size_t(row) + 1]; ++k)
            b.add(QStringLiteral("1 FAMS ") + xref(n + spouseFamilies[size_t(k)]), row);
        if (!trimmed.isEmpty() && notes.contains(trimmed + QLatin1String(".txt"))) {
            hasNote[size_t(row)] = true;
            b.add(QStringLiteral("1 NOTE ") + xref(row + 2 * n), row);
        }
        if (!trimmed.isEmpty() && portraits.contains(trimmed + QLatin1String(".jpg"))) {
            b.add(QStringLiteral("1 OBJE"), row);
            b.add(QStringLiteral("2 FILE ") + p.portraitFolder + trimmed + QLatin1String(".jpg"), row);
            b.add(QStringLiteral("3 FORM jpg"), row);
            b.add(QStringLiteral("2 TITL ") + trimmed, row);
        }
        step(1);
    }

    for (int i = 0; i < families.size(); ++i) {
        const Family &f = families.at(i);
        b.add(QStringLiteral("0 ") + xref(n + i) + QStringLiteral(" FAM"));
        if (f.father >= 0)
            b.add(QStringLiteral("1 HUSB ") + xref(f.father));
        if (f.mother >= 0)
            b.add(QStringLiteral("1 WIFE ") + xref(f.mother));
        for (int child : f.children)
            b.add(QStringLiteral("1 CHIL ") + xref(child));
        step(1);
    }

    for (int row = 0; row < n; ++row) {
        if (hasNote[size_t(row)]) {
            b.add(QStringLiteral("0 ") + xref(row + 2 * n) + QStringLiteral(" NOTE"), row);
            // A note that cannot be read leaves its record empty.
            const QString path = p.textFolder + reg.FieldOf(row, Field::NAM).trimmed() + QLatin1String(".txt");
            const Result<QStringList> lines = Notes::notePlainLines(path);
            if (lines) {
                for (const QString &line : lines.value())
                    b.add(QStringLiteral("1 CONT ") + line, row);
            }
        }
        step(1);
    }

    b.add(QStringLiteral("0 TRLR"));
    step(families.size());
    return out;
}

QByteArray encodeGedcom(const ExportText &text, const TAnimalRegister &reg, TextEncoding charset,
                        QStringList *lossyAnimals)
{
    qsizetype size = 0;
    for (const QString &line : text.lines)
        size += line.size() + 2;
    QString all;
    all.reserve(size);
    for (const QString &line : text.lines) {
        all += line;
        all += QLatin1String("\r\n");
    }
    if (charset == TextEncoding::Utf8)
        return QByteArray("\xEF\xBB\xBF") + all.toUtf8();

    bool lossy = false;
    QByteArray bytes = CodePages::ansi().encode(all, &lossy);
    if (lossy && lossyAnimals) {
        // Named in register order, each once, though its note record comes long after it.
        std::vector<bool> affected(size_t(reg.count()), false);
        for (qsizetype i = 0; i < text.lines.size(); ++i) {
            const int row = text.rows.at(i);
            if (row >= 0 && row < reg.count() && !affected[size_t(row)]
                && !CodePages::ansi().canEncode(text.lines.at(i)))
                affected[size_t(row)] = true;
        }
        for (int row = 0; row < reg.count(); ++row) {
            if (affected[size_t(row)])
                lossyAnimals->append(reg.FieldOf(row, Field::NAM));
        }
    }
    return bytes;
}

SaveReport ExportGedcom(const TAnimalRegister &reg, const QString &path, const AppPaths &p, TextEncoding charset,
                        ProgressSink &progress, const QDate &today)
{
    SaveReport report;
    const ExportText text = exportGedcomText(reg, p, charset, today, progress);
    const QByteArray bytes = encodeGedcom(text, reg, charset, &report.lossyAnimals);
    report.status = TextFile::writeBytes(path, bytes);
    return report;
}

} // namespace Gorvane::Gedcom
