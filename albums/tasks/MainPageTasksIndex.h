#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class C_TextButton;
class MainPageTasksSelectStatus;
class MyQLineEdit_Switchable;
class My_button;
class PageTasksIndex_ViewTable;
class QGridLayout;
class QLabel;
class Ui_ButtonLoadingNow;
class Ui_LongTxtEditer;

// Sub-page 31501 of the tasks page: one team project with its name, introduction, creator and status, and
// its components as picture tiles. The creator renames the project and edits its introduction; a member
// switches the status (the service judges who may), downloads the project and opens its folder. Every
// change goes through the project driver on the GUI thread inside the loading mask and reloads the project.
// Failures show nothing here: the driver reports what it reports.
class MainPageTasksIndex : public QWidget {
    Q_OBJECT
public:
    explicit MainPageTasksIndex(QWidget* parent = nullptr);

    // Fills the page from the project the driver keeps; asks the service nothing. A project that is not
    // kept leaves the page as it was.
    void LoadProject(int projectId);
    void SetDownloading(bool on);
    // Sends the fields; on success fetches the project again and refills the page.
    void ModifyProject(const QMap<QString, QString>& fields);
    static QString StatusText(int status);

    int GetProjectId() const { return projectId; }
    int GetStatus() const { return status; }

public slots:
    void slot_clicked_btn_status();
    void slot_change_status();
    void slot_clicked_mbtn_download_project();
    void slot_clicked_mbtn_open_dir_();
    void slot_clicked_mbtn_refresh_project_();
    void slot_ql_project_name_changed(QString text);
    void slot_ql_project_introduce_changed(QString text);
    void slot_clicked_ql_tutorial_txt();
    void slot_finished_loading(int projectId);

private:
    void InitThisUI();

    QGridLayout* pageLayout = nullptr;
    QGridLayout* headLayout = nullptr;
    QGridLayout* actionsLayout = nullptr;
    QLabel* nameCaption = nullptr;
    MyQLineEdit_Switchable* titleEditor = nullptr;
    My_button* refreshButton = nullptr;
    QLabel* creatorCaption = nullptr;
    QLabel* creatorName = nullptr;
    QLabel* statusCaption = nullptr;
    C_TextButton* statusText = nullptr;
    My_button* dropDownButton = nullptr;
    QLabel* upperSeparator = nullptr;
    QLabel* introduceCaption = nullptr;
    Ui_LongTxtEditer* introduceEditor = nullptr;
    Ui_ButtonLoadingNow* downloadButton = nullptr;
    My_button* openDirButton = nullptr;
    C_TextButton* tutorialLink = nullptr;
    QLabel* lowerSeparator = nullptr;
    PageTasksIndex_ViewTable* componentList = nullptr;
    MainPageTasksSelectStatus* statusChooser = nullptr;

    int status = 0;
    int projectId = 0;
};
