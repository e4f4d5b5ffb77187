#pragma once

#include "IF_WindowUE4UploadTool.h"
#include "MoveWidget_Base.h"

#include <QString>
#include <QStringList>

class My_button_Style_B;
class MyButtonAlphaBack;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
struct Ue4PackageInput;
class WindowUE4UploadTool_SelectPathLineEdit;
class WindowUserSetting_Head;

// What sets the two UE4 tools apart.
struct Ue4ToolKind {
    bool modelTool = false;
    int pageId = 0;
    QString windowTitle;
    QString headTitle;
    QString nameLabel;
    QString thumbnailLabel;
    QString mainLabel;
    QString mainMessage;
    QStringList secondItems; // the category or space box, its prompt first
    QString secondMessage;
};

// The frame, form, checks and upload of the two twin UE4 tools (material, page 13; model, page 12): a form
// of file paths and choices, "测试" that checks it and "上传" that builds the package and hands it to the
// album upload of the album that is open.
class WindowUE4UploadToolBase : public MoveWidget_Base, public IF_WindowUE4UploadTool {
    Q_OBJECT
public:
    WindowUE4UploadToolBase(QWidget* parent, const Ue4ToolKind& kind);

    void RefreshThisUI() override;
    void RefreshFormatCheck();
    void ClearInputs();
    // Checks the form field by field; the first refusal becomes the last error text.
    bool CheckInputs();
    QString GetLastError() const { return m_lastError; }
    bool IsTested() const { return m_tested; }
    // True while a package is being built after "上传".
    bool IsBusy() const { return m_busy; }

public slots:
    void slot_btn_window_minimize_clicked();
    void slot_btn_window_close_clicked();
    void slot_click_choose_format();
    void slot_btn_test_clicked();
    void slot_btn_ok_clicked();

protected:
    // The model tool adds its material list; the material tool has none.
    virtual void AddMaterials(Ue4PackageInput& input) const;
    virtual void ClearMaterials() {}
    QPushButton* GetMatModifyButton() const { return m_matModifyButton; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    void InitThisUI();
    QWidget* BuildForm();
    WindowUE4UploadTool_SelectPathLineEdit* Row(const QString& label, const QString& filter,
                                                const char* name);
    bool Refuse(const QString& error);
    void SetBusy(bool busy);

    Ue4ToolKind m_kind;
    QGridLayout* m_formLayout = nullptr;
    QGridLayout* m_versionLayout = nullptr;
    QGridLayout* m_formatLayout = nullptr;
    WindowUserSetting_Head* m_head = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_form = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_nameEdit = nullptr;
    QComboBox* m_versionBox = nullptr;
    QComboBox* m_secondBox = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_thumbnailEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_mainEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_iconEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_descriptionEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_webLinkEdit = nullptr;
    WindowUE4UploadTool_SelectPathLineEdit* m_comboEdit = nullptr;
    QPushButton* m_matModifyButton = nullptr;
    QLabel* m_formatLabel = nullptr;
    My_button_Style_B* m_formatCheck = nullptr;
    QWidget* m_separator = nullptr;
    QWidget* m_bottomBar = nullptr;
    MyButtonAlphaBack* m_uploadButton = nullptr;
    MyButtonAlphaBack* m_testButton = nullptr;
    int m_width = 567;
    int m_height = 400;
    QString m_lastError;
    bool m_tested = false;
    bool m_busy = false;
};
