/*
 * Tests the register operations that delete or rename an animal together with the files kept under
 * its name. Each test fills a TAnimalRegister through the local append helper and lays out files
 * in a temporary data folder. It then runs DeleteAnimal or RenameAnimal through a RegisterChange
 * and checks rows, parent fields and files after commit or rollback. The tests pin down four
 * things: a delete reaches the disk only on commit, parent references match only the exact name, a
 * rollback restores rows, values and files, and CheckAnimalName returns a refusal key per kind of
 * bad name.
 */
#include "core/register/animalfiles.h"
#include "core/register/registerchange.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

// Builds a row that holds only name, father and mother; every other field keeps its AnimalValues
// default, and an empty parent means no parent.
void append(TAnimalRegister &reg, const QString &name, const QString &father = {}, const QString &mother = {})
{
    AnimalValues v;
    v[size_t(Field::NAM)] = name;
    v[size_t(Field::FAT)] = father;
    v[size_t(Field::MOT)] = mother;
    reg.AppendAnimal(v);
}

// Each pattern gets the animal's name in place of %1. The list mixes single files, files inside
// per-animal folders and a nested subfolder (video/%1/sub), so both plain files and whole folder
// trees are checked.
const QStringList ownFiles = {QStringLiteral("text/%1.txt"), QStringLiteral("icon/%1.bmp"), QStringLiteral("icon/%1.jpg"),
                              QStringLiteral("foto/%1.bmp"), QStringLiteral("foto/%1.jpg"),
                              QStringLiteral("fotos/%1/a.jpg"), QStringLiteral("video/%1/sub/b.avi"),
                              QStringLiteral("files/%1/c.pdf")};

} // namespace

TEST(AnimalFiles, DeleteRemovesFilesFoldersAndParentReferences)
{
    Testing::TempDataFolder folder;
    for (const QString &f : ownFiles) {
        // Max gets the same set of files so the test can show that deleting Rex leaves another
        // animal's files alone.
        folder.writeFile(f.arg(QStringLiteral("Rex")), "x");
        folder.writeFile(f.arg(QStringLiteral("Max")), "x");
    }
    TAnimalRegister reg;
    append(reg, QStringLiteral("Max"));
    append(reg, QStringLiteral("Rex"));
    // Pup names Rex exactly as both parents. Pup2 uses a different letter case and a leading
    // space, which the test expects not to count as references.
    append(reg, QStringLiteral("Pup"), QStringLiteral("Rex"), QStringLiteral("Rex"));
    append(reg, QStringLiteral("Pup2"), QStringLiteral("rex"), QStringLiteral(" Rex"));

    RegisterChange change(reg);
    // Row 1 is Rex, because Max was appended first.
    DeleteAnimal(change, 1);
    // This check comes before commit because DeleteAnimal only records the removal in the change.
    EXPECT_TRUE(folder.exists(QStringLiteral("text/Rex.txt"))) << "files go only once the change is saved";
    // The test expects commit to report nothing for a delete whose files all exist.
    EXPECT_TRUE(change.commit().isEmpty());

    // Deleting row 1 shifts the later rows up: Pup moves from row 2 to row 1 and Pup2 from row 3
    // to row 2.
    ASSERT_EQ(reg.count(), 3);
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("Max"));
    EXPECT_EQ(reg.FieldOf(1, Field::NAM), QStringLiteral("Pup"));
    // Exact references to the deleted name are blanked in both parent fields.
    EXPECT_EQ(reg.FieldOf(1, Field::FAT), QString());
    EXPECT_EQ(reg.FieldOf(1, Field::MOT), QString());
    // "rex" and " Rex" survive, so references are neither matched without case nor trimmed before
    // comparison.
    EXPECT_EQ(reg.FieldOf(2, Field::FAT), QStringLiteral("rex"));
    EXPECT_EQ(reg.FieldOf(2, Field::MOT), QStringLiteral(" Rex"));
    for (const QString &f : ownFiles) {
        EXPECT_FALSE(folder.exists(f.arg(QStringLiteral("Rex")))) << f.toStdString();
        EXPECT_TRUE(folder.exists(f.arg(QStringLiteral("Max")))) << f.toStdString();
    }
    // The per-animal folder goes as well as the files inside it.
    EXPECT_FALSE(folder.exists(QStringLiteral("fotos/Rex")));
}

TEST(AnimalFiles, NamesThatAreNotFileNamesNeverReachTheDisk)
{
    Testing::TempDataFolder folder;
    folder.writeFile(QStringLiteral("fotos/keep.jpg"), "x");
    TAnimalRegister reg;
    // If ".." were used as a file name, "fotos/.." would be the data folder itself, and removing
    // it recursively would take fotos/keep.jpg with it. The test expects that file to survive.
    append(reg, QStringLiteral(".."));
    append(reg, QStringLiteral("   "));
    RegisterChange change(reg);
    // After the first delete the second animal moves up to row 0, so the same index deletes both.
    DeleteAnimal(change, 0);
    DeleteAnimal(change, 0);
    EXPECT_TRUE(change.commit().isEmpty());
    EXPECT_EQ(reg.count(), 0);
    EXPECT_TRUE(folder.exists(QStringLiteral("fotos/keep.jpg")));
}

TEST(AnimalFiles, RenameMovesFilesAndRewritesExactParentNames)
{
    Testing::TempDataFolder folder;
    for (const QString &f : ownFiles)
        folder.writeFile(f.arg(QStringLiteral("Rex")), "x");
    TAnimalRegister reg;
    append(reg, QStringLiteral("Rex"));
    append(reg, QStringLiteral("Pup"), QStringLiteral("Rex"));
    append(reg, QStringLiteral("Pup2"), QStringLiteral("rex"));

    RegisterChange change(reg);
    // A rename in a RegisterChange moves every pattern's file from Rex to Max.
    ASSERT_TRUE(RenameAnimal(change, QStringLiteral("Rex"), QStringLiteral("Max")));
    EXPECT_TRUE(change.commit().isEmpty());

    for (const QString &f : ownFiles) {
        EXPECT_TRUE(folder.exists(f.arg(QStringLiteral("Max")))) << f.toStdString();
        EXPECT_FALSE(folder.exists(f.arg(QStringLiteral("Rex")))) << f.toStdString();
    }
    // Pup's exact reference follows the new name, while Pup2's "rex" stays as written.
    EXPECT_EQ(reg.FieldOf(1, Field::FAT), QStringLiteral("Max"));
    EXPECT_EQ(reg.FieldOf(2, Field::FAT), QStringLiteral("rex"));
    // The row's own name is the caller's to store.
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("Rex"));
}

// The row argument is the row being edited, or -1 for a new animal. {0, "rex"} passes because row
// 0 is Rex itself, so changing the case of one's own name is no duplicate. {1, "rex"} is refused
// because Rex belongs to another row. The duplicate check also ignores case and a leading space ("
// rEx"). Slash, semicolon, newline, carriage return and ".." are refused, while "Rex." and "Tom"
// pass.
TEST(AnimalFiles, CheckAnimalName)
{
    TAnimalRegister reg;
    append(reg, QStringLiteral("Rex"));
    append(reg, QStringLiteral("Max"));
    const std::tuple<int, const char *, const char *> cases[] = {
        {-1, "REX", "msg_person_already_list"}, {1, "rex", "msg_person_already_list"},
        {0, "rex", ""},                        {-1, "a/b", "msg_not_symbol"},
        {-1, "..", "msg_not_symbol"},          {-1, "Tom", ""},
        {-1, "Rex.", ""},                      {-1, "semi;colon", "msg_not_symbol"},
        {-1, "new\nline", "msg_not_symbol"},   {-1, "car\rriage", "msg_not_symbol"},
        {-1, " rEx", "msg_person_already_list"},
    };
    for (const auto &[row, name, refusal] : cases)
        EXPECT_EQ(CheckAnimalName(reg, row, QString::fromUtf8(name)), QString::fromUtf8(refusal)) << name;
    // 300 one-byte letters exceed the name limit.
    EXPECT_EQ(CheckAnimalName(reg, -1, QString(300, u'a')), QStringLiteral("msg_name_too_long"));
    // Each of these 130 characters takes two bytes in UTF-8, 260 in all. The name is refused even
    // though it has far fewer characters than the 300-letter case.
    EXPECT_EQ(CheckAnimalName(reg, -1, QString(130, QChar(0x0416))), QStringLiteral("msg_name_too_long"))
        << "the limit counts the bytes of the file name";
}

TEST(AnimalFiles, RenameOntoAnExistingFileTouchesNothing)
{
    Testing::TempDataFolder folder;
    // Foo.txt already exists, so renaming Bella to Foo would overwrite a file of no animal.
    folder.writeFile(QStringLiteral("text/Bella.txt"), "Bella's note");
    folder.writeFile(QStringLiteral("foto/Bella.jpg"), "Bella's portrait");
    folder.writeFile(QStringLiteral("text/Foo.txt"), "a stale note");
    TAnimalRegister reg;
    append(reg, QStringLiteral("Bella"));
    append(reg, QStringLiteral("Pup"), {}, QStringLiteral("Bella"));
    {
        RegisterChange change(reg);
        bool refused = false;
        // The refused flag tells a clash on disk apart from other failures, and the message names
        // the clashing file.
        const Status s = RenameAnimal(change, QStringLiteral("Bella"), QStringLiteral("Foo"), paths(), &refused);
        EXPECT_FALSE(s.ok());
        EXPECT_TRUE(refused);
        EXPECT_TRUE(s.message().contains(QStringLiteral("Foo.txt")));
    }
    // Nothing moves at all, not even foto/Bella.jpg, whose target foto/Foo.jpg was free.
    EXPECT_EQ(folder.readFile(QStringLiteral("text/Bella.txt")), QByteArray("Bella's note"));
    EXPECT_EQ(folder.readFile(QStringLiteral("foto/Bella.jpg")), QByteArray("Bella's portrait"));
    EXPECT_EQ(folder.readFile(QStringLiteral("text/Foo.txt")), QByteArray("a stale note"));
    EXPECT_FALSE(folder.exists(QStringLiteral("foto/Foo.jpg")));
    // Pup's mother field keeps the old name because the rename was refused.
    EXPECT_EQ(reg.FieldOf(1, Field::MOT), QStringLiteral("Bella"));
}

TEST(AnimalFiles, ARolledBackChangePutsRowsValuesAndFilesBack)
{
    Testing::TempDataFolder folder;
    folder.writeFile(QStringLiteral("text/Rex.txt"), "note");
    folder.writeFile(QStringLiteral("fotos/Rex/a.jpg"), "x");
    TAnimalRegister reg;
    append(reg, QStringLiteral("Max"));
    append(reg, QStringLiteral("Rex"));
    append(reg, QStringLiteral("Pup"), QStringLiteral("Rex"));
    // Whole rows are kept so the test can compare every field, not only names, after the rollback.
    const QList<AnimalValues> before = {reg.rowValues(0), reg.rowValues(1), reg.rowValues(2)};
    {
        RegisterChange change(reg);
        ASSERT_TRUE(RenameAnimal(change, QStringLiteral("Rex"), QStringLiteral("Tom")));
        // Unlike a delete, the rename has already moved the file before commit, so the rollback
        // must move it back.
        EXPECT_TRUE(folder.exists(QStringLiteral("text/Tom.txt")));
        // Row 0 is Max; this adds a row removal on top of the rename.
        DeleteAnimal(change, 0);
        change.rollback();
    }
    ASSERT_EQ(reg.count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(reg.rowValues(row), before.at(row)) << row;
    EXPECT_EQ(folder.readFile(QStringLiteral("text/Rex.txt")), QByteArray("note"));
    EXPECT_TRUE(folder.exists(QStringLiteral("fotos/Rex/a.jpg")));
    // The moved file is gone from its new name, and the note's content at its old name is intact.
    EXPECT_FALSE(folder.exists(QStringLiteral("text/Tom.txt")));
}
