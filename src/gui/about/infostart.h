#pragma once

#include "core/util/clock.h"
#include "core/util/result.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QLabel;
class QTimer;
template<typename T>
class QFutureWatcher;

namespace Gorvane {

// The About window: the product name (a click opens the help file), the maker's web site, the
// author line, the version label, a small analogue clock that ticks every second, and the
// "New Version" link, shown when the maker's web server announces a newer version than this
// build's. The version is asked for in the background each time the window opens, so the
// window and its clock run on while the answer is awaited.
class TInfoStart : public QDialog
{
    Q_OBJECT

public:
    explicit TInfoStart(QWidget *parent = nullptr);
    ~TInfoStart() override;

    // Where the window reads the time for its clock.
    void setClock(TimeSource clock);
    // The maker's web server the links and the version check go to: About::MakerSite() unless
    // set otherwise (the tests use a server of their own).
    void setSite(const QString &site);
    const QString &site() const { return m_site; }

    // Whether the version check of this opening still waits for its answer.
    bool versionCheckRunning() const { return m_checking; }

    // The size of the window's inside: the background picture's size.
    static constexpr QSize ClientSize{368, 276};

    void Label1Click();
    void Label2Click();
    void Label5Click();
    void Timer1Timer();

signals:
    // The version check of this opening has its answer (shown, or reported as a failure).
    void versionChecked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void FormActivate();
    void FormClose();
    void startVersionCheck();
    void versionAnswered(const Result<QString> &answer);

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label5 = nullptr;
    QLabel *m_imageClock = nullptr;
    QTimer *m_timer1 = nullptr;
    QFutureWatcher<Result<QString>> *m_request = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    TimeSource m_clock;
    QString m_site;
    bool m_checking = false;
    int m_languageHook = -1;
};

// The About window, made once.
TInfoStart &infoStart();

} // namespace Gorvane
