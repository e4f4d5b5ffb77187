/*
 * Builds a text and arrow pair that acts as one link. Both parts change their look together when
 * the pointer enters or leaves the whole widget, and the arrow's click is passed on as the
 * widget's own.
 */
#include "FoldableTagsFilter_BtnMore.h"
#include "InteriorResources.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

FoldableTagsFilter_BtnMore::FoldableTagsFilter_BtnMore(QWidget* parent) : Clickable_QLabel(parent) {
    InitInteriorImages();
    setFixedSize(48, 14);
    textLabel = new QLabel(QStringLiteral("[更多]"), this);
    textLabel->setObjectName(QStringLiteral("moreText"));
    textLabel->setAlignment(Qt::AlignVCenter);
    textLabel->setStyleSheet(QStringLiteral("color:rgb(95,111,127);font:12px;"));
    arrowButton = new My_button_Style_B(2, this);
    arrowButton->setObjectName(QStringLiteral("moreArrow"));
    arrowButton->SetImageFile(QStringLiteral(":images/kivvr/main/v1/btn_drop_down.png"));

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    // Column 1 takes the spare width, so the arrow stays at the right edge behind the 8 px gap of
    // column 2.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnMinimumWidth(2, 8);
    grid->setColumnStretch(3, 0);
    grid->addWidget(textLabel, 0, 1, Qt::AlignVCenter);
    grid->addWidget(arrowButton, 0, 3, Qt::AlignVCenter);

    // 48 px unless the text in the system's font needs more: "[更多]" is never cut.
    QFont font = textLabel->font();
    // Measured at 12 px to match the style sheet of the label.
    font.setPixelSize(12);
    // With a text of 36 px and an arrow of 10 px this is 36 + 8 + 10 = 54, which wins over 48; a
    // text of 28 px gives 46 and the width stays 48.
    const int needed = QFontMetrics(font).horizontalAdvance(textLabel->text()) + 8 + arrowButton->width();
    setFixedWidth(std::max(48, needed));

    // The arrow is a button of its own, so its click is forwarded signal to signal.
    connect(arrowButton, &My_button::clicked, this, &Clickable_QLabel::clicked);
}

void FoldableTagsFilter_BtnMore::enterEvent(QEnterEvent*) {
    textLabel->setStyleSheet(QStringLiteral("color:rgb(218,218,218);font:12px;"));
    arrowButton->SetState(2);
}

void FoldableTagsFilter_BtnMore::leaveEvent(QEvent*) {
    textLabel->setStyleSheet(QStringLiteral("color:rgb( 95,111,127 );font:12px;"));
    arrowButton->SetState(1);
}
