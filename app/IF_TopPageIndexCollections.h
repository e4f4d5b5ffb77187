#pragma once

#include <QString>

// The album top page (page 90001) as the page manager reaches it; the one page that shows and hides itself.
class IF_TopPageIndexCollections {
public:
    virtual ~IF_TopPageIndexCollections() = default;

    virtual void ShowTopPage(bool show) = 0;
    // Shows the page searching albums by keywords, or by tag when tagId is not 0.
    virtual void ShowSearch(QString keywords, int tagId) = 0;
};
