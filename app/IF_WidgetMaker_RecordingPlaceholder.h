#pragma once

#include "IF_HotNewsWindow.h"
#include "IF_MainPageCollections.h"
#include "IF_MainPageTasks.h"
#include "IF_PushMwssageWidget.h"
#include "IF_TopPageIndexCollections.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "IF_WindowUE4UploadTool.h"
#include "IF_WindowUploadModel.h"
#include "IF_WindowUserNewsBox.h"
#include "IF_WindowUserSetting.h"

#include <QSet>
#include <QStringList>

// The placeholder of a window or page the page manager drives through an interface while its own library
// is not there yet (side windows 5, 7, 9-13; pages 315, 316, 90001): it takes every call of those interfaces
// and writes it down as "operation:arguments", so that what the page manager hands over can be seen.
class IF_WidgetMaker_RecordingPlaceholder : public IF_WidgetMaker_Placeholder,
                                            public IF_PushMwssageWidget,
                                            public IF_HotNewsWindow,
                                            public IF_WindowUserSetting,
                                            public IF_WindowUserNewsBox,
                                            public IF_WindowUploadModel,
                                            public IF_WindowUE4UploadTool,
                                            public IF_MainPageTasks,
                                            public IF_MainPageCollections,
                                            public IF_TopPageIndexCollections {
    Q_OBJECT
public:
    IF_WidgetMaker_RecordingPlaceholder(const QString& className, QWidget* parent, int pageId);

    // The classes that get this placeholder instead of the plain one.
    static bool Records(const QString& className);

    QStringList Calls() const { return m_calls; }
    // What ShowNews answers; true at start.
    void SetNewsLoaded(bool loaded) { m_newsLoaded = loaded; }

    void LoadMessage() override;
    bool ShowNews(QString nick) override;
    void LoadSettings() override;
    void SetUnreadCount(int count) override;
    void ReloadNews() override;
    void ReloadThisUI(QString args) override;
    void RefreshThisUI() override;
    void ShowSubPage(int id) override;
    void ShowProjectList(int projectId) override;
    void ShowProjectComponent(int projectId, int componentId) override;
    void ShowIndexPage() override;
    void SwitchPage(int id) override;
    void slot_item_Finishedloading(int id, bool ok) override;
    void ShowTopPage(bool show) override;
    void ShowSearch(QString keywords, int tagId) override;

private:
    void Record(const QString& call);

    QStringList m_calls;
    bool m_newsLoaded = true;
};
