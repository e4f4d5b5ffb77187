#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>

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
// change goes through the project driver on a worker thread inside the loading mask and reloads the
// project; the page fills again on the GUI thread, unless another project was shown meanwhile. Failures show
// nothing here: the driver reports what it reports.
class MainPageTasksIndex : public QWidget {
    Q_OBJECT
public:
    explicit MainPageTasksIndex(QWidget* parent = nullptr);

    // Fills the page from the project the driver keeps; asks the service nothing. A project that is not
    // kept leaves the page as it was.
    void LoadProject(int projectId);
    void SetDownloading(bool on);
    // Sends the fields off the GUI thread; on success fetches the project again and refills the page. Then
    // done(), whatever the outcome, unless the page is gone. GUI thread.
    void ModifyProject(const QMap<QString, QString>& fields, std::function<void()> done = {});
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
    // Runs fetch() on a worker thread under the loading mask; when it returns true the page fills from the
    // project the driver keeps, unless another one was shown meanwhile. Then done(), when given.
    template <typename Fetch> void RunFetch(Fetch fetch, std::function<void()> done = {});
    // The mini column's project list, asked again after a change of a title or status.
    static void RefreshMiniList();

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
    int shows = 0;                 // counts LoadProject: a fetch fills the page only when none came since
    bool downloadStarting = false; // the download button's project fetch is under way
};
