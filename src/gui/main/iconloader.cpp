#include "gui/main/iconloader.h"

#include "core/register/animalicons.h"

#include <QMetaObject>
#include <QThread>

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

void IconLoader::request(const QList<int> &rows, const QStringList &names, const AppPaths &paths)
{
    const quint64 generation = m_generation;
    for (qsizetype at = 0; at < rows.size(); at += BatchSize) {
        const QList<int> batch = rows.mid(at, BatchSize);
        const QStringList batchNames = names.mid(at, BatchSize);
        ++m_pending;
        m_pool.start([this, generation, batch, batchNames, paths, cancelled = m_cancelled] {
            QList<QImage> icons;
            icons.reserve(batch.size());
            for (const QString &name : batchNames) {
                if (cancelled->load())
                    return;
                icons.append(LoadAnimalIcon(name, paths));
            }
            // Queued to this object: dropped unseen if the loader is gone by then (its
            // destructor waits for the workers, so it cannot go while this line runs).
            QMetaObject::invokeMethod(
                this, [this, generation, batch, batchNames, icons] { deliver(generation, batch, batchNames, icons); },
                Qt::QueuedConnection);
        });
    }
}

void IconLoader::cancel()
{
    m_cancelled->store(true);
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    ++m_generation;
    const bool wasLoading = m_pending > 0;
    m_pending = 0;
    if (wasLoading)
        emit finished();
}

void IconLoader::deliver(quint64 generation, const QList<int> &rows, const QStringList &names,
                         const QList<QImage> &icons)
{
    if (generation != m_generation)
        return;
    emit iconsLoaded(rows, names, icons);
    if (--m_pending == 0)
        emit finished();
}

} // namespace Gorvane::Gui
