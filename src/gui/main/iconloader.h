#pragma once

#include "core/startup/paths.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace Gorvane::Gui {

// The thumbnail loader: reads the icon of every animal (LoadAnimalIcon) in worker threads and
// hands them to the user-interface thread in small batches as they are ready, so the main window
// is usable at once and its cards fill in while it is. The rows it loads are those of the
// register when it started; whoever changes the register waits until it has finished.
class IconLoader : public QObject
{
    Q_OBJECT

public:
    explicit IconLoader(QObject *parent = nullptr);
    ~IconLoader() override;

    // Starts loading one icon per name, NAMES[i] being row i, the rows in FIRST before the others
    // (the cards on screen). A loading still running is cancelled.
    void start(const QStringList &names, const AppPaths &paths, const QList<int> &first = {});
    // Stops handing out icons; the worker threads stop after the picture in hand.
    void cancel();

    bool isLoading() const { return m_pending > 0; }
    int total() const { return m_total; }
    int loaded() const { return m_loaded; }

    // Rows handed to a worker thread at once.
    static constexpr int BatchSize = 8;

signals:
    void iconsLoaded(const QList<int> &rows, const QList<QImage> &icons);
    void finished();

private:
    void deliver(quint64 generation, const QList<int> &rows, const QList<QImage> &icons);

    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    quint64 m_generation = 0;
    int m_pending = 0;
    int m_total = 0;
    int m_loaded = 0;
};

} // namespace Gorvane::Gui
