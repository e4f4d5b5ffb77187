#pragma once

#include <QWidget>

// The Generic edition's team-task page (page 315) as the page manager drives it from its routing slots: the
// page shows one of its sub-pages (31501 a project with its components, 31502 one component with its
// versions, 31503 "no project"). Each call loads the sub-page before showing it. GUI thread.
class IF_MainPageTasks : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows the sub-page of the id and hides the other two; any other id hides all three.
    virtual void ShowSubPage(int id) = 0;
    // What ShowProjectList is given when the project list could not be fetched.
    static constexpr int kProjectListFailed = -2;

    // A negative id shows the no-project sub-page, which says that the list could not be fetched, with a
    // retry, for kProjectListFailed; any other id loads that project and shows it.
    virtual void ShowProjectList(int projectId) = 0;
    // Loads the component of the project afresh from the service and shows it.
    virtual void ShowProjectComponent(int projectId, int componentId) = 0;
};
