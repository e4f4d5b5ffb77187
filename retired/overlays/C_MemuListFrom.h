#pragma once

#include <QWidget>

class C_Icon_Label;
class QVBoxLayout;

// Kept for compatibility: nothing in the client creates it.
// A four-entry user menu of 100 x 80 that opens at the mouse cursor and hides as soon as the mouse leaves it.
// Its entries lead nowhere.
class C_MemuListFrom : public QWidget {
    Q_OBJECT
public:
    C_MemuListFrom(int tag, QWidget* parent);

    void ShowAtCursor();
    C_Icon_Label* Entry(int index) const;

public slots:
    void click_A();
    void click_B();
    void click_C();
    void click_D();
    void this_close();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QVBoxLayout* m_box = nullptr;
    int m_tag = 0;
    QWidget* m_parent = nullptr;
    C_Icon_Label* m_entries[4] = {nullptr, nullptr, nullptr, nullptr};
    int m_menuWidth = 100;
    int m_menuHeight = 80;
};
