#pragma once

#include <QList>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QString>
#include <QWidget>

// A picture code drawn by the client itself: five random digits as distorted, coloured glyphs on white with
// noise points. No server is involved; Check compares what the user typed with the digits shown.
class C_LocalImageVerificationCode : public QWidget {
public:
    explicit C_LocalImageVerificationCode(QWidget* parent);
    ~C_LocalImageVerificationCode() override;

    // A new code and its glyphs.
    void Regenerate();
    // True when typed equals the code exactly (no trimming).
    bool Check(const QString& typed);
    // Both take effect with the next Regenerate and the next paint.
    void SetCodeLength(int length);
    void SetNoisePointCount(int count);

    // For tests: codes from now on come from a generator seeded with this value; 0 brings back seeds from the
    // system.
    static void SetRandomSeed(quint32 seed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PickCode();
    void BuildGlyphs();
    void ReleaseGlyphs();

    QString codeText;
    QList<QString> alphabet;
    QList<QString> codeChars;
    QPainterPath* currentPath = nullptr;
    QList<QPainterPath*> charPaths;
    bool glyphsBuilt = false;
    QList<Qt::GlobalColor> palette;
    int noisePointCount = 60;
    int maxRotation = 8;
    int scaleJitter = 3;
    int codeLength = 5;
    QRandomGenerator random;
};
