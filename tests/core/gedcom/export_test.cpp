/*
 * Exports a seven-animal register to GEDCOM and compares the whole file, byte for byte, against a
 * golden text. Before the comparison, %CHAR% and %PORTRAITS% are filled in, "$" is turned into a
 * trailing blank and line ends become CR LF. The fixture's SetUp writes the note and portrait
 * files that the export links. It also writes a .bmp portrait and a note for an animal outside the
 * register, and neither of these may be linked. exported() runs ExportGedcom into out.ged and
 * returns the bytes read back, so each test checks only file content and the list of lossy
 * animals. Further tests cover code-page losses, placeholder rows, cross-reference numbering with
 * ten animals and an unwritable path.
 */
#include "core/gedcom/gedcomexport.h"

#include "gedcomtest.h"

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// Passed to every export so the header's DATE line is fixed and the golden text does not depend on
// the clock.
const QDate exportDay(2024, 3, 7);

// Seven animals: full siblings, a half-sibling by the father, a pup with only its mother in the
// register, one whose father is unknown to the register, qualified dates, places with and without
// dates, all fourteen fields, two notes and a portrait.
TAnimalRegister smallRegister()
{
    TAnimalRegister reg;
    // The PLL value "Home Street 1" appears nowhere in the golden text. The PLB place is written
    // under BIRT only because a birth date is present.
    reg.AppendAnimal(animal({{Field::NAM, "Rex von Hof"}, {Field::SEX, "M"}, {Field::BRE, "Labrador Retriever"},
                             {Field::CLR, "black"}, {Field::OWN, "Ann Müller"}, {Field::PNO, "PN-1"},
                             {Field::BEG, "01.02.2003"}, {Field::PLB, "Berlin"}, {Field::PLL, "Home Street 1"}}));
    // Bella's places have no dates, and the golden text gives her no BIRT or DEAT at all. A place
    // is written only under an event that has a date, as Pup's DEAT with Lyon shows.
    reg.AppendAnimal(animal({{Field::NAM, "Bella"}, {Field::SEX, "F"}, {Field::PLB, "Paris"}, {Field::PLD, "Lyon"}}));
    // The qualified date comes out as "BET 2010 AND 2011". The day 00 drops the day, so
    // "00.06.2020" becomes "JUN 2020".
    reg.AppendAnimal(animal({{Field::NAM, "Pup"}, {Field::SEX, "m"}, {Field::FAT, "Rex von Hof"},
                             {Field::MOT, "Bella"}, {Field::BEG, "between 2010 and 2011"}, {Field::END, "00.06.2020"},
                             {Field::PLD, "Lyon"}}));
    // "Stranger" is not in the register, so family @8@ gets only HUSB @0@ and its child.
    reg.AppendAnimal(animal({{Field::NAM, "Half Sister"}, {Field::FAT, "Rex von Hof"}, {Field::MOT, "Stranger"}}));
    reg.AppendAnimal(animal({{Field::NAM, "Only Mum Pup"}, {Field::SEX, "F"}, {Field::MOT, "Bella"}}));
    // Its father "Nobody" is not in the register, so no family is made and Stray gets no FAMC
    // line.
    reg.AppendAnimal(animal({{Field::NAM, "Stray"}, {Field::FAT, "Nobody"}, {Field::BRE, "breed"}, {Field::CLR, "colour"},
                             {Field::SIZ, "size"}, {Field::OWN, "owner"}, {Field::REG, "certificate"},
                             {Field::AWA, "awards"}, {Field::CTR, "country"}, {Field::WGT, "weight"},
                             {Field::BRR, "breeder"}, {Field::STM, "tattoo"}, {Field::EXT, "exterior"},
                             {Field::CLS, "class"}, {Field::TST, "tests"}, {Field::PNO, "number"}}));
    // The blanks around the father's name do not stop the match: Pup Two joins family @7@ with
    // Pup.
    reg.AppendAnimal(animal({{Field::NAM, "Pup Two"}, {Field::FAT, " Rex von Hof "}, {Field::MOT, "Bella"}}));
    return reg;
}

// Cross-references number individuals by row (@0@ to @6@), then families from the animal count
// (@7@ to @9@), then notes at twice the count plus the row. So Rex, at row 0, gets @14@, and Pup,
// at row 2, gets @16@. A name's first word goes between slashes after the rest, so "Rex von Hof"
// gives "von Hof /Rex/", and a single word gets empty slashes.
const char *const smallRegisterGedcom = R"(0 HEAD
1 SOUR Gorvane
2 VERS 1.0.0
1 DEST Gorvane
1 DATE 07 MAR 2024
1 CHAR %CHAR%
1 GEDC
2 VERS 5.5
0 @0@ INDI
1 NAME von Hof /Rex/
1 SEX M
1 ABRE Labrador Retriever
1 ACLR black
1 AOWN Ann Müller
1 APNO PN-1
1 BIRT
2 DATE 01 FEB 2003
2 PLAC Berlin
1 FAMS @7@
1 FAMS @8@
1 NOTE @14@
1 OBJE
2 FILE %PORTRAITS%Rex von Hof.jpg
3 FORM jpg
2 TITL Rex von Hof
0 @1@ INDI
1 NAME Bella //
1 SEX F
1 FAMS @7@
1 FAMS @9@
0 @2@ INDI
1 NAME Pup //
1 BIRT
2 DATE BET 2010 AND 2011
1 DEAT$
2 DATE JUN 2020
2 PLAC Lyon
1 FAMC @7@
1 NOTE @16@
0 @3@ INDI
1 NAME Sister /Half/
1 FAMC @8@
0 @4@ INDI
1 NAME Mum Pup /Only/
1 SEX F
1 FAMC @9@
0 @5@ INDI
1 NAME Stray //
1 ABRE breed
1 ACLR colour
1 ASIZ size
1 AOWN owner
1 AREG certificate
1 AAWA awards
1 ACTR country
1 AWGT weight
1 ABRR breeder
1 ASTM tattoo
1 AEXT exterior
1 ACLS class
1 ATST tests
1 APNO number
0 @6@ INDI
1 NAME Two /Pup/
1 FAMC @7@
0 @7@ FAM
1 HUSB @0@
1 WIFE @1@
1 CHIL @2@
1 CHIL @6@
0 @8@ FAM
1 HUSB @0@
1 CHIL @3@
0 @9@ FAM
1 WIFE @1@
1 CHIL @4@
0 @14@ NOTE
1 CONT First line
1 CONT$
1 CONT Third; with a semicolon
0 @16@ NOTE
1 CONT a plain note
0 TRLR
)";

// The expected file text with CR LF line ends.
QString expectedText(const char *golden, const char *charset)
{
    QString text = u8(golden);
    text.replace(QLatin1String("%CHAR%"), QLatin1String(charset));
    // Portrait paths in the file are built from the data folder's portrait folder, so they can
    // only be known at run time.
    text.replace(QLatin1String("%PORTRAITS%"), paths().portraitFolder);
    // "$" marks a blank at the end of a line, which editors would strip from the source.
    text.replace(QLatin1String("$\n"), QLatin1String(" \n"));
    // Done last, so the "$\n" replacement above still finds bare line ends.
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

class GedcomExport : public GedcomTest
{
protected:
    void SetUp() override
    {
        GedcomTest::SetUp();
        // The empty middle line is exported as a CONT line with a trailing blank, which is the "$"
        // in the golden text.
        writeNote(u8("Rex von Hof"), {u8("First line"), QString(), u8("Third; with a semicolon")});
        // Pup's note is linked as @16@ and exported without its CR LF ending.
        m_folder.writeFile(QStringLiteral("text/Pup.txt"), "a plain note\r\n");
        m_folder.writeFile(QStringLiteral("foto/Rex von Hof.jpg"), "jpeg");
        // A portrait in another form and a note of nobody in the register are not linked.
        m_folder.writeFile(QStringLiteral("foto/Bella.bmp"), "bmp");
        m_folder.writeFile(QStringLiteral("text/Nobody.txt"), "x");
    }

    QByteArray exported(const TAnimalRegister &reg, TextEncoding charset, QStringList *lossy = nullptr)
    {
        const QString path = m_folder.root() + QLatin1String("out.ged");
        // A silent progress callback and the fixed export day keep the output repeatable.
        const SaveReport report = Gedcom::ExportGedcom(reg, path, paths(), charset, silentProgress(), exportDay);
        EXPECT_TRUE(report.status) << report.status.message().toStdString();
        if (lossy)
            *lossy = report.lossyAnimals;
        QFile file(path);
        // An unreadable file gives an empty array, so a failed export also fails any content
        // comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(GedcomExport, SmallRegisterInTheAnsiCodePage)
{
    const TAnimalRegister reg = smallRegister();
    QStringList lossy;
    const QByteArray bytes = exported(reg, TextEncoding::Ansi, &lossy);
    // The ANSI file is expected to hold one byte per character, hence toLatin1 on the golden text.
    EXPECT_EQ(bytes, expectedText(smallRegisterGedcom, "ANSI").toLatin1());
    // The owner's umlaut must be written as a single code-page byte, not as UTF-8.
    EXPECT_TRUE(bytes.contains("Ann M\xFCller\r\n"));
    EXPECT_TRUE(lossy.isEmpty());
}

TEST_F(GedcomExport, SmallRegisterInUtf8WithByteOrderMark)
{
    const QByteArray bytes = exported(smallRegister(), TextEncoding::Utf8);
    // The UTF-8 export starts with a byte-order mark and names UTF8 in its CHAR line.
    EXPECT_EQ(bytes, "\xEF\xBB\xBF" + expectedText(smallRegisterGedcom, "UTF8").toUtf8());
}

TEST_F(GedcomExport, AnimalsTheCodePageCannotHoldAreNamed)
{
    TAnimalRegister reg = smallRegister();
    // Row 3 is renamed to a name the Western code page set in SetUp cannot hold.
    reg.SetField(3, Field::NAM, u8("Рекс"));
    writeNote(u8("Bella"), {u8("Лада")});
    QStringList lossy;
    const QByteArray bytes = exported(reg, TextEncoding::Ansi, &lossy);
    // Each character the code page lacks becomes "?", so the four letters give four question
    // marks.
    EXPECT_TRUE(bytes.contains("1 NAME ???? //\r\n"));
    // Both the renamed animal and Bella are reported: Bella's name fits the code page, but her new
    // note does not.
    EXPECT_EQ(lossy, QStringList({u8("Bella"), u8("Рекс")}));

    // With this code page the renamed row's name is written as the four bytes below, and Bella's
    // note fits as well.
    CodePages::setAnsiNumber(1251);
    EXPECT_TRUE(exported(reg, TextEncoding::Ansi, &lossy).contains("1 NAME \xD0\xE5\xEA\xF1 //\r\n"));
    // The only animal left lossy is the one whose owner value holds a character this code page
    // lacks.
    EXPECT_EQ(lossy, QStringList({u8("Rex von Hof")})); // "Müller"
}

TEST_F(GedcomExport, PlaceholderRegisterGivesHeaderAndTrailerOnly)
{
    // The golden text up to the first individual is the header shared by every export.
    const QString header = expectedText(smallRegisterGedcom, "ANSI").section(QLatin1String("0 @0@"), 0, 0);
    TAnimalRegister reg;
    // An empty register and a register of one placeholder row both give header and trailer only.
    EXPECT_EQ(exported(reg, TextEncoding::Ansi), (header + QLatin1String("0 TRLR\r\n")).toLatin1());
    reg.appendPlaceholder();
    EXPECT_EQ(exported(reg, TextEncoding::Ansi), (header + QLatin1String("0 TRLR\r\n")).toLatin1());

    // Any other register is written row by row, rows without a name included.
    reg.appendPlaceholder();
    // Nameless rows are written with empty given part and empty slashes.
    EXPECT_EQ(exported(reg, TextEncoding::Ansi),
              (header + QLatin1String("0 @0@ INDI\r\n1 NAME  //\r\n0 @1@ INDI\r\n1 NAME  //\r\n0 TRLR\r\n")).toLatin1());
}

TEST_F(GedcomExport, NumbersWithTenAnimals)
{
    TAnimalRegister reg;
    // Ten animals move every family and note number, as checked below.
    for (int i = 0; i < 10; ++i)
        reg.AppendAnimal(animal({{Field::NAM, QByteArray("A" + QByteArray::number(i)).constData()}}));
    reg.SetField(2, Field::FAT, u8("A0"));
    reg.SetField(2, Field::MOT, u8("A1"));
    reg.SetField(9, Field::MOT, u8("A1"));
    writeNote(u8("A2"), {u8("note")});
    const QString text = QString::fromLatin1(exported(reg, TextEncoding::Ansi));
    // With ten animals, families start at @10@, and row 2's note is numbered 2 × 10 + 2 = @22@.
    EXPECT_TRUE(text.contains(u8("0 @2@ INDI\r\n1 NAME A2 //\r\n1 FAMC @10@\r\n1 NOTE @22@\r\n")));
    EXPECT_TRUE(text.contains(u8("0 @1@ INDI\r\n1 NAME A1 //\r\n1 FAMS @10@\r\n1 FAMS @11@\r\n")));
    // A1 is wife in two families, numbered in the order of their first child's row: @10@ for row 2
    // and @11@ for row 9.
    EXPECT_TRUE(text.contains(u8("0 @10@ FAM\r\n1 HUSB @0@\r\n1 WIFE @1@\r\n1 CHIL @2@\r\n"
                                 "0 @11@ FAM\r\n1 WIFE @1@\r\n1 CHIL @9@\r\n0 @22@ NOTE\r\n1 CONT note\r\n0 TRLR\r\n")));
}

TEST_F(GedcomExport, UnwritableFileIsReportedAndTheRegisterStays)
{
    const TAnimalRegister reg = smallRegister();
    // The parent folders do not exist, so the file cannot be created. The progress and date
    // arguments are left at their defaults.
    const SaveReport report = Gedcom::ExportGedcom(reg, m_folder.root() + QLatin1String("missing/folder/out.ged"),
                                                   paths(), TextEncoding::Ansi);
    EXPECT_FALSE(report.status);
    EXPECT_FALSE(report.status.message().isEmpty());
    // A failed export leaves the register's seven rows in place.
    EXPECT_EQ(reg.count(), 7);
}

} // namespace
