/*
 * Checks every row of the register for a blank sex, a named parent that matches no row, and a
 * parent whose birth key sorts after the child's, collecting one localised text line per finding.
 * TestBaseFamily walks the rows in order and passes each father and mother to checkParent. Parent
 * rows come from parentRows, where a negative index means no row was found. BirthKeys caches each
 * animal's date sort number, so a parent of many children is parsed once.
 */
#include "core/register/datacheck.h"

#include "core/prefs/texts.h"
#include "core/text/datetext.h"
#include "core/text/textutil.h"

#include <vector>

namespace Gorvane {

namespace {

const QLatin1Char Q('"');

// Birth keys, each worked out once however many children refer to the animal.
class BirthKeys
{
public:
    // There is one slot per register row, each starting as NotYet, so the register must keep its
    // size while the cache is used.
    explicit BirthKeys(const TAnimalRegister &reg) : m_reg(reg), m_keys(size_t(reg.count()), NotYet) {}
    int of(int row)
    {
        // A reference into the cache, so the computed key is stored in place.
        int &key = m_keys[size_t(row)];
        if (key == NotYet)
            key = Dates::DateSortNumber(m_reg.FieldOf(row, Field::BEG));
        return key;
    }

private:
    static constexpr int NotYet = -1;
    const TAnimalRegister &m_reg;
    std::vector<int> m_keys;
};

// Adds at most one line for one parent field, in the order blank parent, not on the list, born
// before.
void checkParent(const TAnimalRegister &reg, BirthKeys &keys, int row, Field parentField, int p,
                 const QString &label, const QString &notOnList, const QString &bornBefore, QStringList &lines)
{
    const QStringView parent = reg.FieldOf(row, parentField);
    if (Text::IsBlank(parent))
        return;
    const QStringView name = reg.FieldOf(row, Field::NAM);
    if (p < 0) {
        lines.append(Q + name + Q + QLatin1String(" = ") + notOnList + QLatin1String(" - ") + label
                     + QLatin1String(" = ") + Q + parent + Q + QLatin1String(" ???"));
        return;
    }
    const QStringView birth = reg.FieldOf(row, Field::BEG);
    // A blank child birth skips the date test; a blank parent birth is not tested here and its key
    // alone decides.
    if (Text::IsBlank(birth))
        return;
    const QStringView parentBirth = reg.FieldOf(p, Field::BEG);
    if (keys.of(row) < keys.of(p)) {
        lines.append(Q + name + Q + QLatin1String(" = ") + bornBefore + QLatin1String(" - ") + label
                     + QLatin1String(" = ") + Q + parent + Q + QLatin1Char(' ')
                     + Dates::SystemShortDate(Dates::ParseDateText(birth)) + QLatin1String(" ??? ")
                     + Dates::SystemShortDate(Dates::ParseDateText(parentBirth)));
    }
}

} // namespace

DataCheckReport TestBaseFamily(const TAnimalRegister &reg, ProgressSink &progress)
{
    DataCheckReport report;
    const int n = reg.count();
    // The range is n - 1 so that the last row index reaches it; an empty register gives 0.
    ProgressScope scope(progress, tx("task_testing"), std::max(0, n - 1));
    const QString notEntered = tx("pref_test_err1").left(255);
    const QString notOnList = tx("pref_test_err2").left(255);
    const QString bornBefore = tx("pref_test_err3").left(255);
    const QString gender = tx("field_gender");
    const QString father = tx("field_father");
    const QString mother = tx("field_mother");
    BirthKeys keys(reg);
    const std::vector<int> fathers = reg.parentRows(Field::FAT);
    const std::vector<int> mothers = reg.parentRows(Field::MOT);
    // With 250 rows the stride is 2, so progress moves on even rows; under 200 rows it moves on
    // every row.
    const int stride = std::max(1, n / 100);
    for (int row = 0; row < n; ++row) {
        if (row % stride == 0)
            scope.step(row);
        if (Text::IsBlank(reg.FieldOf(row, Field::SEX))) {
            report.lines.append(Q + reg.FieldOf(row, Field::NAM) + Q + QLatin1String("  = ") + notEntered
                                + QLatin1String("= ") + Q + gender + Q + QLatin1String(" ???"));
        }
        checkParent(reg, keys, row, Field::FAT, fathers[size_t(row)], father, notOnList, bornBefore, report.lines);
        checkParent(reg, keys, row, Field::MOT, mothers[size_t(row)], mother, notOnList, bornBefore, report.lines);
    }
    return report;
}

} // namespace Gorvane
