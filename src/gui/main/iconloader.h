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

// The thumbnail loader: reads the icons of the rows asked for (LoadAnimalIcon) in worker threads
// and hands them to the user-interface thread in small batches as they are ready, so the window
// is usable at once and its cards fill in while it is. Each icon comes back with the name it was
// read for, so that the register may change meanwhile (IconList drops an icon whose row holds
// another animal by then).
class IconLoader : public QObject
{
    Q_OBJECT

public:
    explicit IconLoader(QObject *parent = nullptr);
    ~IconLoader() override;

    // Reads the icons of ROWS, NAMES[i] being the name of ROWS[i], in the order given.
    void request(const QList<int> &rows, const QStringList &names, const AppPaths &paths);
    // Stops handing out icons; the worker threads stop after the picture in hand.
    void cancel();

    bool isLoading() const { return m_pending > 0; }

    // Rows handed to a worker thread at once.
    static constexpr int BatchSize = 8;

signals:
    void iconsLoaded(const QList<int> &rows, const QStringList &names, const QList<QImage> &icons);
    void finished();

private:
    void deliver(quint64 generation, const QList<int> &rows, const QStringList &names, const QList<QImage> &icons);

    QThreadPool m_pool;
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    quint64 m_generation = 0;
    int m_pending = 0;
};

} // namespace Gorvane::Gui
