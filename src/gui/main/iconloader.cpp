#include "gui/main/iconloader.h"

#include "core/register/animalicons.h"

#include <QMetaObject>
#include <QThread>

#include <vector>

namespace Gorvane::Gui {

IconLoader::IconLoader(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // The workers give way to the user-interface thread, which must stay quick to answer.
    m_pool.setThreadPriority(QThread::LowPriority);
}

IconLoader::~IconLoader()
{
    blockSignals(true);
    cancel();
    m_pool.waitForDone();
}

void IconLoader::start(const QStringList &names, const AppPaths &paths, const QList<int> &first)
{
    cancel();
    const quint64 generation = ++m_generation;
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    m_total = int(names.size());
    m_loaded = 0;
    m_pending = 0;

    QList<int> order;
    order.reserve(names.size());
    std::vector<bool> taken(size_t(names.size()), false);
    for (int row : first) {
        if (row >= 0 && row < names.size() && !taken[size_t(row)]) {
            taken[size_t(row)] = true;
            order.append(row);
        }
    }
    for (int row = 0; row < names.size(); ++row) {
        if (!taken[size_t(row)])
            order.append(row);
    }

    for (qsizetype at = 0; at < order.size(); at += BatchSize) {
        const QList<int> rows = order.mid(at, BatchSize);
        QStringList batchNames;
        for (int row : rows)
            batchNames.append(names.at(row));
        ++m_pending;
        m_pool.start([this, generation, rows, batchNames, paths, cancelled = m_cancelled] {
            QList<QImage> icons;
            icons.reserve(rows.size());
            for (const QString &name : batchNames) {
                if (cancelled->load())
                    return;
                icons.append(LoadAnimalIcon(name, paths));
            }
            // Queued to this object: dropped unseen if the loader is gone by then (its
            // destructor waits for the workers, so it cannot go while this line runs).
            QMetaObject::invokeMethod(
                this, [this, generation, rows, icons] { deliver(generation, rows, icons); }, Qt::QueuedConnection);
        });
    }
    if (m_pending == 0)
        emit finished();
}

void IconLoader::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
    ++m_generation;
    const bool wasLoading = m_pending > 0;
    m_pending = 0;
    if (wasLoading)
        emit finished();
}

void IconLoader::deliver(quint64 generation, const QList<int> &rows, const QList<QImage> &icons)
{
    if (generation != m_generation)
        return;
    m_loaded += int(rows.size());
    emit iconsLoaded(rows, icons);
    if (--m_pending == 0)
        emit finished();
}

} // namespace Gorvane::Gui
