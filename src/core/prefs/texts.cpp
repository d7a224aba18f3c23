/*
 * Keeps the English defaults and the texts in force in one static Store. text reads the texts in
 * force under a read lock, while setAll and resetToEnglish replace them under a write lock.
 */
#include "core/prefs/texts.h"

#include <QReadWriteLock>

namespace Gorvane::Texts {

namespace {

QHash<QString, QString> englishTable()
{
    QHash<QString, QString> map;
    for (const TextKey &k : table())
        map.insert(k.key, k.english);
    return map;
}

struct Store
{
    QReadWriteLock lock;
    QHash<QString, QString> english = englishTable();
    // Declared after english, so english is already filled when this copy is made.
    QHash<QString, QString> current = english;
};

Store &store()
{
    static Store s;
    return s;
}

} // namespace

QString text(const QString &key)
{
    Store &s = store();
    QReadLocker lock(&s.lock);
    return s.current.value(key);
}

QString english(const QString &key)
{
    // No lock is taken, since english never changes after construction.
    return store().english.value(key);
}

void setAll(const QHash<QString, QString> &values)
{
    Store &s = store();
    QWriteLocker lock(&s.lock);
    // Starts over from English, so keys absent from VALUES lose an earlier language's text.
    s.current = s.english;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        s.current.insert(it.key(), it.value());
}

void resetToEnglish()
{
    Store &s = store();
    QWriteLocker lock(&s.lock);
    s.current = s.english;
}

} // namespace Gorvane::Texts
