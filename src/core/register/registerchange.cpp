/*
 * Records one register change so that it can be taken back or completed. Each register edit is
 * applied at once and logged as a Step, and each successful file move is logged as a Move, while
 * deletions are only queued. commit() performs the queued deletions and forgets the log.
 * rollback() undoes the moves and then the steps, newest first. Either one marks the change done,
 * and the destructor rolls back a change that reached neither.
 */
#include "core/register/registerchange.h"

#include "core/text/systemutil.h"
#include "core/util/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <numeric>

namespace Gorvane {

RegisterChange::RegisterChange(TAnimalRegister &reg) : m_reg(reg) {}

RegisterChange::~RegisterChange()
{
    if (!m_done)
        rollback();
}

void RegisterChange::setField(int row, Field field, QStringView value)
{
    // A bad row or an unchanged value records no step, so changedRegister() stays false for a
    // no-op.
    if (!m_reg.isValidRow(row) || m_reg.FieldOf(row, field) == value)
        return;
    m_steps.append({Step::Kind::Field, row, field, m_reg.FieldOf(row, field).toString(), {}});
    m_reg.SetField(row, field, value);
}

void RegisterChange::appendRow(const AnimalValues &values)
{
    m_reg.AppendAnimal(values);
    // The new row is the last one; rollback removes it by this index.
    m_steps.append({Step::Kind::Append, m_reg.count() - 1, Field::NAM, {}, {}});
}

void RegisterChange::removeRow(int row)
{
    if (!m_reg.isValidRow(row))
        return;
    // The whole row is kept so that rollback can rebuild it.
    m_steps.append({Step::Kind::Remove, row, Field::NAM, {}, m_reg.rowValues(row)});
    m_reg.removeRow(row);
}

Status RegisterChange::moveFile(const QString &from, const QString &to)
{
    if (!Sys::RenamePath(from, to)) {
        // errno is read at once, before QFileInfo::exists can overwrite it.
        const int error = errno;
        return Status::failure(QStringLiteral("Cannot move %1 to %2: %3")
                                   .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                        QFileInfo::exists(to) ? QStringLiteral("the target exists already")
                                                              : FileWrite::reason(error)));
    }
    // Only moves that happened are recorded, so rollback never moves back a failed one.
    m_moves.append({from, to});
    return {};
}

void RegisterChange::deleteOnCommit(const QString &path)
{
    m_deletions.append(path);
}

QStringList RegisterChange::commit()
{
    // Marked done first so that the destructor does not roll back afterwards.
    m_done = true;
    QStringList problems;
    for (const QString &path : std::as_const(m_deletions)) {
        const QFileInfo info(path);
        // A link to a folder is removed as a link and not followed. A dangling link fails exists()
        // but is still removed, and a missing path is skipped.
        if (info.isDir() && !info.isSymLink()) {
            if (!Sys::DeleteFolderTree(path, true, true, true))
                problems.append(QStringLiteral("Cannot delete the folder %1").arg(QDir::toNativeSeparators(path)));
        } else if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) {
            problems.append(QStringLiteral("Cannot delete %1: %2")
                                .arg(QDir::toNativeSeparators(path), FileWrite::reason(errno)));
        }
    }
    m_steps.clear();
    m_moves.clear();
    m_deletions.clear();
    return problems;
}

void RegisterChange::rollback()
{
    m_done = true;
    // Files go back before the register's steps, each list in reverse order; a failed rename back
    // is ignored.
    for (qsizetype i = m_moves.size() - 1; i >= 0; --i)
        Sys::RenamePath(m_moves.at(i).to, m_moves.at(i).from);
    for (qsizetype i = m_steps.size() - 1; i >= 0; --i) {
        const Step &step = m_steps.at(i);
        switch (step.kind) {
        case Step::Kind::Field:
            m_reg.SetField(step.row, step.field, step.oldValue);
            break;
        case Step::Kind::Append:
            m_reg.removeRow(step.row);
            break;
        case Step::Kind::Remove: {
            // Back in its place: appended, then moved from the end to its row.
            m_reg.AppendAnimal(step.removed);
            const int last = m_reg.count() - 1;
            if (step.row != last) {
                QList<int> order(m_reg.count());
                std::iota(order.begin(), order.begin() + step.row, 0);
                order[step.row] = last;
                // Example: with 5 rows after the append and removed row 1, the order is 0, 4, 1,
                // 2, 3, which moves the appended row from the end back to position 1.
                std::iota(order.begin() + step.row + 1, order.end(), step.row);
                m_reg.reorder(order);
            }
            break;
        }
        }
    }
    m_steps.clear();
    m_moves.clear();
    m_deletions.clear();
}

} // namespace Gorvane
