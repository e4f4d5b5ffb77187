#pragma once

class QApplication;

// The client's looks as the user meets them: its resources, the Chinese locale with Qt's Chinese texts, the
// application style sheet ":/css/zb_listview.qss" and the application font (the system's message font at 12
// pixels). `main` and the benchmarks both set the client up through this one call, so that a bench measures
// the client the user has. Later calls do nothing.
void ApplyClientLooks(QApplication& app);
