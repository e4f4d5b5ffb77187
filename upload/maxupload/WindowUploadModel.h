#pragma once

#include "IF_WindowUploadModel.h"
#include "MoveWidget_Base.h"

#include <QMap>
#include <QString>
#include <QStringList>

class MainPageUploadToModelLibMenu;
class MyButtonAlphaBack;
class PageUploadToModelLibMenuChoosedDisplay;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class WindowUserSetting_Head;

// The window (page 11) in which one 3ds Max model goes to the service: announced by the 3ds Max plug-in
// (origin "inner": model, thumbnail and version come with the message) or chosen on disk (origin "local":
// the model and the textures the user lists are copied into a folder of their own, and a thumbnail is made
// when none is chosen). OK hands the collected arguments to the album upload's 3ds Max routine.
class WindowUploadModel : public MoveWidget_Base, public IF_WindowUploadModel {
    Q_OBJECT
public:
    explicit WindowUploadModel(QWidget* parent = nullptr);

    void ReloadThisUI(QString args) override;
    void ClearForm();
    void ShowFormPage();
    void ShowCategoryPage();
    void ShowTexturesPage();

    QMap<QString, QString> GetArguments() const { return m_args; }
    // True while a local model is being copied for its upload, and while a model is packed and handed to
    // the upload queue.
    bool IsBusy() const { return m_busy; }
    QStringList GetTextures() const { return m_textures; }
    MainPageUploadToModelLibMenu* GetMenu() const { return m_menu; }

public slots:
    void slot_btn_window_minimize_clicked();
    void slot_btn_window_close_clicked();
    void slot_btn_window_mbtn_ok_clicked();
    void slot_qpb_choose_model_path_clicked();
    void slot_qpb_choose_model_thumb_path_clicked();
    void slot_qpb_choose_model_ctg_clicked();
    void slot_qpb_add_texture_clicked();
    void slot_qpb_page_ctg_return_clicked();
    void slot_qpb_page_ctg_ok_clicked();
    void slot_qpb_page_textures_add_clicked();
    void slot_qpb_page_textures_delete_clicked();
    void slot_qpb_page_textures_ok_clicked();

private:
    void InitThisUI();
    void BuildFormPage();
    void BuildCategoryPage();
    void BuildTexturesPage();
    QLabel* Caption(QWidget* parent, const QString& text, const char* name, const QRect& geometry);
    // The plug-in's fields are fixed; a local upload's can be chosen.
    void SetLocalFieldsEnabled(bool enabled);
    // The copy of a local model and its textures in an emptied "Temp_Locals/<base>/", with a thumbnail made
    // from it when none was chosen. Any thread.
    struct StagedModel {
        bool staged = false;
        QString model;
        QString thumbnail;
    };
    static StagedModel StageLocalModel(const QString& model, const QStringList& textures,
                                       const QString& thumbnail);
    // Hides the window and hands the arguments to the upload routine.
    void HandOver();
    static void Warn(const QString& title, const QString& text);

    WindowUserSetting_Head* m_head = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_formPage = nullptr;
    QWidget* m_categoryPage = nullptr;
    QWidget* m_texturesPage = nullptr;
    // Form page.
    QLabel* m_thumbPicture = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QTextEdit* m_keywordsEdit = nullptr;
    QLabel* m_keywordsHint = nullptr;
    QLineEdit* m_modelEdit = nullptr;
    QPushButton* m_modelButton = nullptr;
    QPushButton* m_addTexturesButton = nullptr;
    QLineEdit* m_thumbEdit = nullptr;
    QPushButton* m_thumbButton = nullptr;
    QComboBox* m_versionBox = nullptr;
    QComboBox* m_texturesBox = nullptr;
    QLineEdit* m_categoryEdit = nullptr;
    QPushButton* m_categoryButton = nullptr;
    QLineEdit* m_styleEdit = nullptr;
    // Bottom bar.
    QWidget* m_bottomBar = nullptr;
    MyButtonAlphaBack* m_okButton = nullptr;
    MyButtonAlphaBack* m_closeButton = nullptr;
    // Category page.
    MainPageUploadToModelLibMenu* m_menu = nullptr;
    PageUploadToModelLibMenuChoosedDisplay* m_display = nullptr;
    // Textures page.
    QListWidget* m_textureList = nullptr;
    int m_width = 567;
    int m_height = 400;
    QMap<QString, QString> m_args;
    QStringList m_textures;
    bool m_busy = false;
};
