/*
 * Feeds the GEDCOM reader input it cannot make sense of and checks that the register it returns
 * still keeps its rules. expectSound holds those rules. randomBytes and tagSoup build input from a
 * seed, so a failing case comes back the same on every run. ReaderSurvivesAnything reads each case
 * once as UTF-8 and once as ANSI and passes every result to expectSound. The last test checks that
 * a pointer links only to a record with exactly the same label, so an absent label, one differing
 * only in case, or the empty "@@" links nothing.
 */
#include "core/gedcom/gedcomimport.h"

#include "core/text/textutil.h"
#include "gedcomtest.h"

#include <QRandomGenerator>
#include <QSet>

using namespace Gorvane;
using namespace Gorvane::Testing;
using Gorvane::Gedcom::ImportedRegister;

namespace {

// What every import must give, whatever it read: unique names that are never
// blank, no ";" in a value, notes and portraits of rows that exist.
void expectSound(const ImportedRegister &in)
{
    const int n = in.count();
    // Names seen so far, so a second row with the same non-empty name fails the duplicate check.
    QSet<QString> names;
    for (int row = 0; row < n; ++row) {
        const QString name = in.value(row, Field::NAM).toString();
        if (!name.isEmpty()) { // an individual without a NAME line keeps an empty name
            EXPECT_FALSE(Text::IsBlank(name)) << row;
            EXPECT_FALSE(names.contains(name)) << row;
            // A name of ".." on its own is refused as well, beside blank and repeated names.
            EXPECT_NE(name, QLatin1String(".."));
            names.insert(name);
        }
        // Every field of every row is checked for ";", not only the name.
        for (int f = 0; f < FieldCount; ++f)
            EXPECT_FALSE(in.value(row, Field(f)).contains(u';')) << row;
    }
    // A note or portrait must point at an existing row, 0 <= row < n; with an empty register, any
    // note or portrait fails.
    for (const ImportedRegister::Note &note : in.notes)
        EXPECT_TRUE(note.row >= 0 && note.row < n);
    for (const ImportedRegister::Portrait &portrait : in.portraits)
        EXPECT_TRUE(portrait.row >= 0 && portrait.row < n);
}

// The same seed gives the same bytes, so each case can be rerun exactly.
QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

// Lines made of the words the reader looks for, in any order: the input a fuzzer finds first.
QByteArray tagSoup(quint32 seed, int lines)
{
    static const char *const words[] = {
        "0", "1", "2", "3", "@I1@", "@F1@", "@N1@", "@", "@@", "INDI", "FAM", "NOTE", "HEAD", "TRLR", "HUSB",
        "WIFE", "CHIL", "NAME", "SEX", "M", "F", "BIRT", "DEAT", "DATE", "PLAC", "OBJE", "FILE", "CONT", "CONC",
        "SOUR", "TOMBSTONE", "BET", "AND", "ABT", "CIR", "BEF", "AFT", "/", "..", ";", "ABRE", "FAMC", "FAMS",
        "99999999999999999999", "JAN", "2001", "\t", "\xD0\x91", "\xFF"};
    QRandomGenerator rng(seed);
    QByteArray out;
    for (int i = 0; i < lines; ++i) {
        // One to six words per line, since bounded(6) gives 0..5.
        const int count = 1 + int(rng.bounded(6));
        for (int w = 0; w < count; ++w) {
            out += words[rng.bounded(int(std::size(words)))];
            out += ' ';
        }
        // One line in three ends with a bare CR, so the reader meets mixed line ends.
        out += rng.bounded(3) == 0 ? "\r" : "\r\n";
    }
    return out;
}

TEST(GedcomMalformed, ReaderSurvivesAnything)
{
    // Lines of 100,000 characters, and a number of 100,000 digits, far past any integer width.
    const QByteArray huge(100000, 'x');
    const QByteArray hugeNumber(100000, '9');
    // Each case is named in SCOPED_TRACE, so a failure says which input broke a rule; the random
    // cases use the fixed seeds 1, 2 and 3.
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"byte-order mark alone", "\xEF\xBB\xBF"},
        {"line ends only", "\r\r\n\n\r"},
        {"zero bytes", QByteArray(1000, '\0')},
        {"random bytes", randomBytes(1, 1 << 16)},
        {"random bytes with line ends", randomBytes(2, 1 << 16).replace('x', '\n')},
        {"tag soup", tagSoup(3, 20000)},
        {"huge numbers",
         "0 @99999999999999999999@ INDI\n1 NAME A\n1 NOTE @99999999999999999999@\n0 @1@ INDI\n1 NAME B\n"
         "0 @F99999999999999999999@ FAM\n1 HUSB @99999999999999999999@\n1 CHIL @1@\n"
         "0 @99999999999999999999@ NOTE\n1 CONT x\n0 @2147483648@ INDI\n0 @4294967297@ INDI\n"},
        {"100,000-character lines",
         "0 @1@ INDI\n1 NAME " + huge + "\n1 ABRE " + huge + "\n1 BIRT\n2 DATE " + huge + "\n2 PLAC " + huge
             + "\n1 DEAT\n2 DATE BET " + huge + " AND " + huge + "\n2 SOUR TOMBSTONE " + huge + "\n1 NOTE " + huge
             + "\n2 CONC " + huge + "\n1 OBJE\n2 FILE " + huge + "\n0 @" + hugeNumber + "@ INDI\n1 FAMC @"
             + hugeNumber + "@\n" + QByteArray(100000, '@') + "\n0 " + QByteArray(100000, ' ') + "\n"},
        {"missing records",
         "0 @F1@ FAM\n1 HUSB @I8@\n1 WIFE @I9@\n1 CHIL @I7@\n1 CHIL @I1@\n0 @I1@ INDI\n1 NAME Pup\n1 FAMC @F5@\n"
         "1 FAMS @F6@\n1 NOTE @N4@\n1 OBJE\n2 FILE /no/such/file.jpg\n0 TRLR\n"},
        {"lines outside any record",
         "1 NAME Orphan\n2 DATE 2001\n2 CONT text\n1 CONT text\n1 CHIL @1@\n3 FILE x\n0\n1 NAME\n0 TRLR\n1 NAME late\n"},
        {"continuations without a start",
         "0 @1@ INDI\n2 CONC x\n2 CONT y\n1 NOTE\n2 CONC z\n0 @N1@ NOTE\n1 CONC a\n1 CONC b\n1 CONT c\n"},
        {"levels and tags jammed", "0@1@INDI\n1NAME x\n01 NAME y\n10 NAME z\n-1 NAME w\n 1  NAME   v\n"},
    };
    for (const auto &[what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Each input is read under both encodings, so the UTF-8 path and the code page path both
        // meet bytes they cannot decode.
        for (TextEncoding charset : {TextEncoding::Utf8, TextEncoding::Ansi})
            expectSound(Gedcom::readGedcomBytes(bytes, charset));
    }
}

// A pointer names a record by the whole label between its "@" signs: "@A1@" is not "@B1@".
TEST(GedcomMalformed, MissingRecordsAndOtherLabelsMatchNothing)
{
    // B1 and 1 are the only individuals. F1 points at A1, I404, I1 and b1, and no record has any
    // of those exact labels. F2 points only at the empty label.
    const ImportedRegister in = Gedcom::readGedcomBytes(
        "0 @B1@ INDI\n1 NAME A\n1 NOTE @N1@\n0 @1@ INDI\n1 NAME B\n"
        "1 NOTE @N404@\n0 @F1@ FAM\n1 HUSB @A1@\n1 WIFE @I404@\n1 CHIL @I1@\n"
        "1 CHIL @b1@\n0 @M1@ NOTE\n1 CONT x\n0 @F2@ FAM\n1 HUSB @@\n1 CHIL @@\n",
        TextEncoding::Utf8);
    // Only the two INDI records become rows; the FAM and NOTE records give none.
    ASSERT_EQ(in.count(), 2);
    for (int row = 0; row < 2; ++row) {
        // No family pointer matched a row, so neither row gets a father or a mother.
        EXPECT_EQ(in.value(row, Field::FAT), QString());
        EXPECT_EQ(in.value(row, Field::MOT), QString());
    }
    // N1 and N404 name no NOTE record, since the only one is M1, so no note is attached.
    EXPECT_TRUE(in.notes.isEmpty());
}

} // namespace
