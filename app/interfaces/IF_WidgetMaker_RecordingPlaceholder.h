#pragma once

#include "IF_HotNewsWindow.h"
#include "IF_PushMwssageWidget.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "IF_WindowUserNewsBox.h"

#include <QSet>
#include <QStringList>

// The placeholder of a side window the page manager drives through an interface while its own library is
// not there yet (windows 5, 7 and 10): it takes every call of those interfaces and writes it down as
// "operation:arguments", so that what the page manager hands over can be seen.
class IF_WidgetMaker_RecordingPlaceholder : public IF_WidgetMaker_Placeholder,
                                            public IF_PushMwssageWidget,
                                            public IF_HotNewsWindow,
                                            public IF_WindowUserNewsBox {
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
    void SetUnreadCount(int count) override;
    void ReloadNews() override;

private:
    void Record(const QString& call);

    QStringList m_calls;
    bool m_newsLoaded = true;
};
