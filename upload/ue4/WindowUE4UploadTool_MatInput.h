#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class WindowUE4UploadTool_SelectBatchPathEdit;
class WindowUE4UploadTool_SelectPathLineEdit;

// The form over the material list in which one material is entered or changed: its ID, name, icon file and
// the list of its UE4 files. "确定" hands the material on as one JSON text.
class WindowUE4UploadTool_MatInput : public QWidget {
    Q_OBJECT
public:
    explicit WindowUE4UploadTool_MatInput(QWidget* parent);

    // Fills the fields from a material's JSON text; a text that does not parse changes nothing.
    void SetMaterialData(const QString& json);
    void LockId();
    // Enables the ID field and empties every field.
    void ClearInputs();

    QLineEdit* GetIdEdit() const { return m_idEdit; }
    WindowUE4UploadTool_SelectPathLineEdit* GetNameEdit() const { return m_nameEdit; }
    WindowUE4UploadTool_SelectPathLineEdit* GetIconEdit() const { return m_iconEdit; }
    WindowUE4UploadTool_SelectBatchPathEdit* GetFileList() const { return m_fileList; }

signals:
    void signal_change(QString id, QString json);

public slots:
    void slot_click_ok();
    void slot_click_cancel();

private:
    void InitThisUI();
    void Refuse(const QString& text);

    QGridLayout* m_layout = nullptr;
    QGridLayout* m_frameLayout = nullptr;
    QGridLayout* m_idLayout = nullptr;
    QGridLayout* m_buttonsLayout = nullptr;
    QGridLayout* m_filesLayout = nullptr;
    QWidget* m_frame = nullptr;
    QLabel* m_idLabel = nullptr;
    QLineEdit* m_idEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_nameEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_iconEdit = nullptr;
    QLabel* m_filesLabel = nullptr;
    WindowUE4UploadTool_SelectBatchPathEdit* m_fileList = nullptr;
    QLabel* m_filesHint = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
