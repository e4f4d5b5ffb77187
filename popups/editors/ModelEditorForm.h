#pragma once

#include "Clickable_QLabel.h"
#include "My_button.h"

#include <QMap>
#include <QString>
#include <QStringList>

class FormMyDialog_ComboBox;
class FormMyDialog_LineEdit;
class IntPopupModelUploadEditor_AddedPic;
class QGridLayout;
class QLabel;
class QTextEdit;
class QWidget;

// What the upload and the update editor share: the popup's widgets in their layout, the files and fields
// of the model in hand, and the SketchUp versions with the numbers the service knows them by. The popup
// owns the widgets; this holds pointers to them.
class ModelEditorForm {
public:
    // Builds the popup's children: the title, the model-file row, the five labelled rows, the given
    // thumbnail label and the buttons. The thumbnail label must be a child of the popup.
    void InitThisUI(QWidget* popup, const QString& title, QLabel* thumbnail);

    // The buttons to the popup's signal and slots: close and cancel close it, save saves, the thumbnail and
    // file buttons open their dialogs.
    template <typename Popup> void ConnectButtons(Popup* popup) {
        QObject::connect(closeButton, &My_button::clicked, popup, &Popup::signal_close_clicked);
        QObject::connect(cancelButton, &Clickable_QLabel::clicked, popup, &Popup::signal_close_clicked);
        QObject::connect(saveButton, &Clickable_QLabel::clicked, popup, &Popup::slot_ok_clicked);
        QObject::connect(thumbButton, &Clickable_QLabel::clicked, popup,
                         &Popup::slot_qpb_choose_model_thumb_clicked);
        QObject::connect(fileButton, &Clickable_QLabel::clicked, popup,
                         &Popup::slot_qpb_choose_model_file_clicked);
    }

    // The form as a new model starts: no file, empty fields, the default thumbnail, "暂无" chosen, no
    // picture.
    void Reset();
    // Refills the version box and chooses the exact text; nothing is chosen when no version has it.
    void SelectVersion(const QString& text);
    // The model file and the thumbnail through the size-limited file choice; true when one was taken.
    bool ChooseModelFile();
    bool ChooseThumbnail();
    // The name as it is sent: white space simplified.
    QString Name() const;
    // The status line names the file of the path (elided in the middle to its width).
    void ShowFileName(const QString& path);
    // "name", "label", "content" (each simplified) and "versions" into the field map; the picture texts
    // into the file map's "modelImgs".
    void FillFromWidgets();

    QGridLayout* mainGrid = nullptr;
    QGridLayout* formGrid = nullptr;
    QGridLayout* sideGrid = nullptr;
    Clickable_QLabel* fileButton = nullptr;
    QLabel* fileStatus = nullptr;
    FormMyDialog_LineEdit* nameEdit = nullptr;
    FormMyDialog_LineEdit* tagsEdit = nullptr;
    FormMyDialog_ComboBox* versionBox = nullptr;
    QTextEdit* contentEdit = nullptr;
    IntPopupModelUploadEditor_AddedPic* pictures = nullptr;
    QLabel* thumbnail = nullptr;
    Clickable_QLabel* thumbButton = nullptr;
    Clickable_QLabel* saveButton = nullptr;
    Clickable_QLabel* cancelButton = nullptr;
    My_button* closeButton = nullptr;
    QMap<QString, QString> files;  // "model_file", "thumb_file", "modelImgs"
    QMap<QString, QString> fields; // "name", "label", "content", "versions" (and "id" for an update)
    QMap<QString, int> versionMap;
    QStringList versionList;

private:
    void BuildFormGrid(QWidget* popup);
    void BuildSideGrid(QWidget* popup);
};
