#include "core/register/animalfiles.h"
#include "support/tempdatafolder.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

void append(TAnimalRegister &reg, const QString &name, const QString &father = {}, const QString &mother = {})
{
    AnimalValues v;
    v[size_t(Field::NAM)] = name;
    v[size_t(Field::FAT)] = father;
    v[size_t(Field::MOT)] = mother;
    reg.AppendAnimal(v);
}

const QStringList ownFiles = {QStringLiteral("text/%1.txt"), QStringLiteral("icon/%1.bmp"), QStringLiteral("icon/%1.jpg"),
                              QStringLiteral("foto/%1.bmp"), QStringLiteral("foto/%1.jpg"),
                              QStringLiteral("fotos/%1/a.jpg"), QStringLiteral("video/%1/sub/b.avi"),
                              QStringLiteral("files/%1/c.pdf")};

} // namespace

TEST(AnimalFiles, DeleteRemovesFilesFoldersAndParentReferences)
{
    Testing::TempDataFolder folder;
    for (const QString &f : ownFiles) {
        folder.writeFile(f.arg(QStringLiteral("Rex")), "x");
        folder.writeFile(f.arg(QStringLiteral("Max")), "x");
    }
    TAnimalRegister reg;
    append(reg, QStringLiteral("Max"));
    append(reg, QStringLiteral("Rex"));
    append(reg, QStringLiteral("Pup"), QStringLiteral("Rex"), QStringLiteral("Rex"));
    append(reg, QStringLiteral("Pup2"), QStringLiteral("rex"), QStringLiteral(" Rex"));

    DeleteAnimal(reg, 1);

    ASSERT_EQ(reg.count(), 3);
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("Max"));
    EXPECT_EQ(reg.FieldOf(1, Field::NAM), QStringLiteral("Pup"));
    EXPECT_EQ(reg.FieldOf(1, Field::FAT), QString());
    EXPECT_EQ(reg.FieldOf(1, Field::MOT), QString());
    EXPECT_EQ(reg.FieldOf(2, Field::FAT), QStringLiteral("rex"));
    EXPECT_EQ(reg.FieldOf(2, Field::MOT), QStringLiteral(" Rex"));
    for (const QString &f : ownFiles) {
        EXPECT_FALSE(folder.exists(f.arg(QStringLiteral("Rex")))) << f.toStdString();
        EXPECT_TRUE(folder.exists(f.arg(QStringLiteral("Max")))) << f.toStdString();
    }
    EXPECT_FALSE(folder.exists(QStringLiteral("fotos/Rex")));
}

TEST(AnimalFiles, NamesThatAreNotFileNamesNeverReachTheDisk)
{
    Testing::TempDataFolder folder;
    folder.writeFile(QStringLiteral("fotos/keep.jpg"), "x");
    TAnimalRegister reg;
    append(reg, QStringLiteral(".."));
    append(reg, QStringLiteral("   "));
    DeleteAnimal(reg, 0);
    DeleteAnimal(reg, 0);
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

    RenameAnimal(reg, QStringLiteral("Rex"), QStringLiteral("Max"));

    for (const QString &f : ownFiles) {
        EXPECT_TRUE(folder.exists(f.arg(QStringLiteral("Max")))) << f.toStdString();
        EXPECT_FALSE(folder.exists(f.arg(QStringLiteral("Rex")))) << f.toStdString();
    }
    EXPECT_EQ(reg.FieldOf(1, Field::FAT), QStringLiteral("Max"));
    EXPECT_EQ(reg.FieldOf(2, Field::FAT), QStringLiteral("rex"));
    // The row's own name is the caller's to store.
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("Rex"));
}

TEST(AnimalFiles, CheckAnimalName)
{
    TAnimalRegister reg;
    append(reg, QStringLiteral("Rex"));
    append(reg, QStringLiteral("Max"));
    const std::tuple<int, const char *, const char *> cases[] = {
        {-1, "REX", "msg_person_already_list"}, {1, "rex", "msg_person_already_list"},
        {0, "rex", ""},                        {-1, "a/b", "msg_not_symbol"},
        {-1, "..", "msg_not_symbol"},          {-1, "Tom", ""},
        {-1, "Rex.", ""},
    };
    for (const auto &[row, name, refusal] : cases)
        EXPECT_EQ(CheckAnimalName(reg, row, QString::fromUtf8(name)), QString::fromUtf8(refusal)) << name;
}
