/*
 * Builds a small frameless window with four clickable entries in a column, places it around the
 * cursor on request and hides it when the pointer leaves. Each entry's click is connected to its
 * own slot, and those slots have empty bodies.
 */
#include "C_MemuListFrom.h"
#include "C_Icon_Label.h"
#include "UiHelpers.h"

#include <QCursor>
#include <QVBoxLayout>

C_MemuListFrom::C_MemuListFrom(int tag, QWidget* parent) : QWidget(parent), m_tag(tag), m_parent(parent) {
    m_box = new QVBoxLayout;
    ZeroBoxLayoutSpacing(m_box);
    setLayout(m_box);
    const QString texts[4] = {QStringLiteral("个人资料"), QStringLiteral("联系人"),
                              QStringLiteral("系统设置"), QStringLiteral("退出")};
    for (int i = 0; i < 4; ++i) {
        m_entries[i] = new C_Icon_Label(texts[i], this);
        m_entries[i]->setObjectName(QStringLiteral("entry%1").arg(i));
        m_box->addWidget(m_entries[i], 0, Qt::AlignTop);
    }
    setFixedSize(m_menuWidth, m_menuHeight);
    // Qt::Dialog makes this a top-level window even with a parent, so its geometry is in screen
    // coordinates, as ShowAtCursor needs.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    connect(m_entries[0], &C_Icon_Label::clicked, this, &C_MemuListFrom::click_A);
    connect(m_entries[1], &C_Icon_Label::clicked, this, &C_MemuListFrom::click_B);
    connect(m_entries[2], &C_Icon_Label::clicked, this, &C_MemuListFrom::click_C);
    connect(m_entries[3], &C_Icon_Label::clicked, this, &C_MemuListFrom::click_D);
}

// An index outside 0-3 gives null.
C_Icon_Label* C_MemuListFrom::Entry(int index) const {
    return index >= 0 && index < 4 ? m_entries[index] : nullptr;
}

void C_MemuListFrom::ShowAtCursor() {
    show();
    const QPoint cursor = QCursor::pos();
    // Starting 10 pixels left of and above the cursor puts the pointer inside the menu, so that
    // moving away brings the leave event that hides it. A cursor at (500, 300) gives x 490-589 and
    // y 290-369.
    setGeometry(cursor.x() - 10, cursor.y() - 10, m_menuWidth, m_menuHeight);
}

void C_MemuListFrom::click_A() {}

void C_MemuListFrom::click_B() {}

void C_MemuListFrom::click_C() {}

void C_MemuListFrom::click_D() {}

void C_MemuListFrom::this_close() {
    hide();
}

void C_MemuListFrom::enterEvent(QEnterEvent*) {}

void C_MemuListFrom::leaveEvent(QEvent*) {
    hide();
}
