#pragma once

#include <QString>

// The hot-news window of either edition (page 7) as the page manager reaches it; made without parent.
class IF_HotNewsWindow {
public:
    virtual ~IF_HotNewsWindow() = default;

    // Greets the user, selects the first menu and answers whether the news page has loaded.
    virtual bool ShowNews(QString nick) = 0;
};
