#pragma once

#include <QFileDialog>

// The file chooser of the uploads: Qt's own dialog of a fixed size whose side bar also offers the
// Documents and the Desktop folders. The caller sets the file mode and runs it.
class MyUploadFilesDialog : public QFileDialog {
    Q_OBJECT
public:
    MyUploadFilesDialog(QWidget* parent, const QString& caption, const QString& directory,
                        const QString& filter);

private:
    void InitThisUI();

    QWidget* m_owner = nullptr;
};
