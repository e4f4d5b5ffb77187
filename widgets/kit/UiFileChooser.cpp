/*
 * Asks the user through dialogs that live on the stack, so each call returns only when its dialog
 * has closed. The file and folder calls set up their dialog and pass it to runDialog, which turns
 * a cancel into an empty list. ChooseAnswer runs a message box of its own instead.
 */
#include "UiFileChooser.h"
#include "LocalDatesFileModel.h"
#include "MyMsgBox_A.h"
#include "MyUploadFilesDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace {
QStringList runDialog(QFileDialog& dialog) {
    LocalDatesFileModel::Install(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

// The window the dialog belongs to: the asker's, else the one with the focus.
QWidget* ParentWindow(QObject* asker) {
    // The cast gives null for a null asker and for one that is no widget; both fall through to the
    // active window, which may itself be null and leaves the dialog without a parent.
    if (auto* widget = qobject_cast<QWidget*>(asker))
        return widget->window();
    return QApplication::activeWindow();
}
} // namespace

QStringList UiFileChooser::ChooseFiles(const QString& caption, const QString& startFolder, const QString& filter,
                                       QObject* asker) {
    MyUploadFilesDialog dialog(ParentWindow(asker), caption, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::List);
    return runDialog(dialog);
}

QString UiFileChooser::ChooseFile(const QString& caption, const QString& startFolder, const QString& filter,
                                  QObject* asker) {
    QFileDialog dialog(ParentWindow(asker), caption, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // value(0) gives an empty string for the empty list of a cancelled dialog, where at(0) would
    // be out of range.
    return runDialog(dialog).value(0);
}

QString UiFileChooser::ChooseFolder(const QString& caption, const QString& startFolder, QObject* asker) {
    QFileDialog dialog(ParentWindow(asker), caption, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    // Takes effect only together with the Directory mode set above.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runDialog(dialog).value(0);
}

int UiFileChooser::ChooseAnswer(int width, int height, const QString& line1, const QString& line2,
                                const QString& firstAnswer, const QString& secondAnswer) {
    MyMsgBox_A box(width, height);
    box.SetButtonTexts(firstAnswer, secondAnswer);
    box.SetMessage(line1, line2);
    // 0 means the box was rejected; otherwise the box's own result is passed on.
    return box.exec() == QDialog::Rejected ? 0 : box.GetResult();
}
