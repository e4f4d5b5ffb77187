#pragma once

#include "VersionNumber.h"

#include <list>
#include <string>
#include <vector>

// One file of an announced version; each text is cut to its field width minus one and zero-terminated.
struct VersionFileEntry {
    char fileRelativePath[100];
    char url[200];
    char MD5[40];

    VersionFileEntry();
    VersionFileEntry(const std::string& relativePath, const std::string& address, const std::string& md5);
};

// One entry of the version manifest: its number, five descriptive texts, the installer's arguments and files.
class VersionInfo {
public:
    VersionInfo() = default;

    VersionNumber& Version() { return m_version; }
    const VersionNumber& Version() const { return m_version; }

    std::list<std::string>& InstallArgs() { return m_installArgs; }
    const std::list<std::string>& InstallArgs() const { return m_installArgs; }
    std::vector<VersionFileEntry>& Files() { return m_files; }
    const std::vector<VersionFileEntry>& Files() const { return m_files; }

    void SetPubTime(const std::string& v) { m_pubTime = v; }
    const std::string& PubTime() const { return m_pubTime; }
    void SetName(const std::string& v) { m_name = v; }
    const std::string& Name() const { return m_name; }
    void SetNote(const std::string& v) { m_note = v; }
    const std::string& Note() const { return m_note; }
    void SetUrl(const std::string& v) { m_url = v; }
    const std::string& Url() const { return m_url; }
    void SetInstallFile(const std::string& v) { m_installFile = v; }
    const std::string& InstallFile() const { return m_installFile; }

private:
    VersionNumber m_version;
    std::string m_pubTime;
    std::string m_name;
    std::string m_note;
    std::string m_url;
    std::string m_installFile;
    std::list<std::string> m_installArgs;
    std::vector<VersionFileEntry> m_files;
};
