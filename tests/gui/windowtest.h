#pragma once

// Helpers of the window tests: a data folder the main window settles on, waiting for a
// condition while the windows run, and acting on the modal window a command opens.

#include "support/tempdatafolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QStringList>
#include <QTimer>
#include <QDialog>

#include <functional>
#include <memory>

namespace Gorvane::Testing {

// Texts written as plain literals in a test, as a list.
inline QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// The data folder the main window chooses in a TempDataFolder's home: "Gorvane/" beside the
// documents folder.
inline QString mainDataFolder(const TempDataFolder &folder)
{
    return folder.root() + QStringLiteral("home/Gorvane/");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets the windows run until CONDITION holds, for at most MS milliseconds.
inline bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    return QTest::qWaitFor(condition, ms);
}

// The modal window on top, other than the progress window.
inline QWidget *topModal()
{
    QWidget *w = QApplication::activeModalWidget();
    if (w && w->objectName() == QLatin1String("GaugeForm"))
        return nullptr;
    return w && w->isVisible() ? w : nullptr;
}

// Runs ACT on each modal window that opens (a dialog or message box shown with exec()), from
// inside its event loop, while the watch lives, and remembers what the windows were.
class ModalWatch
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> act) : m_act(std::move(act)), m_current(topModal())
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = topModal();
            if (w == m_current)
                return;
            m_current = w;
            if (!w)
                return;
            m_classes.append(QString::fromLatin1(w->metaObject()->className()));
            m_titles.append(w->windowTitle());
            auto *box = qobject_cast<QMessageBox *>(w);
            m_texts.append(box ? box->text() : QString());
            QPointer<QWidget> handled = w;
            m_act(w);
            // Closed by ACT: the same window may open again (dialogs are made once and kept).
            if (!handled || !handled->isVisible())
                m_current = nullptr;
        });
        m_timer.start();
    }

    bool seen() const { return !m_classes.isEmpty(); }
    // The class, caption and message text of each window, in the order they opened.
    const QStringList &classes() const { return m_classes; }
    const QStringList &titles() const { return m_titles; }
    const QStringList &texts() const { return m_texts; }

private:
    std::function<void(QWidget *)> m_act;
    QPointer<QWidget> m_current;
    QStringList m_classes;
    QStringList m_titles;
    QStringList m_texts;
    QTimer m_timer;
};

// Closes whatever modal window opens.
inline void closeIt(QWidget *w)
{
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}

// Clicks a radio button on its round mark: the button may be far wider than its label.
inline void clickRadio(QAbstractButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
}

// Presses the button of a message box.
inline void press(QWidget *box, QMessageBox::StandardButton which)
{
    auto *message = qobject_cast<QMessageBox *>(box);
    if (message && message->button(which))
        QTest::mouseClick(message->button(which), Qt::LeftButton);
}

} // namespace Gorvane::Testing
