#pragma once

#include "core/util/progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace Gorvane::Gui {

// The progress window: a small borderless window with rounded corners, slightly see-through,
// with a green pie gauge and the task's caption in bold, centred on the main window and kept in
// front while it shows. Long operations report to it through the core's ProgressSink.
//
// A task run on the user-interface thread (begin, step, end) holds off input to every other
// window while it runs: the window is modal to the application, and step() lets pending
// messages run now and then so the windows stay painted. A background task (work done in
// worker threads, reported here by the user-interface thread) shows the gauge and holds
// nothing off, unless a command chooses to wait for it (setHoldInput).
class TGaugeForm : public QWidget, public ProgressSink
{
    Q_OBJECT

public:
    explicit TGaugeForm(QWidget *parent = nullptr);

    void begin(const QString &caption, qint64 maximum) override;
    void step(qint64 position) override;
    void end() override;

    void beginBackground(const QString &caption, qint64 maximum);
    void stepBackground(qint64 position);
    void endBackground();
    void setHoldInput(bool hold);

    bool isShowing() const { return m_modalDepth > 0 || m_background.active; }
    bool holdsInput() const { return isShowing() && (m_modalDepth > 0 || m_hold); }
    QString caption() const { return shown().caption; }
    qint64 maximum() const { return shown().maximum; }
    qint64 position() const { return shown().position; }

    // Centres the window on the main window again and brings it to the front.
    void keepInFront();

    // Time between two rounds of pending messages during a task.
    static constexpr int EventInterval = 40;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Task
    {
        QString caption;
        qint64 maximum = 0;
        qint64 position = 0;
        bool active = false;
    };
    const Task &shown() const { return m_modalDepth > 0 ? m_modal : m_background; }
    void refresh();
    void hideAndReturnFocus();
    void moved(qint64 oldPosition);
    static int permille(const Task &t, qint64 position);

    Task m_modal;
    Task m_background;
    int m_modalDepth = 0;
    bool m_hold = false;
    QLabel *m_label = nullptr;
    QPointer<QWidget> m_returnFocus;
    QElapsedTimer m_sinceEvents;
};

// The one progress window of the program.
TGaugeForm &gaugeForm();

} // namespace Gorvane::Gui
