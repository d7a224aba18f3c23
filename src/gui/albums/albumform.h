#pragma once

#include "core/albums/album.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QProgressBar;
class QToolBar;

namespace Gorvane {

class TDescForm;

namespace Gui {
class AlbumGrid;
}

// What the three album windows share: the toolbar (Add, Edit, Delete, Save, Preferences, Help,
// Back), the thin progress bar, the grid of cells with its context menu, opening the album of
// the scope in force, the thumbnail pass, and Add, Edit, Delete, Export and Open over the core's
// Album. Each kind says how its pictures are made, how a cell is drawn and how an entry opens.
//
// The thumbnail pass makes the entries' pictures in worker threads and hands them to the
// window as they come, so the window is usable at once and its cells fill in. While it runs,
// Add, Edit, Delete and Back are disabled and closing the window is refused: the list stays as
// the pass found it. Export, Open, scrolling and selecting work throughout.
class AlbumForm : public QDialog
{
    Q_OBJECT

public:
    ~AlbumForm() override;

    AlbumKind kind() const { return m_album.kind(); }
    const Album &album() const { return m_album; }
    Gui::AlbumGrid *grid() const { return m_grid; }
    QProgressBar *progressBar() const { return m_progress; }
    QMenu *popupMenu() const { return m_menu; }
    TDescForm *descForm() const { return m_descForm; }
    // A toolbar command by the program's name ("PictButton", "EditButton" ...).
    QAction *command(const QString &name) const;

    // The picture of entry INDEX (null while it is not made or when there is none).
    QImage picture(int index) const { return m_pictures.value(index); }
    bool thumbnailsLoading() const { return m_passPending > 0; }

    // Forgets the open album, so the next showing reads it again (another data folder).
    void forgetAlbum() { m_album.forget(); }

    // Opens the album of the scope in force (AlbumScopeAll: the general album, otherwise the
    // album of CurrentAnimal), as every showing does. Showing the window modally calls it.
    void FormActivate();

    void PictButtonClick();
    void EditButtonClick();
    void DeleButtonClick();
    void SaveButtonClick();
    // Opens the selected entry (double click or Enter on the grid).
    void openSelected();

    // The steps after the file dialogs, for the buttons and for tests: Add of the chosen file
    // SOURCE, and Export of the selected entry to TARGET.
    void addFile(const QString &source);
    void exportSelected(const QString &target);

    // Closing is refused while the thumbnail pass runs.
    void reject() override;

    // The size of the captions under photos and videos.
    static constexpr int CaptionPointSize = 9;

signals:
    // The thumbnail pass has made every picture.
    void thumbnailsLoaded();

protected:
    AlbumForm(AlbumKind kind, QWidget *parent);

    // What a worker thread makes for one stored file: a picture, or for the files album the
    // file's MIME type, whose icon the window then takes from the icon theme.
    struct LoadedPicture
    {
        QImage image;
        QString mimeType;
        bool makeStill = false; // a video without its thumbnail file
    };
    // Runs in worker threads: it must use only its argument and values it captured.
    using PictureLoader = std::function<LoadedPicture(const QString &path)>;
    virtual PictureLoader pictureLoader() const = 0;
    // Takes a worker's result for entry INDEX on the user-interface thread.
    virtual void takePicture(int index, const LoadedPicture &loaded);
    void setPicture(int index, const QImage &picture);

    // The file dialogs of the kind; empty when cancelled.
    virtual QString chooseFileToAdd() = 0;
    virtual QString chooseExportTarget(const QString &proposedName);
    // Opens the stored file PATH (of file name FILENAME in the album).
    virtual void openEntry(const QString &path, const QString &fileName) = 0;
    // Draws entry INDEX into CELL: by default the picture stretched with its proportions and the
    // file name without extension below it.
    virtual void drawCell(QPainter &painter, const QRect &cell, int index);
    // After the copy of Add: makes the new entry's picture (from SOURCE, the chosen file).
    virtual void afterAdd(int index, const QString &source);
    // After Delete removed entry INDEX.
    virtual void afterDelete(int index) { Q_UNUSED(index) }

    // Keeps the thumbnail pass running for work of the kind's own (a video's still being made);
    // each hold is released once.
    void holdPass();
    void releasePass();

    // Copies with the window's progress bar, letting the window repaint between blocks.
    Status copyWithBar(const std::function<Status(ProgressSink &)> &copy);
    // Warns with OK only, with no title.
    void warn(const QString &text);
    void showFailure(const Status &status);

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class BarProgress;
    void buildCommands();
    void retranslate();
    void startPass();
    void deliver(quint64 generation, const QList<int> &indexes, const QList<LoadedPicture> &loaded);
    void finishPass();
    void updateCommands();
    void warnIfLossy();
    QAction *addCommand(const char *name, const char *icon);

    Album m_album;
    QList<QImage> m_pictures;
    Gui::AlbumGrid *m_grid = nullptr;
    QToolBar *m_toolBar = nullptr;
    QProgressBar *m_progress = nullptr;
    QMenu *m_menu = nullptr;
    TDescForm *m_descForm = nullptr;
    QHash<QString, QAction *> m_commands;
    QList<QPair<QAction *, QString>> m_texts; // action, text key
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    quint64 m_generation = 0;
    int m_passPending = 0;
    int m_passDone = 0;
};

} // namespace Gorvane
