/*
 * Builds a fixed-size block with a heading above a wrapped text label, and falls back to a
 * placeholder whenever the text it gets is empty. The constructor creates the label, so SetText
 * may be called at any time afterwards.
 */
#include "IntPopupDetailAndDownload_Content.h"
#include "DetailBlockStyle.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kNoContent = "暂无内容";
}

IntPopupDetailAndDownload_Content::IntPopupDetailAndDownload_Content(QWidget* parent) : QWidget(parent) {
    InitThisUI();
}

void IntPopupDetailAndDownload_Content::InitThisUI() {
    setFixedSize(270, 62);
    auto* layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    QLabel* heading = DetailBlockStyle::Heading(QStringLiteral("产品简介："), this);
    heading->setObjectName(QStringLiteral("contentHeading"));
    m_text = DetailBlockStyle::Text(QString::fromUtf8(kNoContent), QStringLiteral("rgb(93,101,108)"), this);
    m_text->setObjectName(QStringLiteral("contentText"));
    // Two fixed heights, here and on the block, mean that a longer description is clipped rather
    // than pushing the layout.
    m_text->setFixedHeight(30);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(heading, 0, 0);
    layout->setRowMinimumHeight(1, 6);
    layout->addWidget(m_text, 2, 0);
    layout->setRowStretch(3, 1);
}

void IntPopupDetailAndDownload_Content::SetText(const QString& text) {
    m_text->setText(text.isEmpty() ? QString::fromUtf8(kNoContent) : text);
}
