#pragma once

class QTranslator;

// The client speaks Chinese (China) whatever the desktop's language: the default locale for numbers,
// dates and names of days and months, and Qt's own Chinese texts for its standard dialogs and context
// menus. Call once the application object and the resources exist, before the first window; later calls
// do nothing.
void UseChineseTexts();

// Qt's Chinese texts as UseChineseTexts installs them (":qt_zh_CN"), with the file type names of Qt 6's
// icon provider, which the translation file holds only under the file dialog's older context. Null when
// the translation is not in the resources.
QTranslator* MakeChineseQtTranslator();
