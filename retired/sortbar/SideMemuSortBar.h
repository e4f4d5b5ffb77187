#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QString>
#include <QWidget>

class SortBarInnerPage;

// A 190-pixel side menu of the sub-categories of a page's chosen category. It holds two levels and
// alternates them: each menu change slides the other level in from the right over 200 ms and hides the one
// it replaces.
class SideMemuSortBar : public QWidget {
    Q_OBJECT

public:
    SideMemuSortBar(QWidget* parent, int pageId);

    // Opens the level in front, without a slide and without a back button.
    void OpenFront(QString title);
    SortBarInnerPage* GetFirstPage() const { return firstPage; }
    SortBarInnerPage* GetSecondPage() const { return secondPage; }
    int GetCurrentPage() const { return currentPage; }

public slots:
    void slot_menu_change(QString title, bool showBack);

private:
    void InitThisUI();

    SortBarInnerPage* firstPage = nullptr;
    SortBarInnerPage* secondPage = nullptr;
    QWidget* parentWidget = nullptr;
    int currentPage = 1;
    SortBarInnerPage* incomingPage = nullptr;
    SortBarInnerPage* outgoingPage = nullptr;
    int pageId = 0;
    int pageWidth = 190;
    int pageHeight = 584;
};
