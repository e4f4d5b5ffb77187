#pragma once

#include <QString>
#include <QWidget>

// The top part of the mini column (page 601): window buttons, the signed-in user, menu buttons, the unread
// count and the keyword search. Both editions implement it.
class IF_MiniMainTop : public QWidget {
    Q_OBJECT
public:
    explicit IF_MiniMainTop(QWidget* parent = nullptr) : QWidget(parent) {}

    // Search text cleared, no menu button selected (logout).
    virtual void ResetState() = 0;
    virtual void ClearSearchText() = 0;
    virtual void SetUserInfo(QString name, QString avatarUrl) = 0;
    // Default head picture and name.
    virtual void ClearUserInfo() = 0;
    // Marks the menu button of the code; 1000000 marks none.
    virtual void SelectMenuTab(int code) = 0;
    // Generic: -1 reloads the count by itself, above 0 shows it, else clears it. Interior: reloads.
    virtual void SetUnreadCount(int count) = 0;
    // Resets the search box's repeat guard.
    virtual void ResetSearchTime() = 0;
    // Interior: selects that tab of the top's tab row (1 the first). The Generic top has no tab row.
    virtual void SelectAppButton(int index) { Q_UNUSED(index); }
};
