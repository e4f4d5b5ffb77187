/*
 * Sets an edit line beside a search button and turns input into two signals. What the user types
 * goes out at once as signal_search_key_changed; Enter and the button both run Slot_click_btn_ok,
 * which asks repeatGuard before it emits signal_click_btn_ok. That confirmation carries no text,
 * so a listener relies on the edits it received before or on GetSearchText.
 */
#include "TopPageIndexCollections_Searcher.h"
#include "AlbumResources.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
// The leading dot limits the rule to MyQLineEdit_B itself, not its subclasses. Only the left
// corners are rounded, since the button stands on the right.
const QString kEditStyle =
    QStringLiteral(".MyQLineEdit_B{background: white;border: 1px solid rgb(61,63,75);border-top-left-radius: "
                   "2px;border-bottom-left-radius: 2px;}");
} // namespace

TopPageIndexCollections_Searcher::TopPageIndexCollections_Searcher(QWidget* parent)
    : QWidget(parent), parentWidget(parent) {
    InitThisUI();
}

void TopPageIndexCollections_Searcher::InitThisUI() {
    InitAlbumImages();
    setFixedHeight(60);
    SetBackgroundColor(this, 245, 245, 245, 0);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // The rows of 13 pixels above and below leave 60 - 26 = 34 for the middle one, exactly the
    // fixed height of the edit line.
    layout->setRowMinimumHeight(0, 13);
    layout->setRowStretch(1, 1);
    layout->setRowMinimumHeight(2, 13);

    // Without parent until the grid takes it: the inner row only lays out the edit line and the button.
    QWidget* inner = new QWidget;
    inner->setObjectName(QStringLiteral("searcherInner"));
    innerLayout = new QGridLayout(inner);
    ZeroGridLayoutSpacing(innerLayout);
    innerLayout->setColumnMinimumWidth(0, 45);
    innerLayout->setColumnStretch(1, 1);
    innerLayout->setColumnStretch(2, 0);
    innerLayout->setColumnStretch(3, 0);
    innerLayout->setColumnMinimumWidth(4, 45);

    edit = new MyQLineEdit_B(inner);
    edit->setObjectName(QStringLiteral("searchEdit"));
    edit->setFixedHeight(34);
    edit->setStyleSheet(kEditStyle);
    edit->SetPlaceholder(QStringLiteral("请输入相册的关键字"));
    searchButton = new My_button(1, inner);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->SetImageFile(QStringLiteral(":images/kiv/collections/btn_searcher.png"));
    innerLayout->addWidget(edit, 0, 1);
    innerLayout->addWidget(searchButton, 0, 3);
    layout->addWidget(inner, 1, 0);

    connect(searchButton, &My_button::clicked, this, &TopPageIndexCollections_Searcher::Slot_click_btn_ok);
    // textEdited fires for the user's typing but not for setText or clear, so SetSearchText and
    // ClearSearchText stay silent; textChanged would report them too.
    connect(edit, &QLineEdit::textEdited, this, &TopPageIndexCollections_Searcher::signal_search_key_changed);
    connect(edit, &QLineEdit::returnPressed, this, &TopPageIndexCollections_Searcher::Slot_click_btn_ok);
}

void TopPageIndexCollections_Searcher::ClearSearchText() {
    edit->clear();
}

void TopPageIndexCollections_Searcher::SetSearchText(const QString& text) {
    edit->setText(text);
}

// Removes the 13-pixel rows and the 45-pixel side columns reserved in InitThisUI; the fixed height
// of 60 stays until the caller changes it.
void TopPageIndexCollections_Searcher::SetCompact() {
    layout->setRowMinimumHeight(0, 0);
    layout->setRowMinimumHeight(2, 0);
    innerLayout->setColumnMinimumWidth(0, 0);
    innerLayout->setColumnMinimumWidth(4, 0);
}

void TopPageIndexCollections_Searcher::Slot_click_btn_ok() {
    // simplified() trims the ends and joins runs of white space, so " red  cat " and "red cat"
    // count as the same search.
    if (repeatGuard.Accept(edit->text().simplified(),
                           QStringLiteral("TopPageIndexCollections_Searcher::Slot_click_btn_ok()")))
        emit signal_click_btn_ok();
}
