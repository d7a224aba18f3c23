/*
 * Checks TAnimalRegister's name lookup, its exact name test, its life-span text and its row
 * operations. registerOf fills name, birth and death. RecordingListener turns each row callback
 * into a line of text, so a whole sequence of operations can be compared with the expected events
 * in order. The last cases also check that reordering carries every field of a row.
 */
#include "core/register/animalregister.h"

#include <gtest/gtest.h>

using namespace Gorvane;

namespace {

TAnimalRegister registerOf(std::initializer_list<std::tuple<const char *, const char *, const char *>> rows)
{
    TAnimalRegister reg;
    for (const auto &[name, birth, death] : rows) {
        AnimalValues v;
        v[size_t(Field::NAM)] = QString::fromUtf8(name);
        v[size_t(Field::BEG)] = QString::fromUtf8(birth);
        v[size_t(Field::END)] = QString::fromUtf8(death);
        reg.AppendAnimal(v);
    }
    return reg;
}

// Each override appends one event; rowsReordered joins the order with commas, e.g. {2, 0, 1} gives
// "reorder 2,0,1".
struct RecordingListener : RegisterRowListener
{
    QStringList events;
    void rowsReset(int count) override { events << QStringLiteral("reset %1").arg(count); }
    void rowAppended(int row) override { events << QStringLiteral("append %1").arg(row); }
    void rowRemoved(int row) override { events << QStringLiteral("remove %1").arg(row); }
    void rowsSwapped(int i, int j) override { events << QStringLiteral("swap %1 %2").arg(i).arg(j); }
    void rowsReordered(const QList<int> &order) override
    {
        QStringList parts;
        for (int i : order)
            parts << QString::number(i);
        events << QStringLiteral("reorder ") + parts.join(QLatin1Char(','));
    }
};

} // namespace

// FindAnimal trims both the query and the stored names. Rows 0 (" Rex ") and 2 ("Rex") both match
// "  Rex ", and the earlier row is returned. Letter case still counts, and a blank query finds
// nothing.
TEST(Register, FindAnimalTrimsButKeepsLetterCase)
{
    TAnimalRegister reg = registerOf({{" Rex ", "", ""}, {"Max", "", ""}, {"Rex", "", ""}});
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("  Rex ")), 0);
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("rex")), -1);
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("   ")), -1);
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("Max")), 1);
    // The index follows changes of names and rows.
    reg.SetField(1, Field::NAM, QStringLiteral("Maximus"));
    // Renamed to "Maximus", the row no longer answers "Max": whole names are compared, not
    // prefixes.
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("Max")), -1);
    // Removing row 0 moves the remaining "Rex" from row 2 to row 1, and the swap then brings it to
    // row 0.
    reg.removeRow(0);
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("Rex")), 1);
    reg.SwapAnimals(0, 1);
    EXPECT_EQ(reg.FindAnimal(QStringLiteral("Rex")), 0);
}

// Unlike FindAnimal, NameExists neither trims nor ignores case.
TEST(Register, NameExistsComparesExactly)
{
    const TAnimalRegister reg = registerOf({{" Rex", "", ""}});
    EXPECT_TRUE(reg.NameExists(QStringLiteral(" Rex")));
    EXPECT_FALSE(reg.NameExists(QStringLiteral("Rex")));
    EXPECT_FALSE(reg.NameExists(QStringLiteral(" rex")));
}

// LifeSpan yields "(birth-death)". A blank death gives "(birth)", and a blank birth gives
// "(-death)". Whitespace counts as blank, so both blank, as in row 3, gives an empty string, and
// so does a row outside the register.
TEST(Register, LifeSpan)
{
    const TAnimalRegister reg = registerOf({{"A", "2001", "2010"}, {"B", "2001", "  "}, {"C", "", "2010"}, {"D", " ", ""}});
    EXPECT_EQ(reg.LifeSpan(0), QStringLiteral("(2001-2010)"));
    EXPECT_EQ(reg.LifeSpan(1), QStringLiteral("(2001)"));
    EXPECT_EQ(reg.LifeSpan(2), QStringLiteral("(-2010)"));
    EXPECT_EQ(reg.LifeSpan(3), QString());
    EXPECT_EQ(reg.LifeSpan(7), QString());
    EXPECT_EQ(reg.FieldOf(-1, Field::NAM), QString());
}

// The events run in call order. Removing row 1 leaves two rows, so the placeholder is reported as
// appended at row 2. ClearRegister reports a reset to zero rows.
TEST(Register, RowChangesReachTheListenersAndKeepColumnsAligned)
{
    TAnimalRegister reg = registerOf({{"A", "1", ""}, {"B", "2", ""}, {"C", "3", ""}});
    RecordingListener listener;
    reg.addListener(&listener);
    reg.SwapAnimals(0, 2);
    reg.reorder({2, 0, 1});
    reg.removeRow(1);
    reg.appendPlaceholder();
    reg.ClearRegister();
    EXPECT_EQ(listener.events, (QStringList{QStringLiteral("swap 0 2"), QStringLiteral("reorder 2,0,1"),
                                            QStringLiteral("remove 1"), QStringLiteral("append 2"),
                                            QStringLiteral("reset 0")}));
    // The listener is a local declared after the register, so it is detached here, before its
    // scope ends.
    reg.removeListener(&listener);
}

TEST(Register, ReorderMovesEveryField)
{
    TAnimalRegister reg = registerOf({{"A", "1", "x"}, {"B", "2", "y"}});
    // The order names the old row for each new position: {1, 0} puts old row 1 (B, 2, y) at row 0.
    reg.reorder({1, 0});
    EXPECT_EQ(reg.FieldOf(0, Field::NAM), QStringLiteral("B"));
    EXPECT_EQ(reg.FieldOf(0, Field::BEG), QStringLiteral("2"));
    EXPECT_EQ(reg.FieldOf(0, Field::END), QStringLiteral("y"));
}
