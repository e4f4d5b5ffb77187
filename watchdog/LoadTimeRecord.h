#pragma once

#include <string>

// The day's online time, kept in "loadtime.zb" of the watchdog's data folder: a Boost text archive of
// hours, minutes, day ("yyyy-MM-dd") and flag, in this order (the same layout as the client's file).
class LoadTimeRecord {
public:
    void SetHours(int h) { m_hours = h; }
    void SetMinutes(int m) { m_minutes = m; }
    void SetDay(const std::string& d) { m_day = d; }
    int GetHours() const { return m_hours; }
    int GetMinutes() const { return m_minutes; }
    std::string GetDay() const { return m_day; }
    int GetFlag() const { return m_flag; }

    static std::string FilePath(); // data folder + "loadtime.zb", 8-bit

    // Reads the file into the record; a missing file is first created with zero hours and minutes and an
    // empty day. False when the file cannot be created or read. A file that is not a record (damaged, cut
    // short, longer than any record, or declaring a day longer than the file) is never read into memory: the
    // record becomes a fresh one, IsCorrupt() says so, and the next Save replaces the file with it.
    bool Load();
    // Rewrites an existing file from the record, with the flag 0, through a temporary file renamed into
    // place, so a crash half-way leaves the old file. A missing file is left alone (true).
    // False when the file could not be written.
    bool Save();
    // The last Load found a damaged file (and no Save has replaced it yet).
    bool IsCorrupt() const { return m_corrupt; }

private:
    void Clear();

    int m_hours = 0;
    int m_minutes = 0;
    std::string m_day;
    int m_flag = 0;
    bool m_corrupt = false;
};
