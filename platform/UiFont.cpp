/*
 * Picks the application font from a face name, falling back to a fixed Chinese family that Qt can
 * resolve through a substitution when it is not installed.
 */
#include "UiFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
const QString kFallbackFamily = QStringLiteral("宋体");
constexpr int kPixelSize = 12;
} // namespace

namespace UiFont {

QString SystemMessageFaceName() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().simplified();
}

QString InstalledCjkFamily() {
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    static const char* const preferred[] = {"Noto Sans CJK SC",  "Source Han Sans SC", "WenQuanYi Micro Hei",
                                            "WenQuanYi Zen Hei", "AR PL UMing CN",     "AR PL SungtiL GB"};
    // The list order is the order of preference; a match ignores case and returns the spelling
    // used here.
    for (const char* family : preferred) {
        if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive))
            return QString::fromLatin1(family);
    }
    // value(0) gives an empty string for an empty list, where indexing would not be allowed.
    return installed.value(0);
}

QFont ApplicationFont(const QString& faceName) {
    QString family = faceName.simplified();
    if (family.isEmpty()) {
        family = kFallbackFamily;
        if (!QFontDatabase::hasFamily(kFallbackFamily)) {
            const QString cjk = InstalledCjkFamily();
            // Substitutions are process-wide in Qt, so this affects every QFont that asks for the
            // fallback family.
            if (!cjk.isEmpty() && !QFont::substitutes(kFallbackFamily).contains(cjk))
                QFont::insertSubstitution(kFallbackFamily, cjk);
        }
    }
    QFont font(family);
    font.setPixelSize(kPixelSize);
    return font;
}

} // namespace UiFont
