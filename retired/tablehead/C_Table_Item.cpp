/*
 * Holds one widget in a one-cell grid: SetContent places it and records its kind, and SetWidth
 * later fixes the cell's width and refits the content by that kind.
 */
#include "C_Table_Item.h"
#include "C_IconText.h"
#include "UiHelpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

C_Table_Item::C_Table_Item(QWidget* owner, int centred) : m_centred(centred), m_owner(owner) {
    m_grid = new QGridLayout;
    setLayout(m_grid);
    ZeroGridLayoutSpacing(m_grid);
}

bool C_Table_Item::SetContent(QWidget* widget, int kind) {
    m_kind = kind;
    if (m_content && m_content != widget)
        delete m_content;
    else if (m_content)
        m_grid->removeWidget(m_content);
    m_content = widget;
    if (!widget)
        return true;
    // Kind 2 stays left even in a centred cell.
    const bool left = m_centred == 0 || kind == 2;
    m_grid->addWidget(widget, 0, 0, left ? Qt::AlignLeft : Qt::AlignCenter);
    if (kind == 1) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            m_fullText = label->text();
    }
    return true;
}

void C_Table_Item::SetWidth(int w) {
    setFixedWidth(w);
    if (m_kind == 1) {
        // Cuts from the stored full text, so a wider cell regains its letters; a width of 100
        // leaves the text 90 pixels.
        if (auto* label = qobject_cast<QLabel*>(m_content))
            label->setText(QFontMetrics(QFont()).elidedText(m_fullText, Qt::ElideRight, width() - 10));
    } else if (m_kind == 2) {
        if (auto* item = qobject_cast<C_IconText*>(m_content))
            item->SetItemWidth(width());
    }
}
