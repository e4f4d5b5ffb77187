#pragma once

#include "IF_FileChooser.h"

// The dialogs behind IF_FileChooser: the upload file dialog for several files, Qt's file dialog for one
// file or one folder, and the veiled message box for a question with two answers. Each call runs its dialog
// modally on the GUI thread; a file or folder dialog is a child of the asker's window (or of the active one).
class UiFileChooser : public IF_FileChooser {
public:
    QStringList ChooseFiles(const QString& caption, const QString& startFolder, const QString& filter,
                            QObject* asker = nullptr) override;
    QString ChooseFile(const QString& caption, const QString& startFolder, const QString& filter,
                       QObject* asker = nullptr) override;
    QString ChooseFolder(const QString& caption, const QString& startFolder, QObject* asker = nullptr) override;
    int ChooseAnswer(int width, int height, const QString& line1, const QString& line2,
                     const QString& firstAnswer, const QString& secondAnswer) override;
};
