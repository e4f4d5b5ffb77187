#pragma once

#include <QString>
#include <QWidget>

class Down_loading_show;
class DownUrlFile;

// The incremental update: downloads the patch archive, waits for the client to end, unpacks the archive
// into a work folder of the program folder, moves the entries it replaces into a back-up folder, copies the
// new entries in, rolls back when that fails, removes the work folders and restarts the client. Never shown.
class PV_Updata : public QWidget {
    Q_OBJECT
public:
    // nameCode: the hand-over's name code, already accepted by ClientFileNameFromCode.
    PV_Updata(bool silent, const QString& nameCode);
    ~PV_Updata() override;

    // True when the step has already ended inside the call (an archive already downloaded, or a failure).
    bool Start(const QString& url, const QString& md5);
    bool IsSucceeded() const { return m_result; }
    void CloseProgressWindow();
    // The back-up folder kept because a roll-back could not restore everything; empty otherwise.
    QString KeptBackupFolder() const { return m_keptBackup; }

signals:
    void signal_updata_over();

public slots:
    void slot_downOver(int code);
    void slot_updateDataReadProgress(qint64 received, qint64 total);

private:
    void Finish();
    bool WaitForClientToEnd();

    Down_loading_show* m_progress = nullptr;
    DownUrlFile* m_downloader = nullptr;
    bool m_silent = false;
    bool m_result = false;
    QString m_programFileName;
    QString m_keptBackup;
};
