#pragma once

#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

// Service text is shown as it is: a name such as "<h1>BIG</h1>" must never render as a heading. These
// helpers list where a widget tree would render such text as markup.
namespace MarkupCheck {

// A service text that is markup, as a hostile peer sends it.
inline QString Hostile(const QString& word = QStringLiteral("BIG")) {
    return QStringLiteral("<h1>") + word + QStringLiteral("</h1>");
}

// The labels (and buttons drawn as labels) and tool tips under root, root included, that hold the raw
// markup of a hostile text and would render it as markup: "objectName: text".
inline QStringList ShownAsMarkup(QWidget* root) {
    const QString raw = QStringLiteral("<h1");
    QStringList found;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich && label->text().contains(raw))
                found << label->objectName() + QStringLiteral(": ") + label->text();
        }
        const QString tip = widget->toolTip();
        if (Qt::mightBeRichText(tip) && tip.contains(raw))
            found << widget->objectName() + QStringLiteral(" tool tip: ") + tip;
    }
    return found;
}

// How many labels under root show the word at all, so a check cannot pass on a page that shows nothing.
inline int LabelsShowing(QWidget* root, const QString& word = QStringLiteral("BIG")) {
    int n = 0;
    for (QLabel* label : root->findChildren<QLabel*>())
        n += label->text().contains(word) ? 1 : 0;
    return n;
}

} // namespace MarkupCheck
