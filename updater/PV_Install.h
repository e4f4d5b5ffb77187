#pragma once

#include <QWidget>

class Down_loading_show;
class DownUrlFile;

// The fall-back step: downloads the full installer archive, unpacks it beside the download and starts the
// installer program inside it, detached, with "/VERYSILENT". Never shown.
class PV_Install : public QWidget {
    Q_OBJECT
public:
    explicit PV_Install(bool silent);
    ~PV_Install() override;

    bool Start(const QString& url, const QString& md5);
    // True once the installer has been started.
    bool IsSucceeded() const { return m_result; }
    void CloseProgressWindow();

signals:
    void signal_updata_over();

public slots:
    void slot_downOver(int code);
    void slot_updateDataReadProgress(qint64 received, qint64 total);

private:
    Down_loading_show* m_progress = nullptr;
    DownUrlFile* m_downloader = nullptr;
    bool m_silent = false;
    bool m_result = false;
};
