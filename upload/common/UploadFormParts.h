#pragma once

#include <QColor>
#include <QString>

class MoveWidget_Base;
class MyButtonAlphaBack;
class QGridLayout;
class QWidget;
class WindowUserSetting_Head;

// Parts the upload windows and the settings window share.
namespace UploadFormParts {

// A 70 x 26 button with a 1-pixel border rgb(150,149,146), 3-pixel corners, caption rgb(51,51,51), a drop
// shadow offset (1, 1), the normal background and a lighter or darker one under the mouse.
MyButtonAlphaBack* Button(QWidget* parent, const QString& caption, const QString& objectName,
                          const QColor& normal = QColor(251, 252, 253),
                          const QColor& hover = QColor(230, 239, 254));

// The engraved line between form rows: a two-tone border of the given height (2 pixels in every form).
QWidget* EngravedLine(QWidget* parent, const QString& objectName, int height = 2);

// A flat line of one colour and the given height.
QWidget* FlatLine(QWidget* parent, const QString& objectName, const QColor& colour, int height);

// Frameless window flags with a system menu and a minimise button, the size, centred in the primary screen's
// available area, the title, the client icon and the rounded mask of the side windows.
void FrameSideWindow(QWidget* window, int width, int height, const QString& title);

// The picture of the side windows' bottom bar, whose size the bar takes.
QWidget* BottomBar(QWidget* parent);

// The frame of a side window, in a three-row grid of the window: the head bar, the white body between two
// 1-pixel strips of rgb(178,178,178) (its content goes into the stretching middle cell, (0, 1) of
// bodyLayout) and the bottom bar.
struct SideWindowFrame {
    WindowUserSetting_Head* head = nullptr;
    QWidget* body = nullptr;
    QGridLayout* bodyLayout = nullptr;
    QWidget* bottomBar = nullptr;
};
SideWindowFrame BuildSideWindowFrame(MoveWidget_Base* window, const QString& bodyName);

// A question box without parent that has only an OK button, as the upload pages' refusals are.
void QuestionOk(const QString& title, const QString& text);
// The refusal of a category that is not a leaf of the tree.
void RefuseCategoryNotLeaf();

} // namespace UploadFormParts
