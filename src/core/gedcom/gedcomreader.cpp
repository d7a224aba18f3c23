#include "core/gedcom/gedcomreader.h"

#include "core/prefs/texts.h"
#include "core/register/animalnames.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"

namespace Gorvane::Gedcom {

namespace {

constexpr qsizetype MaxValue = 255;

// The fourteen fields that travel in the program's own tags, in the order they are written.
struct CustomTag
{
    const char *tag;
    Field field;
};
constexpr CustomTag customTags[] = {
    {"ABRE", Field::BRE}, {"ACLR", Field::CLR}, {"ASIZ", Field::SIZ}, {"AOWN", Field::OWN},
    {"AREG", Field::REG}, {"AAWA", Field::AWA}, {"ACTR", Field::CTR}, {"AWGT", Field::WGT},
    {"ABRR", Field::BRR}, {"ASTM", Field::STM}, {"AEXT", Field::EXT}, {"ACLS", Field::CLS},
    {"ATST", Field::TST}, {"APNO", Field::PNO},
};

QString withoutSemicolons(QString s)
{
    s.replace(u';', u',');
    return s;
}

// The first N characters, one fewer when the cut would split a surrogate pair.
QStringView leftWhole(QStringView s, qsizetype n)
{
    if (s.size() <= n)
        return s;
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    return s.first(n);
}

// The text after the first WORD, trimmed: "BET 1990 AND 1995" after "BET" is "1990 AND 1995".
QString after(const QString &s, QLatin1StringView word)
{
    return s.mid(s.indexOf(word) + word.size()).trimmed();
}

bool isDotsOnly(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c != u'.')
            return false;
    }
    return true;
}

// "Rex 12" is base "Rex" with suffix 12; 0 when the name does not end in " " and a number the
// uniqueness rule could have written.
int suffixOf(const QString &name, QString *base)
{
    const qsizetype space = name.lastIndexOf(u' ');
    if (space < 0 || space + 1 >= name.size() || name.at(space + 1) == u'0' || name.size() - space > 10)
        return 0;
    bool ok = false;
    const int k = QStringView(name).sliced(space + 1).toInt(&ok);
    if (!ok || k <= 0)
        return 0;
    for (QChar c : QStringView(name).sliced(space + 1)) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return 0;
    }
    *base = name.left(space);
    return k;
}

// CONT starts a new line of a note, CONC goes on with the last one: "1 CONC  page 12." after
// "book," gives "book, page 12.".
void continueNote(QStringList &lines, const GedcomLine &line)
{
    if (line.is(QLatin1StringView("CONT")))
        lines.append(line.value.toString());
    else if (line.is(QLatin1StringView("CONC")) && !lines.isEmpty())
        lines.last() += line.value;
    else if (line.is(QLatin1StringView("CONC")))
        lines.append(line.value.toString());
}

// Whether D holds a word that qualifies a date (CIR, ABT, BEF, AFT, BET): most dates hold none.
bool hasDateQualifier(const QString &d)
{
    for (qsizetype i = 0; i + 2 < d.size(); ++i) {
        const char16_t a = d.at(i).unicode(), b = d.at(i + 1).unicode(), c = d.at(i + 2).unicode();
        if ((a == u'C' && b == u'I' && c == u'R') || (a == u'A' && b == u'B' && c == u'T')
            || (a == u'B' && b == u'E' && (c == u'F' || c == u'T')) || (a == u'A' && b == u'F' && c == u'T'))
            return true;
    }
    return false;
}

} // namespace

QString dateFromGedcom(QStringView value)
{
    QString d = asciiUpper(value).trimmed();
    if (!hasDateQualifier(d))
        return withoutSemicolons(Dates::GedcomToDateText(d));
    d = Text::DeleteFirst(d, QStringLiteral("CIR"));
    d = Text::DeleteFirst(d, QStringLiteral("ABT"));
    QString result;
    if (d.contains(QLatin1String("BEF"))) {
        result = tx("code_gedcom_before") + u' ' + Dates::GedcomToDateText(after(d, QLatin1String("BEF")));
    } else if (d.contains(QLatin1String("AFT"))) {
        result = tx("code_gedcom_after") + u' ' + Dates::GedcomToDateText(after(d, QLatin1String("AFT")));
    } else if (d.contains(QLatin1String("BET"))) {
        const QString rest = d.mid(d.indexOf(QLatin1String("BET")) + 3);
        const qsizetype at = rest.indexOf(QLatin1String("AND"));
        if (at >= 0) {
            result = tx("code_gedcom_between") + u' ' + Dates::GedcomToDateText(rest.left(at).trimmed()) + u' '
                     + tx("code_gedcom_and") + u' ' + Dates::GedcomToDateText(rest.mid(at + 3).trimmed());
        } else {
            result = tx("code_gedcom_between") + u' ' + Dates::GedcomToDateText(rest);
        }
    } else {
        result = Dates::GedcomToDateText(d);
    }
    return withoutSemicolons(result);
}

QString nameFromGedcom(QStringView value)
{
    const QStringView v = leftWhole(value, MaxValue);
    QString name;
    const qsizetype slash = v.indexOf(u'/');
    if (slash >= 0) {
        QString surname = leftWhole(v.sliced(slash + 1), MaxValue).toString();
        surname.remove(u'/');
        surname = surname.trimmed();
        const QString given = v.first(slash).trimmed().toString();
        name = surname.isEmpty() ? given : surname + u' ' + given;
    } else {
        name = v.trimmed().toString();
    }
    name = withoutSemicolons(Text::SafeFileName(name)).trimmed();
    // A name is a file name as well: "." and ".." would be folders.
    if (isDotsOnly(name))
        name.fill(u'_');
    if (Text::IsBlank(name))
        name = withoutSemicolons(tx("person_unknown"));
    return name;
}

void ImportedValues::reserve(qsizetype rows, qsizetype chars)
{
    m_cells.reserve(size_t(rows) * FieldCount);
    m_text.reserve(size_t(chars));
}

void ImportedValues::setValue(int row, Field field, QStringView value)
{
    Cell &cell = m_cells[cellOf(row, field)];
    cell.start = quint32(m_text.size());
    cell.length = quint32(value.size());
    for (const QChar c : value)
        m_text.push_back(c == u';' ? u',' : c.unicode());
}

QStringList ImportedValues::column(Field field) const
{
    QStringList values;
    values.reserve(count());
    for (int row = 0; row < count(); ++row)
        values.append(value(row, field).toString());
    return values;
}

GedcomReader::GedcomReader() = default;

void GedcomReader::reserve(qsizetype n)
{
    // About the characters of a few short values per individual.
    m_out.values.reserve(n, n * 48);
    m_individuals.reserve(n);
    m_nameUse.reserve(n);
}

void GedcomReader::readLine(QStringView text)
{
    const GedcomLine line = scanLine(text);
    switch (line.level) {
    case 0:
        readLevel0(line);
        break;
    case 1:
        switch (m_record) {
        case Record::Individual:
            readIndividual(line);
            break;
        case Record::Family: {
            Family &family = m_families.last();
            if (line.is(QLatin1StringView("HUSB")))
                family.husband = xrefLabel(line.value);
            else if (line.is(QLatin1StringView("WIFE")))
                family.wife = xrefLabel(line.value);
            else if (line.is(QLatin1StringView("CHIL")))
                family.children.append(xrefLabel(line.value));
            break;
        }
        case Record::Note:
            continueNote(m_noteRecords.last().lines, line);
            break;
        case Record::None:
            break;
        }
        break;
    case 2:
        if (m_record == Record::Individual)
            readIndividualDetail(line);
        break;
    default:
        // Levels 3 and deeper, and lines without a level.
        break;
    }
}

void GedcomReader::readLevel0(const GedcomLine &line)
{
    m_within = Within::None;
    if (line.is(QLatin1StringView("INDI"))) {
        m_record = Record::Individual;
        m_individuals.append(Individual{xrefLabel(line.xref), {}});
        m_out.values.appendRow();
    } else if (line.is(QLatin1StringView("FAM"))) {
        m_record = Record::Family;
        m_families.append(Family{});
    } else if (line.is(QLatin1StringView("NOTE"))) {
        m_record = Record::Note;
        NoteRecord note{xrefLabel(line.xref), {}};
        // Other programs put the note's first line on the record line itself.
        if (!line.value.isEmpty())
            note.lines.append(line.value.toString());
        m_noteRecords.append(note);
    } else {
        if (line.is(QLatin1StringView("HEAD")))
            m_out.hasHeader = true;
        m_record = Record::None;
    }
}

void GedcomReader::readIndividual(const GedcomLine &line)
{
    // Each level-1 line decides what the level-2 lines below it belong to.
    m_within = Within::None;
    // The program's own tags all start with "A": most lines of a record are one of them.
    if (line.tag.size() == 4 && (line.tag.front() == u'A' || line.tag.front() == u'a')) {
        for (const CustomTag &custom : customTags) {
            if (line.is(QLatin1StringView(custom.tag, 4))) {
                setField(custom.field, leftWhole(line.value, MaxValue).trimmed());
                break;
            }
        }
    } else if (line.is(QLatin1StringView("NAME"))) {
        setName(line.value);
    } else if (line.is(QLatin1StringView("SEX"))) {
        const QStringView sex = line.value.trimmed();
        if (sex.startsWith(u'M', Qt::CaseInsensitive))
            setField(Field::SEX, QStringLiteral("M"));
        else if (sex.startsWith(u'F', Qt::CaseInsensitive))
            setField(Field::SEX, QStringLiteral("F"));
        else
            setField(Field::SEX, QString());
    } else if (line.is(QLatin1StringView("BIRT"))) {
        m_within = Within::Birth;
    } else if (line.is(QLatin1StringView("DEAT"))) {
        m_within = Within::Death;
    } else if (line.is(QLatin1StringView("OBJE"))) {
        m_within = Within::Object;
    } else if (line.is(QLatin1StringView("NOTE"))) {
        NotePiece piece;
        if (line.value.contains(u'@')) {
            piece.pointer = true;
            piece.record = xrefLabel(line.value);
        } else {
            if (!line.value.isEmpty())
                piece.lines.append(line.value.toString());
            m_within = Within::Note;
        }
        m_individuals.last().notes.append(piece);
    }
}

void GedcomReader::readIndividualDetail(const GedcomLine &line)
{
    switch (m_within) {
    case Within::Birth:
    case Within::Death: {
        const bool birth = m_within == Within::Birth;
        if (line.is(QLatin1StringView("DATE"))) {
            setField(birth ? Field::BEG : Field::END, dateFromGedcom(line.value));
        } else if (line.is(QLatin1StringView("PLAC"))) {
            setField(birth ? Field::PLB : Field::PLD, leftWhole(rightTrimmed(line.value), MaxValue));
            m_within = Within::None;
        } else if (!birth && line.is(QLatin1StringView("SOUR"))
                   && asciiUpper(line.value).startsWith(QLatin1StringView("TOMBSTONE"))) {
            // "2 SOUR TOMBSTONE Garden by the Lake": the place is what follows the word.
            const QStringView place = line.value.sliced(std::min<qsizetype>(10, line.value.size()));
            setField(Field::PLD, rightTrimmed(place));
        }
        break;
    }
    case Within::Object:
        if (line.is(QLatin1StringView("FILE"))) {
            m_portraits.insert(m_out.count() - 1, line.value.trimmed().toString());
            m_within = Within::None;
        }
        break;
    case Within::Note:
        continueNote(m_individuals.last().notes.last().lines, line);
        break;
    case Within::None:
        break;
    }
}

void GedcomReader::setField(Field field, QStringView value)
{
    m_out.values.setValue(m_out.count() - 1, field, value);
}

void GedcomReader::setName(QStringView value)
{
    const QStringView current = m_out.value(m_out.count() - 1, Field::NAM);
    // A second NAME line renames the animal: its old name no longer stands in the way.
    if (!current.isEmpty())
        removeName(current);
    const QString name = nameFromGedcom(value);
    // "rex" after "Rex" becomes "rex 1": names differing only in letter case would share files.
    const QString key = NameKey(name);
    // Most names are new: one look-up finds that and takes the name.
    if (int &use = m_nameUse[key]; use == 0) {
        use = 1;
        setField(Field::NAM, name);
        return;
    }
    QString candidate;
    QString candidateKey;
    int k = m_suffixTaken.value(key);
    do {
        ++k;
        candidate = name + u' ' + QString::number(k);
        candidateKey = key + u' ' + QString::number(k);
    } while (m_nameUse.value(candidateKey) > 0);
    m_suffixTaken.insert(key, k);
    setField(Field::NAM, candidate);
    ++m_nameUse[candidateKey];
}

void GedcomReader::removeName(QStringView name)
{
    const QString key = NameKey(name);
    auto it = m_nameUse.find(key);
    if (it == m_nameUse.end())
        return;
    if (--*it > 0)
        return;
    m_nameUse.erase(it);
    // The freed "Rex 3" may be given again: the suffixes known to be taken end before it.
    QString base;
    if (const int k = suffixOf(key, &base)) {
        auto hint = m_suffixTaken.find(base);
        if (hint != m_suffixTaken.end() && *hint >= k)
            *hint = k - 1;
    }
}

ImportedRegister GedcomReader::finish()
{
    ImportedValues &values = m_out.values;
    // The first record of a label counts (the rows are taken last to first, each replacing a
    // later one); an empty label matches nothing.
    QHash<QStringView, int> rowOfLabel;
    rowOfLabel.reserve(m_individuals.size());
    for (int row = int(m_individuals.size()) - 1; row >= 0; --row) {
        const QStringView label = m_individuals.at(row).label;
        if (!label.isEmpty())
            rowOfLabel.insert(label, row);
    }
    auto rowOf = [&](QStringView label) { return label.isEmpty() ? -1 : rowOfLabel.value(label, -1); };

    // Parents by the names they have at the end, whatever the order of the records and lines.
    for (const Family &family : std::as_const(m_families)) {
        const int father = rowOf(family.husband);
        const int mother = rowOf(family.wife);
        for (const QStringView label : family.children) {
            const int child = rowOf(label);
            if (child < 0)
                continue;
            if (father >= 0)
                values.copyValue(child, Field::FAT, father, Field::NAM);
            if (mother >= 0)
                values.copyValue(child, Field::MOT, mother, Field::NAM);
        }
    }

    // A NOTE record belongs to the first individual pointing to it; of two records with one
    // label the later one counts, as it once replaced the earlier one's file.
    QHash<QStringView, int> recordOfLabel;
    for (int i = 0; i < m_noteRecords.size(); ++i) {
        if (!m_noteRecords.at(i).label.isEmpty())
            recordOfLabel.insert(m_noteRecords.at(i).label, i);
    }
    QHash<QStringView, int> ownerOfRecord;
    for (int row = 0; row < m_individuals.size(); ++row) {
        for (const NotePiece &piece : m_individuals.at(row).notes) {
            if (piece.pointer && !piece.record.isEmpty() && !ownerOfRecord.contains(piece.record))
                ownerOfRecord.insert(piece.record, row);
        }
    }
    for (int row = 0; row < m_individuals.size(); ++row) {
        ImportedRegister::Note note{row, {}};
        bool any = false;
        QList<QStringView> taken;
        for (const NotePiece &piece : m_individuals.at(row).notes) {
            if (!piece.pointer) {
                note.lines += piece.lines;
                any = true;
            } else if (ownerOfRecord.value(piece.record, -1) == row && recordOfLabel.contains(piece.record)
                       && !taken.contains(piece.record)) {
                note.lines += m_noteRecords.at(recordOfLabel.value(piece.record)).lines;
                taken.append(piece.record);
                any = true;
            }
        }
        // An individual without a NAME line has no name to put files under.
        if (values.value(row, Field::NAM).isEmpty())
            continue;
        if (any)
            m_out.notes.append(std::move(note));
        if (const auto it = m_portraits.constFind(row); it != m_portraits.constEnd())
            m_out.portraits.append({row, *it});
    }

    m_individuals.clear();
    m_families.clear();
    m_noteRecords.clear();
    m_portraits.clear();
    return std::move(m_out);
}

} // namespace Gorvane::Gedcom
