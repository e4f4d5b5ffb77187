#include "ChineseTexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

class ChineseQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        // "Folder", "%1 File", "Drive"...: the file system model's type column asks under the icon
        // provider's name, the translation has them under the file dialog's.
        if (text.isEmpty() && context && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", sourceText, nullptr, n);
        return text;
    }
};

} // namespace

QTranslator* MakeChineseQtTranslator() {
    auto* translator = new ChineseQtTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":qt_zh_CN"), QStringLiteral(".")))
        return translator;
    delete translator;
    return nullptr;
}

void UseChineseTexts() {
    // One translator, however often start-up code asks.
    static bool used = false;
    if (used)
        return;
    used = true;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    if (QTranslator* translator = MakeChineseQtTranslator())
        QCoreApplication::installTranslator(translator);
}
