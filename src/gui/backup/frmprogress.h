#pragma once

#include "core/backup/archiveprogress.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

namespace Gorvane::Gui {

// The progress window of the ZIP backup and restore: a small borderless window with rounded
// corners, centred on the main window, with two pie gauges (the whole operation in light green,
// the file at hand in teal) and the file's name in bold beside them. It shows from the start of
// an operation to its end, holding off input to the other windows, and lets pending window
// messages run between the engine's reports. Escape asks to cancel; the request belongs to the
// operation that runs and is cleared when the next one starts.
class TfrmProgress : public QWidget, public ArchiveProgress
{
    Q_OBJECT

public:
    explicit TfrmProgress(QWidget *parent = nullptr);

    // The engine's reports (ArchiverProgress and ArchiverFileProgress): both answer whether
    // the user asked to cancel.
    bool overallProgress(Phase phase, double percent) override;
    bool fileProgress(const QString &fileName, double percent) override;

    bool cancelRequested() const { return m_cancelRequested; }
    int overallPercent() const { return m_overall; }
    int filePercent() const { return m_file; }
    QString fileName() const;

    // Time between two rounds of pending messages during an operation.
    static constexpr int EventInterval = 40;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormKeyPress(QChar key);
    void letMessagesRun(bool now);

    QLabel *m_label = nullptr;
    int m_overall = 0;
    int m_file = 0;
    bool m_cancelRequested = false;
    QElapsedTimer m_sinceEvents;
};

// The one ZIP progress window of the program.
TfrmProgress &frmProgress();

} // namespace Gorvane::Gui
