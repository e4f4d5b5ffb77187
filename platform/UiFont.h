#pragma once

#include <QFont>
#include <QString>

// The client's application font: the system's message font at 12 pixels, or "宋体" when the system names
// none. "宋体" is rarely installed on Linux, so it is mapped to an installed Chinese font. Needs a
// QGuiApplication.
namespace UiFont {

// The family of the system's general font, white space simplified; empty when the system names none.
QString SystemMessageFaceName();

// A Simplified-Chinese family installed here (a well-known one first); empty when there is none.
QString InstalledCjkFamily();

// The font of that family at 12 pixels; a blank family gives "宋体", which then resolves to
// InstalledCjkFamily() when no font of that name is installed.
QFont ApplicationFont(const QString& faceName);

} // namespace UiFont
