#pragma once

// The user's news box (page 10) as the page manager reaches it.
class IF_WindowUserNewsBox {
public:
    virtual ~IF_WindowUserNewsBox() = default;

    // Shows the count in the box's head ("未读新闻（%1）").
    virtual void SetUnreadCount(int count) = 0;
    virtual void ReloadNews() = 0;
};
