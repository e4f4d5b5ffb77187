/*
 * Stands in for a side window and shows its class name in a centred label. A call made through the
 * news interface is written to a list as text and answered from a flag set beforehand, so no news
 * is loaded.
 */
#include "IF_WidgetMaker_RecordingPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

IF_WidgetMaker_RecordingPlaceholder::IF_WidgetMaker_RecordingPlaceholder(const QString& className,
                                                                         QWidget* parent, int pageId)
    : IF_WidgetMaker_Placeholder(className, parent, pageId) {
    // A side window made without parent shows as a window of its own: it says what it stands for.
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(className, this);
    label->setObjectName(QStringLiteral("placeholderName"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    // Only a window of its own needs a starting size.
    if (!parent)
        resize(400, 300);
}

bool IF_WidgetMaker_RecordingPlaceholder::Records(const QString& className) {
    static const QSet<QString> names = {QStringLiteral("HotNewsWindow"), QStringLiteral("MainPageTasks"),
                                        QStringLiteral("MainPageCollections"),
                                        QStringLiteral("TopPageIndexCollections")};
    return names.contains(className);
}

void IF_WidgetMaker_RecordingPlaceholder::Record(const QString& call) {
    m_calls << call;
}

bool IF_WidgetMaker_RecordingPlaceholder::ShowNews(QString nick) {
    // A nick of Tom is written down as ShowNews:Tom.
    Record(QStringLiteral("ShowNews:") + nick);
    return m_newsLoaded;
}
