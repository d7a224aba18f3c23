#pragma once

#include "core/gedcom/gedcomimport.h"
#include "core/register/animalregister.h"
#include "core/register/cardsave.h"
#include "core/register/datafile.h"
#include "core/register/findsort.h"
#include "core/startup/datafolderlock.h"
#include "core/startup/paths.h"
#include "core/util/progress.h"
#include "core/util/result.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace Gorvane {

// How a change that saves the register ended.
struct ChangeReport
{
    Status status;            // refused or failed: the register and every file are as they were
    bool refused = false;     // the change was refused (a name), not failed
    QStringList lossyAnimals; // animals whose text the ANSI code page could not hold
    QStringList problems;     // per-animal files that could not be deleted after the save
};

// The open register: the one object that loads it from the data folder, changes it and saves
// it, as the windows and the command-line tool ask. It knows whether the data file was read
// completely (after a failed load nothing is saved over the unread file until it reads or
// another data folder is chosen), holds the data folder's lock, and makes every change that
// goes with per-animal files one step: the data file is saved, or the register and the files
// are put back as they were. It tells the windows what changed by its signals.
class RegisterSession : public QObject
{
    Q_OBJECT

public:
    RegisterSession(TAnimalRegister &reg, AppPaths &paths, QObject *parent = nullptr);
    ~RegisterSession() override;

    TAnimalRegister &animals() const { return m_reg; }
    const AppPaths &folderPaths() const { return m_paths; }

    // Takes the lock of the data folder in force; a failure says who holds it.
    [[nodiscard]] Status lockDataFolder();
    void unlockDataFolder();
    bool holdsLock() const { return m_lock.isHeld(); }

    // Reads the data file into the register (with the language's sex words when WITHSEXWORDS).
    // A failure leaves the placeholder row and stops every save until a load succeeds.
    LoadReport load(ProgressSink &progress = silentProgress(), bool withSexWords = false);
    bool isLoaded() const { return m_loaded; }

    // Whether the register may be written now: not after a failed load, and only while the
    // data folder's lock is held.
    [[nodiscard]] Status canSave() const;
    // Writes the whole register to the data file.
    ChangeReport save(ProgressSink &progress = silentProgress());

    // The changes, each saved at once; a failed save leaves the register and the files as they
    // were. Names of rename are trimmed; a refusal gives the localised text.
    ChangeReport sort(SortKey key, ProgressSink &progress = silentProgress());
    ChangeReport deleteAnimal(int row, ProgressSink &progress = silentProgress());
    ChangeReport renameAnimal(int row, const QString &newName, ProgressSink &progress = silentProgress());
    CardSaveResult saveCard(int row, const AnimalValues &values, const CardPictures &pictures,
                            ProgressSink &progress = silentProgress());
    CardSaveResult addCard(const AnimalValues &values, const CardPictures &pictures,
                           ProgressSink &progress = silentProgress());
    Gedcom::ImportReport importGedcom(const QString &path, TextEncoding charset,
                                      ProgressSink &progress = silentProgress());

    // Settles on the data folder FOLDER: prepares it as at start-up, takes its lock when the
    // old one was locked, and loads its register. A folder that cannot be prepared or locked
    // leaves everything as it was.
    LoadReport openDataFolder(const QString &folder, ProgressSink &progress = silentProgress(),
                              bool withSexWords = true);

signals:
    // The whole register was read or replaced (a load, an import, another data folder).
    void registerReplaced();
    // Rows or values changed (a card, a delete, a rename, a sort).
    void registerChanged();

private:
    // Saves the change, or rolls it back when the save fails.
    ChangeReport finish(RegisterChange &change, ProgressSink &progress);
    // A card saved (EXISTING) or added: EDIT makes the change, which is saved or rolled back,
    // then the card's pictures are written.
    CardSaveResult finishCard(const std::function<CardSaveResult(RegisterChange &)> &edit,
                              const CardPictures &pictures, bool existing, ProgressSink &progress);

    TAnimalRegister &m_reg;
    AppPaths &m_paths;
    DataFolderLock m_lock;
    bool m_loaded = false;
    QString m_loadFailure;
};

// The session of the running program, over animalRegister() and paths().
RegisterSession &registerSession();

} // namespace Gorvane
