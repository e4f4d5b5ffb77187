#pragma once

// The tasks page (page 315) as the page manager's routing slots reach it.
class IF_MainPageTasks {
public:
    virtual ~IF_MainPageTasks() = default;

    // Shows sub-page 31501 (project), 31502 (component) or 31503 (no project) and hides the others; any other
    // id hides all three.
    virtual void ShowSubPage(int id) = 0;
    // A negative id shows 31503; otherwise the project loads and 31501 shows.
    virtual void ShowProjectList(int projectId) = 0;
    // The component loads and 31502 shows.
    virtual void ShowProjectComponent(int projectId, int componentId) = 0;
};
