#pragma once

#include <QString>
#include <QWidget>

class C_TextButton;
class MainPageTasksComponent_ImageView;
class MainPageTasksSubuserListview;
class My_button;
class PageTasksComponent_ViewTable;
class QGridLayout;
class QLabel;
class Ui_ButtonLoadingNow;

// Sub-page 31502 of the tasks page: one component of a team project with its worker, last update, picture
// and uploaded SketchUp versions. The creator assigns a sub-user as worker (the service judges who may);
// the worker or the creator uploads a new version and opens the component folder; any member saves,
// deletes or makes default a version. Every change goes through the project driver on the GUI thread
// inside the loading mask and reloads the project from the service.
class MainPageTasksComponent : public QWidget {
    Q_OBJECT
public:
    explicit MainPageTasksComponent(QWidget* parent = nullptr);

    // Fetches the project afresh and fills the page with the component; an unknown project or component
    // leaves the page as it was.
    void LoadComponent(int projectId, int componentId);
    void SetUploading(bool on);

    int GetProjectId() const { return projectId; }
    int GetComponentId() const { return componentId; }

public slots:
    void slot_mbtn_return_back_clicked();
    void slot_clicked_btn_worker_name();
    void slot_change_component_worker(int userId);
    void slot_clicked_mbtn_upload_file();
    void slot_clicked_mbtn_open_dir();
    void slot_delete_skp(int versionId);
    void slot_set_default_skp(int versionId);
    void slot_reload_component_pic();
    void slot_finished_loading(int componentId);

private:
    void InitThisUI();
    // After a change the service accepted: the project again from the service, and this component.
    void ReloadAfterChange();

    QGridLayout* pageLayout = nullptr;
    QGridLayout* headLayout = nullptr;
    My_button* returnButton = nullptr;
    QLabel* componentName = nullptr;
    QLabel* workerCaption = nullptr;
    C_TextButton* workerName = nullptr;
    My_button* dropDownButton = nullptr;
    QLabel* upperSeparator = nullptr;
    QWidget* detailArea = nullptr;
    MainPageTasksComponent_ImageView* imageView = nullptr;
    QLabel* updateCaption = nullptr;
    QLabel* updateTime = nullptr;
    QLabel* reminderCaption = nullptr;
    QLabel* reminder = nullptr;
    My_button* openDirButton = nullptr;
    Ui_ButtonLoadingNow* uploadButton = nullptr;
    QLabel* versionsCaption = nullptr;
    QLabel* lowerSeparator = nullptr;
    PageTasksComponent_ViewTable* versionList = nullptr;
    MainPageTasksSubuserListview* subUserChooser = nullptr;

    int projectId = 0;
    int componentId = 0;
    QString componentTitle;
    QString mainComponentName;
    QString mainComponentFolder; // empty when the project has no main component
};
