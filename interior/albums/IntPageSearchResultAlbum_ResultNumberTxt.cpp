/*
 * Shows a result count as three labels side by side, so that the number can have its own colour.
 * The setters store the lead text and whether the count is known, then call ShowLead, which
 * decides how much of the lead is shown.
 */
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QLabel* TextLabel(QWidget* parent, const char* name, const QString& style, const QString& text) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so a keyword holding tags is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

} // namespace

IntPageSearchResultAlbum_ResultNumberTxt::IntPageSearchResultAlbum_ResultNumberTxt(QWidget* parent)
    : QWidget(parent) {
    const QString grey = QStringLiteral("color:rgb(130,138,148);font:12px;");
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    lead = QStringLiteral("搜索结果 > 精选集 > 共有 ");
    leadLabel = TextLabel(this, "leadLabel", grey, lead);
    numberLabel =
        TextLabel(this, "numberLabel", QStringLiteral("color:rgb(189,197,199);font:12px;"), QStringLiteral("0"));
    tailLabel = TextLabel(this, "tailLabel", grey, QStringLiteral(" 个精选集"));
    grid->addWidget(leadLabel, 0, 0);
    grid->addWidget(numberLabel, 0, 1);
    grid->addWidget(tailLabel, 0, 2);
    // The empty fourth column takes the spare width and keeps the three labels together at the
    // left.
    grid->setColumnStretch(3, 1);
    // No count until the grid's first answer: a page still loading does not read as one without albums.
    SetCount(-1);
}

void IntPageSearchResultAlbum_ResultNumberTxt::SetKeywordAndCount(const QString& keyword, int count) {
    // The lead is stored first because SetCount ends by showing it.
    lead = keyword.isEmpty() ? QStringLiteral("搜索结果 > 精选集 > 共有 ")
                             : QStringLiteral("“%1”搜索结果 > 精选集 > 共有 ").arg(keyword);
    SetCount(count);
}

void IntPageSearchResultAlbum_ResultNumberTxt::SetCount(int count) {
    countKnown = count >= 0;
    numberLabel->setText(countKnown ? QString::number(count) : QString());
    numberLabel->setHidden(!countKnown);
    tailLabel->setHidden(!countKnown);
    ShowLead();
}

// The count stays as it was; while it is unknown, the new tail is set but remains hidden.
void IntPageSearchResultAlbum_ResultNumberTxt::SetTexts(const QString& leadText, const QString& tail) {
    lead = leadText;
    tailLabel->setText(tail);
    ShowLead();
}

void IntPageSearchResultAlbum_ResultNumberTxt::ShowLead() {
    static const QString kHave = QStringLiteral("共有 ");
    // With no count, "搜索结果 > 精选集 > 共有 " loses its last three characters and the space before them,
    // leaving "搜索结果 > 精选集 >". A lead with another ending is shown whole.
    leadLabel->setText(countKnown || !lead.endsWith(kHave) ? lead : lead.chopped(kHave.size()).trimmed());
}

QString IntPageSearchResultAlbum_ResultNumberTxt::GetText() const {
    return countKnown ? leadLabel->text() + numberLabel->text() + tailLabel->text() : leadLabel->text();
}
