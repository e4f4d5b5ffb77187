/*
 * Small helpers shared by the updater: its process names, field splitting, the check of the client
 * name and the messages to the user.
 */
#include "UpdaterGlobals.h"

#include "UpdaterSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <cstdio>

#ifndef KIV_UPDATER_VERSION
#define KIV_UPDATER_VERSION "3.3.3.0"
#endif

const std::string g_UpdaterExeName = std::string("KIV_Updater_") + KIV_UPDATER_VERSION;

QString OwnProgramFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& fields) {
    // An empty delimiter would be found at the same position again and again, and the loop below
    // would not end.
    if (delimiter.empty()) {
        fields.push_back(text);
        return;
    }
    // The added delimiter closes the last field, so "a##b" is searched as "a##b#" and no rest
    // needs handling.
    const std::string s = text + delimiter;
    std::string::size_type pos = 0;
    for (;;) {
        const std::string::size_type hit = s.find(delimiter, pos);
        if (hit == std::string::npos)
            break;
        fields.push_back(s.substr(pos, hit - pos));
        pos = hit + delimiter.size();
    }
}

QString ClientFileNameFromCode(const QString& code) {
    const QString client = UpdaterSettings::ClientFileName();
    if (code == QLatin1String("v") || code == QLatin1String("s"))
        return client;
    // The comparison is case-sensitive: for the client "KIV", "KIV.exe" is accepted and "kiv" is
    // not.
    if (code == client || code == client + QLatin1String(".exe"))
        return client;
    return QString();
}

void Say(const QString& line) {
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void ShowPrompt(const QString& title, const QString& text) {
    Say(text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok);
    const int closeMs = UpdaterSettings::PromptCloseMs();
    // Armed before exec(), which blocks. With the box as context, the timer is dropped if the box
    // goes first.
    if (closeMs > 0)
        QTimer::singleShot(closeMs, &box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
}
