/*
 * Tests the card path of RegisterSession: saveCard edits an existing row, and addCard appends a
 * new one. Both check the name, rename files, write or remove pictures and update parent
 * references. The Kennel fixture saves and loads a three-animal register in a temporary folder and
 * puts Rex's portrait, icon, note and album on disk. Each test edits a card and checks the
 * outcome, the stored values and the files. The last tests cover the free helpers that map sex
 * words to codes, list parent candidates and load card pictures with their fallbacks.
 */
#include "core/register/cardsave.h"
#include "core/register/registersession.h"
#include "core/register/iconcut.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

using namespace Gorvane;

namespace {

// Builds a row with only name, sex and father set; the other fields keep their defaults.
AnimalValues animal(const QString &name, const QString &sex = {}, const QString &father = {})
{
    AnimalValues v;
    v[size_t(Field::NAM)] = name;
    v[size_t(Field::SEX)] = sex;
    v[size_t(Field::FAT)] = father;
    return v;
}

// A flat single-colour image, so any pixel read back can be compared with the colour that went in.
QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes to JPEG at quality 90 in memory, so tests can write real image bytes through the folder
// helper.
QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// The same as jpegBytes but as BMP, which keeps colours exactly.
QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Rex with a portrait, an icon, a note and a photo album; Pup his son; Bella a female.
// An open session over a register of ANIMALS, saved in the data folder first.
struct OpenRegister
{
    // reg is declared before session, so the register exists before the session is built on it;
    // members initialise in declaration order.
    TAnimalRegister reg;
    RegisterSession session{reg, paths()};

    explicit OpenRegister(const QList<AnimalValues> &animals)
    {
        for (const AnimalValues &values : animals)
            reg.AppendAnimal(values);
        // An empty list still gets a placeholder row, so there is always one row to save; the
        // placeholder test below relies on this.
        if (reg.count() == 0)
            reg.appendPlaceholder();
        // The register is saved before lock and load, so the session reads back exactly these
        // rows. Each step is checked with EXPECT_TRUE, so a failure is reported while the fixture
        // is still built.
        EXPECT_TRUE(SaveStringGrid(reg, paths().dataFile, TextEncoding::Utf8).status);
        EXPECT_TRUE(session.lockDataFolder());
        EXPECT_TRUE(session.load());
    }
};

struct Kennel
{
    // folder is declared before open, so the temporary folder is set up before OpenRegister saves
    // the data file into it.
    Testing::TempDataFolder folder;
    // Rex is row 0, Pup is row 1 with Rex as father, and Bella is row 2.
    OpenRegister open{{animal(QStringLiteral("Rex"), QStringLiteral("M")),
                       animal(QStringLiteral("Pup"), QStringLiteral("M"), QStringLiteral("Rex")),
                       animal(QStringLiteral("Bella"), QStringLiteral("F"))}};
    TAnimalRegister &reg = open.reg;
    RegisterSession &session = open.session;

    Kennel()
    {
        // Rex has two portraits of different sizes and colours, a 40x30 JPEG and a 4x4 BMP, so the
        // picture tests can tell which one was loaded. The icon is a 64x64 blue BMP.
        folder.writeFile(QStringLiteral("foto/Rex.jpg"), jpegBytes(filled(40, 30, qRgb(200, 0, 0))));
        folder.writeFile(QStringLiteral("foto/Rex.bmp"), bmpBytes(filled(4, 4, qRgb(0, 200, 0))));
        folder.writeFile(QStringLiteral("icon/Rex.bmp"), bmpBytes(filled(64, 64, qRgb(0, 0, 200))));
        folder.writeFile(QStringLiteral("text/Rex.txt"), "note");
        folder.writeFile(QStringLiteral("fotos/Rex/a.jpg"), "x");
    }
};

} // namespace

TEST(CardSave, RenameMovesFilesFollowsChildrenAndStoresFieldsUntrimmed)
{
    Kennel k;
    AnimalValues edited = k.reg.rowValues(0);
    edited[size_t(Field::NAM)] = QStringLiteral("  Max ");
    edited[size_t(Field::BRE)] = QStringLiteral(" Collie ");
    edited[size_t(Field::BEG)] = QStringLiteral("before 2001");

    // An empty CardPictures changes no pictures; only the values and the rename are applied.
    const CardSaveResult r = k.session.saveCard(0, edited, {});

    ASSERT_EQ(r.outcome, CardSaveResult::Outcome::Saved);
    // Only the name is trimmed; breed keeps its spaces and the birth field keeps free text such as
    // "before 2001".
    EXPECT_EQ(r.name, QStringLiteral("Max"));
    EXPECT_EQ(k.reg.FieldOf(0, Field::NAM), QStringLiteral("Max"));
    EXPECT_EQ(k.reg.FieldOf(0, Field::BRE), QStringLiteral(" Collie "));
    EXPECT_EQ(k.reg.FieldOf(0, Field::BEG), QStringLiteral("before 2001"));
    // Pup's father follows the rename in the same save.
    EXPECT_EQ(k.reg.FieldOf(1, Field::FAT), QStringLiteral("Max"));
    // Every one of Rex's files moves, including the album folder, and none stays under the old
    // name.
    for (const char *moved : {"foto/%1.jpg", "foto/%1.bmp", "icon/%1.bmp", "text/%1.txt", "fotos/%1/a.jpg"}) {
        EXPECT_TRUE(k.folder.exists(QString::fromLatin1(moved).arg(QStringLiteral("Max")))) << moved;
        EXPECT_FALSE(k.folder.exists(QString::fromLatin1(moved).arg(QStringLiteral("Rex")))) << moved;
    }
    EXPECT_TRUE(r.fileErrors.isEmpty());
}

TEST(CardSave, ANewLetterCaseOfTheOwnNameIsARename)
{
    Kennel k;
    // "REX" differs from "Rex" only in case. This is allowed for the row's own name and is treated
    // as a rename, so the files and Pup's father field follow.
    const CardSaveResult r = k.session.saveCard(0, animal(QStringLiteral("REX"), QStringLiteral("M")), {});
    ASSERT_EQ(r.outcome, CardSaveResult::Outcome::Saved);
    EXPECT_EQ(k.reg.FieldOf(0, Field::NAM), QStringLiteral("REX"));
    EXPECT_EQ(k.reg.FieldOf(1, Field::FAT), QStringLiteral("REX"));
    EXPECT_TRUE(k.folder.exists(QStringLiteral("foto/REX.jpg")));
    EXPECT_FALSE(k.folder.exists(QStringLiteral("foto/Rex.jpg")));
}

// A save on row 0 is checked against the other rows: "pup" clashes with row 1 and " BELLA " with
// row 2 after trimming. A name that is only whitespace gives Blank with no key.
TEST(CardSave, RefusedAndBlankNamesStoreNothing)
{
    struct Case { bool newAnimal; const char *name; CardSaveResult::Outcome outcome; const char *key; };
    const Case cases[] = {
        {false, "pup", CardSaveResult::Outcome::Refused, "msg_person_already_list"},
        {false, " BELLA ", CardSaveResult::Outcome::Refused, "msg_person_already_list"},
        {false, "a/b", CardSaveResult::Outcome::Refused, "msg_not_symbol"},
        {false, "..", CardSaveResult::Outcome::Refused, "msg_not_symbol"},
        {false, " \t", CardSaveResult::Outcome::Blank, ""},
        // A new animal is checked against every row, the current animal's among them.
        {true, "rex", CardSaveResult::Outcome::Refused, "msg_person_already_list"},
        {true, "Rex?", CardSaveResult::Outcome::Refused, "msg_not_symbol"},
        {true, "", CardSaveResult::Outcome::Blank, ""},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh Kennel, so no case can see another's changes.
        Kennel k;
        AnimalValues values = animal(QString::fromUtf8(c.name), QStringLiteral("F"));
        values[size_t(Field::BRE)] = QStringLiteral("Collie");
        // The photo is both chosen and removed, so a save that got through would change Rex's
        // pictures; the checks below show that a refused or blank card touches neither.
        CardPictures pictures;
        pictures.photo = filled(10, 10, qRgb(1, 2, 3));
        pictures.photoChosen = true;
        pictures.photoRemoved = true;
        const CardSaveResult r = c.newAnimal ? k.session.addCard(values, pictures)
                                             : k.session.saveCard(0, values, pictures);
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.refusalKey, QString::fromLatin1(c.key)) << c.name;
        EXPECT_EQ(k.reg.count(), 3) << c.name;
        // Row 0 is exactly as loaded; the breed and sex from the card were not stored.
        EXPECT_EQ(k.reg.rowValues(0), animal(QStringLiteral("Rex"), QStringLiteral("M"))) << c.name;
        EXPECT_TRUE(k.folder.exists(QStringLiteral("foto/Rex.jpg"))) << c.name;
        EXPECT_TRUE(k.folder.exists(QStringLiteral("icon/Rex.bmp"))) << c.name;
    }
}

TEST(CardSave, PicturesAreWrittenAndRemovedUnderTheNewName)
{
    Kennel k;
    CardPictures chosen;
    chosen.photo = filled(120, 80, qRgb(10, 120, 240));
    chosen.photoChosen = true;
    chosen.icon = filled(64, 64, qRgb(250, 5, 5));
    // iconCut marks the icon image as one to be written.
    chosen.iconCut = true;
    ASSERT_EQ(k.session.saveCard(0, animal(QStringLiteral("Max"), QStringLiteral("M")), chosen).outcome,
              CardSaveResult::Outcome::Saved);

    // The format comes from the file's content, so this shows the portrait is really a JPEG and
    // not only named like one.
    QImageReader portrait(k.folder.dataFolder() + QStringLiteral("foto/Max.jpg"));
    EXPECT_EQ(portrait.format(), QByteArray("jpeg"));
    const QImage photo = portrait.read();
    ASSERT_EQ(photo.size(), QSize(120, 80));
    // Quality 100 keeps a flat colour within a step or two.
    const QRgb p = photo.pixel(60, 40);
    EXPECT_NEAR(qRed(p), 10, 2);
    EXPECT_NEAR(qGreen(p), 120, 2);
    EXPECT_NEAR(qBlue(p), 240, 2);
    QImageReader icon(k.folder.dataFolder() + QStringLiteral("icon/Max.bmp"));
    EXPECT_EQ(icon.format(), QByteArray("bmp"));
    // A BMP keeps the icon colour exactly, so no tolerance is needed here.
    EXPECT_EQ(icon.read().pixel(10, 10), qRgb(250, 5, 5));

    // Removing the photo deletes the JPEG portrait and the icon bitmap, not a bitmap portrait,
    // even when a photo was chosen before the removal.
    CardPictures removed = chosen;
    removed.photoRemoved = true;
    ASSERT_EQ(k.session.saveCard(0, animal(QStringLiteral("Max"), QStringLiteral("M")), removed).outcome,
              CardSaveResult::Outcome::Saved);
    EXPECT_FALSE(k.folder.exists(QStringLiteral("foto/Max.jpg")));
    EXPECT_FALSE(k.folder.exists(QStringLiteral("icon/Max.bmp")));
    // The BMP portrait stays.
    EXPECT_TRUE(k.folder.exists(QStringLiteral("foto/Max.bmp")));
}

TEST(CardSave, AFileThatCannotBeWrittenIsReportedAndTheCardStaysSaved)
{
    Kennel k;
    // Putting a plain file where the icon folder belongs makes writing icon/Max.bmp fail.
    QDir(k.folder.dataFolder() + QStringLiteral("icon")).removeRecursively();
    k.folder.writeFile(QStringLiteral("icon"), "a file where the folder belongs");
    CardPictures cut;
    cut.icon = filled(64, 64, qRgb(1, 1, 1));
    cut.iconCut = true;
    const CardSaveResult r = k.session.saveCard(0, animal(QStringLiteral("Max"), QStringLiteral("M")), cut);
    EXPECT_EQ(r.outcome, CardSaveResult::Outcome::Saved);
    // Only the icon write fails; the rename of Rex's other files still succeeds, so exactly one
    // error is reported.
    ASSERT_EQ(r.fileErrors.size(), 1);
    EXPECT_TRUE(r.fileErrors.first().contains(QStringLiteral("Max.bmp")));
    // The register keeps the new name even though a file failed.
    EXPECT_EQ(k.reg.FieldOf(0, Field::NAM), QStringLiteral("Max"));
}

TEST(CardSave, NewAnimalsAreAppendedWithTheirFiles)
{
    Kennel k;
    // The name and the country carry spaces on both sides; only the name is expected to be
    // trimmed.
    AnimalValues values = animal(QStringLiteral(" Luna "), QStringLiteral("F"), QStringLiteral("Rex"));
    values[size_t(Field::CTR)] = QStringLiteral(" NL ");
    CardPictures pictures;
    pictures.photo = filled(50, 50, qRgb(0, 0, 0));
    pictures.photoChosen = true;
    const CardSaveResult r = k.session.addCard(values, pictures);
    ASSERT_EQ(r.outcome, CardSaveResult::Outcome::Saved);
    // The new row goes after the three Kennel animals, at index 3.
    EXPECT_EQ(r.row, 3);
    // The stored row is the input with just the name trimmed.
    values[size_t(Field::NAM)] = QStringLiteral("Luna");
    EXPECT_EQ(k.reg.rowValues(3), values);
    EXPECT_TRUE(k.folder.exists(QStringLiteral("foto/Luna.jpg")));
    // No icon is written because iconCut was not set.
    EXPECT_FALSE(k.folder.exists(QStringLiteral("icon/Luna.bmp")));
}

TEST(CardSave, ThePlaceholderRowBecomesTheFirstAnimalOnlyWhenEdited)
{
    Testing::TempDataFolder folder;
    {
        // Saving over row 0 of a placeholder-only register turns the placeholder into the first
        // animal, so the count stays 1. The inner scope ends this OpenRegister before the second
        // one saves and locks the same folder.
        OpenRegister edited({});
        ASSERT_EQ(edited.session.saveCard(0, animal(QStringLiteral("Rex")), {}).outcome,
                  CardSaveResult::Outcome::Saved);
        EXPECT_EQ(edited.reg.count(), 1);
        EXPECT_EQ(edited.reg.FieldOf(0, Field::NAM), QStringLiteral("Rex"));
    }
    OpenRegister added({});
    ASSERT_EQ(added.session.addCard(animal(QStringLiteral("Rex")), {}).outcome, CardSaveResult::Outcome::Saved);
    // Adding instead appends after the placeholder, which stays as an empty row 0.
    EXPECT_EQ(added.reg.count(), 2);
    EXPECT_EQ(added.reg.rowValues(0), AnimalValues{});
}

TEST(CardSave, SexWordsAndCodes)
{
    const QString boy = QStringLiteral("Boy"), girl = QStringLiteral("Girl");
    // SexCode maps the exact male word to "M" and the exact female word to "F"; the comparison is
    // case-sensitive, so "boy" gives an empty code.
    EXPECT_EQ(SexCode(boy, boy, girl), QStringLiteral("M"));
    EXPECT_EQ(SexCode(girl, boy, girl), QStringLiteral("F"));
    EXPECT_EQ(SexCode(QStringLiteral("boy"), boy, girl), QString());
    // An empty input does not match an empty male word; it still gives an empty code.
    EXPECT_EQ(SexCode(QString(), QString(), girl), QString());
    EXPECT_EQ(SexWord(QStringLiteral("M"), boy, girl), boy);
    EXPECT_EQ(SexWord(QStringLiteral("F"), boy, girl), girl);
    // SexWord is the reverse mapping and is also case-sensitive: "m" is no code.
    EXPECT_EQ(SexWord(QStringLiteral("m"), boy, girl), QString());
}

TEST(CardSave, ParentListsOfferOthersOfTheSexSorted)
{
    TAnimalRegister reg;
    for (const auto &[name, sex] : {std::pair{"rex", "M"}, {"Bella", "F"}, {"Anton", "M"}, {"Zorro", "M"},
                                    {"Nobody", ""}, {"Odd", "m"}, {"  ", "M"}, {"Bruno", "M"}})
        reg.AppendAnimal(animal(QString::fromLatin1(name), QString::fromLatin1(sex)));
    // False selects animals whose sex is exactly "M", so "Odd" with "m", the nameless "  " and
    // "Nobody" without a sex are left out. The third argument leaves out row 0 ("rex"). The names
    // are sorted without regard to case, so "rex" comes between "Bruno" and "Zorro".
    EXPECT_EQ(ParentCandidates(reg, false, 0),
              (QStringList{QStringLiteral("Anton"), QStringLiteral("Bruno"), QStringLiteral("Zorro")}));
    EXPECT_EQ(ParentCandidates(reg, false),
              (QStringList{QStringLiteral("Anton"), QStringLiteral("Bruno"), QStringLiteral("rex"), QStringLiteral("Zorro")}));
    // True selects the animals whose sex is "F".
    EXPECT_EQ(ParentCandidates(reg, true), QStringList{QStringLiteral("Bella")});
}

TEST(CardSave, CardPicturesPreferJpegAndIconsAreAlways64)
{
    Kennel k;
    // A yellow 128x32 JPEG icon now sits beside the blue 64x64 BMP icon.
    k.folder.writeFile(QStringLiteral("icon/Rex.jpg"), jpegBytes(filled(128, 32, qRgb(255, 255, 0))));
    // 40x30 is the JPEG portrait's size, not the 4x4 BMP's, so the JPEG is preferred.
    EXPECT_EQ(LoadCardPortrait(QStringLiteral("Rex")).size(), QSize(40, 30));
    const QImage icon = LoadCardIcon(QStringLiteral("Rex"));
    // The 128x32 JPEG is scaled to 64x64.
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_GT(qRed(icon.pixel(32, 32)), 240); // the yellow JPEG, not the blue bitmap
    EXPECT_GT(qGreen(icon.pixel(32, 32)), 240);

    k.folder.writeFile(QStringLiteral("foto/Bella.bmp"), bmpBytes(filled(4, 4, qRgb(0, 200, 0))));
    // With only a BMP portrait on disk, that BMP is loaded.
    EXPECT_EQ(LoadCardPortrait(QStringLiteral("Bella")).size(), QSize(4, 4));
    EXPECT_TRUE(LoadCardPortrait(QStringLiteral("Pup")).isNull());
    // With no pictures, the portrait is a null image and the icon is a blank white 64x64 picture.
    EXPECT_EQ(LoadCardIcon(QStringLiteral("Pup")), Pictures::WhitePicture(64, 64));
}
