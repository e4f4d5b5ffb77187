#pragma once

#include <QString>
#include <QWidget>

// What IF_WidgetMaker gives for a class no library has registered a maker for: an empty widget named after
// the class that registers its page id (when it has one) with the page manager.
class IF_WidgetMaker_Placeholder : public QWidget {
    Q_OBJECT
public:
    IF_WidgetMaker_Placeholder(const QString& className, QWidget* parent, int pageId);

    // An overlay that no library makes yet would lie empty over a whole window and take every click: hidden.
    static void HideIfPlaceholder(QWidget* overlay);

    QString GetClassName() const { return m_className; }
    int GetPageId() const { return m_pageId; }

private:
    QString m_className;
    int m_pageId = 0;
};
