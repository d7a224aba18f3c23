/*
 * Holds the loaded register and sends every saving change through one path. Each change first asks
 * canSave(), which needs a successful load and the lock on the current data folder. The edit is
 * made inside a RegisterChange, and finish() saves the whole register: it rolls the change back
 * when the save fails and commits its deletions when the save succeeds. Loads and imports emit
 * registerReplaced and successful edits emit registerChanged. openDataFolder switches the shared
 * paths and restores them when the new folder cannot be opened or locked.
 */
#include "core/register/registersession.h"

#include "core/prefs/texts.h"
#include "core/register/animalfiles.h"
#include "core/text/textutil.h"

#include <QDir>
#include <QFile>

namespace Gorvane {

RegisterSession::RegisterSession(TAnimalRegister &reg, AppPaths &paths, QObject *parent)
    : QObject(parent), m_reg(reg), m_paths(paths)
{
}

RegisterSession::~RegisterSession() = default;

RegisterSession &registerSession()
{
    // Built on the first call and then returned to every caller.
    static RegisterSession session(animalRegister(), paths());
    return session;
}

Status RegisterSession::lockDataFolder()
{
    if (Status s = m_lock.acquire(m_paths.dataFolder); !s)
        return s;
    // A save cut short by a crash leaves its temporary file behind; with the lock held nobody
    // else is writing one.
    const QDir folder(m_paths.dataFolder);
    // QDir::Hidden is passed because these names begin with a dot, which counts as hidden on Unix.
    const QString pattern = QLatin1Char('.') + QLatin1String(FileNames::DataFile) + QLatin1String(".*.tmp");
    for (const QString &stale : folder.entryList({pattern}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(stale));
    return {};
}

void RegisterSession::unlockDataFolder()
{
    m_lock.release();
}

LoadReport RegisterSession::load(ProgressSink &progress, bool withSexWords)
{
    LoadReport report = LoadStringGrid(m_reg, m_paths.dataFile, currentDataFileOptions(withSexWords), progress);
    // Remembered so that canSave() refuses saves after a failed load and can quote its message.
    m_loaded = report.ok();
    m_loadFailure = report.message();
    // Emitted whether or not the load succeeded.
    emit registerReplaced();
    return report;
}

Status RegisterSession::canSave() const
{
    if (!m_loaded)
        return Status::failure(tx("msg_data_not_loaded").arg(QDir::toNativeSeparators(m_paths.dataFile), m_loadFailure));
    // The lock must be on the data folder now in force; a lock still held on a previous folder
    // does not allow saving.
    if (!m_lock.isHeld() || m_lock.folder() != m_paths.dataFolder)
        return Status::failure(QStringLiteral("The data folder %1 is not locked for writing")
                                   .arg(QDir::toNativeSeparators(m_paths.dataFolder)));
    return {};
}

ChangeReport RegisterSession::save(ProgressSink &progress)
{
    ChangeReport report;
    report.status = canSave();
    if (!report.status)
        return report;
    SaveReport saved = SaveStringGrid(m_reg, m_paths.dataFile, currentDataEncoding(), progress);
    report.status = saved.status;
    report.lossyAnimals = std::move(saved.lossyAnimals);
    return report;
}

ChangeReport RegisterSession::finish(RegisterChange &change, ProgressSink &progress)
{
    ChangeReport report = save(progress);
    // A failed save commits nothing and sends no signal, and the rollback restores rows, values
    // and moved files.
    if (!report.status) {
        change.rollback();
        return report;
    }
    // Deletion problems are reported but leave the status a success.
    report.problems = change.commit();
    emit registerChanged();
    return report;
}

ChangeReport RegisterSession::sort(SortKey key, ProgressSink &progress)
{
    ChangeReport report;
    // Checked before sorting, so a refused sort leaves the order untouched.
    report.status = canSave();
    if (!report.status)
        return report;
    const QList<int> order = SortRegister(m_reg, key, progress);
    report = save(progress);
    if (!report.status && !order.isEmpty()) {
        // Back to the order before: the row at position ORDER[k] now goes back to k.
        QList<int> back(order.size());
        // Inverts the permutation: ORDER 2, 0, 1 gives BACK 1, 2, 0, so the row now at position 1
        // (old row 0) returns to position 0.
        for (int k = 0; k < order.size(); ++k)
            back[order.at(k)] = k;
        m_reg.reorder(back);
        return report;
    }
    emit registerChanged();
    return report;
}

ChangeReport RegisterSession::deleteAnimal(int row, ProgressSink &progress)
{
    ChangeReport report;
    report.status = canSave();
    if (!report.status || !m_reg.isValidRow(row))
        return report;
    RegisterChange change(m_reg);
    DeleteAnimal(change, row, m_paths);
    // The register is never empty: deleting the last animal leaves the placeholder row.
    if (m_reg.count() == 0)
        change.appendRow(AnimalValues{});
    return finish(change, progress);
}

ChangeReport RegisterSession::renameAnimal(int row, const QString &newName, ProgressSink &progress)
{
    ChangeReport report;
    report.status = canSave();
    if (!report.status || !m_reg.isValidRow(row))
        return report;
    // After trimming, "Rex " and "Rex" count as the same name, so only a real change renames
    // files.
    const QString name = newName.trimmed();
    if (name.isEmpty()) {
        report.status = Status::failure(tx("msg_name_blank"));
        report.refused = true;
        return report;
    }
    const QString oldName = m_reg.FieldOf(row, Field::NAM).trimmed().toString();
    RegisterChange change(m_reg);
    if (name != oldName) {
        if (const QString refusal = CheckAnimalName(m_reg, row, name); !refusal.isEmpty()) {
            report.status = Status::failure(tx(refusal));
            report.refused = true;
            return report;
        }
        // On an early return CHANGE is neither committed nor rolled back here, so its destructor
        // takes back whatever RenameAnimal already did.
        if (Status renamed = RenameAnimal(change, oldName, name, m_paths, &report.refused); !renamed) {
            report.status = renamed;
            return report;
        }
    }
    // Set even when the trimmed names match, which drops surrounding spaces from the stored name;
    // finish saves the register either way.
    change.setField(row, Field::NAM, name);
    return finish(change, progress);
}

CardSaveResult RegisterSession::saveCard(int row, const AnimalValues &values, const CardPictures &pictures,
                                         ProgressSink &progress)
{
    // The lambdas capture by reference, and finishCard calls them before it returns.
    return finishCard([&](RegisterChange &change) { return SaveAnimalCard(change, row, values, m_paths); },
                      pictures, true, progress);
}

CardSaveResult RegisterSession::addCard(const AnimalValues &values, const CardPictures &pictures,
                                        ProgressSink &progress)
{
    return finishCard([&](RegisterChange &change) { return AddAnimalCard(change, values); }, pictures, false,
                      progress);
}

CardSaveResult RegisterSession::finishCard(const std::function<CardSaveResult(RegisterChange &)> &edit,
                                           const CardPictures &pictures, bool existing, ProgressSink &progress)
{
    CardSaveResult result;
    if (Status s = canSave(); !s) {
        result.outcome = CardSaveResult::Outcome::Failed;
        result.failure = s.message();
        return result;
    }
    RegisterChange change(m_reg);
    result = edit(change);
    // An edit that did not end in Saved is taken back, and its result is returned as it is.
    if (result.outcome != CardSaveResult::Outcome::Saved) {
        change.rollback();
        return result;
    }
    const ChangeReport saved = finish(change, progress);
    if (!saved.status) {
        result.outcome = CardSaveResult::Outcome::Failed;
        result.failure = saved.status.message();
        // A new card's row went with the rollback.
        if (!existing)
            result.row = -1;
        return result;
    }
    // Pictures are written only after the data file is saved, and their errors are listed together
    // with the deletions that failed.
    result.fileErrors = saved.problems + WriteCardPictures(result.name, pictures, existing, m_paths);
    result.lossyAnimals = saved.lossyAnimals;
    return result;
}

Gedcom::ImportReport RegisterSession::importGedcom(const QString &path, TextEncoding charset, ProgressSink &progress)
{
    Gedcom::ImportReport report;
    report.status = canSave();
    if (!report.status)
        return report;
    report = Gedcom::ImportGedcom(m_reg, path, m_paths, charset, progress);
    // A failed import emits nothing.
    if (report.status)
        emit registerReplaced();
    return report;
}

LoadReport RegisterSession::openDataFolder(const QString &folder, ProgressSink &progress, bool withSexWords)
{
    LoadReport report;
    // M_PATHS refers to the paths passed in (the program's paths() for registerSession()), so the
    // old values are kept to restore on failure.
    const AppPaths before = m_paths;
    const bool wasLocked = m_lock.isHeld();
    m_paths.dataFolder = withSlash(folder);
    m_paths.rebuild();
    report.status = OpenProgram(false);
    // The new folder is locked only when the old one was.
    if (report.status && wasLocked)
        report.status = m_lock.acquire(m_paths.dataFolder);
    if (!report.status) {
        m_paths = before;
        return report;
    }
    // After a successful switch, the load's own report is returned, even a failed one.
    return load(progress, withSexWords);
}

} // namespace Gorvane
