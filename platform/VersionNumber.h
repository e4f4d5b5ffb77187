#pragma once

// One announced version: six digits packed as major x 100000 + minor x 10000 + build x 1000
// + revision x 100 + majorRevision x 10 + minorRevision (3.3.3.0.0.0 is 333000).
class VersionNumber {
public:
    void Set(int major, int minor, int build, int revision, int majorRevision, int minorRevision);
    void SetPacked(int packed);
    int Packed() const { return m_packed; }

    int Major() const { return m_major; }
    int Minor() const { return m_minor; }
    int Build() const { return m_build; }
    int Revision() const { return m_revision; }
    int MajorRevision() const { return m_majorRevision; }
    int MinorRevision() const { return m_minorRevision; }

private:
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
    int m_revision = 0;
    int m_majorRevision = 0;
    int m_minorRevision = 0;
    int m_packed = 0;
};
