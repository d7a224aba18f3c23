/*
 * Builds a GEDCOM 5.5 text from the animal register and writes it to a file. exportGedcomText
 * builds the whole text in memory in four passes: parents and families, individual records, family
 * records, then note records. A Builder appends the lines and records which stretch of text
 * belongs to which register row. When the ANSI code page cannot hold some characters, those
 * stretches name the animals affected. All cross-references share one number space: row for an
 * individual, n + i for family i, 2n + row for a note. ExportGedcom writes the same bytes
 * encodeGedcom returns, through an AtomicFile, in stretches of whole lines.
 */
#include "core/gedcom/gedcomexport.h"

#include "core/notes/notefile.h"
#include "core/prefs/texts.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"
#include "core/util/atomicfile.h"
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
    // The day is padded to two digits and the year to four. 5 March 987 gives "05 MAR 0987".
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1StringView(monthCodes[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// The file names of a folder, read once, so that a hundred thousand animals do not each ask the
// file system whether their note or portrait is there.
class FolderFiles
{
public:
    explicit FolderFiles(const QString &folder) : m_folder(folder)
    {
        // Hidden and system files are listed too, so contains() finds their names as well.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        m_names = QSet<QString>(names.begin(), names.end());
    }
    bool contains(const QString &fileName) const
    {
        // A name holding "/" points into a sub-folder, which the listing does not show.
        if (fileName.contains(u'/'))
            return QFileInfo(m_folder + fileName).isFile();
        // A plain name is looked up only in the listing taken when the object was built.
        return m_names.contains(fileName);
    }

private:
    QString m_folder;
    QSet<QString> m_names;
};

// Appends lines to the file text, keeping track of the stretches each animal's lines fill.
class Builder
{
public:
    explicit Builder(ExportText &out) : m_out(out) {}

    // Starts the lines of ROW, or of no animal (-1).
    void owner(int row)
    {
        // Closing first records the previous row's stretch. Passing -1 ends the current stretch
        // without starting a new one.
        closeSpan();
        m_row = row;
        m_begin = m_out.text.size();
    }
    Builder &operator<<(QStringView s)
    {
        m_out.text += s;
        return *this;
    }
    Builder &operator<<(QLatin1StringView s)
    {
        m_out.text += s;
        return *this;
    }
    Builder &operator<<(const char *s) { return *this << QLatin1StringView(s); }
    Builder &operator<<(QChar c)
    {
        m_out.text += c;
        return *this;
    }
    // A cross-reference: "@12@".
    Builder &xref(int id)
    {
        // The digits are collected least significant first, then appended in reverse. For id 120
        // the buffer holds '0','2','1' and the output is "@120@". The do-while still writes one
        // digit for id 0.
        char digits[16];
        int n = 0;
        do {
            digits[n++] = char('0' + id % 10);
            id /= 10;
        } while (id > 0);
        m_out.text += u'@';
        while (n > 0)
            m_out.text += QLatin1Char(digits[--n]);
        m_out.text += u'@';
        return *this;
    }
    void end() { m_out.text += QLatin1StringView("\r\n"); }
    void closeSpan()
    {
        // A row that added no text, or no row at all (-1), records no span.
        if (m_row >= 0 && m_out.text.size() > m_begin)
            m_out.spans.append({m_row, m_begin, m_out.text.size()});
        m_row = -1;
    }

private:
    ExportText &m_out;
    int m_row = -1;
    qsizetype m_begin = 0;
};

struct Family
{
    int father = -1;
    int mother = -1;
    QList<int> children;
};

} // namespace

QStringList ExportText::lines() const
{
    // The text ends with CRLF, so the split leaves an empty last piece, which is dropped. "0
    // HEAD\r\n0 TRLR\r\n" gives two lines.
    QStringList result = text.split(QLatin1StringView("\r\n"));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

ExportText exportGedcomText(const TAnimalRegister &reg, const AppPaths &p, TextEncoding charset, const QDate &today,
                            ProgressSink &progress)
{
    ExportText out;
    Builder b(out);
    // A register holding only its placeholder exports no animals, just the header and trailer.
    const int n = reg.isPlaceholderOnly() ? 0 : reg.count();
    ProgressScope scope(progress, tx("task_runing"), 6 * qint64(n));
    qint64 position = 0;
    // scope.step fires only when position crosses a multiple of stride, about once per hundredth
    // of n. With n = 250 the stride is 2.
    const int stride = std::max(1, n / 100);
    auto step = [&](qint64 by) {
        const qint64 before = position;
        position += by;
        if (position / stride != before / stride)
            scope.step(position);
    };

    // Room for the whole text at once: the fields and some 200 characters of tags per animal.
    qsizetype size = 1000 + 200 * qsizetype(n);
    // Adds every field's length to the estimate, so the text is seldom reallocated while it grows.
    for (int row = 0; row < n; ++row) {
        for (int f = 0; f < FieldCount; ++f)
            size += reg.FieldOf(row, Field(f)).size();
    }
    out.text.reserve(size);

    // The CHAR line follows the chosen charset and must match the encoding used later.
    b << "0 HEAD\r\n1 SOUR Gorvane\r\n2 VERS 1.0.0\r\n1 DEST Gorvane\r\n1 DATE " << gedcomDay(today) << "\r\n"
      << (charset == TextEncoding::Utf8 ? "1 CHAR UTF8\r\n" : "1 CHAR ANSI\r\n") << "1 GEDC\r\n2 VERS 5.5\r\n";

    // Families: one per distinct pair of parents found in the register, in order of first
    // appearance among the named animals.
    std::vector<int> fathers(size_t(n), -1), mothers(size_t(n), -1);
    QList<Family> families;
    QHash<qint64, int> familyOfPair;
    // Each parent is shifted by one, so an unknown parent (-1) becomes 0. The father fills the
    // high 32 bits and the mother the low. Father 3 with no mother gives (4 << 32) | 0.
    auto pairKey = [](int father, int mother) { return (qint64(father + 1) << 32) | qint64(mother + 1); };
    for (int row = 0; row < n; ++row) {
        // A negative row means no parent was found. Both parents are kept per row for the
        // individual pass.
        fathers[size_t(row)] = reg.FindAnimal(reg.FieldOf(row, Field::FAT));
        mothers[size_t(row)] = reg.FindAnimal(reg.FieldOf(row, Field::MOT));
        const int father = fathers[size_t(row)];
        const int mother = mothers[size_t(row)];
        // A family is created only by an animal with a known parent and a non-blank name. The
        // first such animal decides the family's number.
        if ((father >= 0 || mother >= 0) && !Text::IsBlank(reg.FieldOf(row, Field::NAM))) {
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
    // A counting sort. Each parent's family count is stored at its row + 1, then prefix sums make
    // spouseStart[row]..spouseStart[row+1] the row's range in spouseFamilies. Example: family 0
    // has father 2 and family 1 has father 2 and mother 5. Then spouseStart[2] = 0 and
    // spouseStart[3] = 2, so row 2 owns families 0 and 1.
    for (const Family &f : std::as_const(families)) {
        if (f.father >= 0)
            ++spouseStart[size_t(f.father) + 1];
        // An animal named as both father and mother is counted once, matching the fill below.
        if (f.mother >= 0 && f.mother != f.father)
            ++spouseStart[size_t(f.mother) + 1];
    }
    for (int row = 0; row < n; ++row)
        spouseStart[size_t(row) + 1] += spouseStart[size_t(row)];
    std::vector<int> spouseFamilies(spouseStart.back());
    {
        // fill is a write cursor per row, starting at its range start. Walking the families in
        // order keeps each row's list in family order.
        std::vector<int> fill(spouseStart.begin(), spouseStart.end() - 1);
        for (int i = 0; i < families.size(); ++i) {
            const Family &f = families.at(i);
            if (f.father >= 0)
                spouseFamilies[size_t(fill[size_t(f.father)]++)] = i;
            if (f.mother >= 0 && f.mother != f.father)
                spouseFamilies[size_t(fill[size_t(f.mother)]++)] = i;
        }
    }

    // Both folders are listed once, before the loop over every animal.
    const FolderFiles notes(p.textFolder);
    const FolderFiles portraits(p.portraitFolder);
    std::vector<bool> hasNote(size_t(n), false);
    for (int row = 0; row < n; ++row) {
        b.owner(row);
        const QString name = reg.FieldOf(row, Field::NAM).toString();
        b << "0 ";
        // The name's first word is written between slashes as the surname, after the rest of the
        // name.
        b.xref(row) << " INDI\r\n1 NAME " << Text::AfterFirstWord(name) << " /" << Text::FirstWord(name) << "/\r\n";
        const QStringView sex = reg.FieldOf(row, Field::SEX);
        // Only the two known sex values get a SEX line. Any other value is left out.
        if (sex == QLatin1StringView(SexMale) || sex == QLatin1StringView(SexFemale))
            b << "1 SEX " << sex << "\r\n";
        for (const CustomTag &custom : customTags) {
            const QStringView value = reg.FieldOf(row, custom.field);
            // Empty and blank values alike are skipped.
            if (!value.isEmpty() && !Text::IsBlank(value))
                b << "1 " << custom.tag << u' ' << value << "\r\n";
        }
        const QStringView birth = reg.FieldOf(row, Field::BEG);
        if (!Text::IsBlank(birth)) {
            b << "1 BIRT\r\n2 DATE " << Dates::QualifiedDateToGedcom(birth.toString()) << "\r\n";
            if (!Text::IsBlank(reg.FieldOf(row, Field::PLB)))
                b << "2 PLAC " << reg.FieldOf(row, Field::PLB) << "\r\n";
        }
        const QStringView death = reg.FieldOf(row, Field::END);
        if (!Text::IsBlank(death)) {
            b << "1 DEAT \r\n2 DATE " << Dates::QualifiedDateToGedcom(death.toString()) << "\r\n";
            if (!Text::IsBlank(reg.FieldOf(row, Field::PLD)))
                b << "2 PLAC " << reg.FieldOf(row, Field::PLD) << "\r\n";
        }
        const int father = fathers[size_t(row)];
        const int mother = mothers[size_t(row)];
        if (father >= 0 || mother >= 0) {
            // Rows with a blank name made no family, but join one their parents' pair has.
            const auto it = familyOfPair.constFind(pairKey(father, mother));
            if (it != familyOfPair.constEnd()) {
                b << "1 FAMC ";
                b.xref(n + *it).end();
                families[*it].children.append(row);
            }
        }
        // One FAMS line for each family in this row's range from the counting sort above.
        for (int k = spouseStart[size_t(row)]; k < spouseStart[size_t(row) + 1]; ++k) {
            b << "1 FAMS ";
            b.xref(n + spouseFamilies[size_t(k)]).end();
        }
        const QString trimmed = name.trimmed();
        // hasNote records the reference, so the note pass writes a record for every NOTE line
        // here. Note ids start at 2n, clear of families (n + i with i < n). With n = 10, row 3's
        // note is @23@.
        if (!trimmed.isEmpty() && notes.contains(trimmed + QLatin1StringView(".txt"))) {
            hasNote[size_t(row)] = true;
            b << "1 NOTE ";
            b.xref(row + 2 * n).end();
        }
        if (!trimmed.isEmpty() && portraits.contains(trimmed + QLatin1StringView(".jpg"))) {
            // The FILE line is the portrait folder joined straight to the file name.
            b << "1 OBJE\r\n2 FILE " << p.portraitFolder << trimmed << ".jpg\r\n3 FORM jpg\r\n2 TITL " << trimmed
              << "\r\n";
        }
        step(1);
    }
    // Closes the last animal's stretch, so family records belong to no animal.
    b.owner(-1);

    // HUSB and WIFE lines appear only for known parents. CHIL lines follow the order filled in the
    // individual pass.
    for (int i = 0; i < families.size(); ++i) {
        const Family &f = families.at(i);
        b << "0 ";
        b.xref(n + i) << " FAM\r\n";
        if (f.father >= 0) {
            b << "1 HUSB ";
            b.xref(f.father).end();
        }
        if (f.mother >= 0) {
            b << "1 WIFE ";
            b.xref(f.mother).end();
        }
        for (int child : f.children) {
            b << "1 CHIL ";
            b.xref(child).end();
        }
        step(1);
    }

    // Each note is again credited to its row, so its characters count toward that animal in the
    // lossy check.
    for (int row = 0; row < n; ++row) {
        if (hasNote[size_t(row)]) {
            b.owner(row);
            b << "0 ";
            b.xref(row + 2 * n) << " NOTE\r\n";
            // A note that cannot be read leaves its record empty.
            const QString path = p.textFolder + reg.FieldOf(row, Field::NAM).trimmed() + QLatin1StringView(".txt");
            const Result<QStringList> lines = Notes::notePlainLines(path);
            if (lines) {
                for (const QString &line : lines.value())
                    b << "1 CONT " << line << "\r\n";
            }
        }
        step(1);
    }
    b.owner(-1);

    b << "0 TRLR\r\n";
    // Progress moves one unit per family record at most, so the final jump adds the family count
    // in one step.
    step(families.size());
    return out;
}

namespace {

// The animals, in register order and each once, whose stretches of TEXT the ANSI code page
// cannot hold (an animal's note record comes long after its individual record).
QStringList animalsTheCodePageLoses(const ExportText &text, const TAnimalRegister &reg)
{
    // Spans from rows at or beyond the register's count are skipped. Once a row is flagged, its
    // later spans are not encoded again.
    std::vector<bool> affected(size_t(reg.count()), false);
    for (const ExportText::Span &span : text.spans) {
        if (span.row < reg.count() && !affected[size_t(span.row)]
            && !CodePages::ansi().canEncode(QStringView(text.text).sliced(span.begin, span.end - span.begin)))
            affected[size_t(span.row)] = true;
    }
    QStringList names;
    for (int row = 0; row < reg.count(); ++row) {
        if (affected[size_t(row)])
            names.append(reg.FieldOf(row, Field::NAM).toString());
    }
    return names;
}

const char Utf8Bom[] = "\xEF\xBB\xBF";

} // namespace

QByteArray encodeGedcom(const ExportText &text, const TAnimalRegister &reg, TextEncoding charset,
                        QStringList *lossyAnimals)
{
    // UTF-8 output is a byte order mark followed by the text. It can lose nothing, so lossyAnimals
    // is never touched on this path.
    if (charset == TextEncoding::Utf8)
        return QByteArray(Utf8Bom) + text.text.toUtf8();

    bool lossy = false;
    QByteArray bytes = CodePages::ansi().encode(text.text, &lossy);
    // The second pass over the spans runs only when something was lost and the caller asked for
    // the names.
    if (lossy && lossyAnimals)
        *lossyAnimals = animalsTheCodePageLoses(text, reg);
    return bytes;
}

SaveReport ExportGedcom(const TAnimalRegister &reg, const QString &path, const AppPaths &p, TextEncoding charset,
                        ProgressSink &progress, const QDate &today)
{
    SaveReport report;
    // The whole text is built first, and only the encoding and writing are split into pieces.
    const ExportText text = exportGedcomText(reg, p, charset, today, progress);
    // The bytes of encodeGedcom(), encoded and written a stretch of whole lines at a time, so
    // that the file of a large register is never in memory twice.
    AtomicFile file(path);
    // If the file cannot be opened, the report carries that status and nothing is written.
    if (report.status = file.open(); !report.status)
        return report;
    if (charset == TextEncoding::Utf8)
        file.write(Utf8Bom, 3);
    // A stretch is up to 2^20 characters, cut back to just after its last '\n'. If at = 0 and the
    // last newline in the window is at 1048500, the stretch ends at 1048501. A single line longer
    // than a stretch is taken whole-window as it is.
    constexpr qsizetype Stretch = 1 << 20;
    const QStringView all(text.text);
    bool lossy = false;
    for (qsizetype at = 0; at < all.size();) {
        qsizetype end = std::min(all.size(), at + Stretch);
        if (end < all.size()) {
            const qsizetype lineEnd = all.lastIndexOf(u'\n', end - 1);
            if (lineEnd >= at)
                end = lineEnd + 1;
        }
        const QStringView stretch = all.sliced(at, end - at);
        if (charset == TextEncoding::Utf8) {
            file.write(stretch.toUtf8());
        } else {
            bool lost = false;
            file.write(CodePages::ansi().encode(stretch, &lost));
            lossy = lossy || lost;
        }
        at = end;
    }
    // The commit's status becomes the report's. Lossy names are gathered only when the file was
    // written.
    report.status = file.commit();
    if (report.status && lossy)
        report.lossyAnimals = animalsTheCodePageLoses(text, reg);
    return report;
}

} // namespace Gorvane::Gedcom
