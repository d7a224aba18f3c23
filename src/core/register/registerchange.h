#pragma once

#include "core/register/animalregister.h"
#include "core/util/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Gorvane {

// One change of the register together with the per-animal files that go with it, made so that
// it can be taken back whole. Values and rows are changed at once and remembered; files are
// moved at once and remembered; files to delete wait for commit(). When the data file cannot
// be saved the session calls rollback(), which puts every value, row and file back; once it is
// saved, commit() deletes what was to be deleted. A change left without either is rolled back.
class RegisterChange
{
public:
    explicit RegisterChange(TAnimalRegister &reg);
    ~RegisterChange();
    RegisterChange(const RegisterChange &) = delete;
    RegisterChange &operator=(const RegisterChange &) = delete;

    TAnimalRegister &animals() { return m_reg; }

    void setField(int row, Field field, QStringView value);
    void appendRow(const AnimalValues &values);
    void removeRow(int row);
    // Moves a file or folder; nothing is overwritten. A failure changes nothing.
    [[nodiscard]] Status moveFile(const QString &from, const QString &to);
    // A file or folder to delete once the change is saved.
    void deleteOnCommit(const QString &path);

    // Whether anything was changed in the register.
    bool changedRegister() const { return !m_steps.isEmpty(); }

    // Deletes the files waiting for it; returns the ones that could not be deleted, with the
    // reason.
    QStringList commit();
    // Takes every change back, the latest first.
    void rollback();

private:
    struct Step
    {
        enum class Kind { Field, Append, Remove } kind;
        int row = -1;
        Field field = Field::NAM;
        QString oldValue;
        AnimalValues removed;
    };
    struct Move
    {
        QString from;
        QString to;
    };

    TAnimalRegister &m_reg;
    QList<Step> m_steps;
    QList<Move> m_moves;
    QStringList m_deletions;
    bool m_done = false;
};

} // namespace Gorvane
