#pragma once

#include "IF_MainPageTasks.h"

class LoadFailedNotice;
class MainPageTasksComponent;
class MainPageTasksIndex;
class MyButtonAlphaBack;
class QGridLayout;
class QLabel;

// Page 315, the user's team tasks: one place that shows either a project (31501), one of its components
// (31502) or the note that there is no project (31503), which says instead, with a retry, that the project
// list could not be fetched when that is why there is none. It holds no project data; the page manager's
// routing slots drive it.
class MainPageTasks : public IF_MainPageTasks {
    Q_OBJECT
public:
    // Builds the sub-pages, then registers the page with the page manager under pageId.
    MainPageTasks(QWidget* parent, int pageId = 315);

    void ShowSubPage(int id) override;
    void ShowProjectList(int projectId) override;
    void ShowProjectComponent(int projectId, int componentId) override;

    MainPageTasksIndex* GetProjectPage() const { return projectPage; }
    MainPageTasksComponent* GetComponentPage() const { return componentPage; }

public slots:
    void slot_clicked_mbtn_tutorial_txt();

private:
    void InitThisUI();

    QGridLayout* pageLayout = nullptr;
    MainPageTasksIndex* projectPage = nullptr;
    MainPageTasksComponent* componentPage = nullptr;
    QWidget* noProjectPage = nullptr;
    QLabel* noProjectLabel = nullptr;
    MyButtonAlphaBack* tutorialButton = nullptr;
    LoadFailedNotice* listFailedNotice = nullptr;
};
