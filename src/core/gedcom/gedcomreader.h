#pragma once

#include "core/gedcom/gedcomline.h"
#include "core/register/fields.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

namespace Gorvane::Gedcom {

// The values of the imported rows: 23 per row, their characters one after another in a single
// growing text, so that reading a large file allocates nothing per value and frees at once.
class ImportedValues
{
public:
    int count() const { return int(m_cells.size() / FieldCount); }
    void reserve(qsizetype rows, qsizetype chars);
    // A new row of empty values.
    void appendRow() { m_cells.resize(m_cells.size() + FieldCount); }

    QStringView value(int row, Field field) const
    {
        const Cell &c = m_cells[cellOf(row, field)];
        return QStringView(m_text.data() + c.start, qsizetype(c.length));
    }
    // Sets a value of ROW; a ";" in it becomes "," so that no value can shift the fields of the
    // data file.
    void setValue(int row, Field field, QStringView value);
    // Gives ROW's FIELD the value FROMROW has in FROMFIELD, sharing its characters.
    void copyValue(int row, Field field, int fromRow, Field fromField)
    {
        m_cells[cellOf(row, field)] = m_cells[cellOf(fromRow, fromField)];
    }
    // The values of FIELD, row by row.
    QStringList column(Field field) const;

private:
    struct Cell
    {
        quint32 start = 0;
        quint32 length = 0;
    };
    static size_t cellOf(int row, Field field) { return size_t(row) * FieldCount + size_t(field); }

    std::vector<Cell> m_cells;
    std::vector<char16_t> m_text;
};

// What a GEDCOM file holds for the register: the animals' fields, and the notes and portraits to
// be written for them once the register is replaced.
struct ImportedRegister
{
    struct Note
    {
        int row = 0;
        QStringList lines;
    };
    struct Portrait
    {
        int row = 0;
        QString source; // the path as the file gives it
    };

    ImportedValues values;
    QList<Note> notes;         // in row order
    QList<Portrait> portraits; // in row order

    bool hasHeader = false; // the file has a HEAD record

    int count() const { return values.count(); }
    QStringView value(int row, Field field) const { return values.value(row, field); }
};

// The reader state of a GEDCOM import. Lines are fed in file order, and stay valid until
// finish() (the reader keeps views of their cross-references); each INDI record becomes one
// register row, in file order. Family links and NOTE records are resolved only when the whole
// file is read, so the order of records and of the HUSB, WIFE and CHIL lines does not matter.
//
// Values are read from the line as written; only DATE values go through a capital copy, so that
// "12 mar 2001" reads like "12 MAR 2001". A ";" in any value becomes ",", so that no value can
// shift the fields of the data file.
class GedcomReader
{
public:
    GedcomReader();

    // Makes room for about N individuals.
    void reserve(qsizetype n);
    void readLine(QStringView line);
    // Resolves the family links and the notes. The reader is spent afterwards.
    ImportedRegister finish();

private:
    enum class Record { None, Individual, Family, Note };
    enum class Within { None, Birth, Death, Object, Note };

    // A note of an individual: its own text (an inline NOTE), or a pointer to a NOTE record.
    struct NotePiece
    {
        bool pointer = false;
        QStringView record; // the label pointed to
        QStringList lines;
    };

    struct Individual
    {
        QStringView label;
        QList<NotePiece> notes;
    };
    struct Family
    {
        QStringView husband;
        QStringView wife;
        QList<QStringView> children;
    };
    struct NoteRecord
    {
        QStringView label;
        QStringList lines;
    };

    void readLevel0(const GedcomLine &line);
    void readIndividual(const GedcomLine &line);
    void readIndividualDetail(const GedcomLine &line);
    void setName(QStringView value);
    void setField(Field field, QStringView value);
    void removeName(QStringView name);

    ImportedRegister m_out;
    QList<Individual> m_individuals;
    QList<Family> m_families;
    QList<NoteRecord> m_noteRecords;
    QHash<int, QString> m_portraits; // row -> path

    Record m_record = Record::None;
    Within m_within = Within::None;

    // Every name key given so far (NameKey: letter case ignored) with the number of rows
    // holding it, and per base key the highest suffix known to be taken ("Rex 1" ... "Rex k"),
    // so that a thousand animals of one name are numbered without trying every suffix again.
    QHash<QString, int> m_nameUse;
    QHash<QString, int> m_suffixTaken;
};

// The localised date text of a GEDCOM DATE value: BEF, AFT and BET ... AND become the qualifier
// words, CIR and ABT are dropped ("ABT 1990" is "1990"), and each date is converted by
// GedcomToDateText.
QString dateFromGedcom(QStringView value);

// The name of an individual from its NAME value: "Bella /of Oak Valley/" is "of Oak Valley Bella";
// a name without "/" is the value trimmed. Characters a file name cannot hold become "_", as does
// each dot of a name made only of dots; a blank name is the localised "unknown". The name is not
// yet made unique.
QString nameFromGedcom(QStringView value);

} // namespace Gorvane::Gedcom
