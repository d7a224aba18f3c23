/*
 * Builds a 600-animal register with the test generator, exports it as GEDCOM and imports it again,
 * checking that the animals, their notes and their portraits come back unchanged. SetUp fills the
 * custom fields and the date and place fields on every seventh row. Before each export, writeFiles
 * puts the generator's notes, and a portrait for every fiftieth row, into the data folder.
 * roundTrip does one UTF-8 or ANSI pass; for ANSI, keepToCodePage first rewrites every text into
 * code page 1250. Two more tests check that a file written in stretches matches the text encoded
 * at once, and that an import into a second data folder copies the notes and portraits there.
 */
#include "core/gedcom/gedcomexport.h"
#include "core/gedcom/gedcomimport.h"

#include "gedcomtest.h"
#include "genregister/registergenerator.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace Gorvane;
using namespace Gorvane::Testing;

namespace {

// The custom fields that SetUp writes on every seventh row and that expectSameAnimals compares
// after import.
const Field customFields[] = {Field::BRE, Field::CLR, Field::SIZ, Field::OWN, Field::REG, Field::AWA, Field::CTR,
                              Field::WGT, Field::BRR, Field::STM, Field::EXT, Field::CLS, Field::TST, Field::PNO};

// TEXT with each character the ANSI code page cannot hold written as its code ("Б" is "x411"),
// so that names stay distinct.
QString inCodePage(const QString &text)
{
    QString result;
    for (QChar c : text) {
        // Each character is tested on its own, so a name loses only the letters the code page
        // lacks and keeps the rest readable.
        if (CodePages::ansi().canEncode(QStringView(&c, 1)))
            result += c;
        else
            result += u'x' + QString::number(c.unicode(), 16);
    }
    return result;
}

class GedcomRoundTrip : public GedcomTest
{
protected:
    void SetUp() override
    {
        GedcomTest::SetUp();
        Generator::Options options;
        options.animals = 600;
        // A fixed seed gives the same 600 animals on every run, so a failure can be repeated.
        options.seed = 7;
        options.notedShare = 0.1;
        m_generated = Generator::generate(options);
        TAnimalRegister &reg = m_generated.reg;
        // Every field the export carries, with the characters it must carry as written.
        for (int row = 0; row < reg.count(); row += 7) {
            for (Field f : customFields)
                reg.SetField(row, f, QString(fieldCodes()[size_t(f)] + u8(" Wert ä/Б ") + QString::number(row)));
            // END gets a qualified date and PLD a place with a bracketed position; the import must
            // give both back as written.
            reg.SetField(row, Field::END, u8("after 2015"));
            reg.SetField(row, Field::PLD, u8("Lyon [45.76|4.84]"));
        }
    }

    // The generated names hold Cyrillic and Polish letters, which no one Windows code page holds
    // together: for an ANSI file the register keeps to the code page.
    void keepToCodePage()
    {
        TAnimalRegister &reg = m_generated.reg;
        // Every field of every row is rewritten, and below it each note's name and text, so the
        // notes keep matching the rewritten register.
        for (int row = 0; row < reg.count(); ++row) {
            for (int f = 0; f < FieldCount; ++f)
                reg.SetField(row, Field(f), inCodePage(reg.FieldOf(row, Field(f)).toString()));
        }
        for (Generator::Note &note : m_generated.notes) {
            note.name = inCodePage(note.name);
            note.text = inCodePage(note.text);
        }
    }

    // Notes for the noted animals and a portrait for every fiftieth.
    void writeFiles()
    {
        // Note text is split at "\n" into lines, the same form roundTrip compares after import.
        for (const Generator::Note &note : std::as_const(m_generated.notes))
            writeNote(note.name, note.text.split(u'\n'));
        const TAnimalRegister &reg = m_generated.reg;
        // Rows 0, 50, 100 and so on; with 600 animals that is 12 portraits, each named after its
        // animal.
        for (int row = 0; row < reg.count(); row += 50)
            m_folder.writeFile(u8("foto/%1.jpg").arg(reg.FieldOf(row, Field::NAM)), portraitOf(row));
    }

    // A small JPEG of its own for each row.
    static QByteArray portraitOf(int row)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        // The colour comes from the row (red row % 256, green row / 256 % 256), so rows 0 to 550
        // in steps of 50 each get different image bytes and a swapped portrait is caught.
        image.fill(qRgb(row % 256, (row / 256) % 256, 128));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }

    void roundTrip(TextEncoding charset)
    {
        writeFiles();
        const QString file = m_folder.root() + QLatin1String("roundtrip.ged");
        const SaveReport exported = Gedcom::ExportGedcom(m_generated.reg, file, paths(), charset);
        ASSERT_TRUE(exported.status);
        // An empty lossyAnimals means no animal lost text in encoding; for ANSI this holds only
        // after keepToCodePage.
        EXPECT_TRUE(exported.lossyAnimals.isEmpty());

        TAnimalRegister back;
        const Gedcom::ImportReport imported = Gedcom::ImportGedcom(back, file, paths(), charset);
        ASSERT_TRUE(imported.status);
        // On failure, every import problem is printed, one per line.
        EXPECT_TRUE(imported.problems.isEmpty()) << imported.problems.join(u'\n').toStdString();
        expectSameAnimals(back);
        ASSERT_FALSE(m_generated.notes.isEmpty());
        for (const Generator::Note &note : std::as_const(m_generated.notes))
            EXPECT_EQ(noteOf(note.name), note.text.split(u'\n'));
        // The portraits linked from their own place stay as they were.
        const QString name = m_generated.reg.FieldOf(50, Field::NAM).toString();
        EXPECT_EQ(m_folder.readFile(u8("foto/%1.jpg").arg(name)), portraitOf(50));
    }

    void expectSameAnimals(const TAnimalRegister &back) const
    {
        const TAnimalRegister &reg = m_generated.reg;
        // The row count is checked first, so the column comparisons below line up.
        ASSERT_EQ(back.count(), reg.count());
        const Field carried[] = {Field::NAM, Field::FAT, Field::MOT, Field::SEX, Field::BEG,
                                 Field::END, Field::PLB, Field::PLD};
        for (Field f : carried)
            EXPECT_EQ(back.valuesOf(f), reg.valuesOf(f)) << fieldCodes()[size_t(f)].toStdString();
        for (Field f : customFields)
            EXPECT_EQ(back.valuesOf(f), reg.valuesOf(f)) << fieldCodes()[size_t(f)].toStdString();
        // After import, PLL is empty on every row.
        EXPECT_EQ(back.valuesOf(Field::PLL), QStringList(reg.count(), QString()));
    }

    Generator::Generated m_generated;
};

TEST_F(GedcomRoundTrip, Utf8FileGivesTheRegisterBack)
{
    roundTrip(TextEncoding::Utf8);
}

TEST_F(GedcomRoundTrip, AnsiFileGivesTheRegisterBack)
{
    // The code page is set before keepToCodePage, which tests characters against the current ANSI
    // page.
    CodePages::setAnsiNumber(1250);
    keepToCodePage();
    roundTrip(TextEncoding::Ansi);
}

// The file is encoded and written a stretch of lines at a time: it holds the bytes of the whole
// text encoded at once, and names the same animals a code page cannot hold.
TEST_F(GedcomRoundTrip, FileWrittenInStretchesHoldsTheWholeTextsBytes)
{
    Generator::Options options;
    // 8000 animals make the text longer than 2 << 20 = 2,097,152 characters, enough for several
    // stretches.
    options.animals = 8000;
    const Generator::Generated large = Generator::generate(options);
    const QString file = m_folder.root() + QLatin1String("large.ged");
    // Code page 1251 holds Cyrillic but not Polish letters, so the ANSI pass must report lossy
    // animals and the UTF-8 pass none.
    CodePages::setAnsiNumber(1251);
    for (const TextEncoding charset : {TextEncoding::Utf8, TextEncoding::Ansi}) {
        const Gedcom::ExportText text = Gedcom::exportGedcomText(large.reg, paths(), charset, QDate::currentDate());
        ASSERT_GT(text.text.size(), 2 << 20) << "several stretches";
        QStringList lossy;
        // Encoding the whole text at once gives the reference bytes and the lossy list that the
        // written file is compared with.
        const QByteArray whole = Gedcom::encodeGedcom(text, large.reg, charset, &lossy);
        const SaveReport exported = Gedcom::ExportGedcom(large.reg, file, paths(), charset);
        ASSERT_TRUE(exported.status);
        EXPECT_TRUE(m_folder.readFile(QStringLiteral("../large.ged")) == whole) << int(charset);
        EXPECT_EQ(exported.lossyAnimals, lossy);
        EXPECT_EQ(lossy.isEmpty(), charset == TextEncoding::Utf8) << "the Polish names are lost in 1251";
    }
}

TEST_F(GedcomRoundTrip, ImportIntoAnotherDataFolderTakesNotesAndPortraits)
{
    writeFiles();
    const QString file = m_folder.root() + QLatin1String("roundtrip.ged");
    ASSERT_TRUE(Gedcom::ExportGedcom(m_generated.reg, file, paths(), TextEncoding::Utf8).status);

    QTemporaryDir other;
    AppPaths q = paths();
    // A second, empty data folder; rebuild is called after dataFolder changes, so the portrait and
    // text folders used below lie under it.
    q.dataFolder = other.path() + u'/';
    q.rebuild();
    TAnimalRegister back;
    ASSERT_TRUE(Gedcom::ImportGedcom(back, file, q, TextEncoding::Utf8).status);
    expectSameAnimals(back);

    int portraits = 0;
    for (int row = 0; row < back.count(); ++row) {
        const QString name = back.FieldOf(row, Field::NAM).toString();
        QFile portrait(q.portraitFolder + name + QLatin1String(".jpg"));
        // Only rows 0, 50, ... 550 had a portrait; every other row must have none in the new
        // folder.
        if (row % 50 == 0) {
            ++portraits;
            ASSERT_TRUE(portrait.open(QIODevice::ReadOnly)) << row;
            EXPECT_EQ(portrait.readAll(), portraitOf(row));
        } else {
            EXPECT_FALSE(portrait.exists()) << row;
        }
    }
    // 600 rows in steps of 50 give 12 portraits.
    EXPECT_EQ(portraits, 12);
    ASSERT_FALSE(m_generated.notes.isEmpty());
    for (const Generator::Note &note : std::as_const(m_generated.notes)) {
        const Result<QStringList> lines = Notes::notePlainLines(q.textFolder + note.name + QLatin1String(".txt"));
        ASSERT_TRUE(lines) << note.name.toStdString();
        EXPECT_EQ(lines.value(), note.text.split(u'\n'));
    }
    // The text folder holds one file per note and nothing else.
    EXPECT_EQ(QDir(q.textFolder).entryList(QDir::Files).size(), m_generated.notes.size());
}

} // namespace
