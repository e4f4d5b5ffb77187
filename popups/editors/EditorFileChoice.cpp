/*
 * Runs the registered chooser and hands back a path only after a size check; without a chooser the
 * result is empty, just as after a cancelled dialog.
 */
#include "EditorFileChoice.h"
#include "AppSetting.h"
#include "IF_FileChooser.h"

#include <QFileInfo>
#include <QMessageBox>

QString EditorFileChoice::Choose(const QString& caption, const QString& filter, qint64 limit,
                                 const QString& tooLargeText, QObject* asker) {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    if (!chooser)
        return QString();
    AppSetting* settings = AppSetting::Instance();
    const QString path = chooser->ChooseFile(caption, settings->GetDialogDefaultPath(), filter, asker);
    if (path.isEmpty())
        return QString();
    // A size equal to the limit passes: with 5242880, a file of 5242881 bytes is the first
    // refused.
    if (QFileInfo(path).size() > limit) {
        QMessageBox::warning(nullptr, QStringLiteral("温馨提示"), tooLargeText, QMessageBox::Ok);
        return QString();
    }
    settings->SetDialogDefaultPath(path);
    return path;
}
