#pragma once

#include <QObject>
#include <QString>

// Packs folders into password-protected 7z archives (".3vq" model archives) and unpacks them, by running the
// 7-Zip console archiver "7zr" as a child process. The archiver always runs by absolute path with an
// argument list: "ext_tools/7zr" of the application folder when the handler is given that file and it is
// executable, else the system's "/usr/bin/7zr".
//
// The password never appears on the archiver's command line, where every local user could read it: the
// archiver reads it from its standard input, which packing asks for with a bare "-p" and unpacking does by
// itself when the archive is encrypted. An empty password means none.
//
// Callers create a handler on the stack, make one call and drop it. The call waits in a local event loop,
// so the calling thread keeps handling its events, and gives up after the time limit, ending the archiver.
class Format7zHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeLimitMs = 10 * 60 * 1000;
    static const QString kSystemArchiver; // "/usr/bin/7zr"

    Format7zHandler(const QString& exePath, const QString& password, QObject* parent = nullptr);

    // The archiver the handler was given (normally the application folder's "ext_tools/7zr").
    void SetExePath(const QString& exePath);
    void SetPassword(const QString& password);
    // How long a call waits for the archiver before ending it; at least 1 ms.
    void SetTimeLimit(int milliseconds);

    // The program a call runs: the given archiver when it is an absolute path to an executable file, else
    // the system's.
    QString ExePath() const;

    // compress: packs the folder first into the archive second ("a", "-t7z", archive, folder, "-r", then
    // "-p" when a password is set). Otherwise unpacks the archive first into the folder second, overwriting
    // and answering yes ("x", archive, "-y", "-aoa", "-o" + folder).
    // True when the archiver ended normally with exit code 0 and, when packing, the archive exists. False
    // when it could not start, failed, was given a password it cannot read as one line, or ran past the
    // time limit (it is then killed).
    bool Call7zWithArgs(bool compress, const QString& first, const QString& second);

private:
    QString m_exePath;
    QString m_password;
    int m_timeLimitMs = kDefaultTimeLimitMs;
};
