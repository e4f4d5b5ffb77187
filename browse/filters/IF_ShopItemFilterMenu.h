#pragma once

#include <QPair>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// One attribute menu of a filter bar, both editions: a button titled with its attribute group that opens a
// popup list of the group's values. A chosen value goes from the popup's rows to the page manager, which
// applies it to the page's data filter. The menu index (1 to 4 the attribute menus, 0 the Interior fee menu)
// travels with every choice so that the page manager finds the menu again.
class IF_ShopItemFilterMenu : public QWidget {
    Q_OBJECT

public:
    // The bar is the Qt parent; the derived constructor calls InitThisUI.
    IF_ShopItemFilterMenu(int pageId, QWidget* bar, int menuIndex);

    virtual void InitThisUI() = 0;
    // The button shows the group's name again.
    virtual void ResetTitle() = 0;
    // (group id, group name): the group the menu offers from now on.
    virtual void SetGroup(QPair<int, QString> group) = 0;
    // The popup lists the page filter's values of the group again.
    virtual void ReloadList() = 0;

    int GetMenuIndex() const { return menuIndex; }
    int GetPageId() const { return pageId; }
    int GetGroupId() const { return groupId; }
    QString GetGroupName() const { return groupName; }
    QWidget* GetPopup() const { return popup; }

signals:
    void clicked();

public slots:
    virtual void slot_click_after(QString valueName) = 0;
    virtual void slot_clicked_btn_drop_down() = 0;
    virtual void slot_refresh_list() = 0;

protected:
    void enterEvent(QEnterEvent* event) override = 0;
    void leaveEvent(QEvent* event) override = 0;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QGridLayout* grid = nullptr;
    QLabel* titleLabel = nullptr;
    QWidget* bar = nullptr;
    int menuIndex = 0;
    int pageId = 0;
    int groupId = 0;
    QString groupName;
    bool pressed = false;
    QWidget* popup = nullptr;
};
