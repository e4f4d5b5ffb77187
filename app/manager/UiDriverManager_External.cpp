// The single-instance channel, command lines forwarded by the SketchUp plug-in, and front-level forms.
#include "UiDriverManager.h"
#include "IF_MainWindow.h"
#include "LogWriter.h"
#include "SK_PluginCaller.h"

#include <QFileInfo>

namespace {

const QString kTwinsCall = QStringLiteral("show cmd from twins call");
const QString kShowWindow = QStringLiteral("[{\"cmd\":0}]");

// Longer datagrams are no command line of a second start and no upload request of the 3ds Max plug-in.
constexpr int kMaxMessageBytes = 4096;

bool HasSuffix(const QFileInfo& file, const QStringList& suffixes) {
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

// The 3ds Max plug-in's upload request, read as the upload window reads it: the first and last character
// dropped, at least four comma parts, part 2 the model and part 3 its thumbnail. Both must be files that
// exist, so the channel cannot make the window offer anything but a model and its picture.
bool IsUploadRequest(const QString& message) {
    if (message.size() < 2)
        return false;
    const QStringList parts = message.mid(1, message.size() - 2).split(QLatin1Char(','));
    if (parts.size() < 4)
        return false;
    const QFileInfo model(parts.at(2));
    const QFileInfo picture(parts.at(3));
    return model.isFile() && HasSuffix(model, {QStringLiteral("max")}) && picture.isFile() &&
           HasSuffix(picture, {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")});
}

} // namespace

void UiDriverManager::slot_udp_msg_from_twins_process(QString message) {
    if (message.toUtf8().size() > kMaxMessageBytes) {
        LogWriter::Instance()->Write(
            QStringLiteral("channel message of %1 bytes dropped: too long").arg(message.toUtf8().size()), 2);
        return;
    }
    if (message.contains(kTwinsCall)) {
        // A person started the client again; the SketchUp plug-in's calls leave the window where it is.
        if (!message.contains(QLatin1String("|su")))
            RaiseMainWindow();
        slot_external_msg_handler(message);
        return;
    }
    if (message.contains(kShowWindow)) {
        RaiseMainWindow();
        return;
    }
    if (!IsUploadRequest(message)) {
        // The text may name local files: the line says only that something was dropped.
        LogWriter::Instance()->Write(QStringLiteral("channel message dropped: no upload request of "
                                                    "an existing model and picture"),
                                     2);
        return;
    }
    Slot_user_upload_model_show(message);
}

void UiDriverManager::slot_external_msg_handler(QString commandLine) {
    const QStringList parts = commandLine.split(QLatin1Char('|'));
    if (parts.size() <= 3 || parts.at(1) != QLatin1String("/external") || parts.at(2) != QLatin1String("su"))
        return;
    const QStringList command = parts.at(3).split(QLatin1Char('#'));
    if (command.size() <= 1)
        return;
    bool ok = false;
    const int code = command.at(0).toInt(&ok, 10);
    if (ok && code == 1)
        SK_PluginCaller::Instance()->DealRequestedData(command.at(1));
}

void UiDriverManager::Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument) {
    LogWriter::Instance()->Write(
        QStringLiteral("UiDriverManager::Slot_ShowFormOnFrontLevelByKeyName===%1,%2").arg(key, argument), 0);
    // The front-level container connects this signal to its own slot of the same name; one still to be made
    // is made first, so that a popup asked for before it exists still opens.
    MakeWaitingPageFor(99998);
    emit Signal_ShowFormOnFrontLevelByKeyName(key, argument);
}

void UiDriverManager::RaiseMainWindow() {
    // As a click on the tray icon: the main window when signed in, else the login window.
    if (IF_MainWindow* window = MainWindow())
        window->iconActivated(QSystemTrayIcon::Trigger);
}
