/*
 * Prepares a file dialog in its constructor: Qt's own widgets, a fixed size and two more places in
 * the side bar.
 */
#include "MyUploadFilesDialog.h"

#include <QStandardPaths>
#include <QUrl>

MyUploadFilesDialog::MyUploadFilesDialog(QWidget* parent, const QString& caption, const QString& directory,
                                         const QString& filter)
    : QFileDialog(parent, caption, directory, filter), m_owner(parent) {
    InitThisUI();
}

void MyUploadFilesDialog::InitThisUI() {
    // A native dialog has no side bar of ours.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFixedSize(750, 530);
    // setSidebarUrls replaces the whole list, so the present entries are read first and the new
    // ones appended.
    QList<QUrl> places = sidebarUrls();
    places << QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
           << QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    setSidebarUrls(places);
}
