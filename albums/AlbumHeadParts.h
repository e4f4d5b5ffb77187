#pragma once

#include <QString>

class ListFlowTableBase;
class MyButtonAlphaBack;
class MyQLineEdit_Switchable;
class QGridLayout;
class QLabel;
class QWidget;
class SelectPagesBar;
class UI_Qrcode_Avatar;
class Ui_LongTxtEditer;

// The head line shared by the album content page and the public album view: the album title over a 250 x 48
// holder, the "/" between links and title, the blue link buttons, the brief, the QR code with its caption in
// the top right corner and the page bar along the bottom. Each page lays them out in its own grid.
namespace AlbumHeadParts {

// Title editor inside a 250 x 48 holder (made with the parent), showing the filler until an album is shown.
MyQLineEdit_Switchable* MakeTitle(QWidget* parent, QWidget** holder, bool readOnly);
// "/" 14 x 18, centred.
QLabel* MakeSlash(QWidget* parent);
// A borderless blue link with the back-arrow icon.
MyButtonAlphaBack* MakeLink(QWidget* parent, int kind, const QString& toolTip, int width,
                            const QString& caption);
// The creator's name on a link: cut (CJK characters count two, "..." appended), masked when it is a mobile
// number, the link 15 pixels wide per shown character plus 20.
void ShowCreator(MyButtonAlphaBack* link, const QString& name, int columns);
// The brief editor with its caption, at most 103 characters shown, filler text until an album is shown.
Ui_LongTxtEditer* MakeBrief(QWidget* parent, const QString& detailTitle, int width);
// The 100 x 100 QR code and its "相册二维码" caption, raised over the page's layout.
UI_Qrcode_Avatar* MakeQrCode(QWidget* parent, QLabel** caption);
// The page bar at (12, 613) 765 x 30 with one page. The page lays it over the bottom edge of its list, so
// the list keeps the bar's height free below its last row.
SelectPagesBar* MakePageBar(QWidget* parent, ListFlowTableBase* list);
// On a resize: the QR code to the top right corner, its caption under it, the page bar along the bottom.
void Place(QWidget* page, QWidget* qr, QWidget* caption, QWidget* pageBar);
// The picture of the no-result state, 411 x 117, hidden.
QLabel* MakeNoResultPicture(QWidget* parent);

} // namespace AlbumHeadParts
