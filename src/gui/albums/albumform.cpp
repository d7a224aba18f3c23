/*
 * Implements the album window that the photo, video and file albums share. Toolbar actions and
 * their context-menu twins are built from one table and routed to the button handlers, and the
 * grid draws its cells through drawCell. Each showing opens the album of the current scope. When
 * the album was reloaded, a thumbnail pass starts: batches of entries go to low-priority pool
 * threads, and each batch's pictures come back through a queued call tagged with a generation
 * number. A pending count (batches plus holds) decides when the pass ends and whether Add, Edit,
 * Delete and Back are enabled. Add and Export copy through BarProgress, which drives the thin
 * progress bar and lets the window repaint during long copies.
 */
#include "gui/albums/albumform.h"

#include "core/albums/albumcells.h"
#include "core/prefs/settings.h"
#include "core/prefs/texts.h"
#include "core/register/animalregister.h"
#include "core/text/textutil.h"
#include "gui/albums/albumgrid.h"
#include "gui/albums/descform.h"
#include "gui/common/appstate.h"
#include "gui/common/toolbaricons.h"
#include "gui/common/windowplace.h"
#include "gui/pages/helpform.h"
#include "gui/prefs/tuneform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QShowEvent>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

namespace Gorvane {

// The window's thin progress bar as the core's progress sink: shown with the task, and the window
// repainted now and then while the work goes on.
class AlbumForm::BarProgress final : public ProgressSink
{
public:
    // Points at the window's bar, which must outlive the sink; copyWithBar only keeps a sink for
    // the length of one copy.
    explicit BarProgress(QProgressBar *bar) : m_bar(bar) {}

    void begin(const QString &, qint64 maximum) override
    {
        // A bar counts in int: large files move it in steps of 2^k bytes.
        m_shift = 0;
        // Halves the range until it fits in an int with headroom. Example: 5,368,709,120 bytes
        // needs a shift of 3, so the range becomes 0 to 671,088,640 and the bar moves once per 8
        // bytes. A negative maximum is clamped to a range of 0.
        while ((maximum >> m_shift) > std::numeric_limits<int>::max() / 2)
            ++m_shift;
        m_bar->setRange(0, int(std::max<qint64>(0, maximum) >> m_shift));
        m_bar->setValue(0);
        m_bar->show();
        m_sinceEvents.start();
    }
    void step(qint64 position) override
    {
        m_bar->setValue(int(position >> m_shift));
        // Events are handled at most every 40 ms, so painting keeps up without slowing the copy.
        // User input is left out, so no click can start another command in the middle of the copy.
        if (m_sinceEvents.elapsed() >= 40) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_sinceEvents.restart();
        }
    }
    void end() override { m_bar->hide(); }

private:
    QProgressBar *m_bar;
    int m_shift = 0;
    QElapsedTimer m_sinceEvents;
};

namespace {

// Entries handed to a worker thread at once.
const int BatchSize = 4;

} // namespace

// The album starts unopened; FormActivate opens it on the first showing.
AlbumForm::AlbumForm(AlbumKind kind, QWidget *parent) : QDialog(parent), m_album(kind)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(Gui::ToolbarIconSize, Gui::ToolbarIconSize));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #e6e6e6; }"
                                             "QProgressBar::chunk { background: #2ca02c; }"));
    m_progress->hide();

    m_grid = new Gui::AlbumGrid(this);
    m_grid->setCellSide(Albums::cellSide(kind));
    // The grid owns no pictures; every paint of a cell calls back into drawCell with that cell's
    // index.
    m_grid->setCellPainter([this](QPainter &painter, const QRect &cell, int index) { drawCell(painter, cell, index); });
    connect(m_grid, &Gui::AlbumGrid::entrySelected, this, [this](int index) { m_album.setSelected(index); });
    connect(m_grid, &Gui::AlbumGrid::openRequested, this, &AlbumForm::openSelected);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on a cell makes it current first, so the menu commands act on that cell. A
    // click outside any cell keeps the current selection.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const int index = m_grid->cellAt(at);
        if (index >= 0)
            m_grid->setCurrentCell(index);
        m_menu->popup(m_grid->mapToGlobal(at));
    });

    // A single description dialog is made per window and reused by every Edit.
    m_descForm = new TDescForm(this);
    buildCommands();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_progress);
    layout->addWidget(m_grid, 1);

    // Always allows at least one worker. Workers run at low priority, below the user-interface
    // thread.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    m_pool.setThreadPriority(QThread::LowPriority);
    resize(1000, 700);
}

AlbumForm::~AlbumForm()
{
    // Workers check this flag between files, so waitForDone returns after each worker finishes at
    // most its current file.
    if (m_cancelled)
        m_cancelled->store(true);
    m_pool.waitForDone();
}

QAction *AlbumForm::addCommand(const char *name, const char *icon)
{
    QAction *action = m_toolBar->addAction(Gui::toolbarIcon(QLatin1String(icon)), QString());
    action->setObjectName(QLatin1String(name));
    // The tool button gets the same object name as its action, so it can be found by that name.
    m_toolBar->widgetForAction(action)->setObjectName(QLatin1String(name));
    m_commands.insert(QLatin1String(name), action);
    return action;
}

void AlbumForm::buildCommands()
{
    struct Command
    {
        const char *button;
        const char *icon;
        const char *hintKey;
        const char *menu;
        const char *menuKey;
        void (AlbumForm::*run)();
    };
    const Command commands[] = {
        {"PictButton", "Pict", "newe_button_hint", "Pict1", "menu_new", &AlbumForm::PictButtonClick},
        {"EditButton", "Edit", "edit_button_hint", "Edit1", "edit_button_hint", &AlbumForm::EditButtonClick},
        {"DeleButton", "Dele", "dele_button_hint", "Dele1", "dele_button_hint", &AlbumForm::DeleButtonClick},
        {"SaveButton", "Save", "save_button_hint", "Save1", "menu_save", &AlbumForm::SaveButtonClick},
        {"TuneButton", "Tune", "tune_button_hint", nullptr, nullptr, nullptr},
        {"HelpButton", "Help", "help_button_hint", "Help1", "menu_info", nullptr},
        {"ExitButton", "Back", "back_button_hint", "Exit1", "menu_back", nullptr},
    };
    for (const Command &c : commands) {
        QAction *action = addCommand(c.button, c.icon);
        // The toolbar entry and its menu twin each keep their own text key, because retranslate
        // sets their texts from the keys.
        m_texts.append({action, QLatin1String(c.hintKey)});
        std::function<void()> run;
        // The handler is chosen in order: a member function first, then Preferences and Help by
        // button name; anything else, here Back, closes the window.
        if (c.run)
            run = [this, f = c.run] { (this->*f)(); };
        else if (QLatin1String(c.button) == QLatin1String("TuneButton"))
            run = [this] { Gui::showTuneForm(this); };
        else if (QLatin1String(c.button) == QLatin1String("HelpButton"))
            run = [this] { showHelp(this); };
        else
            run = [this] { close(); };
        connect(action, &QAction::triggered, this, run);
        if (c.menu) {
            // The separator sets Help and Back apart from the editing commands in the menu;
            // Preferences has no menu item at all.
            if (QLatin1String(c.menu) == QLatin1String("Help1"))
                m_menu->addSeparator();
            QAction *item = m_menu->addAction(action->icon(), QString());
            item->setObjectName(QLatin1String(c.menu));
            m_texts.append({item, QLatin1String(c.menuKey)});
            connect(item, &QAction::triggered, this, run);
            // The menu item follows its button: both are off while the pictures load.
            connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
        }
    }
}

void AlbumForm::retranslate()
{
    for (const auto &[action, key] : std::as_const(m_texts)) {
        action->setText(tx(key));
        // Menu items show only text, while toolbar buttons also get the same text as a tooltip.
        if (!m_menu->actions().contains(action))
            action->setToolTip(tx(key));
    }
}

QAction *AlbumForm::command(const QString &name) const
{
    return m_commands.value(name);
}

void AlbumForm::showEvent(QShowEvent *event)
{
    // A window brought back from the task bar is not opened anew.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void AlbumForm::FormActivate()
{
    Gui::takeMainWindowPlace(this);
    retranslate();
    const Gui::AppState &state = Gui::appState();
    const TAnimalRegister &reg = animalRegister();
    QString name;
    // Example: with the scope on one animal whose name is "Bella", the title is the kind's caption
    // followed by " Bella". With the all-animals scope, an invalid row or a blank name, only the
    // caption is shown.
    if (!state.AlbumScopeAll && reg.isValidRow(state.CurrentAnimal))
        name = reg.FieldOf(state.CurrentAnimal, Field::NAM).toString();
    const QString caption = tx(Albums::titleKey(kind()));
    setWindowTitle(name.trimmed().isEmpty() ? caption : caption + QLatin1Char(' ') + name);

    const Album::Opened opened = m_album.open(Album::folderOf(kind(), name));
    // A reload invalidates everything from the previous pass. The flag stops its workers, the
    // raised generation makes deliver drop any batch still in flight, and the count restarts at
    // zero because those batches will never release.
    if (opened.reloaded) {
        if (m_cancelled)
            m_cancelled->store(true);
        ++m_generation;
        m_passPending = 0;
        // One null picture per entry keeps the picture list index-aligned with the album until the
        // pass fills it.
        m_pictures = QList<QImage>(m_album.count());
        m_grid->layOut(m_album.count());
        m_grid->setCurrentCell(0);
        m_grid->verticalScrollBar()->setValue(0);
        if (m_album.count() > 0)
            startPass();
    } else {
        m_grid->layOut(m_album.count());
        // Reopening the same album keeps its pictures and goes back to the remembered selection.
        m_grid->setCurrentCell(m_album.selected());
    }
    updateCommands();
    m_grid->repaintCells();
    m_grid->setFocus();
    if (!opened.status)
        QMetaObject::invokeMethod(this, [this, s = opened.status] { showFailure(s); }, Qt::QueuedConnection);
}

void AlbumForm::startPass()
{
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    // Each pass has its own generation and its own cancel flag; the lambdas below capture both by
    // value.
    const quint64 generation = ++m_generation;
    const int count = m_album.count();
    m_passDone = 0;
    // The range ends at count-1 while m_passDone counts up to count, so deliver clamps the value.
    // Example: 10 entries give batches 0-3, 4-7 and 8-9, three pending batches, and a bar ranging
    // from 0 to 9.
    m_progress->setRange(0, std::max(0, count - 1));
    m_progress->setValue(0);
    m_progress->show();
    const PictureLoader load = pictureLoader();
    // The cells on screen first, then the rest in order.
    for (int at = 0; at < count; at += BatchSize) {
        QList<int> indexes;
        QStringList files;
        for (int i = at; i < std::min(count, at + BatchSize); ++i) {
            indexes.append(i);
            files.append(m_album.filePath(i));
        }
        // Each batch adds one to the pending count, and deliver takes exactly one off per batch.
        ++m_passPending;
        m_pool.start([this, generation, indexes, files, load, cancelled = m_cancelled] {
            QList<LoadedPicture> loaded;
            for (const QString &file : files) {
                // A cancelled worker returns without queuing a delivery, so its batch never
                // reaches deliver.
                if (cancelled->load())
                    return;
                loaded.append(load(file));
            }
            // Queued to the window, whose destructor waits for the workers.
            QMetaObject::invokeMethod(
                this, [this, generation, indexes, loaded] { deliver(generation, indexes, loaded); },
                Qt::QueuedConnection);
        });
    }
    // The pending count is now above zero, so the editing commands and Back turn off for the
    // duration of the pass.
    updateCommands();
}

void AlbumForm::deliver(quint64 generation, const QList<int> &indexes, const QList<LoadedPicture> &loaded)
{
    // Results of an earlier pass or a reloaded album are dropped here, without counting toward the
    // current pass.
    if (generation != m_generation)
        return;
    for (qsizetype i = 0; i < indexes.size(); ++i)
        takePicture(indexes.at(i), loaded.at(i));
    m_passDone += int(indexes.size());
    m_progress->setValue(std::min(m_passDone, m_progress->maximum()));
    releasePass();
}

void AlbumForm::holdPass()
{
    ++m_passPending;
    updateCommands();
}

void AlbumForm::releasePass()
{
    // A release while nothing is pending does nothing, so the count can never go negative.
    if (m_passPending > 0 && --m_passPending == 0)
        finishPass();
}

void AlbumForm::finishPass()
{
    m_progress->hide();
    m_grid->repaintCells();
    updateCommands();
    // Repainting all cells at the end also covers cells whose pictures arrived while they were off
    // screen.
    emit thumbnailsLoaded();
}

void AlbumForm::updateCommands()
{
    const bool idle = m_passPending == 0;
    // Save, Preferences and Help stay enabled throughout; the menu items follow their buttons
    // through enabledChanged.
    for (const char *name : {"PictButton", "EditButton", "DeleButton", "ExitButton"})
        m_commands.value(QLatin1String(name))->setEnabled(idle);
}

void AlbumForm::takePicture(int index, const LoadedPicture &loaded)
{
    setPicture(index, loaded.image);
}

void AlbumForm::setPicture(int index, const QImage &picture)
{
    // Ignores indexes outside the picture list, for example a result arriving after the list was
    // replaced.
    if (index < 0 || index >= m_pictures.size())
        return;
    m_pictures[index] = picture;
    m_grid->updateCell(index);
}

void AlbumForm::drawCell(QPainter &painter, const QRect &cell, int index)
{
    QFont font = painter.font();
    // The main window's font family is used first, and a non-blank list font from the settings
    // replaces it.
    if (QWidget *main = Gui::mainWindow())
        font.setFamily(main->font().family());
    if (!Text::IsBlank(settings().listFontName))
        font.setFamily(settings().listFontName);
    font.setPointSize(CaptionPointSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int h = metrics.height();
    const QImage &picture = m_pictures.at(index);
    const QRect inner = Albums::pictureRect(cell, picture.size(), h);
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(inner, picture);
    }
    const QString caption = m_album.entries().at(index).baseName();
    const int width = metrics.horizontalAdvance(caption);
    // Example: a cell 120 wide and a caption 80 wide give left = cell.left() + 20. A caption as
    // wide as the cell or wider starts at the cell's left edge instead.
    const int left = width < cell.width() ? cell.left() + (cell.width() - width) / 2 : cell.left();
    painter.setPen(Qt::black);
    // The caption's baseline sits 2 pixels below the picture plus the font's ascent, so the text
    // starts just under the picture.
    painter.drawText(QPoint(left, inner.bottom() + 2 + metrics.ascent()), caption);
}

void AlbumForm::PictButtonClick()
{
    if (thumbnailsLoading())
        return;
    const QString file = chooseFileToAdd();
    if (!file.isEmpty())
        addFile(file);
}

void AlbumForm::addFile(const QString &source)
{
    if (thumbnailsLoading())
        return;
    Album::Added added;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The lambda stores the full result in added, so the switch below can read the outcome as well
    // as the status.
    const Status copied = copyWithBar([&](ProgressSink &progress) {
        added = m_album.add(source, progress);
        return added.status;
    });
    QApplication::restoreOverrideCursor();
    switch (added.outcome) {
    case Album::Added::Outcome::Clash: warn(tx("msg_file_exists")); return;
    case Album::Added::Outcome::NotAccepted: return;
    case Album::Added::Outcome::BadName: warn(tx("msg_not_symbol")); return;
    // A failed copy shows the status that copyWithBar returned.
    case Album::Added::Outcome::Failed: showFailure(copied); return;
    case Album::Added::Outcome::Added: break;
    }
    // Grows the picture list by one so its size again matches the album's count; afterAdd then
    // fills in the picture for added.index.
    m_pictures.append(QImage());
    m_grid->layOut(m_album.count());
    m_grid->setCurrentCell(added.index);
    afterAdd(added.index, source);
    m_grid->repaintCells();
    // A status error with the Added outcome means the entry was added but the save that followed
    // failed.
    if (!copied)
        showFailure(copied); // the list file could not be saved
    else
        warnIfLossy();
}

void AlbumForm::afterAdd(int index, const QString &source)
{
    Q_UNUSED(source)
    const LoadedPicture loaded = pictureLoader()(m_album.filePath(index));
    takePicture(index, loaded);
}

void AlbumForm::EditButtonClick()
{
    if (thumbnailsLoading())
        return;
    const int index = m_album.selected();
    // Does nothing when the album is empty or the selection is past its last entry.
    if (index >= m_album.count())
        return;
    // Returns without changes when the description dialog is not accepted.
    if (!m_descForm->describe(m_album.entries().at(index)))
        return;
    const Album::Edited edited = m_album.edit(index, m_descForm->newBase(), m_descForm->note());
    switch (edited.outcome) {
    case Album::Edited::Outcome::BadName: warn(tx("msg_not_symbol")); return;
    case Album::Edited::Outcome::Clash: warn(tx("msg_file_exists")); return;
    case Album::Edited::Outcome::RenameFailed:
        warn(tx("msg_not_renamed") + QLatin1Char('\n') + edited.status.message());
        return;
    case Album::Edited::Outcome::Failed: return;
    case Album::Edited::Outcome::Edited: break;
    }
    m_grid->repaintCells();
    if (!edited.status)
        showFailure(edited.status);
    else
        warnIfLossy();
}

void AlbumForm::DeleButtonClick()
{
    if (thumbnailsLoading() || m_album.count() == 0)
        return;
    QMessageBox ask(QMessageBox::Question, QString(), tx(Albums::deleteQuestionKey(kind())),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    ask.setObjectName(QStringLiteral("DeleteQuestion"));
    if (ask.exec() != QMessageBox::Ok)
        return;
    const int index = m_album.selected();
    const Status saved = m_album.remove(index);
    // The picture is removed at the same index as the entry, keeping the two lists aligned. This
    // happens before the grid is laid out again, so drawCell never reads past the end.
    m_pictures.removeAt(index);
    afterDelete(index);
    m_grid->layOut(m_album.count());
    // The album decides which entry is selected after the removal; the grid just follows it.
    m_grid->setCurrentCell(m_album.selected());
    m_grid->repaintCells();
    if (!saved)
        showFailure(saved);
}

QString AlbumForm::chooseExportTarget(const QString &proposedName)
{
    QFileDialog dialog(this, tx("save_button_hint"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void AlbumForm::SaveButtonClick()
{
    // Export has no thumbnail check, so it also works while the pass runs.
    const int index = m_album.selected();
    if (index >= m_album.count())
        return;
    const QString target = chooseExportTarget(m_album.entries().at(index).fileName);
    if (!target.isEmpty())
        exportSelected(target);
}

void AlbumForm::exportSelected(const QString &target)
{
    const int index = m_album.selected();
    if (index >= m_album.count())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status status = copyWithBar([&](ProgressSink &progress) { return m_album.exportTo(index, target, progress); });
    QApplication::restoreOverrideCursor();
    if (!status)
        showFailure(status);
}

void AlbumForm::openSelected()
{
    const int index = m_album.selected();
    if (index >= m_album.count())
        return;
    // Does nothing when the album is empty or the selection is past its last entry.
    openEntry(m_album.filePath(index), m_album.entries().at(index).fileName);
}

Status AlbumForm::copyWithBar(const std::function<Status(ProgressSink &)> &copy)
{
    // The sink lives only for this one copy; it hides the bar again through end().
    BarProgress progress(m_progress);
    return copy(progress);
}

void AlbumForm::warn(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, this);
    box.exec();
}

void AlbumForm::showFailure(const Status &status)
{
    QMessageBox::critical(this, QString(), status.message());
}

void AlbumForm::warnIfLossy()
{
    // Checks the album's most recent save and warns when that save was lossy.
    if (m_album.lastSaveLossy())
        warn(tx("msg_album_ansi"));
}

void AlbumForm::closeEvent(QCloseEvent *event)
{
    // The list must stay as the thumbnail pass found it until the pass is done.
    if (thumbnailsLoading()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void AlbumForm::reject()
{
    // Escape on a dialog goes to reject, not to closeEvent, so both paths refuse to close while
    // the pass runs.
    if (thumbnailsLoading())
        return;
    QDialog::reject();
}

} // namespace Gorvane
