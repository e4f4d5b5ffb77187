#pragma once

class QString;

// Preview pictures of uploaded SketchUp files. No state: made on the caller's stack when needed.
class ThisImageCommon {
public:
    // Cuts the PNG preview out of a SketchUp file and saves it beside the file (PreviewPath). 1 on success,
    // 0 when the file holds no preview or the picture cannot be written.
    int MakeThumbFromFile(QString path);

    // Where the preview of a model file goes: its folder, its name without the last suffix, and ".png",
    // whatever the letter case of ".skp". Never the model file itself: the empty text for a ".png" model.
    static QString PreviewPath(const QString& modelPath);
};
