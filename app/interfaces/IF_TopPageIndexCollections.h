#pragma once

#include <QString>
#include <QWidget>

// The album top page (page 90001) as the page manager reaches it; the one page that shows and hides itself
// instead of going through SwitchPage. The page registers itself under 90001.
class IF_TopPageIndexCollections : public QWidget {
    Q_OBJECT
public:
    explicit IF_TopPageIndexCollections(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual void ShowTopPage(bool show) = 0;
    // Shows the page searching albums by keywords, or by tag when tagId is not 0.
    virtual void ShowSearch(QString keywords, int tagId) = 0;
};
