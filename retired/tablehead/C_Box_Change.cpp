/*
 * Builds a header cell with a title in the stretching middle column and a narrow handle at its
 * right edge. The handle receives the cell itself. SetWidth fixes the cell's width and reports it
 * under the current column number, so SetColumn must come first when a cell is renumbered.
 */
#include "C_Box_Change.h"
#include "UiHelpers.h"
#include "c_Move_Box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

C_Box_Change::C_Box_Change(QWidget* owner, int column, int style)
    : m_style(style), m_column(column), m_owner(owner) {
    m_grid = new QGridLayout;
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    m_grid->setRowMinimumHeight(0, 25);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnMinimumWidth(0, 10);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    m_grid->setColumnMinimumWidth(2, 3);
    m_title = new QLabel(QStringLiteral("item"));
    m_title->setObjectName(QStringLiteral("title"));
    m_grid->addWidget(m_title, 0, 1, style == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    m_box = new QHBoxLayout;
    ZeroBoxLayoutSpacing(m_box);
    m_grid->addLayout(m_box, 0, 2);
    m_handle = new c_Move_Box(this, style);
    m_handle->setObjectName(QStringLiteral("handle"));
    m_box->addWidget(m_handle, 2);
    setLayout(m_grid);
}

void C_Box_Change::SetText(const QString& text) {
    m_title->setText(text);
}

QString C_Box_Change::Text() const {
    return m_title->text();
}

void C_Box_Change::SetColumn(int column) {
    m_column = column;
}

void C_Box_Change::SetWidth(int w) {
    setFixedWidth(w);
    // Emitted even when the width is unchanged, so a directly connected slot must not call
    // SetWidth back unconditionally.
    emit signalchangewidth(m_column, w);
}
