#pragma once

#include "IF_MainPageUploadToModelLib.h"

class MainPageUploadToModelLibMenu;
class MyButtonAlphaBack;
class MyCheckBox;
class PageUploadToModelLib_Doing;
class PageUploadToModelLibMenuChoosedDisplay;
class QGridLayout;
class QLineEdit;
class QResizeEvent;

// The page (317) on which the user uploads a folder of models to the model library: the folder, whether two
// further levels of sub-folders count, a category down to a leaf of the tree, and "开始上传", which has the
// model-library upload scan the folder and lays the progress page over this one.
class MainPageUploadToModelLib : public IF_MainPageUploadToModelLib {
    Q_OBJECT
public:
    // host: the page host that builds the page.
    explicit MainPageUploadToModelLib(QWidget* host);

    MainPageUploadToModelLibMenu* GetMenu() const { return m_menu; }
    PageUploadToModelLibMenuChoosedDisplay* GetDisplay() const { return m_display; }
    PageUploadToModelLib_Doing* GetDoingPage() const { return m_doing; }
    // True while the folder is being scanned after "开始上传".
    bool IsScanning() const { return m_scanning; }

public slots:
    void slot_refresh_ctg_list() override;
    void slot_btn_choose_dir_clicked();
    // Left as it is: the page keeps what the user chose.
    void slot_btn_clear_set_clicked();
    void slot_btn_do_upload();
    void slot_check_is_need_sub_dir(bool ticked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitThisUI();
    // A question box with one OK button, as the page's refusals are.
    static void Refuse(const QString& text);

    QGridLayout* m_layout = nullptr;
    QGridLayout* m_categoryLayout = nullptr;
    MyButtonAlphaBack* m_chooseButton = nullptr;
    QLineEdit* m_folderField = nullptr;
    MyCheckBox* m_subDirSwitch = nullptr;
    MainPageUploadToModelLibMenu* m_menu = nullptr;
    PageUploadToModelLibMenuChoosedDisplay* m_display = nullptr;
    QWidget* m_separator = nullptr;
    MyButtonAlphaBack* m_clearButton = nullptr;
    MyButtonAlphaBack* m_uploadButton = nullptr;
    PageUploadToModelLib_Doing* m_doing = nullptr;
    QWidget* m_host = nullptr;
    bool m_scanning = false;
};
