#pragma once

#include "IF_HotNewsWindow.h"
#include "IF_WidgetMaker_Placeholder.h"

#include <QSet>
#include <QStringList>

// The placeholder of a side window the page manager drives through an interface while its own library is
// not there yet (window 7): it takes every call of that interface and writes it down as
// "operation:arguments", so that what the page manager hands over can be seen.
class IF_WidgetMaker_RecordingPlaceholder : public IF_WidgetMaker_Placeholder,
                                            public IF_HotNewsWindow {
    Q_OBJECT
public:
    IF_WidgetMaker_RecordingPlaceholder(const QString& className, QWidget* parent, int pageId);

    // The classes that get this placeholder instead of the plain one.
    static bool Records(const QString& className);

    QStringList Calls() const { return m_calls; }
    // What ShowNews answers; true at start.
    void SetNewsLoaded(bool loaded) { m_newsLoaded = loaded; }

    bool ShowNews(QString nick) override;

private:
    void Record(const QString& call);

    QStringList m_calls;
    bool m_newsLoaded = true;
};
