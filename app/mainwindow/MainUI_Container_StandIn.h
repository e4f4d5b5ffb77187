#pragma once

#include "MainUI_Container.h"

class QLabel;

// What the main window holds for an edition whose container no library has registered yet: a panel named
// after the edition; the Generic one also holds the Generic model pages (301-310, 312, 314), made through
// IF_WidgetMaker. It does nothing with the window's rectangle.
class MainUI_Container_StandIn : public MainUI_Container {
    Q_OBJECT
public:
    // edition: 3 Generic, anything else Interior.
    MainUI_Container_StandIn(QWidget* ownerWindow, int edition);

    void ApplyWindowRect(const QRect& windowRect) override;
    int GetEdition() const { return m_edition; }

private:
    int m_edition = 0;
    QLabel* m_caption = nullptr;
};
