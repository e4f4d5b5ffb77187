#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QLabel* TextLabel(QWidget* parent, const char* name, const QString& style, const QString& text) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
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
    leadLabel = TextLabel(this, "leadLabel", grey, QStringLiteral("搜索结果 > 精选集 > 共有 "));
    numberLabel =
        TextLabel(this, "numberLabel", QStringLiteral("color:rgb(189,197,199);font:12px;"), QStringLiteral("0"));
    tailLabel = TextLabel(this, "tailLabel", grey, QStringLiteral(" 个精选集"));
    grid->addWidget(leadLabel, 0, 0);
    grid->addWidget(numberLabel, 0, 1);
    grid->addWidget(tailLabel, 0, 2);
    grid->setColumnStretch(3, 1);
}

void IntPageSearchResultAlbum_ResultNumberTxt::SetKeywordAndCount(const QString& keyword, int count) {
    leadLabel->setText(keyword.isEmpty() ? QStringLiteral("搜索结果 > 精选集 > 共有 ")
                                         : QStringLiteral("“%1”搜索结果 > 精选集 > 共有 ").arg(keyword));
    SetCount(count);
}

void IntPageSearchResultAlbum_ResultNumberTxt::SetCount(int count) {
    numberLabel->setText(QString::number(count));
}

void IntPageSearchResultAlbum_ResultNumberTxt::SetTexts(const QString& lead, const QString& tail) {
    leadLabel->setText(lead);
    tailLabel->setText(tail);
}

QString IntPageSearchResultAlbum_ResultNumberTxt::GetText() const {
    return leadLabel->text() + numberLabel->text() + tailLabel->text();
}
