#pragma once

#include <QString>
#include <QStringView>

// The line scanner of the GEDCOM reader: a file cut into lines, each line into its level,
// cross-reference, tag and value.
namespace Gorvane::Gedcom {

// One line of a GEDCOM file. "1 NAME Bella /of Oak Valley/" has level 1, the tag NAME and the
// value "Bella /of Oak Valley/"; "0 @I12@ INDI" has level 0, the cross-reference "@I12@" and
// the tag INDI. A line that does not start with a level number has level -1.
struct GedcomLine
{
    int level = -1;
    QStringView xref;
    QStringView tag;
    QStringView value; // the text after the tag and one more character, as read, blanks at its end kept

    // Whether the tag is WORD, in capitals or not ("name" is NAME).
    bool is(QLatin1StringView word) const;
};

// Scans one line (without its line end). Blanks before the level are skipped; the tag is the
// word after the level and the optional cross-reference, so that a tag word inside a value
// ("1 ABRE Sussex Spaniel") is never taken for a tag.
GedcomLine scanLine(QStringView line);

// S with a..z in capitals and every other character as it was, so that positions in the copy
// are positions in S ("12 mar 2001" gives "12 MAR 2001").
QString asciiUpper(QStringView s);

// S without blanks and control characters at its end.
QStringView rightTrimmed(QStringView s);

// The label of a cross-reference or a pointer: the whole text between its "@" signs ("@I12@" is
// "I12", so "@I12@" and "@F12@" are different records); empty, matching nothing, when there are
// no two "@" signs.
QStringView xrefLabel(QStringView s);

// Cuts text into lines at LF, CR and CR LF. A last line without a line end counts.
class LineSplitter
{
public:
    explicit LineSplitter(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The next line, without its line end.
    QStringView next();
    // The position reached in the text, for progress.
    qsizetype position() const { return m_pos; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

} // namespace Gorvane::Gedcom
