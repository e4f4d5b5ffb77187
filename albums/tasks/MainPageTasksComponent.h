#pragma once

#include <QString>
#include <QWidget>

#include <functional>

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
// deletes or makes default a version. Every load and change goes through the project driver on a worker
// thread inside the loading mask and reloads the project from the service; the page fills on the GUI thread
// when the reply has come, unless a later load or change has begun by then.
class MainPageTasksComponent : public QWidget {
    Q_OBJECT
public:
    explicit MainPageTasksComponent(QWidget* parent = nullptr);

    // Fetches the project afresh off the GUI thread, then fills the page with the component and calls
    // filled(); an unknown project or component leaves the page as it was. GUI thread.
    void LoadComponent(int projectId, int componentId, std::function<void()> filled = {});
    void SetUploading(bool on);
    // The loads and changes under way fill nothing when they end.
    void DropLoads() { ++loads; }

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
    // The page from the project the driver keeps.
    void ShowComponent(int projectId, int componentId);
    // Runs change() on a worker thread under the loading mask; when it returns true the project is fetched
    // again and this component shown from it.
    template <typename Change> void RunChange(Change change);
    // Worker: the fetches that follow a change the service took.
    static void FetchAfterChange(int projectId);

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
    int loads = 0;               // numbers the loads and changes: only the newest fills the page
};
