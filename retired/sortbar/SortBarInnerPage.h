#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;
class SortBarInnerPage_ViewTable;

// One level of the sort side bar: a title bar with a back button over the list of entries.
class SortBarInnerPage : public QWidget {
    Q_OBJECT

public:
    SortBarInnerPage(int pageId, QWidget* parent);

    // Shows the title, the back button only with showBack, and reloads the entries.
    void Open(QString title, bool showBack);
    SortBarInnerPage_ViewTable* GetList() const { return list; }

signals:
    void signal_do_back(int pageId);

public slots:
    void slot_btn_back_clicked();

private:
    void InitThisUI();

    QGridLayout* outerGrid = nullptr;
    QGridLayout* titleGrid = nullptr;
    QWidget* titleBar = nullptr;
    QLabel* titleLabel = nullptr;
    My_button* backButton = nullptr;
    SortBarInnerPage_ViewTable* list = nullptr;
    QWidget* parentWidget = nullptr;
    int pageId = 0;
};
