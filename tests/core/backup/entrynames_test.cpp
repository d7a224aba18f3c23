// Entry names: which code page a name is stored in, how it is read back by its flag, and which
// names may be unpacked into the data folder.

#include "core/backup/entrynames.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

// One name to store: the code page to try, the name, whether the UTF-8 flag is expected, and the
// stored bytes expected.
struct NameCase
{
    const char *label;
    int codePage;
    const char *name;
    bool utf8;
    QByteArray stored; // empty: the UTF-8 of the name
};

class StoredNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(StoredNames, StoredInTheOemCodePageWhenItHoldsTheNameAndReadBackByTheFlag)
{
    const NameCase &c = GetParam();
    const CodePage oem(c.codePage);
    const QString name = QString::fromUtf8(c.name);
    // encode stores the name unflagged in the OEM code page when that page holds every character,
    // and otherwise as flagged UTF-8; Шарик is unflagged in 866 but flagged in 437, where it does
    // not fit.
    const ZipNames::StoredName stored = ZipNames::encode(name, oem);
    EXPECT_EQ(stored.utf8, c.utf8);
    EXPECT_EQ(stored.bytes, c.stored.isEmpty() ? name.toUtf8() : c.stored);
    // decode, given the flag and the same code page, must give back exactly the name.
    EXPECT_EQ(ZipNames::decode(stored.bytes, stored.utf8, oem), name);
}

// Each case's label becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Names, StoredNames,
    ::testing::Values(NameCase{"Ascii", 437, "foto/Rex.jpg", false, "foto/Rex.jpg"},
                      NameCase{"LatinIn437", 437, "text/Café.txt", false, "text/Caf\x82.txt"},
                      NameCase{"CyrillicIn437", 437, "foto/Шарик.jpg", true, {}},
                      NameCase{"CyrillicIn866", 866, "foto/Шарик.jpg", false, "foto/\x98\xa0\xe0\xa8\xaa.jpg"},
                      NameCase{"MixedIn866", 866, "fotos/Шарик/Café.jpg", true, {}},
                      NameCase{"EuroSignIn850", 850, "files/€.txt", true, {}},
                      // "сва" in code page 866 is E1 A2 A0, which reads as UTF-8 too.
                      NameCase{"OemThatReadsAsUtf8", 866, "text/сва.txt", true, {}}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.label); });

// With the flag off, the same name given as UTF-8 bytes or as code page 866 bytes decodes alike,
// and plain ASCII passes through unchanged.
TEST(StoredNamesRead, UnflaggedNamesThatAreUtf8AsLinuxArchiversWriteThem)
{
    const CodePage oem(866);
    EXPECT_EQ(ZipNames::decode(QByteArray("foto/\xd0\xa8\xd0\xb0\xd1\x80\xd0\xb8\xd0\xba.jpg"), false, oem),
              QString::fromUtf8("foto/Шарик.jpg"));
    EXPECT_EQ(ZipNames::decode(QByteArray("foto/\x98\xa0\xe0\xa8\xaa.jpg"), false, oem), QString::fromUtf8("foto/Шарик.jpg"));
    EXPECT_EQ(ZipNames::decode(QByteArray("foto/Rex.jpg"), false, oem), QStringLiteral("foto/Rex.jpg"));
}

// A name from an archive, the path it should become, and whether it is refused; a refused name
// comes back as an empty path.
struct PathCase
{
    const char *label;
    const char *name;
    const char *relative;
    bool unsafe;
};

class EntryPaths : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(EntryPaths, StayInsideTheDataFolder)
{
    const PathCase &c = GetParam();
    bool unsafe = false;
    // A refusal is reported through the flag, not by the empty result alone: "./" also gives an
    // empty path but is not unsafe.
    EXPECT_EQ(ZipNames::relativePath(QString::fromUtf8(c.name), &unsafe), QString::fromUtf8(c.relative));
    EXPECT_EQ(unsafe, c.unsafe);
}

// Backslashes count as separators, so a parent step written with them is refused too; ".." is
// refused only as a whole path part, not inside a name such as "..Rex..".
INSTANTIATE_TEST_SUITE_P(
    Paths, EntryPaths,
    ::testing::Values(PathCase{"Plain", "foto/Rex.jpg", "foto/Rex.jpg", false},
                      PathCase{"Folder", "fotos/Rex/", "fotos/Rex", false},
                      PathCase{"DotsAndDoubleSlashes", "text//./Rex.txt", "text/Rex.txt", false},
                      PathCase{"Backslashes", "fotos\\Rex\\a.jpg", "fotos/Rex/a.jpg", false},
                      PathCase{"HiddenFile", ".hidden", ".hidden", false},
                      PathCase{"DotsInAName", "..Rex..", "..Rex..", false},
                      PathCase{"Parent", "../escape", "", true},
                      PathCase{"ParentInside", "fotos/../../escape", "", true},
                      PathCase{"ParentBackslash", "fotos\\..\\..\\escape", "", true},
                      PathCase{"Absolute", "/abs", "", true},
                      PathCase{"Drive", "C:/Windows/win.ini", "", true},
                      PathCase{"NothingLeft", "./", "", false}),
    [](const ::testing::TestParamInfo<PathCase> &info) { return std::string(info.param.label); });

} // namespace
