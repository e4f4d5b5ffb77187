#include "SearchResultList.h"

#include "C_TextButton_A.h"
#include "UiHelpers.h"
#include "Ui_KeySearcher.h"

#include <QGridLayout>

namespace {
const char* const kLinkStyle = "color:rgb(26,77,108);font:12px;";
} // namespace

SearchResultList::SearchResultList(Ui_KeySearcher* owner) : QWidget(owner, Qt::Popup), searcher(owner) {
    modelLink = new C_TextButton_A(this);
    modelLink->setObjectName(QStringLiteral("modelLink"));
    modelLink->setStyleSheet(QString::fromLatin1(kLinkStyle));
    modelLink->SetText(QStringLiteral("<u>0 个模型</u>"));
    textureLink = new C_TextButton_A(this);
    textureLink->setObjectName(QStringLiteral("textureLink"));
    textureLink->setStyleSheet(QString::fromLatin1(kLinkStyle));
    textureLink->SetText(QStringLiteral("<u>0 个贴图</u>"));

    setFixedSize(250, 20);
    SetBackgroundColor(this, 238, 238, 238, 0);
    SetRoundedMask(this, 2);
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, 18);
    grid->setColumnStretch(1, 1);
    grid->addWidget(modelLink, 0, 1, Qt::AlignVCenter);
    grid->addWidget(textureLink, 1, 1, Qt::AlignVCenter);

    connect(modelLink, &C_TextButton::clicked, this, &SearchResultList::Slot_click_btn_model_result);
    connect(textureLink, &C_TextButton::clicked, this, &SearchResultList::Slot_click_btn_texture_result);
    connect(this, &SearchResultList::signal_click_btn_search_result, searcher,
            &Ui_KeySearcher::signal_result_btn_clicked);
}

void SearchResultList::SetCounts(int modelCount, int textureCount) {
    modelLink->SetText(QStringLiteral("<u>%1 个模型</u>").arg(modelCount));
    textureLink->hide();
}

void SearchResultList::Slot_click_btn_model_result() {
    emit signal_click_btn_search_result(312);
}

void SearchResultList::Slot_click_btn_texture_result() {
    emit signal_click_btn_search_result(313);
}
