/*
 * Feeds GEDCOM text to the importer in two ways. As bytes, it goes through readGedcomBytes, which
 * returns an ImportedRegister without touching disk. As a file, it goes through ImportGedcom,
 * which fills m_reg, writes notes and portraits into the data folder and saves the register. The
 * rule tests call nameFromGedcom and dateFromGedcom directly with pairs of input and expected
 * text. The file tests build their input beside the data folder and check what changed there. For
 * unreadable, refused or non-regular files they check that status fails and that the register and
 * data file stay as they were.
 */
#include "core/gedcom/gedcomimport.h"

#include "core/register/datafile.h"
#include "gedcomtest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

using namespace Gorvane;
using namespace Gorvane::Testing;
using Gorvane::Gedcom::ImportedRegister;

namespace {

QString fixturePath(const char *name)
{
    return QStringLiteral(GORVANE_SOURCE_DIR "/tests/core/gedcom/data/") + QLatin1String(name);
}

// An 8 × 8 image saved as JPG gives real picture bytes. Different colours give different bytes, so
// each copied portrait can be told apart.
QByteArray jpeg(Qt::GlobalColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Parses in memory only, so the tests that use it check parsing rules without notes or portraits
// reaching the disk.
ImportedRegister read(const QByteArray &gedcom)
{
    return Gedcom::readGedcomBytes(gedcom, TextEncoding::Utf8);
}

class GedcomImport : public GedcomTest
{
protected:
    Gedcom::ImportReport import(const QString &path, TextEncoding charset = TextEncoding::Utf8)
    {
        // Every call through this helper is expected to succeed; the failure tests call
        // ImportGedcom directly.
        const Gedcom::ImportReport report = Gedcom::ImportGedcom(m_reg, path, paths(), charset);
        EXPECT_TRUE(report.status) << report.status.message().toStdString();
        return report;
    }

    QString field(int row, Field f) const { return m_reg.FieldOf(row, f).toString(); }

    TAnimalRegister m_reg;
};

// A file as other genealogy programs write it: a byte-order mark, the family before the
// individuals it names with HUSB and WIFE after CHIL, cross-references with letters, notes with
// CONC and CONT on the record line and inline, lower-case months, ABT, CIR, BET, BEF and AFT,
// names with "/" and ":", two animals of one name, a dots-only and an empty name, tag words
// inside values, a pointer to a missing individual.
TEST_F(GedcomImport, FileOfAnotherProgram)
{
    const Gedcom::ImportReport report = import(fixturePath("foreign_utf8.ged"));
    EXPECT_EQ(report.animals, 7);
    EXPECT_TRUE(report.problems.isEmpty());
    // Stops here on a wrong count so the row loop below never reads past the register.
    ASSERT_EQ(m_reg.count(), 7);

    const QString bjorn = u8("Nordic Kennel Bjørn");
    const QString dixie = u8("Oak Hill Ch. Dixie_ the Second");
    struct Row
    {
        const char *name, *sex, *father, *mother, *birth, *death, *birthPlace, *deathPlace;
    };
    // Row 3 is named "Nordic Kennel Pup 1" because of a duplicate, and row 4's father carries that
    // numbered name, so parent links follow the renamed animal. The dots-only name became "__" and
    // the empty one "unknown".
    const Row rows[] = {
        {"Nordic Kennel Bjørn", "M", "", "", "12.03.2001", "", "Oslo, Norway", ""},
        {"Oak Hill Ch. Dixie_ the Second", "F", "", "", "between 1999 and 2000", "00.06.2012", "", "Garden by the Lake"},
        {"Nordic Kennel Pup", "F", "Nordic Kennel Bjørn", "Oak Hill Ch. Dixie_ the Second", "before 15.01.2005", "", "",
         ""},
        {"Nordic Kennel Pup 1", "M", "Nordic Kennel Bjørn", "Oak Hill Ch. Dixie_ the Second", "after 2005", "", "", ""},
        {"Nordic Kennel Grand", "", "Nordic Kennel Pup 1", "", "", "", "", ""},
        {"__", "", "", "", "", "", "", ""},
        {"unknown", "", "", "", "", "", "", ""},
    };
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const Row &r = rows[row];
        EXPECT_EQ(field(row, Field::NAM), u8(r.name));
        EXPECT_EQ(field(row, Field::SEX), u8(r.sex));
        EXPECT_EQ(field(row, Field::FAT), u8(r.father));
        EXPECT_EQ(field(row, Field::MOT), u8(r.mother));
        EXPECT_EQ(field(row, Field::BEG), u8(r.birth));
        EXPECT_EQ(field(row, Field::END), u8(r.death));
        EXPECT_EQ(field(row, Field::PLB), u8(r.birthPlace));
        EXPECT_EQ(field(row, Field::PLD), u8(r.deathPlace));
    }
    // Values as written, with ";" made ",".
    EXPECT_EQ(field(0, Field::BRE), u8("Labrador Retriever"));
    EXPECT_EQ(field(0, Field::OWN), u8("Smith, Jones"));

    EXPECT_EQ(noteOf(bjorn), QStringList({u8("Imported from the club's book, page 12."),
                                          u8("Second line; with a semicolon")}));
    EXPECT_EQ(noteOf(dixie), QStringList({u8("Bred by Mrs. Name, who named her after the river."),
                                          u8("Best in show 2003.")}));
    EXPECT_EQ(noteOf(u8("Nordic Kennel Pup 1")), QStringList({u8("only line")}));
    // The test expects no note file for this animal.
    EXPECT_FALSE(m_folder.exists(QStringLiteral("text/Nordic Kennel Pup.txt")));

    // The register was saved.
    TAnimalRegister saved;
    // The import saved the register as the ANSI data file; reloading it must give every field
    // unchanged.
    ASSERT_TRUE(LoadStringGrid(saved, paths().dataFile, {TextEncoding::Ansi, {}, {}}));
    for (int f = 0; f < FieldCount; ++f)
        EXPECT_EQ(saved.valuesOf(Field(f)), m_reg.valuesOf(Field(f))) << f;
}

TEST_F(GedcomImport, CharsetChoosesHowBytesAreRead)
{
    struct Case
    {
        const char *file;
        TextEncoding charset;
        const char *first, *second;
    };
    // Nothing detects a file read in the other charset: its text comes out garbled.
    const Case cases[] = {
        {"foreign_ansi.ged", TextEncoding::Ansi, "Müller", "Mädchen"},
        {"foreign_ansi.ged", TextEncoding::Utf8, "M\xEF\xBF\xBDller", "M\xEF\xBF\xBD" "dchen"},
        {"foreign_utf8.ged", TextEncoding::Utf8, "Nordic Kennel Bjørn", "Oak Hill Ch. Dixie_ the Second"},
        {"foreign_utf8.ged", TextEncoding::Ansi, "Nordic Kennel BjÃ¸rn", "Oak Hill Ch. Dixie_ the Second"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The same bytes give different names depending only on the charset passed in.
        const ImportedRegister in = Gedcom::readGedcomBytes(fixture(c.file), c.charset);
        ASSERT_GE(in.count(), 3);
        EXPECT_EQ(in.value(0, Field::NAM), u8(c.first));
        EXPECT_EQ(in.value(1, Field::NAM), u8(c.second));
        // Row 2's parent fields carry the same misread text as rows 0 and 1, so the parent links
        // still match.
        EXPECT_EQ(in.value(2, Field::FAT), u8(c.first));
        EXPECT_EQ(in.value(2, Field::MOT), u8(c.second));
    }
}

TEST_F(GedcomImport, NameRule)
{
    // Text between slashes moves to the front ("von Hof /Rex/" gives "Rex von Hof"). Characters
    // such as : * ? " < > | become "_", ";" becomes ",", a name of only dots turns each dot into
    // "_", and a name left empty becomes "unknown".
    const std::pair<const char *, const char *> cases[] = {
        {"Bella /of Oak Valley/", "of Oak Valley Bella"},
        {"von Hof /Rex/", "Rex von Hof"},
        {"Rex //", "Rex"},
        {"  Rex  ", "Rex"},
        {"/Kennel/", "Kennel"},
        {"A/B/C", "BC A"},
        {"Ch. Alpha:Beta /Kennel/", "Kennel Ch. Alpha_Beta"},
        {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
        {"Rex; the first", "Rex, the first"},
        {"..", "__"},
        {".", "_"},
        {". .", ". ."},
        {"", "unknown"},
        {"//", "unknown"},
        {"  /  /", "unknown"},
    };
    for (const auto &[value, name] : cases)
        EXPECT_EQ(Gedcom::nameFromGedcom(u8(value)), u8(name)) << value;

    // At most 255 characters of the value count.
    EXPECT_EQ(Gedcom::nameFromGedcom(QString(300, u'x')), QString(255, u'x'));
}

TEST_F(GedcomImport, DuplicateNamesAreNumbered)
{
    // The names are taken in file order. A name already used, compared without regard to letter
    // case, gets the lowest free number, so the third "Rex" becomes "Rex 2".
    const ImportedRegister in = read("0 @1@ INDI\n1 NAME Rex\n0 @2@ INDI\n1 NAME Rex //\n0 @3@ INDI\n1 NAME /Rex/\n"
                                     "0 @4@ INDI\n1 NAME Rex 1\n0 @5@ INDI\n0 @6@ INDI\n1 NAME\n0 @7@ INDI\n1 NAME ??\n"
                                     // "rex" differs from "Rex" only in letter case; a second NAME line
                                     // renames the animal and frees "Rex 4" again.
                                     "0 @8@ INDI\n1 NAME rex\n0 @9@ INDI\n1 NAME Rex\n1 NAME Max\n"
                                     "0 @10@ INDI\n1 NAME Rex\n");
    // "Rex 1" clashes with the numbered second Rex and becomes "Rex 1 1". @5@ has no NAME line and
    // stays empty, while an empty NAME gives "unknown". "rex" takes "rex 3", and the last Rex gets
    // "Rex 4", which the renamed @9@ no longer holds.
    const QStringList expected = {u8("Rex"),     u8("Rex 1"), u8("Rex 2"), u8("Rex 1 1"), u8(""),
                                  u8("unknown"), u8("__"),    u8("rex 3"), u8("Max"),     u8("Rex 4")};
    EXPECT_EQ(in.values.column(Field::NAM), expected);
}

TEST_F(GedcomImport, DateRule)
{
    // ABT and CIR are dropped, BEF, AFT and BET become words, month names are matched in any case,
    // and a missing day is written as 00.
    const std::pair<const char *, const char *> cases[] = {
        {"12 MAR 2001", "12.03.2001"},
        {"12 mar 2001", "12.03.2001"},
        {"MAR 2001", "00.03.2001"},
        {"2001", "2001"},
        {"ABT 1990", "1990"},
        {"abt 12 mar 2001", "12.03.2001"},
        {"CIR JUN 2012", "00.06.2012"},
        {"BEF 2004", "before 2004"},
        {"bef 15 jan 2005", "before 15.01.2005"},
        {"AFT 2005", "after 2005"},
        {"BET 1999 AND 2000", "between 1999 and 2000"},
        {"bet jan 1990 and feb 1991", "between 00.01.1990 and 00.02.1991"},
        {"BET 1999", "between 1999"},
        {"ABT BET 1999 AND 2000", "between 1999 and 2000"},
        {"1;2", "1,2"},
        {"", ""},
    };
    for (const auto &[value, date] : cases)
        EXPECT_EQ(Gedcom::dateFromGedcom(u8(value)), u8(date)) << value;
}

TEST_F(GedcomImport, SexAndFilesOfNamelessIndividuals)
{
    const ImportedRegister in = read("0 @1@ INDI\n1 NAME A\n1 SEX m\n0 @2@ INDI\n1 NAME B\n1 SEX female\n"
                                     "0 @3@ INDI\n1 NAME C\n1 SEX U\n"
                                     "0 @4@ INDI\n1 SEX F\n1 NOTE no name to file it under\n"
                                     "1 OBJE\n2 FILE /tmp/x.jpg\n");
    ASSERT_EQ(in.count(), 4);
    EXPECT_EQ(in.value(0, Field::SEX), u8("M"));
    EXPECT_EQ(in.value(1, Field::SEX), u8("F"));
    // "m" and "female" are read as M and F, but "U" leaves the field empty.
    EXPECT_EQ(in.value(2, Field::SEX), QString());
    EXPECT_EQ(in.value(3, Field::NAM), QString());
    // An individual without a name has nothing to file a note or portrait under, so both are
    // dropped.
    EXPECT_TRUE(in.notes.isEmpty());
    EXPECT_TRUE(in.portraits.isEmpty());
}

TEST_F(GedcomImport, TagWordsInsideValuesAreValues)
{
    const ImportedRegister in = read("0 @1@ INDI\n1 NAME Sussex /Champion/\n1 SEX F\n1 ABRE Sussex Spaniel\n"
                                     "1 AOWN Renamed Ltd\n1 ACLR Date brown\n1 BIRT\n2 PLAC Sandate\n"
                                     "1 NOTE Her call name is Bella; head of the pack\n");
    ASSERT_EQ(in.count(), 1);
    // Words that are GEDCOM tags ("Sussex", "Date", "Renamed") are kept as value text.
    EXPECT_EQ(in.value(0, Field::NAM), u8("Champion Sussex"));
    EXPECT_EQ(in.value(0, Field::SEX), u8("F"));
    EXPECT_EQ(in.value(0, Field::BRE), u8("Sussex Spaniel"));
    EXPECT_EQ(in.value(0, Field::OWN), u8("Renamed Ltd"));
    EXPECT_EQ(in.value(0, Field::CLR), u8("Date brown"));
    EXPECT_EQ(in.value(0, Field::PLB), u8("Sandate"));
    // A PLAC value that contains a tag word does not produce a birth date.
    EXPECT_EQ(in.value(0, Field::BEG), QString());
    ASSERT_EQ(in.notes.size(), 1);
    EXPECT_EQ(in.notes.at(0).lines, QStringList({u8("Her call name is Bella; head of the pack")}));
}

TEST_F(GedcomImport, NotesBeforeOrAfterTheirAnimalAndSeveralPerAnimal)
{
    // A's notes come from an inline NOTE with CONC, a record read before A and a record read after
    // A. The N404 pointer names no record, and the last record's number is too large to take.
    const ImportedRegister in = read("0 @N1@ NOTE early record\n"
                                     "0 @I1@ INDI\n1 NAME A\n1 NOTE own words\n2 CONC , joined\n"
                                     "1 NOTE @N1@\n1 NOTE @N2@\n1 NOTE @N404@\n"
                                     "0 @I2@ INDI\n1 NAME B\n1 NOTE @N2@\n"
                                     "0 @I3@ INDI\n1 NAME C\n1 NOTE @N3@\n"
                                     "0 @N2@ NOTE\n1 CONT late record\n1 CONC !\n"
                                     "0 @N3@ NOTE first of two\n0 @N3@ NOTE\n1 CONT second of two\n"
                                     "0 @N99999999999999999999@ NOTE\n1 CONT too large\n0 TRLR\n");
    // Only A (row 0) and C (row 2) get notes, because N2 was already given to A.
    ASSERT_EQ(in.notes.size(), 2);
    EXPECT_EQ(in.notes.at(0).row, 0);
    // Lines follow A's NOTE lines in order: the inline text first, then N1, then N2. CONC joins
    // text onto the line before it.
    EXPECT_EQ(in.notes.at(0).lines,
              QStringList({u8("own words, joined"), u8("early record"), u8("late record!")}));
    // N2 went to A, the first to point to it; of two records N3 the later counts.
    EXPECT_EQ(in.notes.at(1).row, 2);
    EXPECT_EQ(in.notes.at(1).lines, QStringList({u8("second of two")}));
}

TEST_F(GedcomImport, PortraitsAreCopiedFromTheLinkedFiles)
{
    // Paths on a case-sensitive file system, absolute and relative to the GEDCOM file.
    const QString pictures = m_folder.root() + QLatin1String("Pictures/");
    // The pictures lie outside the data folder; "../Pictures" in writeFile names the same folder
    // as pictures.
    QDir().mkpath(pictures + QLatin1String("Sub"));
    const QByteArray rex = jpeg(Qt::red);
    const QByteArray bella = jpeg(Qt::blue);
    m_folder.writeFile(QStringLiteral("../Pictures/Rex Photo.JPG"), rex);
    m_folder.writeFile(QStringLiteral("../Pictures/Sub/bella.jpg"), bella);
    m_folder.writeFile(QStringLiteral("../Pictures/secret.txt"), "a password");
    // The existing foto/Bella.jpg is expected to be replaced by the linked picture.
    m_folder.writeFile(QStringLiteral("foto/Bella.jpg"), "old bella");
    m_folder.writeFile(QStringLiteral("foto/Max.jpg"), "max stays");
    m_folder.writeFile(QStringLiteral("foto/Tom.jpg"), "tom stays");
    const QString gedcom = pictures + QLatin1String("family.ged");
    const QByteArray rexPhoto = (pictures + QLatin1String("Rex Photo.JPG")).toUtf8();
    // Rex's link is absolute and ends in ".JPG"; Bella's link is relative to the folder holding
    // family.ged.
    m_folder.writeFile(QStringLiteral("../Pictures/family.ged"),
                       "0 HEAD\n0 @1@ INDI\n1 NAME Rex\n1 OBJE\n2 FORM jpg\n2 FILE " + rexPhoto
                           + "\n0 @2@ INDI\n1 NAME Bella\n1 OBJE\n2 FILE Sub/bella.jpg\n"
                             "0 @3@ INDI\n1 NAME Max\n1 OBJE\n2 FILE /nowhere/max.jpg\n"
                             // Only pictures are copied: a link to any other file copies nothing.
                             "0 @4@ INDI\n1 NAME Tom\n1 OBJE\n2 FILE secret.txt\n0 TRLR\n");
    const Gedcom::ImportReport report = import(gedcom);
    // Only the text file is reported; Max's missing file gives no problem entry.
    ASSERT_EQ(report.problems.size(), 1);
    EXPECT_TRUE(report.problems.first().contains(QLatin1String("secret.txt")));
    EXPECT_EQ(m_folder.readFile(QStringLiteral("foto/Rex.jpg")), rex);
    EXPECT_EQ(m_folder.readFile(QStringLiteral("foto/Bella.jpg")), bella);
    // Max's link points nowhere, so his existing portrait is kept.
    EXPECT_EQ(m_folder.readFile(QStringLiteral("foto/Max.jpg")), "max stays");
    EXPECT_EQ(m_folder.readFile(QStringLiteral("foto/Tom.jpg")), "tom stays");
    // Portraits are copied, so the source file stays.
    EXPECT_TRUE(m_folder.exists(QStringLiteral("../Pictures/Rex Photo.JPG")));
}

TEST_F(GedcomImport, PortraitLinkedFromItsOwnPlaceStays)
{
    m_folder.writeFile(QStringLiteral("foto/Rex.jpg"), "rex");
    const QString gedcom = m_folder.root() + QLatin1String("own.ged");
    const QByteArray portrait = (paths().portraitFolder + QLatin1String("Rex.jpg")).toUtf8();
    // The link points at the very file the import would write as Rex's portrait.
    m_folder.writeFile(QStringLiteral("../own.ged"), "0 HEAD\n0 @0@ INDI\n1 NAME Rex //\n1 OBJE\n2 FILE " + portrait + "\n0 TRLR\n");
    import(gedcom);
    // Importing a portrait from its own place must leave its bytes as they were.
    EXPECT_EQ(m_folder.readFile(QStringLiteral("foto/Rex.jpg")), "rex");
}

TEST_F(GedcomImport, FileThatCannotBeReadLeavesEverythingAsItWas)
{
    m_reg.AppendAnimal(animal({{Field::NAM, "Rex"}}));
    m_folder.writeFile(QStringLiteral("Gorvane.csv"), "old data\r\n");
    const Gedcom::ImportReport report =
        Gedcom::ImportGedcom(m_reg, m_folder.root() + QLatin1String("missing.ged"), paths(), TextEncoding::Ansi);
    EXPECT_FALSE(report.status);
    // The failure message names the file that could not be read.
    EXPECT_TRUE(report.status.message().contains(QLatin1String("missing.ged")));
    ASSERT_EQ(m_reg.count(), 1);
    EXPECT_EQ(field(0, Field::NAM), u8("Rex"));
    // The data file is not rewritten when the import fails.
    EXPECT_EQ(m_folder.readFile(QStringLiteral("Gorvane.csv")), "old data\r\n");
}

// The wrong file chosen: nothing of the register or the data folder changes.
TEST_F(GedcomImport, FilesThatAreNoGedcomOfAnimalsAreRefused)
{
    // None of these is a GEDCOM of animals: some lack individuals, some lack a header, and one is
    // UTF-16 text.
    const std::pair<const char *, QByteArray> cases[] = {
        {"no individuals", "0 HEAD\n1 CHAR ANSI\n0 TRLR\n"},
        {"no header", "0 @1@ INDI\n1 NAME Rex\n0 TRLR\n"},
        {"a text", "Notes about the litter.\nRex is well.\n"},
        {"empty", ""},
        {"random bytes", QByteArray("\x89\x01\xfe\x00\x13 INDI\x07\xff", 12)},
        {"UTF-16", QByteArray("\xff\xfe" "0\0 \0H\0E\0A\0D\0\n\0" "0\0 \0I\0N\0D\0I\0\n\0", 28)},
    };
    m_reg.AppendAnimal(animal({{Field::NAM, "Rex"}}));
    m_folder.writeFile(QStringLiteral("Gorvane.csv"), "old data\r\n");
    for (const auto &[what, bytes] : cases) {
        m_folder.writeFile(QStringLiteral("../wrong.ged"), bytes);
        const Gedcom::ImportReport report =
            Gedcom::ImportGedcom(m_reg, m_folder.root() + QLatin1String("wrong.ged"), paths(), TextEncoding::Utf8);
        EXPECT_FALSE(report.status) << what;
        // refused marks a file rejected for its content, as distinct from one that could not be
        // read.
        EXPECT_TRUE(report.refused) << what;
        // The register is checked after each case, so no refused file may add or drop rows.
        ASSERT_EQ(m_reg.count(), 1) << what;
        EXPECT_EQ(field(0, Field::NAM), u8("Rex")) << what;
        EXPECT_EQ(m_folder.readFile(QStringLiteral("Gorvane.csv")), "old data\r\n") << what;
    }
}

TEST_F(GedcomImport, OnlyRegularFilesAreRead)
{
    const QString fifo = m_folder.root() + QLatin1String("pipe.ged");
    // Opening a FIFO for reading blocks until a writer opens it, so the import must reject it by
    // file type or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Gedcom::ImportReport report = Gedcom::ImportGedcom(m_reg, fifo, paths(), TextEncoding::Utf8);
    EXPECT_FALSE(report.status);
    EXPECT_TRUE(report.status.message().contains(QLatin1String("not a regular file")));
    // A device such as /dev/zero gives bytes without end and must be refused as well.
    const Gedcom::ImportReport device =
        Gedcom::ImportGedcom(m_reg, QStringLiteral("/dev/zero"), paths(), TextEncoding::Utf8);
    EXPECT_FALSE(device.status);
}

} // namespace
