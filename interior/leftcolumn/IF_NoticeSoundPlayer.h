#pragma once

class QString;

// The notice sound's real player. Qt Multimedia brings the sound server's client and a row of codecs, so no
// library the program links pulls it in: the player lives in the module "kiv_sound", which NoticeSound loads
// when the first sound plays. The module links no library of the client.
class IF_NoticeSoundPlayer {
public:
    virtual ~IF_NoticeSoundPlayer() = default;

    // Plays the wav file once; without an audio output, or when the file does not load, nothing plays.
    // GUI thread.
    virtual void Play(const QString& wavPath) = 0;

    // The name of the function the module exports: IF_NoticeSoundPlayer* ().
    static constexpr const char* kFactoryName = "KivCreateNoticeSoundPlayer";
};
