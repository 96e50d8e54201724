#pragma once
#include <QByteArray>
#include <QString>

namespace tcerj {

// INI files with the Windows profile semantics the accounting system relies on:
// sections and keys match without regard to case, values are trimmed (one pair
// of surrounding quotes is dropped), a missing file, section or key gives the
// default. The text is code page 1252.
//
// Writing a key changes that key's line only: the accounting system owns
// KVOR.INI, so every other byte of the file stays as it was.
class IniFile {
public:
  explicit IniFile(const QString &path);

  // Reads the file as it is now; every call reads it again.
  QString readString(const QString &section, const QString &key,
                     const QString &defaultValue = QString()) const;
  // Sets the key, creating the section or the file when missing.
  bool writeString(const QString &section, const QString &key, const QString &value,
                   QString *error = nullptr) const;

  const QString &path() const { return m_path; }

  // The same on bytes (the file's content), for callers and tests that hold them.
  static QString lookup(const QByteArray &content, const QString &section, const QString &key,
                        const QString &defaultValue = QString());
  static QByteArray withKey(const QByteArray &content, const QString &section,
                            const QString &key, const QString &value);

private:
  QString m_path;
};

} // namespace tcerj
