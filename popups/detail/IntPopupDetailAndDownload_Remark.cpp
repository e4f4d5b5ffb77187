/*
 * Puts a heading and the tag text side by side and recalculates the text's minimum width each time
 * the tags change. SetData reads the block's maximum width, so the owner has to set that limit
 * before it passes the tags.
 */
#include "IntPopupDetailAndDownload_Remark.h"
#include "DetailBlockStyle.h"
#include "TextHelpers.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntPopupDetailAndDownload_Remark::IntPopupDetailAndDownload_Remark(QWidget* parent) : QWidget(parent) {
    InitThisUI();
}

void IntPopupDetailAndDownload_Remark::InitThisUI() {
    auto* layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    m_heading = DetailBlockStyle::Heading(QStringLiteral("标签："), this);
    m_heading->setObjectName(QStringLiteral("remarkHeading"));
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text = DetailBlockStyle::Text(QString(), QStringLiteral("rgb(75,84,92)"), this);
    m_text->setObjectName(QStringLiteral("remarkText"));
    m_text->setWordWrap(true);
    m_text->setMaximumSize(250, 60);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_heading, 0, 0, Qt::AlignTop);
    layout->addWidget(m_text, 0, 1, Qt::AlignTop);
    layout->setColumnStretch(2, 1);
}

void IntPopupDetailAndDownload_Remark::SetData(const QString& tags) {
    const QString shown = ElideToWidth(tags, 50);
    m_text->setText(shown);
    // A word-wrapped label would take a narrow guess of a width: it is as wide as its text, up to its room,
    // and wraps only beyond.
    const int room = qMin(m_text->maximumWidth(), maximumWidth() - m_heading->sizeHint().width());
    m_text->setMinimumWidth(qMax(0, qMin(room, m_text->fontMetrics().horizontalAdvance(shown) + 1)));
}
