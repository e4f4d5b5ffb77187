/*
 * Builds a floating panel of tags with a painted shadow, and shows or hides it on request. The
 * first Slot_ShowMe starts the load of the table, and later ones just show the panel again. A
 * clicked tag arrives from the table in slot_my_item_clicked and leaves through
 * signals_clicked_tag_changed, the same signal that "select all" uses. BuildPanel has to run
 * before the panel is shown, because Slot_ShowMe uses the table without a check.
 */
#include "IF_FoldableTagsFilter_AllItemsList.h"
#include "Clickable_QLabel.h"
#include "IF_FoldableTagsFilter_ViewTable.h"
#include "InteriorResources.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

IF_FoldableTagsFilter_AllItemsList::IF_FoldableTagsFilter_AllItemsList(QWidget* ownerPage) : QWidget(ownerPage) {
    InitInteriorImages();
}

// Call this from the variant's constructor after its texts are set: the texts are read once here,
// and CreateViewTable is pure virtual in this class.
void IF_FoldableTagsFilter_AllItemsList::BuildPanel() {
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("tagsPanel"));
    SetBackgroundColor(panel, 36, 50, 63, 0);

    closeButton = new My_button(2, panel);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->SetImageFile(QStringLiteral(":/images/kiv/common/btn_close_window.png"));
    titleLabel = new QLabel(titleText, panel);
    titleLabel->setObjectName(QStringLiteral("panelTitle"));
    titleLabel->setStyleSheet(QStringLiteral("color:rgb(220,220,220);font: 14px;"));
    selectAllLink = new Clickable_QLabel(panel);
    selectAllLink->setObjectName(QStringLiteral("selectAll"));
    selectAllLink->setText(selectAllText);
    selectAllLink->setStyleSheet(
        QStringLiteral(".Clickable_QLabel{border:1px solid rgb(20,172,213);color:rgb(20,172,213);font: 14px;}"));
    CreateViewTable();
    // The variant makes the table with this widget as its owner; it moves into the inner panel
    // here, while the table still sends its clicks to the owner.
    tagTable->setParent(panel);
    tagTable->setObjectName(QStringLiteral("panelTable"));

    // A 10 px border stays free for the shadow.
    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    outerGrid->setRowMinimumHeight(0, 10);
    outerGrid->setRowStretch(1, 1);
    outerGrid->setRowMinimumHeight(2, 10);
    outerGrid->setColumnMinimumWidth(0, 10);
    outerGrid->setColumnStretch(1, 1);
    outerGrid->setColumnMinimumWidth(2, 10);
    outerGrid->addWidget(panel, 1, 1);

    panelGrid = new QGridLayout(panel);
    ZeroGridLayoutSpacing(panelGrid);
    panelGrid->setRowMinimumHeight(0, 10);
    panelGrid->setRowMinimumHeight(1, 24);
    panelGrid->setRowMinimumHeight(2, 10);
    panelGrid->setRowStretch(3, 0);
    panelGrid->setRowStretch(4, 0);
    panelGrid->setRowStretch(5, 1);
    panelGrid->setRowMinimumHeight(6, 10);
    panelGrid->setColumnMinimumWidth(0, 20);
    panelGrid->setColumnMinimumWidth(1, 35);
    panelGrid->setColumnMinimumWidth(2, 18);
    panelGrid->setColumnStretch(3, 1);
    panelGrid->setColumnMinimumWidth(4, 18);
    panelGrid->addWidget(titleLabel, 1, 1);
    // The link and the close button share one cell, held apart by their left and right alignment.
    panelGrid->addWidget(selectAllLink, 1, 3, Qt::AlignLeft);
    panelGrid->addWidget(closeButton, 1, 3, Qt::AlignRight | Qt::AlignTop);
    panelGrid->addWidget(tagTable, 5, 3);

    connect(closeButton, &My_button::clicked, this, &IF_FoldableTagsFilter_AllItemsList::slot_this_closed);
    connect(selectAllLink, &Clickable_QLabel::clicked, this,
            &IF_FoldableTagsFilter_AllItemsList::slot_select_all_clicked);
}

void IF_FoldableTagsFilter_AllItemsList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath inner;
    inner.setFillRule(Qt::WindingFill);
    // The fill covers the area inside the 10 px border: a widget of 300 x 200 gets a rectangle of
    // 280 x 180 at (10, 10).
    inner.addRect(10, 10, width() - 20, height() - 20);
    painter.fillPath(inner, QColor(55, 55, 55, 255));
    for (int i = 0; i < 10; ++i) {
        QPainterPath ring;
        ring.setFillRule(Qt::WindingFill);
        // Each ring lies 1 px further out than the last, from an inset of 10 px at i = 0 to 1 px
        // at i = 9.
        ring.addRoundedRect(10 - i, 10 - i, width() - (10 - i) * 2, height() - (10 - i) * 2, 10, 10);
        // The alpha falls fast at first: 155, 80, 48, 25 and 5 for i = 0 to 4. From i = 5 on the
        // formula is negative and is held at 0, as QColor needs an alpha from 0 to 255.
        const int alpha = std::max(0, int(155 - 75 * std::sqrt(double(i))));
        painter.setPen(QPen(QColor(55, 55, 55, alpha), 1));
        painter.drawPath(ring);
    }
}

void IF_FoldableTagsFilter_AllItemsList::Slot_ShowMe(int, QString) {
    if (!loaded) {
        // Set before the load ends, so opening the panel again meanwhile does not start a second
        // one. The panel can appear before its tags do.
        loaded = true;
        tagTable->ReloadAsync(0);
    }
    show();
}

void IF_FoldableTagsFilter_AllItemsList::slot_my_item_clicked(int id, QString name) {
    // Hidden before the signal goes out, so directly connected slots already find the panel
    // closed.
    hide();
    emit signals_clicked_tag_changed(id, name);
}

void IF_FoldableTagsFilter_AllItemsList::slot_select_all_clicked() {
    emit signals_clicked_tag_changed(0, QString());
}

void IF_FoldableTagsFilter_AllItemsList::slot_this_closed() {
    hide();
}
